#!/bin/sh
# Builds all three programs and runs every test: the native program alone,
# without the test libraries; native, cross-built under wine, and natively
# again under the sanitizers; then a short bounded run of each libFuzzer
# target of the reader. Installs what is missing first and fails loudly when
# it cannot.
set -u
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64-posix wine wine64 tmux perl libc-bin clang libclang-rt-14-dev"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing || {
    echo "FATAL: could not install:$missing" >&2
    exit 1
  }
fi
for c in cmake ninja g++ x86_64-w64-mingw32-g++-posix wine wineboot tmux perl iconv clang++; do
  command -v "$c" >/dev/null 2>&1 || { echo "FATAL: $c is not available" >&2; exit 1; }
done

presets="linux windows sanitize fuzz"
total_pass=0
total_fail=0
status=0

# The README's first command builds the program alone, on a machine with
# only cmake, Ninja and g++: GoogleTest and Google Benchmark are made
# unfindable here, and one session is run through the program it built.
echo "=== program ==="
if cmake --preset program -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON &&
   cmake --build --preset program &&
   sh tests/e2e/run_case.sh build/program/tarvik-linux linux tests/e2e/cases/first_pair_resistive.case; then
  total_pass=$((total_pass + 1))
else
  echo "FATAL: the program alone did not build or run" >&2
  status=1
  total_fail=$((total_fail + 1))
fi
for preset in $presets; do
  echo "=== $preset ==="
  if ! cmake --preset "$preset" || ! cmake --build --preset "$preset"; then
    echo "FATAL: the $preset build failed" >&2
    status=1
    total_fail=$((total_fail + 1))
    continue
  fi
  log="build/$preset/ctest.log"
  ctest --preset "$preset" 2>&1 | tee "$log"
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$summary" ]; then
    echo "FATAL: ctest of $preset printed no summary" >&2
    status=1
    total_fail=$((total_fail + 1))
    continue
  fi
  failed=$(printf '%s\n' "$summary" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  all=$(printf '%s\n' "$summary" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  total_fail=$((total_fail + failed))
  total_pass=$((total_pass + all - failed))
  [ "$failed" = 0 ] || status=1
done
if command -v wineserver >/dev/null 2>&1; then
  for prefix in build/windows/wineprefix; do
    [ -d "$prefix" ] && WINEPREFIX="$PWD/$prefix" wineserver -k 2>/dev/null
  done
fi
echo "$total_pass passed, $total_fail failed"
exit $status

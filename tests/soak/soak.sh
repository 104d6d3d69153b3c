#!/bin/sh
# The soak: the whole program over a few thousand generated sessions, valid and
# invalid mixed, many at a time.
#
#   soak.sh PROGRAM [SESSIONS [SEED]]
#
# sessions.pl writes the sessions (the same SEED gives the same ones),
# run_sessions.sh runs them in parallel with a time bound each, and check.pl
# checks every outcome. A normal end pauses a second before exiting, so most
# sessions hold several passes and many run at once. On a failure the sessions
# are kept for a rerun and their directory is named.
set -u
prog=$1
sessions=${2:-4000}
seed=${3:-2604}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-soak.XXXXXX") || exit 1
mkdir "$work/bin" "$work/sessions"
# A visible marker in place of the terminal's clear, as in the end-to-end cases.
printf '#!/bin/sh\nprintf "[clear]\\n"\n' > "$work/bin/clear"
chmod +x "$work/bin/clear"

perl "$here/sessions.pl" "$seed" "$sessions" "$work/sessions" || { echo "FAIL: generating the sessions"; exit 1; }

cpus=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)
start=$(date +%s)
find "$work/sessions" -name '*.in' | sort |
  PATH="$work/bin:$PATH" xargs -n 20 -P $((cpus * 4)) sh "$here/run_sessions.sh" "$prog"
end=$(date +%s)

perl "$here/check.pl" "$work/sessions"
status=$?
echo "seed $seed, $((end - start)) s"
if [ "$status" = 0 ]; then
  rm -rf "$work"
else
  echo "FAIL: sessions kept in $work/sessions"
fi
exit $status

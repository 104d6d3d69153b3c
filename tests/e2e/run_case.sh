#!/bin/sh
# Runs one program on one scripted session and checks it.
#
#   run_case.sh PROGRAM FLAVOUR CASE_FILE [EMULATOR...]
#
# FLAVOUR is linux, utf8 or win1251. CASE_FILE (NAME.case) is a shell fragment
# that may set:
#   status=N        expected exit status (default 0)
#   reason='text'   a text that standard error must contain (exit status 2)
#   flavours='...'  the flavours the case applies to (default: all three)
#   raw_input=1     feed NAME.in unchanged to win1251 too (default: recoded)
#   input_cmd='...' a command whose output is the input, instead of NAME.in
#   transcript=FILE the expected standard output, instead of NAME.out
#   stdout_to=full  standard output on /dev/full, or =closed: not captured
#   stdout_limit=N  standard output into a file that cannot grow past N bytes
#                   (linux only): it must hold the transcript's first N bytes
# NAME.in holds the typed bytes. NAME.out is the expected standard output in
# UTF-8 with LF line ends, each screen clearing shown as the line "[clear]"; the
# Windows flavours expect it without the markers (cls writes nothing into a
# pipe), with CR LF line ends and, for win1251, in Windows-1251.
set -u
prog=$1; flavour=$2; case_file=$3; shift 3
dir=$(dirname "$case_file")
name=$(basename "$case_file" .case)

status=0; reason=''; flavours='linux utf8 win1251'; raw_input=0; input_cmd=''; transcript="$name.out"
stdout_to=''; stdout_limit=''
. "$case_file"

case " $flavours " in
  *" $flavour "*) ;;
  *) echo "case $name does not apply to $flavour"; exit 0 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-e2e.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# A visible marker in place of the terminal's clear, first on PATH.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "[clear]\\n"\n' > "$work/bin/clear"
chmod +x "$work/bin/clear"

if [ -n "$input_cmd" ]; then
  (cd "$dir" && sh -c "$input_cmd") > "$work/in.raw" || { echo "input command failed"; exit 1; }
else
  cp "$dir/$name.in" "$work/in.raw"
fi
if [ "$flavour" = win1251 ] && [ "$raw_input" != 1 ]; then
  iconv -f UTF-8 -t CP1251 "$work/in.raw" > "$work/in" || { echo "input of $name is not UTF-8: set raw_input=1"; exit 1; }
else
  cp "$work/in.raw" "$work/in"
fi

if [ -z "$stdout_to" ]; then
  case $flavour in
    linux) cp "$dir/$transcript" "$work/expected" ;;
    utf8) perl -0777 -pe 's/\[clear\]\n//g; s/\n/\r\n/g' "$dir/$transcript" > "$work/expected" ;;
    win1251) perl -0777 -pe 's/\[clear\]\n//g; s/\n/\r\n/g' "$dir/$transcript" | iconv -f UTF-8 -t CP1251 > "$work/expected" ;;
    *) echo "unknown flavour $flavour"; exit 1 ;;
  esac
fi

# The program on the session, with the marker clear first on PATH; the
# caller redirects standard output. Arguments go before the program.
run() { PATH="$work/bin:$PATH" "$@" "$prog" < "$work/in" 2> "$work/err"; }

# A run whose standard output fails is bounded in time: it must end, not hang.
case $stdout_to in
  '')
    if [ -n "$stdout_limit" ]; then
      # Past the limit a write fails with "file too large" instead of the
      # signal that would otherwise end the program.
      (trap '' XFSZ; run timeout 60 prlimit --fsize="$stdout_limit" "$@") > "$work/out"
      rc=$?
      head -c "$stdout_limit" "$work/expected" > "$work/expected.cut"
      mv "$work/expected.cut" "$work/expected"
    else
      run "$@" > "$work/out"
      rc=$?
    fi ;;
  full) run timeout 60 "$@" > /dev/full; rc=$? ;;
  closed) run timeout 60 "$@" >&-; rc=$? ;;
  *) echo "unknown stdout_to $stdout_to"; exit 1 ;;
esac

fail=0
if [ -z "$stdout_to" ] && ! cmp -s "$work/expected" "$work/out"; then
  echo "standard output differs from $transcript ($flavour):"
  diff "$work/expected" "$work/out" | head -40
  cmp "$work/expected" "$work/out" | head -1
  fail=1
fi
if [ -n "$stdout_to$stdout_limit" ]; then
  # Nothing of the run may be left behind: the clearing command started from
  # this run's folder is the only other process it could have left.
  # (The trailing true keeps grep from taking over the subshell, whose
  # own entry is in the list.)
  left=$(grep -lF -- "$work" /proc/[0-9]*/cmdline 2>/dev/null; true)
  if [ -n "$left" ]; then
    echo "processes left running: $left"
    fail=1
  fi
fi
if [ "$rc" != "$status" ]; then
  echo "exit status $rc, expected $status"
  fail=1
fi
if [ "$status" = 0 ]; then
  if [ -s "$work/err" ]; then
    echo "unexpected standard error:"; head -20 "$work/err"; fail=1
  fi
elif [ -n "$reason" ] && ! grep -qF "$reason" "$work/err"; then
  echo "standard error lacks '$reason':"; head -20 "$work/err"; fail=1
fi
[ "$fail" = 0 ] && echo "ok: $name ($flavour)"
exit $fail

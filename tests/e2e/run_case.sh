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
# NAME.in holds the typed bytes. NAME.out is the expected standard output in
# UTF-8 with LF line ends, each screen clearing shown as the line "[clear]"; the
# Windows flavours expect it without the markers (cls writes nothing into a
# pipe), with CR LF line ends and, for win1251, in Windows-1251.
set -u
prog=$1; flavour=$2; case_file=$3; shift 3
dir=$(dirname "$case_file")
name=$(basename "$case_file" .case)

status=0; reason=''; flavours='linux utf8 win1251'; raw_input=0; input_cmd=''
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

case $flavour in
  linux) cp "$dir/$name.out" "$work/expected" ;;
  utf8) perl -0777 -pe 's/\[clear\]\n//g; s/\n/\r\n/g' "$dir/$name.out" > "$work/expected" ;;
  win1251) perl -0777 -pe 's/\[clear\]\n//g; s/\n/\r\n/g' "$dir/$name.out" | iconv -f UTF-8 -t CP1251 > "$work/expected" ;;
  *) echo "unknown flavour $flavour"; exit 1 ;;
esac

PATH="$work/bin:$PATH" "$@" "$prog" < "$work/in" > "$work/out" 2> "$work/err"
rc=$?

fail=0
if ! cmp -s "$work/expected" "$work/out"; then
  echo "standard output differs from $name.out ($flavour):"
  diff "$work/expected" "$work/out" | head -40
  cmp "$work/expected" "$work/out" | head -1
  fail=1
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

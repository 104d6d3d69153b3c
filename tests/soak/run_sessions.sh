#!/bin/sh
# Runs the program on each session given: run_sessions.sh PROGRAM NNNNN.in...
# leaving NNNNN.out, NNNNN.err and NNNNN.rc beside it. A session that runs
# longer than 20 s is stopped and shows the timeout's status (124 or 137).
prog=$1
shift
for session in "$@"; do
  base=${session%.in}
  timeout -k 5 20 "$prog" < "$session" > "$base.out" 2> "$base.err"
  echo $? > "$base.rc"
done

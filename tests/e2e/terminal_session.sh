#!/bin/sh
# Drives tarvik-linux in a real terminal (tmux): the typed answers must stay on
# the lines of their prompts, and a new pass must start on a cleared screen.
set -u
prog=$1
export LC_ALL=C.UTF-8 LANG=C.UTF-8
sock="tarvik-term-$$"
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; }
trap cleanup EXIT

fail() { echo "FAIL: $1"; echo "--- screen ---"; t capture-pane -p -t s; exit 1; }

# Waits until the screen shows the text (fixed string), for at most 10 s.
# capture-pane drops trailing blanks, so the text is matched without them.
wait_for() {
  i=0
  text=$(printf '%s' "$1" | sed 's/ *$//')
  while ! t capture-pane -p -t s | grep -qF -- "$text"; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "screen never showed '$1'"
    sleep 0.1
  done
}

t -f /dev/null new-session -d -s s -x 120 -y 50 "TERM=xterm $prog; echo \"exit status \$?\"; sleep 30" ||
  { echo "FAIL: tmux did not start"; exit 1; }

type_value() { wait_for "$1"; t send-keys -t s -l "$2"; t send-keys -t s Enter; }

pass() {
  type_value " Частота, МГц = " 14
  type_value "Сопротивление источника, Ом = " 50
  type_value "(активная часть) R, Ом = " 10
  type_value "(реактивная часть) jX, Ом = " 0
  type_value "(250-50000) = " 1000
  type_value "(75-750) = " 200
  type_value "Входная мощность, Вт = " 100
}

pass
wait_for " Рассчитать повторно? (Y/N) "
screen=$(t capture-pane -p -t s)
for line in " Частота, МГц = 14" " Сопротивление источника, Ом = 50" " Входная мощность, Вт = 100"; do
  printf '%s\n' "$screen" | grep -qxF -- "$line" || fail "prompt and answer not on one line: '$line'"
done
printf '%s\n' "$screen" | grep -qF "  C,   пФ" || fail "no table"

t send-keys -t s -l "y"; t send-keys -t s Enter
wait_for " Частота, МГц = "
screen=$(t capture-pane -p -t s)
first=$(printf '%s\n' "$screen" | head -n 1)
[ "$first" = " Расчет Г-образной LC цепи согласования (В.1.23)" ] || fail "a new pass does not start on a cleared screen"
printf '%s\n' "$screen" | grep -qF "пФ" && fail "the earlier table is still on the screen"

pass
type_value " Рассчитать повторно? (Y/N) " n
wait_for "exit status 0"
printf '%s\n' "$(t capture-pane -p -t s)" | grep -qF "Расчет" && fail "the screen was not cleared at the end"
echo "ok: terminal session"

#!/usr/bin/env bash
# Processor time the program uses while it waits at the K prompt in a
# terminal for 10 s. Goal: under 0.05 s.
#
#   bench/idle_cpu.sh [build-dir] [seconds]
#
# Runs whist in examples/ inside a private tmux server of 80x25 cells.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
seconds=${2:-10}
whist=$build/whist
[[ -x $whist ]] || { echo "no $whist: build it first" >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

socket=whist-idle-$$
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "cd '$root/examples' && '$whist'"
socket_file=${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -f "$socket_file"' EXIT

# The pane's shell runs whist as its child, or becomes whist itself.
pane_shell=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
pid=
for _ in $(seq 100); do
  for candidate in "$pane_shell" $(ps -o pid= --ppid "$pane_shell" || true); do
    [[ $(cat "/proc/$candidate/comm" 2>/dev/null) == whist ]] && pid=$candidate
  done
  [[ -n $pid ]] && break
  sleep 0.05
done
[[ -n $pid ]] || { echo "whist did not start" >&2; exit 1; }
# Wait until the prompt and its cue are on the screen (tmux drops the
# blank after the question mark).
for _ in $(seq 100); do
  tmux -L "$socket" capture-pane -p | grep -q '? *$' && break
  sleep 0.05
done

ticks=$(getconf CLK_TCK)
# utime + stime in clock ticks; the processor time in ns from schedstat.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
cpu_ns() { awk '{print $1}' "/proc/$pid/schedstat" 2>/dev/null || echo 0; }
start_ticks=$(cpu_ticks)
start_ns=$(cpu_ns)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(cpu_ns)
tmux -L "$socket" send-keys C-c
for _ in $(seq 100); do [[ -d /proc/$pid ]] || break; sleep 0.05; done

awk -v t0="$start_ticks" -v t1="$end_ticks" -v n0="$start_ns" -v n1="$end_ns" -v hz="$ticks" \
  -v s="$seconds" 'BEGIN {
  printf "utime+stime after start-up and %d s at the prompt: %.3f s (start-up alone %.3f s)\n",
    s, t1 / hz, t0 / hz
  printf "by schedstat: start-up %.6f s, while waiting %d s %.6f s (goal < 0.05 s)\n",
    n0 / 1e9, s, (n1 - n0) / 1e9
}'
if [[ -d /proc/$pid ]]; then echo "whist did not end on Ctrl+C" >&2; exit 1; fi
# Exit status 1 when the wait used the goal's 0.05 s or more.
awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$ticks" -v n0="$start_ns" -v n1="$end_ns" \
  'BEGIN { exit ((t1 - t0) / hz >= 0.05 || (n1 - n0) / 1e9 >= 0.05) }'

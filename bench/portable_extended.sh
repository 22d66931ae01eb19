#!/usr/bin/env bash
# The program's own extended type against the x87 unit: the table pass in
# process and the whole process in pipe mode, each build in turn, round after
# round, so that a change of machine load touches both alike.
#
#   bench/portable_extended.sh [x87-build] [portable-build] [rounds]
#
# The builds default to build-bench and build-bench-portable, both Release
# with -DWHIST_BENCH=ON, the second with -DWHIST_PORTABLE_EXTENDED=ON; rounds
# defaults to 5. Prints the median of the rounds for each build and the ratio.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
hardware=$(cd "${1:-$root/build-bench}" && pwd)
portable=$(cd "${2:-$root/build-bench-portable}" && pwd)
rounds=${3:-5}
for build in "$hardware" "$portable"; do
  for program in whist bench/table_pass_bench; do
    [[ -x $build/$program ]] || { echo "no $build/$program: build it first" >&2; exit 1; }
  done
done
grep -q '^WHIST_PORTABLE_EXTENDED:BOOL=ON$' "$portable/CMakeCache.txt" ||
  { echo "$portable is not built with WHIST_PORTABLE_EXTENDED=ON" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5\n1\n' >"$work/input"

# Mean nanoseconds of one table pass over the benchmark's five dialogues.
table_pass() {
  "$1/bench/table_pass_bench" --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_TablePass/ { sum += $4; n++ } END { printf "%.0f", sum / n }'
}

# Mean microseconds of wall time of one whole run in examples/.
whole_process() {
  (cd "$root/examples" &&
    perf stat -r 200 --pre 'perl -e "sysseek(STDIN,0,0) or die"' -- "$1/whist" <"$work/input" 2>&1 >/dev/null) |
    awk '/seconds time elapsed/ { printf "%.1f", $1 * 1e6 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for ((round = 0; round < rounds; ++round)); do
  table_pass "$hardware" >>"$work/pass-hardware"; echo >>"$work/pass-hardware"
  table_pass "$portable" >>"$work/pass-portable"; echo >>"$work/pass-portable"
  whole_process "$hardware" >>"$work/run-hardware"; echo >>"$work/run-hardware"
  whole_process "$portable" >>"$work/run-portable"; echo >>"$work/run-portable"
done

pass_hardware=$(median <"$work/pass-hardware")
pass_portable=$(median <"$work/pass-portable")
run_hardware=$(median <"$work/run-hardware")
run_portable=$(median <"$work/run-portable")
echo "rounds: $rounds"
echo "table pass:    x87 $pass_hardware ns, portable $pass_portable ns: $(ratio "$pass_portable" "$pass_hardware")x"
echo "whole process: x87 $run_hardware us, portable $run_portable us: $(ratio "$run_portable" "$run_hardware")x"

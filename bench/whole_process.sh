#!/usr/bin/env bash
# The whole process in pipe mode against an empty program built alike:
# wall time and peak memory, and their ratios.
#
#   bench/whole_process.sh [build-dir] [runs]
#   EXTRA_LINK_FLAGS=-static-pie bench/whole_process.sh
#
# build-dir defaults to build-bench (configured with -DCMAKE_BUILD_TYPE=Release,
# whist built); runs defaults to 500. The run is a full one in examples/:
# printf '0.5\n1\n' | whist. The empty program is `int main(){}`, compiled and
# linked with the compiler and flags the build uses for whist. EXTRA_LINK_FLAGS
# links both anew with further flags, to try a way of linking.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
runs=${2:-500}
read -r -a extra_link_flags <<<"${EXTRA_LINK_FLAGS:-}"
whist=$build/whist
[[ -x $whist ]] || { echo "no $whist: build it first" >&2; exit 1; }
[[ -f $build/build.ninja ]] || { echo "$build is not a Ninja build: configure it with -G Ninja" >&2; exit 1; }
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  echo "warning: $build is not a Release build" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5\n1\n' >"$work/input"

# The compile and link lines of whist, with its own files taken out.
compile_line=$(ninja -C "$build" -t commands whist | grep -- '-c .*/main\.cpp$')
link_line=$(ninja -C "$build" -t commands whist | grep -- '-o whist ')
read -r -a compile_words <<<"$compile_line"
cxx=${compile_words[0]}
compile_flags=()
skip_next=0
for word in "${compile_words[@]:1}"; do
  if ((skip_next)); then skip_next=0; continue; fi
  case $word in
    -o | -c | -MT | -MF) skip_next=1 ;;
    -MD | -I* | -D*) ;;  # dependencies, paths and macros: nothing to an empty program
    -*) compile_flags+=("$word") ;;
  esac
done
link_flags=()
link_body=${link_line#*&& }
read -r -a link_words <<<"${link_body% && *}"
for word in "${link_words[@]:1}"; do
  [[ $word == *.o ]] && break
  link_flags+=("$word")
done
link_flags+=("${extra_link_flags[@]}")
echo 'int main() {}' >"$work/empty.cpp"
"$cxx" "${compile_flags[@]}" -c "$work/empty.cpp" -o "$work/empty.o"
"$cxx" "${link_flags[@]}" "$work/empty.o" -o "$work/empty"
if ((${#extra_link_flags[@]})); then
  # whist's own link line, in its build directory, with the flags added.
  relink=("$cxx" "${extra_link_flags[@]}")
  for word in "${link_words[@]:1}"; do
    [[ $word == whist ]] && word=$work/whist
    relink+=("$word")
  done
  (cd "$build" && "${relink[@]}")
  whist=$work/whist
fi
echo "compiler: $cxx; compile flags: ${compile_flags[*]}; link flags: ${link_flags[*]}"
echo "whist:  $(stat -c %s "$whist") bytes, needs: $(ldd "$whist" 2>/dev/null | awk '/=>/{print $1}' | tr '\n' ' ')"
echo "empty:  $(stat -c %s "$work/empty") bytes, needs: $(ldd "$work/empty" 2>/dev/null | awk '/=>/{print $1}' | tr '\n' ' ')"

# Mean wall time of one run in microseconds, and the processor time (perf only).
# Every run reads the input file from its start.
time_runs() {
  local program=$1
  if command -v perf >/dev/null && perf stat -r 1 true >/dev/null 2>&1; then
    local report
    report=$(cd "$root/examples" &&
      perf stat -r "$runs" -e task-clock --pre 'perl -e "sysseek(STDIN,0,0) or die"' \
        -- "$program" <"$work/input" 2>&1 >/dev/null)
    local wall cpu
    wall=$(awk '/seconds time elapsed/ {printf "%.1f", $1 * 1e6}' <<<"$report")
    cpu=$(awk '/task-clock/ {printf "%.1f", $1 * 1e3}' <<<"$report")
    echo "$wall $cpu"
  else
    local start stop
    start=$(date +%s%N)
    for ((i = 0; i < runs; ++i)); do (cd "$root/examples" && "$program" <"$work/input" >/dev/null); done
    stop=$(date +%s%N)
    echo "$(((stop - start) / runs / 1000)) -"
  fi
}

# The median peak resident set size of 21 runs, in KiB.
peak_memory() {
  local program=$1 kib
  for ((i = 0; i < 21; ++i)); do
    if [[ -x /usr/bin/time ]]; then
      kib=$(cd "$root/examples" && /usr/bin/time -v "$program" <"$work/input" 2>&1 >/dev/null |
        awk -F: '/Maximum resident set size/ {print $2 + 0}')
    else
      kib=$(cd "$root/examples" && python3 -c '
import os, sys
pid = os.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1]])
print(os.wait4(pid, 0)[2].ru_maxrss)' "$program" <"$work/input" 2>/dev/null | tail -1)
    fi
    echo "$kib"
  done | sort -n | sed -n 11p
}

# The first output of a full run, to be sure the runs measured are full ones.
(cd "$root/examples" && "$whist" <"$work/input") | grep -q ' 7 ' ||
  { echo "whist did not complete a run in examples/" >&2; exit 1; }

read -r whist_wall whist_cpu < <(time_runs "$whist")
read -r empty_wall empty_cpu < <(time_runs "$work/empty")
whist_peak=$(peak_memory "$whist")
empty_peak=$(peak_memory "$work/empty")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }
echo "runs: $runs each"
printf '%-7s wall %9s us   cpu %9s us   peak RSS %6s KiB\n' \
  whist "$whist_wall" "$whist_cpu" "$whist_peak" empty "$empty_wall" "$empty_cpu" "$empty_peak"
echo "ratio wall $(ratio "$whist_wall" "$empty_wall") (goal <= 1.3)," \
  "cpu $(ratio "$whist_cpu" "$empty_cpu")," \
  "memory $(ratio "$whist_peak" "$empty_peak") (goal <= 1.2)"

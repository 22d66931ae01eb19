#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for the given
# number of seconds (default 30) over a scratch copy of its seed corpus, so
# the committed corpus never changes. Exits non-zero on any finding.
#   fuzz/run.sh 600        # ten minutes each
set -euo pipefail
seconds=${1:-30}
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-fuzz
(cd "$top" && cmake --preset fuzz -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null)
cmake --build "$build" -j "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  mkdir -p "$work/$name"
  cp -r "$top/fuzz/corpus/$name/." "$work/$name/" 2>/dev/null || true
  echo "== $name: ${seconds}s"
  (cd "$work" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work/$name" 2>&1 | grep -E "stat::number_of_executed_units|ERROR|Done" || true)
  # libFuzzer leaves a crash-*/leak-*/timeout-* file behind on a finding.
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* >/dev/null 2>&1; then
    echo "$name: finding" >&2
    exit 1
  fi
done

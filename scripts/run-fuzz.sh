#!/usr/bin/env bash
# Runs libFuzzer targets side by side, each from its seeds for a while:
#   run-fuzz.sh <build dir> <seconds> <target>=<seed dir> ...
# (0 seconds: every seed once, no exploring)
# What a run adds goes to <build dir>/fuzz-corpus/<target>, never into the
# seed folders. A crash, a leak, a timeout on one input (10 s) or more than
# 2 GB of memory fails the target; its log tail is shown and the script fails.
set -uo pipefail
build=$1 seconds=$2
shift 2
# Leaks fail a target too. Whole stacks (not the frame-pointer walk, which
# stops in OCCT's libraries) let the suppressions of OCCT's own leaks on
# damaged shapes (tests/asan.supp) match their frames.
here=$(cd "$(dirname "$0")/.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/asan.supp:print_suppressions=0}
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
logs="$build/fuzz-logs"
mkdir -p "$logs"
pids=() names=()
for spec in "$@"; do
  target=${spec%%=*} seeds=${spec#*=}
  work="$build/fuzz-corpus/$target"
  mkdir -p "$work" "$build/fuzz-crashes/$target"
  # 0 seconds replays the seeds once and stops: a regression check.
  if [ "$seconds" = 0 ]; then length=(-runs=0); else length=(-max_total_time="$seconds"); fi
  "${norandom[@]}" "$build/tests/fuzz/$target" "${length[@]}" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target/" "$work" "$seeds" \
    >"$logs/$target.log" 2>&1 &
  pids+=($!) names+=("$target")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    if [ "$seconds" = 0 ]; then what="replayed its seeds"; else what="ran ${seconds}s"; fi
    echo "fuzz: ${names[$i]} $what clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/${names[$i]}.log" | grep -o '[0-9]*$') inputs)"
  else
    status=1
    echo "fuzz: ${names[$i]} FAILED (inputs kept in $build/fuzz-crashes/${names[$i]}/)"
    tail -n 60 "$logs/${names[$i]}.log"
  fi
done
exit $status

#!/usr/bin/env bash
# Runs test binaries whole, each in one process, with the given environment:
#   run-whole.sh <dir> <parallel> [NAME=value ...] [-- binary ...]
# Without binaries, every test_* executable in <dir>. A failing binary's
# output is shown; the script fails when any binary fails.
set -uo pipefail
dir=$1 parallel=$2
shift 2
envs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+=("$1"); shift; done
[ "${1:-}" = -- ] && shift
if [ $# -gt 0 ]; then
  binaries=("$@")
else
  mapfile -t binaries < <(cd "$dir" && find . -maxdepth 1 -name 'test_*' -type f -perm -u+x \
                            -printf '%f\n' | sort)
fi
# The sanitizers' shadow memory wants the usual address layout; kernels with
# wide address randomisation break ThreadSanitizer's, so it is switched off
# for these runs where the system lets us.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi

logs=$(mktemp -d)
run() {
  local b=$1
  if (cd "$dir" && env "${envs[@]}" "${norandom[@]}" "./$b" >"$logs/$b.log" 2>&1); then
    echo "whole: $b passed"
  else
    echo "whole: $b FAILED"; tail -n 80 "$logs/$b.log"; return 1
  fi
}
status=0 running=0
pids=()
for b in "${binaries[@]}"; do
  run "$b" & pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
    running=$((running - 1))
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
rm -rf "$logs"
exit $status

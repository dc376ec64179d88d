#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# As root it runs apt-get; otherwise it prints the exact command and fails.
set -euo pipefail

# clang and its runtimes build the fuzz targets (libFuzzer, ASan, UBSan);
# g++ brings ThreadSanitizer's runtime (libtsan2) for the thread test.
packages=(g++ cmake make libgtest-dev libtbb-dev
          libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
          clang libclang-rt-14-dev)
if [ "${NOX_WITH_BENCH:-0}" = 1 ]; then
  packages+=(libbenchmark-dev)
fi
if [ "${NOX_WITH_BENCH:-0}" = 1 ]; then
  packages+=(libbenchmark-dev)
fi
if [ "${NOX_WITH_BENCH:-0}" = 1 ]; then
  packages+=(libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:  apt-get update && $cmd" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$cmd

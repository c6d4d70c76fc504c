#!/usr/bin/env bash
# Start to first paint of the desktop program: the median of 20 runs under
# Xvfb, in milliseconds from process start (KELVARA_FIRST_PAINT_EXIT=1).
#   bench/gui_startup.sh [BUILD]          (default build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${KELVARA_BUILD:-$top/build}}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a bash -c '
  for i in $(seq 1 20); do
    KELVARA_FIRST_PAINT_EXIT=1 KELVARA_DATA_DIR="$2" "$1/bin/kelvara" | sed -n "s/^first paint \([0-9.]*\) ms.*/\1/p"
  done' _ "$build" "$data" | sort -n | awk '{v[NR]=$1} END {if (NR == 0) exit 1; m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "start to first paint: median %.1f ms of %d runs (min %.1f, max %.1f)\n", m, NR, v[1], v[NR]}'

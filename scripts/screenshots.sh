#!/usr/bin/env bash
# Renders every window of the desktop program under Xvfb and saves PNGs:
#   scripts/screenshots.sh [OUTDIR]      (default build/screenshots/)
# Uses the build in build/, or the one KELVARA_BUILD names.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELVARA_BUILD:-$top/build}
out=${1:-$build/screenshots}
if [[ ! -x $build/bin/kelvara_tour ]]; then
  "$top/scripts/build.sh" normal --target kelvara_tour >&2
fi
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/kelvara_tour" "$out"

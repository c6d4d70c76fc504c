#!/usr/bin/env bash
# The main job: sets up what is missing, builds, and runs kelvara-cli with the
# given arguments, e.g.  scripts/kelvara.sh check examples/simple-span.kvr
# With no arguments it builds and starts the desktop program instead (it needs
# a display).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh" >&2
if [[ $# -eq 0 ]]; then
  "$top/scripts/build.sh" normal --target kelvara >&2
  exec "$top/build/bin/kelvara"
fi
"$top/scripts/build.sh" normal --target kelvara-cli vantrel >&2
exec "$top/build/bin/kelvara-cli" "$@"

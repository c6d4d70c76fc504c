#!/usr/bin/env bash
# The main job: sets up what is missing, builds, and runs kelvara-cli with the
# given arguments, e.g.  scripts/kelvara.sh check examples/simple-span.kvr
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/install-deps.sh" >&2
"$top/scripts/build.sh" normal --target kelvara-cli vantrel >&2
exec "$top/build/bin/kelvara-cli" "$@"

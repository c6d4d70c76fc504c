#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are missing;
# with --tests also those of debian-test-packages.txt and a decimal-comma
# locale for the tests that prove the file formats ignore the process locale.
# Safe to run again: when everything is there it does nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "install-deps: need root or sudo to run: $*" >&2
    return 1
  fi
}

lists=("$here/debian-packages.txt")
tests=false
if [[ "${1:-}" == "--tests" ]]; then
  tests=true
  lists+=("$here/debian-test-packages.txt")
fi

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $tests && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

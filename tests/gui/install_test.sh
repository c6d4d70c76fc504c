#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# the desktop entry validates, the project file type is registered, and, as
# an unprivileged user, the program starts and paints with its data folder
# seeded in that user's home while kelvara-cli designs an example there,
# with a bar the user added to that folder's Rebar.dat, changing nothing
# under the prefix.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/kelvara.desktop"
update-mime-database "$prefix/share/mime" 2>/dev/null
grep -qF '*.kvr' "$prefix/share/mime/globs2"
for f in kelvara kelvara-cli libvantrel.so defaults.kvr Rebar.dat DefaultRebar.dat BeamViews.bmp BeamLoads.bmp Kelvara.pdf; do
  [[ -e $prefix/lib/kelvara/$f ]] || { echo "missing lib/kelvara/$f"; exit 1; }
done

if [[ $(id -u) -ne 0 ]]; then
  echo "install_test: the unprivileged run needs root to switch users; skipped"
  exit 0
fi
chmod -R a+rX "$prefix"
chmod 755 "$prefix"
cp "$source/examples/simple-span.kvr" "$home/"
chown -R 65534:65534 "$home"
before=$(cd "$prefix" && find . -exec stat -c '%n %s %Y %a' {} + | sort | md5sum)
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$home" PATH=/usr/bin:/bin "$@"; }
# Its exit status is not the point here (a sanitizer build reports the
# display libraries' leaks at exit); the paint is.
painted=$(as_user xvfb-run -a env KELVARA_FIRST_PAINT_EXIT=1 "$prefix/bin/kelvara" 2>/dev/null) || true
grep -q 'first paint' <<<"$painted"
[[ -f $home/.local/share/Kelvara/defaults.kvr && -f $home/.local/share/Kelvara/Rebar.dat ]]
(cd "$home" && as_user "$prefix/bin/kelvara-cli" design simple-span.kvr >/dev/null)
[[ -f $home/simple-span.rtf ]]
# A bar the user adds between existing sizes in the data folder's Rebar.dat
# is offered by the next design.
rebar=$home/.local/share/Kelvara/Rebar.dat
if grep -q '^#12,' "$rebar"; then echo "the shipped Rebar.dat already has #12"; exit 1; fi
as_user sh -c 'awk "{ print } /^#11,/ { print \"#12, 1.500000, 1.770000\" }" "$1" >"$1.new" && mv "$1.new" "$1"' sh "$rebar"
grep -q '^#12,' "$rebar"
design=$(cd "$home" && as_user "$prefix/bin/kelvara-cli" design --json simple-span.kvr 2>/dev/null)
grep -q '"barSize": "#12"' <<<"$design" || { echo "the added bar #12 is not offered"; exit 1; }
after=$(cd "$prefix" && find . -exec stat -c '%n %s %Y %a' {} + | sort | md5sum)
[[ $before == "$after" ]] || { echo "the install changed"; exit 1; }
echo "install_test: passed"

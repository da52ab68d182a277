#!/usr/bin/env bash
# Installs a Debian package as an administrator would, into a clean Debian 12 root made from Debian's own
# packages (mmdebstrap), and starts what it installed there: apt-get pulls the package's dependencies (the
# packages it added are printed and must include every one the package declares), then `quenrick-cli
# --version`, `quenrick-calibrate --list-displays` on an Xvfb of the root's own, and `man quenrick-cli`.
# The root holds Xvfb and man beforehand, so that what the package pulls is its own. Runs as root (the
# root's mounts); for `make check-release`.
# Usage: clean-root-install.sh PACKAGE.deb
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/quenrick-clean-root.XXXXXX")
trap 'rm -rf "$work"' EXIT
readonly suite=bookworm mirror=http://deb.debian.org/debian
readonly present_before=xvfb,xauth,man-db

# Copied into the root as /tmp/package with the steps that run inside it, its mounts up.
mkdir -p "$work/package"
cp "$package" "$work/package/"
cat > "$work/package/steps.sh" <<'STEPS'
set -eu
dpkg-query -W -f '${Package}\n' | sort > /tmp/before
echo "clean-root: apt-get install ./$(basename /tmp/package/*.deb)"
apt-get install -y -q /tmp/package/*.deb > /tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
dpkg-query -W -f '${Package}\n' | sort > /tmp/after
echo "clean-root: the packages it added:"
comm -13 /tmp/before /tmp/after | tr '\n' ' '
echo
missing=""
for needed in $(dpkg-query -W -f '${Depends}' quenrick | tr ',' '\n' | sed 's/^ *\([^ |]*\).*/\1/'); do
  dpkg-query -W -f '${Status}\n' "$needed" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $needed"
done
[ -z "$missing" ] || { echo "clean-root: not installed:$missing"; exit 1; }
echo "clean-root: quenrick-cli --version"
quenrick-cli --version
echo "clean-root: quenrick-calibrate --list-displays (on Xvfb)"
xvfb-run -a -s "-screen 0 1024x768x24" quenrick-calibrate --list-displays
echo "clean-root: man quenrick-cli"
MANWIDTH=80 man quenrick-cli | head -n 4
STEPS

# The root itself is not kept (/dev/null): only what ran inside it matters.
mmdebstrap --quiet --variant=apt --include="$present_before" \
  --customize-hook="copy-in $work/package /tmp" \
  --customize-hook='chroot "$1" sh /tmp/package/steps.sh' \
  "$suite" /dev/null "deb $mirror $suite main"
echo "clean-root: $(basename "$package") installed and working in a clean Debian 12 root"

#!/usr/bin/env bash
# The Debian package as `make deb` makes it (scripts/deb.sh): its name and control fields, its files
# with their owners and modes, the udev rule as in the sources, the postinst; each program's manual page
# rendered without a warning; with DESKTOP_ENTRY, the calibration screen beside the command line, its
# menu entry as in the sources and valid, its AppStream metainfo valid, and the libraries and the Chinese
# font it needs; no library search path in its programs; no error and no warning from lintian; and the
# same bytes again from a second build a moment later.
# Usage: package-test.sh BUILD_FOLDER ARCHITECTURE VERSION RULE_FILE [DESKTOP_ENTRY]
set -euo pipefail
build=$1 architecture=$2 version=$3 rule=$4 desktop_entry=${5:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

export SOURCE_DATE_EPOCH=1700000000
release_date=2023-11-14  # the day of SOURCE_DATE_EPOCH
make_package() { (umask 022 && cd "$build" && cpack -G DEB -B "$1" >/dev/null); }
make_package "$scratch/first"
package="$scratch/first/quenrick_${version}_${architecture}.deb"
[ -f "$package" ] || fail "no $(basename "$package"): $(ls "$scratch/first")"

for field in "Package: quenrick" "Version: $version" "Architecture: $architecture"; do
  dpkg-deb -f "$package" | grep -qx "$field" || fail "control lacks '$field'"
done
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
programs=(quenrick-cli)
[ -z "$desktop_entry" ] || programs+=(quenrick-calibrate)
expected="-rw-r--r-- root/root ./usr/lib/udev/rules.d/70-quenrick.rules
-rw-r--r-- root/root ./usr/share/doc/quenrick/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quenrick/copyright"
for program in "${programs[@]}"; do
  expected="$expected
-rwxr-xr-x root/root ./usr/bin/$program
-rw-r--r-- root/root ./usr/share/man/man1/$program.1.gz
-rw-r--r-- root/root ./usr/share/bash-completion/completions/$program"
done
if [ -n "$desktop_entry" ]; then
  expected="$expected
-rw-r--r-- root/root ./usr/share/applications/quenrick-calibrate.desktop
-rw-r--r-- root/root ./usr/share/metainfo/example.quenrick.calibrate.metainfo.xml"
fi
expected=$(sort <<< "$expected")
[ "$files" = "$expected" ] || fail "files: $files"
directories=$(dpkg-deb -c "$package" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')
[ -z "$directories" ] || fail "directories not 755: $directories"
dpkg-deb -x "$package" "$scratch/root"
cmp "$rule" "$scratch/root/usr/lib/udev/rules.d/70-quenrick.rules" || fail "the rule differs from the sources'"
"$(dirname "${BASH_SOURCE[0]}")/elf-search-paths.sh" "$scratch/root" >/dev/null || fail "a program has a search path"
for program in "${programs[@]}"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$scratch/root/usr/share/man/man1/$program.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page of $program: $warnings"
done
if [ -n "$desktop_entry" ]; then
  installed_entry="$scratch/root/usr/share/applications/quenrick-calibrate.desktop"
  cmp "$desktop_entry" "$installed_entry" || fail "the desktop entry differs from the sources'"
  desktop-file-validate "$installed_entry" || fail "the desktop entry is not valid"
  metainfo="$scratch/root/usr/share/metainfo/example.quenrick.calibrate.metainfo.xml"
  grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" || fail "the metainfo lacks the release"
  appstreamcli validate --pedantic --no-net "$metainfo" || fail "the metainfo is not valid"
  depends=$(dpkg-deb -f "$package" Depends)
  for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 "fonts-noto-cjk | fonts-wqy-microhei"; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
  done
fi
dpkg-deb -e "$package" "$scratch/control"
[ -x "$scratch/control/postinst" ] || fail "no executable postinst"
grep -q "udevadm control --reload-rules" "$scratch/control/postinst" || fail "the postinst does not reload udev"

report=$(lintian --fail-on error,warning "$package" 2>&1) || fail "lintian: $report"

sleep 1
make_package "$scratch/second"
cmp "$package" "$scratch/second/$(basename "$package")" || fail "a second build gave other bytes"
echo "package-test: $(basename "$package") as expected"

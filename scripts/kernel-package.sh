#!/usr/bin/env bash
# Fetches Debian's own kernel for the test machines and unpacks from it the kernel and the named modules.
#
# Usage: kernel-package.sh KERNEL_FOLDER MODULE...
#
# The package (linux-image-6.1.0-<n>-amd64, the one Debian's linux-image-amd64 points at) is downloaded
# into KERNEL_FOLDER once and kept there; nothing is installed. KERNEL_FOLDER/vmlinuz is the kernel and
# KERNEL_FOLDER/MODULE.ko each module (Debian ships them uncompressed, in folders by subsystem). A module
# not unpacked yet is taken from the kept package, so machines that need different modules share one
# download. Runs that share the folder wait for each other.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: kernel-package.sh KERNEL_FOLDER MODULE..." >&2; exit 64; }
kernel=$1
shift
modules=("$@")

mkdir -p "$kernel"
exec {lock}>"$kernel/.lock"
flock "$lock"

kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-6\.1\.0-[0-9]+-amd64$/ { print $2; exit }'
}

if [ ! -f "$kernel/package" ] || ! compgen -G "$kernel/*.deb" >/dev/null; then
  find "$kernel" -mindepth 1 -maxdepth 1 ! -name .lock -exec rm -rf {} +
  package=$(kernel_package)
  if [ -z "$package" ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    package=$(kernel_package)
  fi
  [ -n "$package" ] || { echo "kernel-package: no linux-image-6.1.0-*-amd64 package known to apt" >&2; exit 1; }
  (cd "$kernel" && apt-get download -qq -o APT::Sandbox::User=root "$package")
  dpkg-deb --fsys-tarfile "$kernel"/"$package"_*.deb | tar -x -C "$kernel" --wildcards './boot/vmlinuz-*'
  mv "$kernel"/boot/vmlinuz-* "$kernel/vmlinuz"
  rm -rf "$kernel/boot"
  echo "$package" > "$kernel/package"
fi

missing=()
for module in "${modules[@]}"; do [ -f "$kernel/$module.ko" ] || missing+=("$module"); done
if [ ${#missing[@]} -gt 0 ]; then
  patterns=()
  # tar's wildcards cross folders, so each module is found wherever its subsystem keeps it.
  for module in "${missing[@]}"; do patterns+=("./lib/modules/*/$module.ko"); done
  unpacked="$kernel/unpacked"
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  dpkg-deb --fsys-tarfile "$kernel"/*.deb | tar -x -C "$unpacked" --wildcards "${patterns[@]}"
  for module in "${missing[@]}"; do
    found=$(find "$unpacked" -name "$module.ko" -print -quit)
    [ -n "$found" ] || { echo "kernel-package: no module $module in $(cat "$kernel/package")" >&2; exit 1; }
    mv "$found" "$kernel/$module.ko"
  done
  rm -rf "$unpacked"
fi

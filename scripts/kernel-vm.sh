#!/usr/bin/env bash
# Runs a static Linux program inside a virtual machine on Debian's own kernel, and ends with its exit code.
#
# Usage: kernel-vm.sh WORK_FOLDER PROGRAM [FILE...] [-- ARGUMENT...]
#
# Debian's kernel package is downloaded into WORK_FOLDER/kernel once (kernel-package.sh); nothing is
# installed. The initramfs holds busybox (busybox-static), the modules hid, hid-generic, evdev,
# hid-multitouch and uhid, PROGRAM and the FILEs, all in /bin; its init loads the modules, runs PROGRAM
# with the ARGUMENTs and powers off. The machine boots as vm-boot.sh says, its console on standard output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/vm-boot.sh"

[ $# -ge 2 ] || { echo "usage: kernel-vm.sh WORK_FOLDER PROGRAM [FILE...] [-- ARGUMENT...]" >&2; exit 64; }
work=$1
program=$2
shift 2
files=("$program")
while [ $# -gt 0 ] && [ "$1" != "--" ]; do files+=("$1"); shift; done
[ $# -gt 0 ] && shift
arguments=("$@")

modules=(hid hid-generic hid-multitouch uhid evdev)
# A machine that does not come back in this time is taken for hung: booting takes about 10 s.
vm_time_limit_seconds=300
memory_mib=512

mkdir -p "$work"
kernel="$work/kernel"
"$root/scripts/kernel-package.sh" "$kernel" "${modules[@]}"

image="$work/initramfs"
rm -rf "$image" && mkdir -p "$image"/{bin,dev,lib/modules,proc,sys,tmp}
cp /bin/busybox "$image/bin/"
for module in "${modules[@]}"; do cp "$kernel/$module.ko" "$image/lib/modules/"; done
cp "${files[@]}" "$image/bin/"
install -m 755 "$root/scripts/kernel-vm-init.sh" "$image/init"
{
  echo "${modules[*]}"
  echo "/bin/$(basename "$program")"
  for argument in "${arguments[@]}"; do printf '%s\n' "$argument"; done
} > "$image/vm-command"
pack_initramfs "$image" "$work/initramfs.cpio"
boot_machine kernel-vm "$vm_time_limit_seconds" "$memory_mib" "$kernel/vmlinuz" "$work/initramfs.cpio" "$work/console.log" \
  -monitor none

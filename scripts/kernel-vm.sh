#!/usr/bin/env bash
# Runs a static Linux program inside a virtual machine on Debian's own kernel, and ends with its exit code.
#
# Usage: kernel-vm.sh WORK_FOLDER PROGRAM [FILE...] [-- ARGUMENT...]
#
# Debian's kernel package is downloaded into WORK_FOLDER/kernel once (kernel-package.sh); nothing is
# installed. The initramfs holds busybox (busybox-static), the modules hid, hid-generic,
# hid-multitouch and uhid, PROGRAM and the FILEs, all in /bin; its init loads the modules, runs PROGRAM
# with the ARGUMENTs and powers off. qemu-system-x86_64 runs it under TCG (no KVM here), its console on
# standard output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

[ $# -ge 2 ] || { echo "usage: kernel-vm.sh WORK_FOLDER PROGRAM [FILE...] [-- ARGUMENT...]" >&2; exit 64; }
work=$1
program=$2
shift 2
files=("$program")
while [ $# -gt 0 ] && [ "$1" != "--" ]; do files+=("$1"); shift; done
[ $# -gt 0 ] && shift
arguments=("$@")

modules=(hid hid-generic hid-multitouch uhid)
# A machine that does not come back in this time is taken for hung: booting takes about 10 s.
vm_time_limit_seconds=300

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
(cd "$image" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) > "$work/initramfs.cpio"

console="$work/console.log"
timeout "$vm_time_limit_seconds" qemu-system-x86_64 \
  -accel tcg -m 512 -smp 1 -nodefaults -no-user-config -display none -serial stdio -monitor none -no-reboot \
  -kernel "$kernel/vmlinuz" -initrd "$work/initramfs.cpio" \
  -append "console=ttyS0 quiet panic=-1 rdinit=/init" </dev/null | tr -d '\r' | tee "$console" ||
  echo "kernel-vm: the machine ended with status ${PIPESTATUS[0]}" >&2

status=$(sed -n 's/^quenrick-vm: exit \([0-9]*\)$/\1/p' "$console" | tail -n 1)
[ -n "$status" ] || { echo "kernel-vm: the machine ended without the program's exit code" >&2; exit 1; }
exit "$status"

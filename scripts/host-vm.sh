#!/usr/bin/env bash
# Boots Debian's own kernel in a virtual machine that runs this machine's own userland, runs one command
# there, and ends with the command's exit code.
#
# Usage: host-vm.sh WORK_FOLDER [--module NAME]... [--qemu ARGUMENT]... [--pass VARIABLE]...
#                   -- COMMAND [ARGUMENT...]
#
# The root folder is shared read-only over 9p under an overlay on a tmpfs, so the machine sees every
# program, library and build folder of this one as it is now, and whatever it writes is gone when it
# ends. COMMAND runs as root in the folder it was started from, with the kernel's own /proc, /sys, /dev
# (devtmpfs: the nodes of the machine's own devices), /tmp and /run, in an environment of its own that holds
# PATH, HOME, LANG and each --pass variable with its value here. The HID modules hid, hid-generic,
# hid-multitouch and uhid are loaded, then each --module in order (Debian's kernel package has no
# modules.dep, so the order is the caller's); --qemu adds an argument to qemu-system-x86_64's command
# line (a display device, a monitor socket). The kernel is fetched into WORK_FOLDER/kernel once
# (kernel-package.sh); the machine's console is on standard output and in WORK_FOLDER/host-vm-console.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage="usage: host-vm.sh WORK_FOLDER [--module NAME]... [--qemu ARGUMENT]... [--pass VARIABLE]... -- COMMAND..."
[ $# -ge 1 ] || { echo "$usage" >&2; exit 64; }
work=$1
shift
root_share_modules=(virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci netfs fscache
                    9pnet 9pnet_virtio 9p overlay)
modules=("${root_share_modules[@]}" hid hid-generic hid-multitouch uhid)
qemu_arguments=()
passed=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --module) modules+=("$2"); shift 2 ;;
    --qemu) qemu_arguments+=("$2"); shift 2 ;;
    --pass) passed+=("$2=${!2-}"); shift 2 ;;
    *) echo "$usage" >&2; exit 64 ;;
  esac
done
[ $# -ge 2 ] || { echo "$usage" >&2; exit 64; }
shift
command=("$@")

# Wine and an X server in the machine need more than the kernel test's 512 MiB; the overlay's tmpfs takes
# up to half of it.
memory_mib=1536
# A machine that does not come back in this time is taken for hung.
vm_time_limit_seconds=${QUENRICK_VM_TIME_LIMIT_SECONDS:-900}

mkdir -p "$work"
kernel="$work/kernel"
"$root/scripts/kernel-package.sh" "$kernel" "${modules[@]}"

image=$(mktemp -d "$work/host-vm-image.XXXXXX")
trap 'rm -rf "$image" "$image.cpio"' EXIT
mkdir -p "$image"/{bin,dev,lib/modules,proc,sys,host,overlay,newroot}
cp /bin/busybox "$image/bin/"
for module in "${modules[@]}"; do cp "$kernel/$module.ko" "$image/lib/modules/"; done
install -m 755 "$root/scripts/host-vm-init.sh" "$image/init"
echo "${modules[*]}" > "$image/vm-modules"
{
  printf 'cd %q || exit 1\n' "$PWD"
  for variable in "${passed[@]}"; do printf 'export %q\n' "$variable"; done
  printf '%q ' "${command[@]}"
  printf '\n'
} > "$image/vm-command"
(cd "$image" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) > "$image.cpio"

console="$work/host-vm-console.log"
timeout "$vm_time_limit_seconds" qemu-system-x86_64 \
  -accel tcg -m "$memory_mib" -smp 1 -nodefaults -no-user-config -display none -serial stdio -no-reboot \
  -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
  "${qemu_arguments[@]}" \
  -kernel "$kernel/vmlinuz" -initrd "$image.cpio" \
  -append "console=ttyS0 quiet panic=-1 rdinit=/init" </dev/null | tr -d '\r' | tee "$console" ||
  echo "host-vm: the machine ended with status ${PIPESTATUS[0]}" >&2

status=$(sed -n 's/^quenrick-vm: exit \([0-9]*\)$/\1/p' "$console" | tail -n 1)
[ -n "$status" ] || { echo "host-vm: the machine ended without the command's exit code" >&2; exit 1; }
exit "$status"

#!/usr/bin/env bash
# Boots Debian's own kernel in a virtual machine that runs this machine's own userland, runs one command
# there, and ends with the command's exit code.
#
# Usage: host-vm.sh WORK_FOLDER [--screen WIDTHxHEIGHT] [--module NAME]... [--qemu ARGUMENT]...
#                   [--pass VARIABLE]... -- COMMAND [ARGUMENT...]
#
# The root folder is shared read-only over 9p under an overlay on a tmpfs, so the machine sees every
# program, library and build folder of this one as it is now, and whatever it writes is gone when it
# ends. COMMAND runs as root in the folder it was started from, with the kernel's own /proc, /sys, /dev
# (devtmpfs: the nodes of the machine's own devices), /tmp, /run and /dev/shm, in an environment of its own
# that holds PATH, HOME, LANG and each --pass variable with its value here. Of this machine's /tmp, /run
# and /dev/shm the machine sees only what the command needs: the checkout, WORK_FOLDER, the folder it was
# started from and the folders of the files and folders its arguments and --pass variables name, each at
# its physical path, with the symbolic links there on the way to them (scripts/host-vm-shares.py).
# The HID modules hid, hid-generic, hid-multitouch and uhid are loaded, then each --module in order
# (Debian's kernel package has no modules.dep, so the order is the caller's). --screen gives the machine a display with no desktop: a
# virtual GPU (virtio-vga) with one output of that size, /dev/dri/card0 through the kernel's mode setting,
# the kernel's evdev and uinput, and the serial port "quenrick-screen", on which the machine asks for
# screen dumps of what the GPU scans out (scripts/vm-screen-relay.py). --qemu adds an argument to qemu-system-x86_64's command
# line (a display device, a monitor socket). The kernel is fetched into WORK_FOLDER/kernel once
# (kernel-package.sh); the machine's console is on standard output and in WORK_FOLDER/host-vm-console.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/vm-boot.sh"

usage="usage: host-vm.sh WORK_FOLDER [--screen WxH] [--module NAME]... [--qemu ARGUMENT]... [--pass VARIABLE]... -- COMMAND..."
[ $# -ge 1 ] || { echo "$usage" >&2; exit 64; }
work=$1
shift
root_share_modules=(virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci netfs fscache
                    9pnet 9pnet_virtio 9p overlay)
modules=("${root_share_modules[@]}" hid hid-generic hid-multitouch uhid)
qemu_arguments=()
passed=()
screen=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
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
image=$(mktemp -d "$work/host-vm-image.XXXXXX")
relay=
# The relay ends by itself when QEMU does; one that has not yet is ended here.
end_machine() {
  [ -z "$relay" ] || kill "$relay" 2>/dev/null || true
  rm -rf "$image" "$image".*
}
trap end_machine EXIT
if [ -n "$screen" ]; then
  modules+=(virtio_console drm drm_kms_helper drm_shmem_helper virtio_dma_buf virtio-gpu evdev uinput)
  qemu_arguments+=(
    -vga none -device "virtio-vga,xres=${screen%x*},yres=${screen#*x}"
    -device virtio-serial-pci -chardev "socket,id=screen,path=$image.port,server=on,wait=off"
    -device virtserialport,chardev=screen,name=quenrick-screen
    -qmp "unix:$image.qmp,server=on,wait=off")
fi
"$root/scripts/kernel-package.sh" "$kernel" "${modules[@]}"
mkdir -p "$image"/{bin,dev,lib/modules,proc,sys,host,overlay,newroot}
cp /bin/busybox "$image/bin/"
for module in "${modules[@]}"; do cp "$kernel/$module.ko" "$image/lib/modules/"; done
install -m 755 "$root/scripts/host-vm-init.sh" "$image/init"
echo "${modules[*]}" > "$image/vm-modules"
# Many try a project first in a clone under /tmp, which the machine's own /tmp would hide.
passed_values=()
for variable in "${passed[@]}"; do passed_values+=("${variable#*=}"); done
python3 "$root/scripts/host-vm-shares.py" "$image/vm-shared-folders" "$image/vm-shared-links" \
  "$root" "$work" "$PWD" "${command[@]}" "${passed_values[@]}"
{
  printf 'cd %q || exit 1\n' "$PWD"
  for variable in "${passed[@]}"; do printf 'export %q\n' "$variable"; done
  printf '%q ' "${command[@]}"
  printf '\n'
} > "$image/vm-command"
pack_initramfs "$image" "$image.cpio"

console="$work/host-vm-console.log"
if [ -n "$screen" ]; then
  python3 "$root/scripts/vm-screen-relay.py" "$image.port" "$image.qmp" "$image.ppm" &
  relay=$!
fi
boot_machine host-vm "$vm_time_limit_seconds" "$memory_mib" "$kernel/vmlinuz" "$image.cpio" "$console" \
  -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap "${qemu_arguments[@]}"

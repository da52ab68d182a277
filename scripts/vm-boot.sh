# What the two machine scripts share, sourced by kernel-vm.sh and host-vm.sh: an initramfs packed from a
# folder, and Debian's kernel booted on it under TCG (no KVM here), its console on standard output and in
# a log, from which the machine's command's exit code is read back.

# pack_initramfs FOLDER CPIO_FILE
pack_initramfs() {
  (cd "$1" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) > "$2"
}

# boot_machine NAME TIME_LIMIT_SECONDS MEMORY_MIB KERNEL INITRAMFS CONSOLE_LOG [QEMU_ARGUMENT...]
# Ends the calling script with the exit code the machine's command printed ("quenrick-vm: exit N"), or
# with 1 when the machine ended without one (hung past the time limit, crashed).
boot_machine() {
  local name=$1 time_limit=$2 memory=$3 kernel=$4 initramfs=$5 console=$6
  shift 6
  timeout "$time_limit" qemu-system-x86_64 \
    -accel tcg -m "$memory" -smp 1 -nodefaults -no-user-config -display none -serial stdio -no-reboot "$@" \
    -kernel "$kernel" -initrd "$initramfs" \
    -append "console=ttyS0 quiet panic=-1 rdinit=/init" </dev/null | tr -d '\r' | tee "$console" ||
    echo "$name: the machine ended with status ${PIPESTATUS[0]}" >&2
  local status
  status=$(sed -n 's/^quenrick-vm: exit \([0-9]*\)$/\1/p' "$console" | tail -n 1)
  [ -n "$status" ] || { echo "$name: the machine ended without its command's exit code" >&2; exit 1; }
  exit "$status"
}

#!/bin/busybox sh
# The init of kernel-vm.sh's machine: mounts the kernel's file systems, loads the HID modules, runs the
# program of /vm-command (line 1: the modules; line 2: the program; then one argument a line), prints
# its exit code where kernel-vm.sh looks for it, and powers off.
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
{
  read -r modules
  for module in $modules; do
    insmod "/lib/modules/$module.ko" || echo "quenrick-vm: insmod $module failed"
  done
  set --
  while IFS= read -r argument; do set -- "$@" "$argument"; done
} < /vm-command
cd /tmp
"$@"
echo "quenrick-vm: exit $?"
poweroff -f

#!/bin/busybox sh
# The init of host-vm.sh's machine: loads the modules of /vm-modules, mounts the host's root (9p, read
# only) under an overlay on a tmpfs, gives it its own /tmp, /run and /dev/shm with the folders of
# /vm-shared-folders and the links of /vm-shared-links of the host's in them, and runs /vm-command there
# in a chroot; prints the command's exit code where host-vm.sh looks for it, and powers off.
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for module in $(cat /vm-modules); do
  insmod "/lib/modules/$module.ko" || echo "quenrick-vm: insmod $module failed"
done

# 9p moves whole reads of up to msize bytes; the share does not change while the machine runs.
mount -t 9p -o trans=virtio,version=9p2000.L,ro,msize=262144,cache=loose hostroot /host &&
  mount -t tmpfs -o mode=755 overlay /overlay &&
  mkdir -p /overlay/upper /overlay/work &&
  mount -t overlay -o lowerdir=/host,upperdir=/overlay/upper,workdir=/overlay/work overlay /newroot ||
  { echo "quenrick-vm: the host's root could not be mounted"; echo "quenrick-vm: exit 1"; poweroff -f; }

new=/newroot
# The folders of this machine's /tmp, /run and /dev/shm that the command needs (host-vm.sh), held here
# before the machine's own folders cover them, and bound back onto those afterwards.
kept=0
while IFS= read -r folder; do
  kept=$((kept + 1))
  mkdir -p /kept/$kept && mount -o bind "$new$folder" /kept/$kept ||
    echo "quenrick-vm: $folder could not be kept"
done < /vm-shared-folders

mount -t proc proc $new/proc
mount -t sysfs sys $new/sys
mount -t devtmpfs dev $new/dev
mkdir -p $new/dev/pts $new/dev/shm
mount -t devpts devpts $new/dev/pts
for folder in /dev/shm /tmp /run; do mount -t tmpfs -o mode=1777 tmpfs $new$folder; done
kept=0
while IFS= read -r folder; do
  kept=$((kept + 1))
  mkdir -p "$new$folder" && mount -o bind /kept/$kept "$new$folder" ||
    echo "quenrick-vm: $folder could not be shared"
done < /vm-shared-folders
while IFS= read -r link && IFS= read -r target; do
  mkdir -p "$new${link%/*}" && ln -s "$target" "$new$link" || echo "quenrick-vm: the link $link could not be made"
done < /vm-shared-links
cp /vm-command $new/run/vm-command

chroot $new /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 \
  /bin/bash /run/vm-command
echo "quenrick-vm: exit $?"
poweroff -f

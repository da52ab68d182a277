#!/usr/bin/env python3
"""What host-vm.sh's machine must see again of this machine's /tmp, /run and /dev/shm, which it covers
with folders of its own: the folders the command needs there, and the symbolic links there on the way to
them.

Usage: host-vm-shares.py FOLDERS_FILE LINKS_FILE PATH...

Each PATH that exists (a folder, or a file, whose folder is taken) is followed to its physical folder; one
that lands in a private folder is written to FOLDERS_FILE, one a line, unless a folder written already
holds it. Each symbolic link met on the way that lies in a private folder, outside those folders, is
written to LINKS_FILE as two lines, its path and its target as readlink gives it, so that the machine
makes it again and a path through it leads where it leads here. Anything else (an option, a word, a
device node) is passed by.
"""

import os
import stat
import sys
from pathlib import PurePosixPath

# The folders the machine covers with tmpfs of its own (scripts/host-vm-init.sh).
PRIVATE_FOLDERS = ("/tmp", "/run", "/dev/shm")
# As the kernel gives up on a path, so does the walk: a loop of links leads nowhere.
MAXIMUM_LINKS = 40


def inside(path, folder):
    return path == folder or path.startswith(folder.rstrip("/") + "/")


def in_private_folder(path):
    return any(inside(path, folder) for folder in PRIVATE_FOLDERS)


def links_on_the_way(path):
    """Each symbolic link the kernel would follow to reach PATH, as (where it lies, its target)."""
    links = []
    current = "/"
    remaining = list(PurePosixPath(path).parts[1:])
    while remaining and len(links) <= MAXIMUM_LINKS:
        part = remaining.pop(0)
        if part in ("", "."):
            continue
        if part == "..":
            current = os.path.dirname(current)
            continue
        candidate = os.path.join(current, part)
        if not os.path.islink(candidate):
            current = candidate
            continue
        target = os.readlink(candidate)
        links.append((candidate, target))
        if target.startswith("/"):
            current = "/"
        remaining[:0] = PurePosixPath(target).parts[1 if target.startswith("/") else 0 :]
    return links


def needed_folder(path):
    """The physical folder PATH is or lies in, or None for what is neither a folder nor a file."""
    physical = os.path.realpath(path)
    try:
        mode = os.stat(physical).st_mode
    except OSError:
        return None
    if stat.S_ISDIR(mode):
        return physical
    return os.path.dirname(physical) if stat.S_ISREG(mode) else None


def shares(paths):
    folders = set()
    links = {}
    for path in paths:
        if not path.startswith("/") or not os.path.lexists(path):
            continue
        folder = needed_folder(path)
        # A private folder itself is the machine's own: only what lies in it is shared.
        if folder and in_private_folder(folder) and folder not in PRIVATE_FOLDERS:
            folders.add(folder)
        links.update((link, target) for link, target in links_on_the_way(path) if in_private_folder(link))
    outermost = []
    for folder in sorted(folders):
        if not any(inside(folder, kept) for kept in outermost):
            outermost.append(folder)
    made_again = sorted((link, target) for link, target in links.items()
                        if not any(inside(link, kept) for kept in outermost))
    return outermost, made_again


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[2])
    folders, links = shares(sys.argv[3:])
    lines = folders + [line for link in links for line in link]
    if any("\n" in line for line in lines):
        sys.exit("host-vm-shares.py: a path the machine needs holds a line end, which it cannot be given")
    with open(sys.argv[1], "w", encoding="utf-8", errors="surrogateescape") as out:
        out.writelines(folder + "\n" for folder in folders)
    with open(sys.argv[2], "w", encoding="utf-8", errors="surrogateescape") as out:
        out.writelines(line + "\n" for link in links for line in link)


if __name__ == "__main__":
    main()

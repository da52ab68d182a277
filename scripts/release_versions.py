"""The versions that a release's files state about themselves."""

import struct
import subprocess

# VS_FIXEDFILEINFO starts with its signature and its structure version 1.0, then the file version's
# two 32-bit halves.
FIXED_FILE_INFO_START = struct.pack("<II", 0xFEEF04BD, 0x00010000)


def program_version(path):
    """A Windows program's file version, major.minor.patch.build, from its version resource as Windows reads
    it; ValueError unless the program has exactly one version record."""
    data = path.read_bytes()
    at = data.find(FIXED_FILE_INFO_START)
    if at < 0 or data.find(FIXED_FILE_INFO_START, at + 1) >= 0:
        raise ValueError(f"{path}: not exactly one version resource")
    high, low = struct.unpack_from("<II", data, at + len(FIXED_FILE_INFO_START))
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def package_version(deb):
    """The upstream part of a Debian package's version: what precedes its Debian revision."""
    field = subprocess.run(["dpkg-deb", "--field", str(deb), "Version"], check=True, capture_output=True, text=True)
    return field.stdout.strip().rsplit("-", 1)[0]

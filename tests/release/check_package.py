#!/usr/bin/env python3
"""Checks the download folder that `make dist` fills, and unpacks its Windows zip for the tests that start
the programs: SHA256SUMS verifies and covers every file, the zip holds exactly the files a user is meant
to get, its texts have Windows' line ends, every version agrees with the programs' own, and no build path
is left in a program; the Scoop and winget manifests name the zip by its hash (check_manifests.py), and
the static Linux programs' archives hold what they should (check_linux_archives.py)."""

import argparse
import hashlib
import re
import shutil
import struct
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import release_versions  # noqa: E402
from check_linux_archives import check_linux_archives  # noqa: E402
from check_manifests import check_manifests  # noqa: E402

# Sorted, as the zip lists them.
EXPECTED_ZIP_FILES = [
    "README.txt",
    "language-sample/English.lng",
    "language-sample/Quenrick.ini",
    "x64/Quenrick.exe",
    "x64/quenrick-cli.exe",
    "x86/Quenrick.exe",
    "x86/quenrick-cli.exe",
]
# The COFF header's machine field: what a program's folder promises.
MACHINE_OF_FOLDER = {"x64": 0x8664, "x86": 0x014C}
PE_HEADER_POINTER_OFFSET = 0x3C
PE_SIGNATURE_SIZE = 4
ZIP_NAME = re.compile(r"quenrick-(\d+\.\d+\.\d+\.\d+)-windows\.zip")
UTF16_BOM = b"\xff\xfe"


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition


def verified_checksums(dist, checks):
    """The files SHA256SUMS names, each checked against its digest; a file it leaves out is a failure."""
    listed = []
    for line in (dist / "SHA256SUMS").read_text(encoding="ascii").splitlines():
        digest, name = line.split("  ", 1)
        listed.append(name)
        path = dist / name
        actual = hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else "missing"
        checks.expect(actual == digest, f"SHA256SUMS: {name} does not verify")
    present = sorted(path.name for path in dist.iterdir() if path.name != "SHA256SUMS")
    checks.expect(present == sorted(listed), f"SHA256SUMS lists {sorted(listed)}, the folder holds {present}")
    return sorted(listed)


def machine_of(data):
    (pe_header,) = struct.unpack_from("<I", data, PE_HEADER_POINTER_OFFSET)
    (machine,) = struct.unpack_from("<H", data, pe_header + PE_SIGNATURE_SIZE)
    return machine


def check_programs(unpacked, version, build_paths, checks):
    for folder, machine in MACHINE_OF_FOLDER.items():
        for program in sorted((unpacked / folder).iterdir()):
            name = f"{folder}/{program.name}"
            data = program.read_bytes()
            checks.expect(machine_of(data) == machine, f"{name}: not a program for {folder}")
            checks.expect(release_versions.program_version(program) == version, f"{name}: its version is not {version}")
            for path in build_paths:
                for encoded in (path.encode(), path.encode("utf-16-le")):
                    checks.expect(encoded not in data, f"{name}: holds the build path {path}")


def check_windows_line_ends(name, text, checks):
    """Notepad on older Windows shows a text whose lines end in a bare LF as one long line."""
    bare = text.count("\n") - text.count("\r\n")
    checks.expect("\n" in text and bare == 0, f"{name}: {bare} of its lines end without CR LF")


def check_texts(unpacked, version, checks):
    readme = (unpacked / "README.txt").read_bytes().decode("ascii")
    checks.expect(f"Quenrick {version}" in readme, f"README.txt does not name version {version}")
    check_windows_line_ends("README.txt", readme, checks)
    settings = (unpacked / "language-sample/Quenrick.ini").read_bytes().decode("ascii")
    check_windows_line_ends("Quenrick.ini", settings, checks)
    language = (unpacked / "language-sample/English.lng").read_bytes()
    checks.expect(language.startswith(UTF16_BOM), "English.lng does not start with the UTF-16 byte-order mark")
    try:
        check_windows_line_ends("English.lng", language[len(UTF16_BOM) :].decode("utf-16-le"), checks)
    except UnicodeDecodeError as error:
        checks.expect(False, f"English.lng is not UTF-16: {error}")


def check_dist(dist, unpacked, build_paths, checks):
    published = verified_checksums(dist, checks)
    zips = [name for name in published if ZIP_NAME.fullmatch(name)]
    if not checks.expect(len(zips) == 1, f"one Windows zip expected, found {zips}"):
        return
    version = ZIP_NAME.fullmatch(zips[0]).group(1)
    for deb in (name for name in published if name.endswith(".deb")):
        checks.expect(release_versions.package_version(dist / deb) == version, f"{deb}: its version is not {version}")

    with zipfile.ZipFile(dist / zips[0]) as archive:
        names = archive.namelist()
        if not checks.expect(names == EXPECTED_ZIP_FILES, f"the zip holds {names}"):
            return
        checks.expect(archive.testzip() is None, "the zip is damaged")
        shutil.rmtree(unpacked, ignore_errors=True)
        archive.extractall(unpacked)
    check_texts(unpacked, version, checks)
    check_programs(unpacked, version, build_paths, checks)
    zip_sha256 = hashlib.sha256((dist / zips[0]).read_bytes()).hexdigest()
    check_manifests(dist, version, zips[0], zip_sha256, names, checks)
    check_linux_archives(dist, version, build_paths, checks)
    print(f"{dist}: {', '.join(published)}; the zip is of version {version}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("dist", type=Path)
    parser.add_argument("unpacked", type=Path, help="where the zip is unpacked, made anew")
    parser.add_argument("--build-path", action="append", default=[], help="a path no program may hold")
    args = parser.parse_args()
    if not (args.dist / "SHA256SUMS").is_file():
        sys.exit(f"{args.dist}: no SHA256SUMS; make dist fills it")

    checks = Checks()
    check_dist(args.dist, args.unpacked, args.build_path, checks)
    for failure in checks.failures:
        print("FAILED:", failure)
    sys.exit(1 if checks.failures else 0)


if __name__ == "__main__":
    main()

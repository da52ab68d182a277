#!/usr/bin/env python3
"""Packs what a user downloads into one folder: the Windows zip with the Scoop and winget manifests of it,
the Linux packages given, the static Linux programs given as archives of their own, and SHA256SUMS.

The same inputs give the same bytes: the zip's entries are sorted and carry the time of SOURCE_DATE_EPOCH
(the commit's date) and fixed permissions, and every text is written with fixed line ends and encodings.
The version is read from the programs' own version resources, so the zip's name, the README and the
packages agree with what the programs report about themselves.
"""

import argparse
import hashlib
import os
import shutil
import sys
import time
import zipfile
from pathlib import Path

import linux_download
import package_manifests
import release_versions

ROOT = Path(__file__).resolve().parent.parent
RELEASE_FILES = ROOT / "release"

# Each folder of the zip and the build tree (under the build root) whose programs it holds.
ARCHITECTURES = {"x64": "windows", "x86": "windows-x86"}
# The programs of each folder and where a build tree puts them. The demo programs are not for users.
PROGRAMS = {"Quenrick.exe": "programs/quenrick/Quenrick.exe",
            "quenrick-cli.exe": "programs/quenrick-cli/win32/quenrick-cli.exe"}
SAMPLE_FOLDER = "language-sample"

VERSION_PLACEHOLDER = "@VERSION@"
WINDOWS_LINE_END = "\r\n"
UTF16_BOM = b"\xff\xfe"
# Permissions as an unzip on Linux restores them; Windows ignores them.
PROGRAM_MODE = 0o755
FILE_MODE = 0o644
UNIX_SYSTEM = 3  # "made on Unix": the external attributes' high half holds the permissions
REGULAR_FILE = 0o100000
DEFLATE_LEVEL = 9
ZIP_EARLIEST = (1980, 1, 1, 0, 0, 0)  # a zip cannot hold an earlier time


def zip_name(version):
    return f"quenrick-{version}-windows.zip"


def windows_text(text):
    return text.replace("\r\n", "\n").replace("\n", WINDOWS_LINE_END)


def read_text(path):
    return path.read_text(encoding="utf-8")


def zip_contents(build_root, version):
    """Every entry of the zip as (name, bytes, mode)."""
    entries = []
    for folder, tree in ARCHITECTURES.items():
        for name, built in PROGRAMS.items():
            entries.append((f"{folder}/{name}", (build_root / tree / built).read_bytes(), PROGRAM_MODE))
    readme = read_text(RELEASE_FILES / "README.txt.in").replace(VERSION_PLACEHOLDER, version)
    entries.append(("README.txt", windows_text(readme).encode("ascii"), FILE_MODE))
    # The program reads a language file as UTF-16 when it starts with the byte-order mark, and only so
    # can a language file hold texts beyond the system's code page.
    language = read_text(RELEASE_FILES / SAMPLE_FOLDER / "English.lng.in")
    entries.append((f"{SAMPLE_FOLDER}/English.lng", UTF16_BOM + windows_text(language).encode("utf-16-le"), FILE_MODE))
    settings = read_text(RELEASE_FILES / SAMPLE_FOLDER / "Quenrick.ini")
    entries.append((f"{SAMPLE_FOLDER}/Quenrick.ini", windows_text(settings).encode("ascii"), FILE_MODE))
    return sorted(entries)


def write_zip(path, entries, epoch):
    date_time = max(time.gmtime(epoch)[:6], ZIP_EARLIEST)
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = UNIX_SYSTEM
            info.external_attr = (REGULAR_FILE | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=DEFLATE_LEVEL)


def write_checksums(folder, names):
    lines = []
    for name in sorted(names):
        digest = hashlib.sha256((folder / name).read_bytes()).hexdigest()
        lines.append(f"{digest}  {name}\n")
    (folder / "SHA256SUMS").write_text("".join(lines), encoding="ascii", newline="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-root", type=Path, default=ROOT / "build", help="where the build trees are")
    parser.add_argument("--deb", type=Path, action="append", default=[], help="a Linux package to publish")
    parser.add_argument("--linux-cli", nargs=2, action="append", default=[], metavar=("ARCHITECTURE", "PROGRAM"),
                        help="a static quenrick-cli to publish as an archive of its own, e.g. amd64 build/...")
    parser.add_argument("--download-address", default=package_manifests.DOWNLOAD_ADDRESS,
                        help="where the release's files will be, with {version} and {file} (the manifests')")
    parser.add_argument("--out", type=Path, default=ROOT / "dist")
    args = parser.parse_args()

    epoch_text = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch_text:
        sys.exit("package-release: set SOURCE_DATE_EPOCH to the commit's date (git log -1 --format=%ct)")

    versions = {
        f"{folder}/{name}": release_versions.program_version(args.build_root / tree / built)
        for folder, tree in ARCHITECTURES.items()
        for name, built in PROGRAMS.items()
    }
    versions.update({deb.name: release_versions.package_version(deb) for deb in args.deb})
    if len(set(versions.values())) != 1:
        sys.exit("package-release: the versions disagree: " + ", ".join(f"{k} {v}" for k, v in versions.items()))
    version = next(iter(versions.values()))

    shutil.rmtree(args.out, ignore_errors=True)
    args.out.mkdir(parents=True)
    published = [zip_name(version)]
    write_zip(args.out / published[0], zip_contents(args.build_root, version), int(epoch_text))
    zip_sha256 = hashlib.sha256((args.out / published[0]).read_bytes()).hexdigest()
    manifests = {
        package_manifests.SCOOP_MANIFEST: package_manifests.scoop_manifest(
            version, published[0], zip_sha256, args.download_address
        ),
        **package_manifests.winget_files(version, published[0], zip_sha256, args.download_address),
    }
    for name, text in manifests.items():
        (args.out / name).write_text(text, encoding="utf-8", newline="\n")
        published.append(name)
    for deb in args.deb:
        shutil.copyfile(deb, args.out / deb.name)
        published.append(deb.name)
    for architecture, program in args.linux_cli:
        name = linux_download.archive_name(version, architecture)
        linux_download.write_archive(args.out / name, Path(program), version, architecture, int(epoch_text))
        published.append(name)
    write_checksums(args.out, published)
    print(f"{args.out}: {', '.join(sorted(published))}, SHA256SUMS")


if __name__ == "__main__":
    main()

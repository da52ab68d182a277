"""The static quenrick-cli as a download of its own, for Linux systems that are not Debian's: a gzipped tar
of one folder with the program, its manual page, the udev rule and a README.

The same inputs give the same bytes: the entries are in a fixed order, owned by root, with fixed modes and
the time of SOURCE_DATE_EPOCH, and the gzip header holds neither a name nor a time.
"""

import gzip
import io
import tarfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
README = ROOT / "release" / "README-linux.txt.in"
MAN_PAGE = ROOT / "packaging" / "linux" / "man" / "quenrick-cli.1"
UDEV_RULE = ROOT / "packaging" / "linux" / "70-quenrick.rules"

PROGRAM_MODE = 0o755
FILE_MODE = 0o644
DIRECTORY_MODE = 0o755
GZIP_LEVEL = 9


def archive_name(version, architecture):
    return f"quenrick-{version}-linux-{architecture}.tar.gz"


def folder_name(version, architecture):
    return f"quenrick-{version}-linux-{architecture}"


def contents(program, version, architecture):
    """Every file of the archive's folder as (name, bytes, mode), in the archive's order."""
    readme = README.read_text(encoding="utf-8").replace("@VERSION@", version).replace("@ARCHITECTURE@", architecture)
    return [
        ("70-quenrick.rules", UDEV_RULE.read_bytes(), FILE_MODE),
        ("README.txt", readme.encode("ascii"), FILE_MODE),
        ("quenrick-cli", program.read_bytes(), PROGRAM_MODE),
        ("quenrick-cli.1", MAN_PAGE.read_bytes(), FILE_MODE),
    ]


def entry(name, mode, epoch, kind=tarfile.REGTYPE, size=0):
    info = tarfile.TarInfo(name)
    info.type, info.mode, info.size, info.mtime = kind, mode, size, epoch
    info.uid = info.gid = 0
    info.uname = info.gname = "root"
    return info


def write_archive(path, program, version, architecture, epoch):
    folder = folder_name(version, architecture)
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.GNU_FORMAT) as archive:
        archive.addfile(entry(folder, DIRECTORY_MODE, epoch, tarfile.DIRTYPE))
        for name, content, mode in contents(program, version, architecture):
            archive.addfile(entry(f"{folder}/{name}", mode, epoch, size=len(content)), io.BytesIO(content))
    with open(path, "wb") as output:
        with gzip.GzipFile(filename="", mode="wb", fileobj=output, mtime=0, compresslevel=GZIP_LEVEL) as compressed:
            compressed.write(data.getvalue())

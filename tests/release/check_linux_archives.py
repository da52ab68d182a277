"""The static quenrick-cli's archives in the download folder, one per Linux architecture: one folder of the
release's name with exactly the files a user is meant to get, the program one static file of its
architecture that holds no build path, the README of the release's version."""

import tarfile

ARCHITECTURES = {"amd64": 62, "arm64": 183}  # with the ELF header's machine (EM_X86_64, EM_AARCH64)
FILES = ["70-quenrick.rules", "README.txt", "quenrick-cli", "quenrick-cli.1"]
ELF_MAGIC = b"\x7fELF"
ELF_MACHINE_OFFSET = 18
PROGRAM_HEADER_INTERPRETER = 3  # PT_INTERP: a program that names a loader is not static
PROGRAM_HEADER_DYNAMIC = 2  # PT_DYNAMIC
ELF64_PROGRAM_HEADERS = (0x20, 0x36, 0x38)  # e_phoff, e_phentsize, e_phnum


def archive_names(version):
    return {f"quenrick-{version}-linux-{architecture}.tar.gz": architecture for architecture in ARCHITECTURES}


def program_header_types(data):
    offset = int.from_bytes(data[ELF64_PROGRAM_HEADERS[0] : ELF64_PROGRAM_HEADERS[0] + 8], "little")
    size = int.from_bytes(data[ELF64_PROGRAM_HEADERS[1] : ELF64_PROGRAM_HEADERS[1] + 2], "little")
    count = int.from_bytes(data[ELF64_PROGRAM_HEADERS[2] : ELF64_PROGRAM_HEADERS[2] + 2], "little")
    return {int.from_bytes(data[offset + i * size : offset + i * size + 4], "little") for i in range(count)}


def check_program(name, data, architecture, build_paths, checks):
    if not checks.expect(data.startswith(ELF_MAGIC), f"{name}: not an ELF program"):
        return
    machine = int.from_bytes(data[ELF_MACHINE_OFFSET : ELF_MACHINE_OFFSET + 2], "little")
    checks.expect(machine == ARCHITECTURES[architecture], f"{name}: not a program for {architecture}")
    kinds = program_header_types(data)
    checks.expect(not kinds & {PROGRAM_HEADER_INTERPRETER, PROGRAM_HEADER_DYNAMIC}, f"{name}: not static")
    for path in build_paths:
        checks.expect(path.encode() not in data, f"{name}: holds the build path {path}")


def check_linux_archives(dist, version, build_paths, checks):
    for archive_name, architecture in archive_names(version).items():
        if not checks.expect((dist / archive_name).is_file(), f"no {archive_name}"):
            continue
        folder = archive_name.removesuffix(".tar.gz")
        with tarfile.open(dist / archive_name) as archive:
            members = {member.name: member for member in archive.getmembers()}
            expected = [folder] + [f"{folder}/{name}" for name in FILES]
            if not checks.expect(sorted(members) == expected, f"{archive_name} holds {sorted(members)}"):
                continue
            owners = {(member.uid, member.gid) for member in members.values()}
            checks.expect(owners == {(0, 0)}, f"{archive_name}: owners {owners}")
            checks.expect(members[f"{folder}/quenrick-cli"].mode == 0o755, f"{archive_name}: the program's mode")
            program = archive.extractfile(f"{folder}/quenrick-cli").read()
            readme = archive.extractfile(f"{folder}/README.txt").read().decode("ascii")
        check_program(f"{archive_name}: quenrick-cli", program, architecture, build_paths, checks)
        checks.expect(f"Version {version}, for {architecture}" in readme, f"{archive_name}: README of another version")

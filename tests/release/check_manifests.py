"""The Windows package managers' manifests in the download folder: each names the zip by its address and
its SHA256 and has the keys its published schema requires (Scoop's manifest schema; winget's 1.6.0
version, installer and defaultLocale schemas), written down here rather than fetched."""

import json

import yaml

SCOOP_MANIFEST = "quenrick.json"
SCOOP_REQUIRED = ["version", "homepage", "license"]
SCOOP_ARCHITECTURE_REQUIRED = ["url", "hash"]
SCOOP_FOLDERS = {"64bit": "x64", "32bit": "x86"}

WINGET_IDENTIFIER = "QuenrickDevices.Quenrick"
WINGET_COMMON = ["PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"]
# Each winget manifest's file with its ManifestType and the keys its schema requires besides the common.
WINGET_MANIFESTS = {
    f"{WINGET_IDENTIFIER}.yaml": ("version", ["DefaultLocale"]),
    f"{WINGET_IDENTIFIER}.installer.yaml": ("installer", ["Installers"]),
    f"{WINGET_IDENTIFIER}.locale.en-US.yaml": (
        "defaultLocale",
        ["PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"],
    ),
}
WINGET_INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
WINGET_ARCHITECTURES = ["x64", "x86"]
WINGET_ZIP_TYPES = {"InstallerType": "zip", "NestedInstallerType": "portable"}

MANIFEST_NAMES = [SCOOP_MANIFEST, *WINGET_MANIFESTS]


def expect_keys(mapping, keys, where, checks):
    missing = [key for key in keys if key not in mapping]
    checks.expect(not missing, f"{where}: lacks {missing}")


def check_scoop(dist, version, zip_name, zip_sha256, zip_names, checks):
    manifest = json.loads((dist / SCOOP_MANIFEST).read_text(encoding="utf-8"))
    expect_keys(manifest, SCOOP_REQUIRED, SCOOP_MANIFEST, checks)
    checks.expect(manifest.get("version") == version, f"{SCOOP_MANIFEST}: its version is not {version}")
    architectures = manifest.get("architecture", {})
    checks.expect(sorted(architectures) == sorted(SCOOP_FOLDERS), f"{SCOOP_MANIFEST}: architectures {architectures}")
    for architecture, entry in architectures.items():
        where = f"{SCOOP_MANIFEST} {architecture}"
        expect_keys(entry, SCOOP_ARCHITECTURE_REQUIRED, where, checks)
        checks.expect(entry.get("hash") == zip_sha256, f"{where}: the hash is not the zip's")
        checks.expect(str(entry.get("url")).endswith("/" + zip_name), f"{where}: the address is not the zip's")
        folder = entry.get("extract_dir")
        checks.expect(f"{folder}/{manifest.get('bin')}" in zip_names, f"{where}: no {manifest.get('bin')} in {folder}")


def check_winget(dist, version, zip_name, zip_sha256, zip_names, checks):
    for name, (kind, required) in WINGET_MANIFESTS.items():
        manifest = yaml.safe_load((dist / name).read_text(encoding="utf-8"))
        expect_keys(manifest, WINGET_COMMON + required, name, checks)
        checks.expect(manifest.get("ManifestType") == kind, f"{name}: not a {kind} manifest")
        checks.expect(manifest.get("PackageIdentifier") == WINGET_IDENTIFIER, f"{name}: another package")
        checks.expect(manifest.get("PackageVersion") == version, f"{name}: its version is not {version}")
        if kind != "installer":
            continue
        for key, value in WINGET_ZIP_TYPES.items():
            checks.expect(manifest.get(key) == value, f"{name}: {key} is not {value}")
        installers = manifest.get("Installers", [])
        architectures = [installer.get("Architecture") for installer in installers]
        checks.expect(architectures == WINGET_ARCHITECTURES, f"{name}: architectures {architectures}")
        for installer in installers:
            where = f"{name} {installer.get('Architecture')}"
            expect_keys(installer, WINGET_INSTALLER_REQUIRED, where, checks)
            checks.expect(installer.get("InstallerSha256") == zip_sha256.upper(), f"{where}: the hash is not the zip's")
            checks.expect(str(installer.get("InstallerUrl")).endswith("/" + zip_name), f"{where}: not the zip's address")
            nested = installer.get("NestedInstallerFiles", [])
            checks.expect(bool(nested), f"{where}: no nested installer files")
            for entry in nested:
                path = str(entry.get("RelativeFilePath")).replace("\\", "/")
                checks.expect(path in zip_names, f"{where}: the zip has no {path}")


def check_manifests(dist, version, zip_name, zip_sha256, zip_names, checks):
    check_scoop(dist, version, zip_name, zip_sha256, zip_names, checks)
    check_winget(dist, version, zip_name, zip_sha256, zip_names, checks)

"""The Windows package managers' manifests of the release's zip: Scoop's one JSON file and winget's three
YAML files (version, installer, default locale). Both install the zip's programs of the machine's
architecture as they are, portable, from the release's download address.

No public download address exists yet: the manifests take it from a pattern (DOWNLOAD_ADDRESS, or
package-release.py's --download-address) with {version} and {file} in it.
"""

import json

DOWNLOAD_ADDRESS = "https://quenrick.example/releases/{version}/{file}"
HOMEPAGE = "https://quenrick.example/"
PUBLISHER = "Quenrick Devices"
NAME = "Quenrick"
LICENSE = "Proprietary"
DESCRIPTION = "Calibrates an infrared touch frame, checks its accuracy, and queries and resets it"
# Scoop's architectures, each with the zip's folder of its programs; winget names its architectures as
# the folders are named.
FOLDERS = {"64bit": "x64", "32bit": "x86"}

SCOOP_MANIFEST = "quenrick.json"
WINGET_IDENTIFIER = "QuenrickDevices.Quenrick"
WINGET_LOCALE = "en-US"
WINGET_MANIFEST_VERSION = "1.6.0"
WINGET_SCHEMA = "https://aka.ms/winget-manifest.{kind}.1.6.0.schema.json"
# winget's manifest kinds (each its schema's name too) and their files.
WINGET_FILES = {
    "version": f"{WINGET_IDENTIFIER}.yaml",
    "installer": f"{WINGET_IDENTIFIER}.installer.yaml",
    "defaultLocale": f"{WINGET_IDENTIFIER}.locale.{WINGET_LOCALE}.yaml",
}


def scoop_manifest(version, zip_name, zip_sha256, address_pattern):
    url = address_pattern.format(version=version, file=zip_name)
    manifest = {
        "version": version,
        "description": DESCRIPTION,
        "homepage": HOMEPAGE,
        "license": LICENSE,
        "architecture": {
            architecture: {"url": url, "hash": zip_sha256, "extract_dir": folder}
            for architecture, folder in FOLDERS.items()
        },
        "bin": "quenrick-cli.exe",
        "shortcuts": [["Quenrick.exe", NAME]],
    }
    return json.dumps(manifest, indent=4) + "\n"


def winget_documents(version, zip_name, zip_sha256, address_pattern):
    """winget's manifests by kind, each as the mapping its YAML file holds."""
    common = {"PackageIdentifier": WINGET_IDENTIFIER, "PackageVersion": version}
    closing = {"ManifestVersion": WINGET_MANIFEST_VERSION}
    url = address_pattern.format(version=version, file=zip_name)
    installers = [
        {
            "Architecture": folder,
            "InstallerUrl": url,
            "InstallerSha256": zip_sha256.upper(),
            "NestedInstallerFiles": [
                {"RelativeFilePath": f"{folder}\\quenrick-cli.exe", "PortableCommandAlias": "quenrick-cli"},
                {"RelativeFilePath": f"{folder}\\Quenrick.exe", "PortableCommandAlias": "quenrick"},
            ],
        }
        for folder in FOLDERS.values()
    ]
    return {
        "version": {**common, "DefaultLocale": WINGET_LOCALE, "ManifestType": "version", **closing},
        "installer": {
            **common,
            "InstallerType": "zip",
            "NestedInstallerType": "portable",
            "Installers": installers,
            "ManifestType": "installer",
            **closing,
        },
        "defaultLocale": {
            **common,
            "PackageLocale": WINGET_LOCALE,
            "Publisher": PUBLISHER,
            "PackageName": NAME,
            "PackageUrl": HOMEPAGE,
            "License": LICENSE,
            "ShortDescription": DESCRIPTION,
            "ManifestType": "defaultLocale",
            **closing,
        },
    }


def yaml_lines(value, indent=""):
    """YAML block lines of mappings, lists and strings; every string is double-quoted as JSON writes it,
    which YAML reads as the same string."""
    if isinstance(value, dict):
        lines = []
        for key, item in value.items():
            if isinstance(item, (dict, list)):
                lines.append(f"{indent}{key}:")
                lines.extend(yaml_lines(item, indent + "  "))
            else:
                lines.append(f"{indent}{key}: {json.dumps(item)}")
        return lines
    lines = []
    for item in value:
        nested = yaml_lines(item, indent + "  ")
        lines.append(f"{indent}- {nested[0].lstrip()}")
        lines.extend(nested[1:])
    return lines


def winget_files(version, zip_name, zip_sha256, address_pattern):
    """winget's manifests as {file name: text}."""
    files = {}
    for kind, document in winget_documents(version, zip_name, zip_sha256, address_pattern).items():
        header = f"# yaml-language-server: $schema={WINGET_SCHEMA.format(kind=kind)}"
        files[WINGET_FILES[kind]] = "\n".join([header, *yaml_lines(document)]) + "\n"
    return files

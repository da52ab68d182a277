// The version and maker of every program of the product, for their version resources. The four numbers are
// the product's one version: the build reads them from here for the packages' names and versions.
#pragma once

#define QUENRICK_VERSION_MAJOR 1
#define QUENRICK_VERSION_MINOR 0
#define QUENRICK_VERSION_PATCH 0
#define QUENRICK_VERSION_BUILD 1

#define QUENRICK_COMPANY "Quenrick Devices"
#define QUENRICK_RIGHTS "(C) 2024 Quenrick Devices"

#define QUENRICK_VERSION QUENRICK_VERSION_MAJOR, QUENRICK_VERSION_MINOR, QUENRICK_VERSION_PATCH, QUENRICK_VERSION_BUILD
// "1.0.0.1" from the same numbers, for the string table of the version resources and for --version's tests.
#define QUENRICK_DOTTED(major, minor, patch, build) #major "." #minor "." #patch "." #build
#define QUENRICK_DOTTED_OF(major, minor, patch, build) QUENRICK_DOTTED(major, minor, patch, build)
#define QUENRICK_VERSION_TEXT                                                                                          \
    QUENRICK_DOTTED_OF(QUENRICK_VERSION_MAJOR, QUENRICK_VERSION_MINOR, QUENRICK_VERSION_PATCH, QUENRICK_VERSION_BUILD)

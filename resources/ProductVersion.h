// The version and maker of every program of the product, for their version resources.
#pragma once

#define QUENRICK_COMPANY "Quenrick Devices"
#define QUENRICK_RIGHTS "(C) 2024 Quenrick Devices"
#define QUENRICK_VERSION 1, 0, 0, 1
#define QUENRICK_VERSION_TEXT "1.0.0.1"

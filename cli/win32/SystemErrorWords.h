#pragma once
// The system's own words for a Windows error code, in English where the system has them.

#include <cstdint>
#include <string>

std::string SystemErrorWords(uint32_t error);

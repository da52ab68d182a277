#pragma once
// The file version of the running program, from its own version resource: "1.0.0.1".

#include <string>

std::string OwnFileVersion();

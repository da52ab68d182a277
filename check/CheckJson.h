#pragma once
// The check's figures as one JSON object, for scripts that collect them from many machines. The keys
// are English whatever the interface's language; a figure in millimetres is null where the screen's
// physical size is unknown.

#include "TouchCheck.h"

#include <string>

std::string FormatCheckJson(const CheckFigures& figures, const CheckScreen& screen);

#pragma once
// The check's figures as text a user can read and copy into a support request, in the interface's
// language. Lines end in CR LF, as a multi-line edit control wants them.

#include "BuiltInLanguage.h"
#include "TouchCheck.h"

#include <string>

std::wstring FormatCheckReport(const CheckFigures& figures, const CheckScreen& screen, BuiltInLanguage language);

// The line under the picture of the result: by how much its offsets and circles are magnified, and what
// a circle means.
std::wstring FormatPictureLegend(int magnification, BuiltInLanguage language);

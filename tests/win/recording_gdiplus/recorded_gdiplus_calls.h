#pragma once
// What the tests' recording gdiplus.dll keeps of each call it receives: the function's name and the
// float arguments it got in registers, in the order of the parameter list. Plain data, so that it crosses
// the DLL's boundary unchanged.

#include <cstddef>

struct RecordedGdiplusCall {
    static constexpr size_t kNameLength = 40;
    static constexpr size_t kMostFloats = 4;

    char name[kNameLength];
    size_t floatCount;
    float floats[kMostFloats];
};

// Exported by the recording DLL: the calls received so far, oldest first, and how many there are.
using RecordedGdiplusCallsFunction = const RecordedGdiplusCall* (*)(size_t* count);
inline constexpr char kRecordedGdiplusCallsExport[] = "RecordedGdiplusCalls";

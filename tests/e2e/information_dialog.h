#pragma once
// The device information dialog's nine values as a user reads them, and what they read for the simulated
// frame's own information, whichever way the frame is reached.

#include <string>
#include <vector>

namespace e2e {

inline constexpr int kInformationValues[] = {1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012};

// The simulated frame's own information: CPU 1, hardware 2, 200 and 120 lamps starting at 0 and 0,
// firmware 10, made on 2013-05-09, extra bytes 00 01 AB CD EF 10.
inline const std::vector<std::wstring> kDefaultInformation{
    L"1", L"2", L"200", L"120", L"0", L"0", L"10", L"2013-05-09", L"00-01-ab-cd-ef-10"};

}  // namespace e2e

#pragma once
// The probe's stand-in for the main window: the caption and controls of the kinds the main window has (a
// button, a static text with the id -1, a hidden control), and a control inside another one, so that a
// language file's texts and font can be seen to reach each of them. Shared with the test, which names the
// windows by the keys that a language file gives them.

#include "resource.h"

#include <string_view>

namespace language_probe {

inline constexpr std::wstring_view kCaption = L"Template caption";
inline constexpr std::wstring_view kCaptionKey = L"0";

struct ControlLayout {
    std::wstring_view key;  // the control id as a language file's section writes it
    int id;
    std::wstring_view windowClass;
    std::wstring_view text;
    bool visible;
    bool insideContainer;  // a child of kContainer rather than of the window
};

inline constexpr ControlLayout kButton{L"1000", IDC_CALIBRATION, L"BUTTON", L"Calibration", true, false};
inline constexpr ControlLayout kLabel{L"4294967295", IDC_STATIC, L"STATIC", L"Label", true, false};
inline constexpr ControlLayout kHidden{L"1025", IDC_PROBE_VALUE, L"STATIC", L"Hidden", false, false};
inline constexpr ControlLayout kContainer{L"1030", 1030, L"STATIC", L"Container", true, false};
inline constexpr ControlLayout kInside{L"1031", 1031, L"STATIC", L"Inside", true, true};

// In creation order: the container before what it contains.
inline constexpr ControlLayout kControls[] = {kButton, kLabel, kHidden, kContainer, kInside};

}  // namespace language_probe

// The usages the tool looks for in a descriptor, by what they mean to it.
#pragma once

#include "HidInterface.h"

// Pairs usage numbers with their HID usage page as compile-time constants, so a comparison covers
// both halves.
constexpr uint16_t kGenericDesktopPage = 0x01;
constexpr uint16_t kDigitizerPage = 0x0D;

constexpr HidUsage kTouchScreenUsage{kDigitizerPage, 0x04};
constexpr HidUsage kTipSwitchUsage{kDigitizerPage, 0x42};
constexpr HidUsage kConfidenceUsage{kDigitizerPage, 0x47};
constexpr HidUsage kWidthUsage{kDigitizerPage, 0x48};
constexpr HidUsage kHeightUsage{kDigitizerPage, 0x49};
constexpr HidUsage kContactIdentifierUsage{kDigitizerPage, 0x51};
constexpr HidUsage kContactCountUsage{kDigitizerPage, 0x54};
constexpr HidUsage kContactCountMaximumUsage{kDigitizerPage, 0x55};
constexpr HidUsage kScanTimeUsage{kDigitizerPage, 0x56};
// Position is declared on the Generic Desktop page; the same number 0x30 on the digitizer page
// means tip pressure, so the page must be matched too.
constexpr HidUsage kTouchXUsage{kGenericDesktopPage, 0x30};
constexpr HidUsage kTouchYUsage{kGenericDesktopPage, 0x31};

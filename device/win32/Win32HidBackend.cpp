#include "HidBackend.h"

#include "Win32HidEnumerator.h"

std::unique_ptr<HidEnumerator> OpenHidEnumerator() { return std::make_unique<Win32HidEnumerator>(); }

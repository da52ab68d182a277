#include "DemoTouchSource.h"
#include "TouchBackend.h"

// The demo's frame has no device path to match: its touch screen is its own.
std::unique_ptr<TouchSource> OpenTouchSource(const std::u16string&, TouchFeed& feed) {
    return std::make_unique<DemoTouchSource>(DemoTouchScript(), feed);
}

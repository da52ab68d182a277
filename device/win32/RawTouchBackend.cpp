/*
 * Supplies raw input as the touch source; the feed must outlive it.
 */
#include "RawTouchSource.h"
#include "TouchBackend.h"

std::unique_ptr<TouchSource> OpenTouchSource(const std::u16string& framePath, TouchFeed& feed) {
    return std::make_unique<RawTouchSource>(framePath, feed);
}

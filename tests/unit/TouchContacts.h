// A contact as the touch tests write it: id, tip, position, and nothing the frame reports besides.
#pragma once

#include "TouchScans.h"

#include <cstdint>

inline TouchContact Contact(int64_t id, bool tip, int64_t x, int64_t y) {
    TouchContact contact;
    contact.id = id;
    contact.tip = tip;
    contact.x = x;
    contact.y = y;
    return contact;
}

#pragma once
// A 32-bit bitmap in memory with a device context to draw on, standing in for the screen of a paint pass.

#include "harness/bitmap.h"

#include <windows.h>
#include <cstdint>
#include <memory>
#include <type_traits>

// A GDI colour as the pixels of a capture hold it.
e2e::Rgb RgbOf(COLORREF colour);

class Canvas {
public:
    // Cleared to `background`. Throws std::runtime_error when the bitmap or its context cannot be made.
    Canvas(int width, int height, COLORREF background);

    HDC Dc() const { return m_dc.get(); }
    // What has been drawn so far.
    e2e::Bitmap Capture() const;

private:
    struct BitmapDeleter {
        void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
    };
    struct DcDeleter {
        void operator()(HDC dc) const { ::DeleteDC(dc); }
    };

    int m_width;
    int m_height;
    const uint32_t* m_pixels = nullptr;  // the bitmap's memory, owned by m_bitmap
    // Declared before the context, so the context goes first and releases the bitmap selected into it.
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter> m_bitmap;
    std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> m_dc;
};

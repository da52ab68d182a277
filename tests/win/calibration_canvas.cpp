#include "calibration_canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr WORD kBitsPerPixel = 32;

// A 32-bit device-independent bitmap holds 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
uint32_t DibValue(COLORREF colour) {
    return (uint32_t{GetRValue(colour)} << 16) | (uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

}  // namespace

e2e::Rgb RgbOf(COLORREF colour) { return e2e::Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

Canvas::Canvas(int width, int height, COLORREF background) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, like the screen
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_dc.reset(::CreateCompatibleDC(nullptr));
    if (!m_bitmap || !bits || !m_dc || !::SelectObject(m_dc.get(), m_bitmap.get())) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " bitmap to draw on");
    }
    auto* pixels = static_cast<uint32_t*>(bits);
    std::fill_n(pixels, static_cast<size_t>(width) * height, DibValue(background));
    m_pixels = pixels;
}

e2e::Bitmap Canvas::Capture() const {
    // GDI may still hold drawing in its queue; the bitmap's memory is current only after a flush.
    ::GdiFlush();
    const size_t count = static_cast<size_t>(m_width) * m_height;
    return e2e::Bitmap(m_width, m_height, std::vector<uint32_t>(m_pixels, m_pixels + count));
}

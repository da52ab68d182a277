/*
 * Copies a rectangle of the screen into a Bitmap through GDI. CaptureWindow and CaptureScreen only
 * work out the rectangle; CaptureScreenRect blits it from the screen's device context into a
 * memory bitmap and copies the pixels out. Each GDI object has a small owner class, so a throw
 * halfway still releases what was acquired, in reverse order.
 */
#include "harness/screen_capture.h"

#include "harness/harness_error.h"
#include "harness/window_state.h"

#include <cstring>
#include <utility>

namespace e2e {
namespace {

constexpr WORD kBitsPerPixel = 32;

// GetDC is paired with ReleaseDC, not with the DeleteDC that MemoryDc needs for a context it
// created.
class ScreenDc {
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {
        if (m_dc == nullptr) {
            ThrowLastError("GetDC of the screen");
        }
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { ReleaseDC(nullptr, m_dc); }
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {
        if (m_dc == nullptr) {
            ThrowLastError("CreateCompatibleDC");
        }
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() { DeleteDC(m_dc); }
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// A top-down 32-bit bitmap whose pixels the harness can read directly.
class DibSection {
public:
    DibSection(HDC dc, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory; a positive one would store the
        // picture bottom row first.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = kBitsPerPixel;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (m_bitmap == nullptr) {
            ThrowLastError("CreateDIBSection");
        }
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    ~DibSection() { DeleteObject(m_bitmap); }
    HBITMAP Get() const { return m_bitmap; }
    const void* Bits() const { return m_bits; }

private:
    HBITMAP m_bitmap = nullptr;
    // Points into memory that belongs to the bitmap, so it is valid only until DeleteObject.
    void* m_bits = nullptr;
};

// Keeps an object selected into a device context and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

}  // namespace

Bitmap CaptureScreenRect(const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        throw HarnessError("cannot capture an empty rectangle");
    }
    const ScreenDc screen;
    const MemoryDc memory(screen.Get());
    const DibSection dib(screen.Get(), width, height);
    {
        // Declared after dib, the selection ends first, even on a throw: GDI does not delete a
        // bitmap that is still selected into a device context.
        const Selection selection(memory.Get(), dib.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), rect.left, rect.top, SRCCOPY)) {
            ThrowLastError("BitBlt from the screen");
        }
    }
    // GDI may batch drawing calls; without the flush the pixels could be read before BitBlt has
    // filled them.
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // One copy is enough because 32-bit rows need no padding: 3 pixels take 12 bytes, already a
    // multiple of 4.
    std::memcpy(pixels.data(), dib.Bits(), pixels.size() * sizeof pixels.front());
    return Bitmap(width, height, std::move(pixels));
}

Bitmap CaptureWindow(HWND window) { return CaptureScreenRect(ScreenRect(window)); }

Bitmap CaptureScreen() {
    return CaptureScreenRect(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

}  // namespace e2e

/*
 * Looks at and drives an X display through one Xlib connection, opened by the constructor and
 * closed by the destructor. Pixels are read from the root window, while pointer and key events are
 * faked through XTEST. Each input method ends in XSync, so the server has processed its requests
 * on return, though the program that receives the events may not have handled them yet.
 */
#include "x_display.h"

#include "harness/harness_error.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstring>

namespace e2e {
namespace {

constexpr unsigned kLeftButton = 1;
constexpr int kBitsPerPixel = 32;
constexpr unsigned long kAllPlanes = ~0UL;

// XDestroyImage frees the pixel data together with the XImage structure, which a plain delete
// would not.
struct ImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

XDisplay::XDisplay(const std::string& name) : m_display(XOpenDisplay(name.c_str())) {
    if (!m_display) throw HarnessError("cannot open X display " + name);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed by hand.
        XCloseDisplay(m_display);
        throw HarnessError("X display " + name + " has no XTEST");
    }
}

XDisplay::~XDisplay() { XCloseDisplay(m_display); }

int XDisplay::Width() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }

int XDisplay::Height() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

Bitmap XDisplay::Capture() const { return Capture(0, 0, Width(), Height()); }

Bitmap XDisplay::Capture(int left, int top, int width, int height) const {
    const std::unique_ptr<XImage, ImageFree> image(XGetImage(m_display, DefaultRootWindow(m_display), left, top,
                                                             static_cast<unsigned>(width),
                                                             static_cast<unsigned>(height), kAllPlanes, ZPixmap));
    if (!image || image->bits_per_pixel != kBitsPerPixel) throw HarnessError("cannot capture the X screen");
    // 24-bit TrueColor in 32-bit pixels: 0x00RRGGBB, as Bitmap holds them.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows are copied singly because the server's stride, bytes_per_line, may be longer than width
    // * 4 bytes.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line,
                    static_cast<size_t>(width) * sizeof(std::uint32_t));
    }
    // The top byte carries no colour and may hold anything: 0xFF102030 becomes 0x00102030, so
    // equal colours compare equal.
    for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    return Bitmap(width, height, std::move(pixels));
}

void XDisplay::MovePointer(int x, int y) const {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::PressButton() const {
    XTestFakeButtonEvent(m_display, kLeftButton, True, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::ReleaseButton() const {
    XTestFakeButtonEvent(m_display, kLeftButton, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::Click(int x, int y) const {
    MovePointer(x, y);
    PressButton();
    ReleaseButton();
}

void XDisplay::TypeKey(const char* keysymName) const {
    // No modifier is pressed along with the key, so "A" types the same as "a".
    const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
    if (key == 0) throw HarnessError(std::string("no key for ") + keysymName);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    XSync(m_display, False);
}

void XDisplay::KillClientAt(int x, int y) const {
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    // The top-level window that holds the point.
    XTranslateCoordinates(m_display, DefaultRootWindow(m_display), DefaultRootWindow(m_display), x, y, &windowX,
                          &windowY, &child);
    // The child stays 0 where the point lies on the bare root window.
    if (child == 0) throw HarnessError("no window to kill at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    XKillClient(m_display, child);
    XSync(m_display, False);
}

}  // namespace e2e

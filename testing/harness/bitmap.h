#pragma once
// Pixels captured from the screen, for tests that check drawing.

#include <cstdint>
#include <ostream>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Lets doctest print a colour in a failed check.
std::ostream& operator<<(std::ostream& stream, const Rgb& colour);

// Top row first; each pixel a 32-bit 0x00RRGGBB value, the layout of a 32-bit GDI device-independent
// bitmap (bytes blue, green, red, unused).
class Bitmap {
public:
    // Throws HarnessError when `pixels` does not hold width x height values.
    Bitmap(int width, int height, std::vector<std::uint32_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Throws HarnessError for a point outside the bitmap.
    Rgb Pixel(int x, int y) const;
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace e2e

/*
 * Holds a captured picture as one flat array of pixels and hands out single colours from it. The
 * constructor fixes the match between size and pixel count, which lets Pixel index the array after
 * checking only the coordinates.
 */
#include "harness/bitmap.h"

#include "harness/harness_error.h"

#include <string>

namespace e2e {
namespace {

constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr std::uint32_t kChannelMask = 0xFF;

std::uint8_t Channel(std::uint32_t pixel, int shift) {
    // For 0x00336699 a shift of 16 leaves 0x33, a shift of 8 gives 0x66 and no shift 0x99.
    return static_cast<std::uint8_t>((pixel >> shift) & kChannelMask);
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Rgb& colour) {
    // Without the int conversion the stream would print each channel as a character.
    return stream << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

Bitmap::Bitmap(int width, int height, std::vector<std::uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    // Negative sizes are refused first, as the cast to size_t would turn them into huge values.
    if (width < 0 || height < 0 || m_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw HarnessError("a bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " cannot hold " +
                           std::to_string(m_pixels.size()) + " pixels");
    }
}

Rgb Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw HarnessError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside a bitmap of " +
                           std::to_string(m_width) + " x " + std::to_string(m_height));
    }
    // Row-major index: in a bitmap 10 wide, (2, 1) is element 12.
    const std::uint32_t pixel =
        m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
    return Rgb{Channel(pixel, kRedShift), Channel(pixel, kGreenShift), Channel(pixel, 0)};
}

}  // namespace e2e

/*
 * Keeps a picture as rows of 32-bit pixels, top row first, reads single pixels as GDI colours and
 * writes the whole as a PNG through GDI+. The constructor ties the pixel count to the size, which
 * both reading and saving rely on. GDI+ must be running before a picture is saved.
 */
#include "calibration_image.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr INT kBytesPerPixel = 4;
constexpr wchar_t kPngMimeType[] = L"image/png";

CLSID PngEncoder() {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) {
        throw std::runtime_error("GDI+ lists no image encoders");
    }
    // The encoder records are followed by the strings they point into, all in one block.
    std::vector<std::byte> block(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) {
        throw std::runtime_error("GDI+ image encoders cannot be read");
    }
    for (UINT i = 0; i < count; ++i) {
        // Encoders are matched by MIME type; the CLSID is returned by value, so it outlives the
        // block.
        if (encoders[i].MimeType != nullptr && std::wcscmp(encoders[i].MimeType, kPngMimeType) == 0) {
            return encoders[i].Clsid;
        }
    }
    throw std::runtime_error("GDI+ has no PNG encoder");
}

}  // namespace

Image::Image(int width, int height, std::vector<uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    // The cast makes the product a size_t, so a large picture does not overflow int.
    if (m_pixels.size() != static_cast<size_t>(width) * height) {
        throw std::invalid_argument("pixel count does not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

COLORREF Image::Pixel(int x, int y) const {
    // No range check here: x and y must lie inside the picture. At width 100, (3, 2) is element
    // 203.
    const uint32_t value = m_pixels[static_cast<size_t>(y) * m_width + x];
    // Red sits in bits 16 to 23 here but in the lowest byte of a COLORREF: 0x112233 becomes
    // 0x332211.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const CLSID encoder = PngEncoder();
    // GDI+ only reads the pixels here; its interface simply takes no const.
    auto* scan0 = reinterpret_cast<BYTE*>(const_cast<uint32_t*>(m_pixels.data()));
    // The bitmap borrows this memory without copying it, so m_pixels must stay unchanged until
    // Save returns.
    Gdiplus::Bitmap bitmap(m_width, m_height, m_width * kBytesPerPixel, PixelFormat32bppRGB, scan0);
    if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.Save(file.c_str(), &encoder, nullptr) != Gdiplus::Ok) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

#pragma once
// Pixels taken from a drawing, for checking what was drawn where and for keeping as a PNG file.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

class Image {
public:
    // `pixels` holds width x height values, top row first, each 0x00RRGGBB as in a 32-bit bitmap.
    Image(int width, int height, std::vector<uint32_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The point must lie in the image.
    COLORREF Pixel(int x, int y) const;

    // Needs GDI+ started; creates missing folders. Throws std::runtime_error when it cannot write.
    void SavePng(const std::filesystem::path& file) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

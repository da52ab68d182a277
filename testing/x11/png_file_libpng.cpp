// SavePng (harness/png_file.h) on Linux, through libpng.

#include "harness/harness_error.h"
#include "harness/png_file.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace e2e {
namespace {

constexpr int kBitDepth = 8;
constexpr int kBytesPerPixel = 3;

// Lets unique_ptr close the file on every way out of SavePng, the throwing ones included. It is
// not called for a null pointer, which fclose does not accept.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    // A bare file name has no parent, and there is no folder to create for it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::unique_ptr<std::FILE, FileClose> out(std::fopen(file.c_str(), "wb"));
    if (!out) throw HarnessError("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: if png is null, info was never created and is null too.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw HarnessError("libpng cannot start");
    }
    // libpng reports a failure by jumping back here; nothing below owns anything a jump would leak.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw HarnessError("libpng cannot write " + file.string());
    }
    png_init_io(png, out.get());
    // Three 8-bit channels and no alpha, which is the layout the row buffer below must follow.
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()),
                 kBitDepth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One buffer serves all rows: a bitmap 1024 pixels wide needs 3072 bytes.
    std::vector<png_byte> row(static_cast<size_t>(bitmap.Width()) * kBytesPerPixel);
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Rgb pixel = bitmap.Pixel(x, y);
            // The pixel at x = 2 starts at byte 6.
            png_byte* at = &row[static_cast<size_t>(x) * kBytesPerPixel];
            at[0] = pixel.red;
            at[1] = pixel.green;
            at[2] = pixel.blue;
        }
        // Rows must be written from top to bottom, as the image is not interlaced.
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace e2e

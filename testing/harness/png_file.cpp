#include "harness/png_file.h"

#include "harness/harness_error.h"

#include <windows.h>
#include <objidl.h>
#include <cstring>
#include <gdiplus.h>
#include <vector>

namespace e2e {
namespace {

constexpr wchar_t kPngMimeType[] = L"image/png";
constexpr INT kBytesPerPixel = 4;

// Saving is rare, so each save starts GDI+ for itself: no process-wide state to end in the right order.
class GdiplusSession {
public:
    GdiplusSession() {
        const Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) {
            throw HarnessError("GdiplusStartup failed");
        }
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

CLSID PngEncoder() {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) {
        throw HarnessError("GDI+ lists no image encoders");
    }
    // The encoder records are followed by the strings they point into, all in one block.
    std::vector<std::byte> block(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) {
        throw HarnessError("GDI+ image encoders cannot be read");
    }
    for (UINT i = 0; i < count; ++i) {
        if (encoders[i].MimeType != nullptr && std::wcscmp(encoders[i].MimeType, kPngMimeType) == 0) {
            return encoders[i].Clsid;
        }
    }
    throw HarnessError("GDI+ has no PNG encoder");
}

}  // namespace

void SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    const GdiplusSession session;
    const CLSID encoder = PngEncoder();
    // GDI+ reads the pixels in place and never writes them; its interface simply takes no const.
    auto* pixels = reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(bitmap.Pixels().data()));
    Gdiplus::Bitmap image(bitmap.Width(), bitmap.Height(), bitmap.Width() * kBytesPerPixel, PixelFormat32bppRGB,
                          pixels);
    if (image.GetLastStatus() != Gdiplus::Ok) {
        throw HarnessError("GDI+ cannot take a bitmap of " + std::to_string(bitmap.Width()) + " x " +
                           std::to_string(bitmap.Height()));
    }
    if (image.Save(file.c_str(), &encoder, nullptr) != Gdiplus::Ok) {
        throw HarnessError("GDI+ cannot write " + file.string());
    }
}

}  // namespace e2e

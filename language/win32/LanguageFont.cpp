#include "LanguageFont.h"

#include "ProfileNames.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

constexpr int kPointsPerInch = 72;

struct InformationContextDeleter {
    void operator()(HDC context) const { ::DeleteDC(context); }
};
using InformationContext = std::unique_ptr<std::remove_pointer_t<HDC>, InformationContextDeleter>;

int DisplayDotsPerInch() {
    const InformationContext display(::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr));
    return display ? ::GetDeviceCaps(display.get(), LOGPIXELSY) : 0;
}

// The height that asks for a character of `points` points on the display: negative, as a character height.
LONG FontHeightForPoints(int points) {
    if (points == 0) return 0;  // the face's default size
    const int dotsPerInch = DisplayDotsPerInch();
    // MulDiv answers -1 when the rounded pixel height does not fit in an int, which would ask for a font one
    // pixel tall; a size that large is no size, so the face's default stands.
    const long long pixels =
        (std::llabs(static_cast<long long>(points) * dotsPerInch) + kPointsPerInch / 2) / kPointsPerInch;
    if (pixels > std::numeric_limits<int>::max()) return 0;
    return -::MulDiv(points, dotsPerInch, kPointsPerInch);
}

}  // namespace

HFONT CreateLanguageFont(const wchar_t* languageFile) {
    LOGFONTW font{};
    if (::GetPrivateProfileStringW(kLanguageSection, kFontNameKey, L"", font.lfFaceName, LF_FACESIZE, languageFile) ==
        0)
        return nullptr;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfHeight =
        FontHeightForPoints(static_cast<int>(::GetPrivateProfileIntW(kLanguageSection, kFontSizeKey, 0, languageFile)));
    return ::CreateFontIndirectW(&font);
}

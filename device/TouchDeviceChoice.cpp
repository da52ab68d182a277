/*
 * Matches touch screens to the frame by comparing parts of their device path strings. A path is
 * lowercased, split at '#' and reduced to its id tokens and its shortened instance;
 * ChooseFrameTouchDevice compares those as text, while UsbIdsOfPath turns the id tokens into
 * numbers. Nothing is kept between calls, and no device is opened.
 */
#include "TouchDeviceChoice.h"

#include <string_view>
#include <vector>

namespace {

constexpr char16_t kPathSeparator = u'#';
constexpr char16_t kInstanceSeparator = u'&';
constexpr size_t kIdsPart = 1;  // \\?\hid # vid_1ff7&pid_0c30&mi_00 # 7&1a2b3c&0&0000 # {class}
constexpr size_t kInstancePart = 2;

// Folds ASCII letters alone, with no locale involved; the searches for "vid_" and "pid_" and the
// hex parsing expect lower case.
std::u16string Lower(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

// Empty parts are kept, so a part's index depends only on the separators before it. A path without
// '#' gives one part.
std::vector<std::u16string> Parts(const std::u16string& path) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (size_t end; (end = path.find(kPathSeparator, start)) != std::u16string::npos; start = end + 1)
        parts.push_back(path.substr(start, end - start));
    parts.push_back(path.substr(start));
    return parts;
}

// Two empty interfaces compare equal, so an empty field must be tested for before a match counts.
struct PathIdentity {
    std::u16string ids;        // "vid_1ff7&pid_0c30", empty where the path names none
    std::u16string interface;  // the instance without its last part; empty where the path has none
};

// The part of a path's ids that starts with `name` ("vid_1ff7"), up to the next '&'; empty without one.
std::u16string IdToken(const std::u16string& ids, std::u16string_view name) {
    const size_t start = ids.find(name);
    if (start == std::u16string::npos) return {};
    const size_t end = ids.find(kInstanceSeparator, start);
    // With npos as the length, substr takes the rest of the string, so the last token needs no '&'
    // after it.
    return ids.substr(start, end == std::u16string::npos ? end : end - start);
}

constexpr size_t kIdPrefixLength = 4;  // "vid_", "pid_"
constexpr size_t kIdDigits = 4;
constexpr int kHexadecimal = 16;
constexpr int kFirstLetterDigit = 10;  // the value of "a"

// "vid_1ff7" gives 0x1FF7; an empty token fails the length test. Exactly four digits fill 16 bits,
// so the value cannot overflow.
std::optional<uint16_t> HexId(const std::u16string& token) {
    if (token.size() != kIdPrefixLength + kIdDigits) return std::nullopt;
    uint16_t value = 0;
    for (size_t i = kIdPrefixLength; i < token.size(); ++i) {
        const char16_t c = token[i];
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + kFirstLetterDigit
                                                   : -1;
        if (digit < 0) return std::nullopt;
        value = static_cast<uint16_t>(value * kHexadecimal + digit);
    }
    return value;
}

PathIdentity IdentityOf(const std::u16string& path) {
    const std::vector<std::u16string> parts = Parts(Lower(path));
    PathIdentity identity;
    if (parts.size() > kIdsPart) {
        const std::u16string vendor = IdToken(parts[kIdsPart], u"vid_");
        const std::u16string product = IdToken(parts[kIdsPart], u"pid_");
        if (!vendor.empty() && !product.empty()) identity.ids = vendor + u"&" + product;
    }
    if (parts.size() > kInstancePart) {
        const std::u16string& instance = parts[kInstancePart];
        // "7&1a2b3c&0&0000" becomes "7&1a2b3c&0", the same for every collection of that interface.
        const size_t last = instance.rfind(kInstanceSeparator);
        if (last != std::u16string::npos) identity.interface = instance.substr(0, last);
    }
    return identity;
}

}  // namespace

std::optional<UsbIds> UsbIdsOfPath(const std::u16string& path) {
    const std::vector<std::u16string> parts = Parts(Lower(path));
    if (parts.size() <= kIdsPart) return std::nullopt;
    const std::optional<uint16_t> vendor = HexId(IdToken(parts[kIdsPart], u"vid_"));
    const std::optional<uint16_t> product = HexId(IdToken(parts[kIdsPart], u"pid_"));
    if (!vendor || !product) return std::nullopt;
    return UsbIds{*vendor, *product};
}

TouchDeviceChoice ChooseFrameTouchDevice(const std::u16string& framePath, std::span<const std::u16string> touchPaths) {
    const PathIdentity frame = IdentityOf(framePath);
    if (frame.ids.empty()) return {std::nullopt, "the frame's path names no USB ids"};
    std::vector<size_t> sameIds;
    for (size_t i = 0; i < touchPaths.size(); ++i) {
        const PathIdentity touch = IdentityOf(touchPaths[i]);
        if (touch.ids != frame.ids) continue;
        // A match on the interface wins at once, however many touch screens with the same ids came
        // before it. The test for empty keeps a frame without an instance from matching a touch
        // screen without one.
        if (!frame.interface.empty() && touch.interface == frame.interface) return {i, {}};
        sameIds.push_back(i);
    }
    if (sameIds.size() == 1) return {sameIds.front(), {}};
    if (sameIds.empty()) return {std::nullopt, "no touch screen has the frame's USB ids"};
    return {std::nullopt, std::to_string(sameIds.size()) +
                              " touch screens have the frame's USB ids, and none is on the frame's USB interface"};
}

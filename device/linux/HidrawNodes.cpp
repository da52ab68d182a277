/*
 * Builds a HidrawNode for each hidraw entry of the sysfs class folder. ReadHidrawNodes picks the
 * names and puts them in order, and ReadHidrawNode reads each one's uevent, report descriptor and
 * device number from separate files. A file that cannot be opened costs only its own part: the
 * field stays empty, or the descriptor carries an error, and the node is still returned.
 * ListedIdentity needs both the ids and the device number.
 */
#include "HidrawNodes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sys/sysmacros.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNodePrefix = "hidraw";
constexpr std::string_view kIdsKey = "HID_ID=";
constexpr std::string_view kNameKey = "HID_NAME=";
constexpr std::string_view kPhysKey = "HID_PHYS=";
constexpr int kHexBase = 16;
constexpr uint32_t kMaxUsbId = 0xFFFF;

// One hexadecimal field of HID_ID, whole; nullopt when it is not one or does not fit 16 bits.
std::optional<uint16_t> HexField(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, kHexBase);
    // from_chars stops at the first character it cannot use, so its end must be the text's end:
    // "12G4" fails instead of giving 0x12. Leading zeros pass, so "00001234" is 0x1234, while
    // "00010000" is too large.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > kMaxUsbId)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Splits bus:vendor:product: "0003:00001234:00005678" gives 0x0003, 0x1234 and 0x5678. A third
// colon lands in the product's text and makes it fail.
std::optional<HidIds> ParseIds(std::string_view text) {
    const size_t first = text.find(':');
    // A missing first colon is passed on as npos, because npos + 1 wraps to 0 and would search
    // from the start again.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto bus = HexField(text.substr(0, first));
    const auto vendor = HexField(text.substr(first + 1, second - first - 1));
    const auto product = HexField(text.substr(second + 1));
    if (!bus || !vendor || !product) return std::nullopt;
    return HidIds{*bus, *vendor, *product};
}

// The number of a node's name ("hidraw12": 12); nullopt for anything else in the class folder.
std::optional<unsigned> NodeNumber(const std::string& name) {
    if (name.rfind(kNodePrefix, 0) != 0) return std::nullopt;
    unsigned number = 0;
    const char* first = name.data() + kNodePrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the rest of the name: "hidraw" alone and "hidraw1x" are both refused.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return number;
}

// An empty file gives an empty string, not nullopt; the parsers then decide what that means.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return content;
}

ReportDescriptor ReadDescriptor(const fs::path& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return ReportDescriptor{{}, "the report descriptor cannot be read"};
    return ParseReportDescriptor(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// "247:3\n": the node's major and minor numbers, as st_rdev holds them.
std::optional<uint64_t> ParseDeviceNumber(std::string_view text) {
    // The line end has to go first, or the minor number would not reach the end of its text and
    // the whole would be refused.
    if (text.ends_with('\n')) text.remove_suffix(1);
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    unsigned major = 0;
    unsigned minor = 0;
    const std::string_view majorText = text.substr(0, colon);
    const std::string_view minorText = text.substr(colon + 1);
    const auto [majorEnd, majorError] = std::from_chars(majorText.data(), majorText.data() + majorText.size(), major);
    const auto [minorEnd, minorError] = std::from_chars(minorText.data(), minorText.data() + minorText.size(), minor);
    if (majorError != std::errc() || minorError != std::errc() || majorEnd != majorText.data() + majorText.size() ||
        minorEnd != minorText.data() + minorText.size() || majorText.empty() || minorText.empty())
        return std::nullopt;
    return static_cast<uint64_t>(makedev(major, minor));
}

}  // namespace

std::optional<NodeIdentity> HidrawNode::ListedIdentity() const {
    if (!uevent.ids || !deviceNumber) return std::nullopt;
    return NodeIdentity{*uevent.ids, *deviceNumber};
}

HidUevent ParseHidUevent(std::string_view text) {
    HidUevent uevent;
    bool idsSeen = false;
    bool nameSeen = false;
    bool physSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // On a last line without a line end, `end` is npos and substr takes all that is left; the
        // next step then empties the text and ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.rfind(kIdsKey, 0) == 0 && !idsSeen) {
            uevent.ids = ParseIds(line.substr(kIdsKey.size()));
            // Set even when the ids did not parse, so that a later HID_ID line, perhaps part of
            // the device's name, cannot take the first one's place.
            idsSeen = true;
        }
        if (line.rfind(kNameKey, 0) == 0 && !nameSeen) {
            uevent.name = line.substr(kNameKey.size());
            nameSeen = true;
        }
        if (line.rfind(kPhysKey, 0) == 0 && !physSeen) {
            uevent.phys = line.substr(kPhysKey.size());
            physSeen = true;
        }
    }
    return uevent;
}

HidrawNode ReadHidrawNode(const HidrawRoots& roots, const std::string& name) {
    const fs::path folder = roots.sysfs / "class" / "hidraw" / name;
    HidrawNode node;
    node.devicePath = (roots.dev / name).string();
    if (const std::optional<std::string> uevent = ReadWholeFile(folder / "device" / "uevent"))
        node.uevent = ParseHidUevent(*uevent);
    node.descriptor = ReadDescriptor(folder / "device" / "report_descriptor");
    if (const std::optional<std::string> number = ReadWholeFile(folder / "dev"))
        node.deviceNumber = ParseDeviceNumber(*number);
    return node;
}

std::vector<HidrawNode> ReadHidrawNodes(const HidrawRoots& roots) {
    std::vector<std::pair<unsigned, std::string>> names;
    std::error_code error;
    // The error_code forms report a failure in `error` instead of throwing: a missing folder gives
    // no names, and a failure midway keeps those already read.
    for (fs::directory_iterator entry(roots.sysfs / "class" / "hidraw", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (const std::optional<unsigned> number = NodeNumber(name)) names.emplace_back(*number, name);
    }
    // The pairs compare by number first; by name alone, "hidraw10" would come before "hidraw2".
    std::sort(names.begin(), names.end());

    std::vector<HidrawNode> nodes;
    for (const auto& [number, name] : names) nodes.push_back(ReadHidrawNode(roots, name));
    return nodes;
}

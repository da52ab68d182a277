/*
 * Turns a recording's text into a session, one JSON value per line. LoadTouchSession cuts the
 * lines and takes the first that isn't blank as the header; ReadLine sends each later one to
 * ReadTestLine or ReadScan by its keys. The Read functions fill the object passed to them and
 * return the reason for a refusal, empty when all is well. The first reason ends the load, so a
 * half-filled session is never handed out.
 */
#include "TouchSession.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The same upper bound as the frame's 16-bit fields: a larger logical range is not a frame's.
constexpr int64_t kLargestLogicalMaximum = 65535;

// A missing key, a null, a string and a fraction such as 2.0 all give nullopt, so callers need a
// single check.
std::optional<int64_t> Integer(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<int64_t>();
}

// Unlike Integer, this takes whole and fractional numbers alike: 600 and 600.5 are both lengths.
std::optional<double> Number(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// Exactly four digits and no prefix: "04f3" gives 1267, while "4f3" and "0x4f" are refused. The
// check on the digits comes first because stoul would throw on other text; four of them always fit
// 16 bits.
std::optional<uint16_t> HexId(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    const std::string text = found->get<std::string>();
    if (text.size() != 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    return static_cast<uint16_t>(std::stoul(text, nullptr, 16));
}

// The physical extent is both lengths, positive, or none.
std::string ReadExtent(const json& header, TouchSourceFacts& frame) {
    // The key is looked for first because operator[] on a const json must not be given a missing
    // key.
    const bool widthNull = header.contains("width_mm") && header["width_mm"].is_null();
    const bool heightNull = header.contains("height_mm") && header["height_mm"].is_null();
    // Both lengths stay unset here, which makes ScaleOf turn to the screen's size. A key left out
    // is not a null: it fails the check below.
    if (widthNull && heightNull) return "";
    const std::optional<double> width = Number(header, "width_mm");
    const std::optional<double> height = Number(header, "height_mm");
    if (!width || !height || *width <= 0 || *height <= 0)
        return "width_mm and height_mm must be positive lengths or both null";
    frame.widthMm = width;
    frame.heightMm = height;
    return "";
}

std::string ReadHeader(const json& header, TouchSourceFacts& frame) {
    // A missing or non-integer version counts as 0 and is refused; every version from 1 up is read
    // the same way.
    if (Integer(header, "quenrick_touches").value_or(0) < 1) return "not a header of `quenrick-cli touches --json`";
    const std::optional<uint16_t> vendor = HexId(header, "vendor_id");
    const std::optional<uint16_t> product = HexId(header, "product_id");
    if (!vendor || !product) return "vendor_id and product_id must be four hexadecimal digits";
    frame.vendorId = *vendor;
    frame.productId = *product;
    // The path is optional: without it, or when it is no string, the header is still good.
    if (header.contains("path") && header["path"].is_string()) frame.path = header["path"].get<std::string>();
    const std::optional<int64_t> contacts = Integer(header, "max_contacts");
    if (!contacts || *contacts < 1 || *contacts > kMostContactsInAScan)
        return "max_contacts must be 1 to " + std::to_string(kMostContactsInAScan);
    frame.contactsByLayout = *contacts;
    // Set only when the header says the number came from the frame itself. Otherwise it stays
    // unset and DeclaredContacts falls back on contactsByLayout.
    if (header.value("max_contacts_from", "") == "frame") frame.declaredMaximum = contacts;
    const std::optional<int64_t> xMax = Integer(header, "x_max");
    const std::optional<int64_t> yMax = Integer(header, "y_max");
    if (!xMax || !yMax || *xMax < 1 || *yMax < 1 || *xMax > kLargestLogicalMaximum || *yMax > kLargestLogicalMaximum)
        return "x_max and y_max must be 1 to " + std::to_string(kLargestLogicalMaximum);
    frame.xMaximum = *xMax;
    frame.yMaximum = *yMax;
    return ReadExtent(header, frame);
}

std::string ReadContact(const json& item, TouchContact& contact) {
    if (!item.is_object()) return "a contact must be an object";
    const std::optional<int64_t> id = Integer(item, "id");
    const std::optional<int64_t> x = Integer(item, "x");
    const std::optional<int64_t> y = Integer(item, "y");
    const auto tip = item.find("tip");
    if (!id || !x || !y || tip == item.end() || !tip->is_boolean()) return "a contact needs id, tip, x and y";
    contact.id = *id;
    contact.tip = tip->get<bool>();
    contact.x = *x;
    contact.y = *y;
    return "";
}

std::string ReadScan(const json& line, SessionScan& scan) {
    const std::optional<int64_t> time = Integer(line, "time_ms");
    // Negative times are refused before the cast, which would turn them into huge unsigned ones.
    if (!time || *time < 0) return "time_ms must be a count of milliseconds";
    scan.timeMs = static_cast<uint64_t>(*time);
    // Optional: a scan without a usable scan_time is kept, with the field empty.
    scan.scan.scanTime = Integer(line, "scan_time");
    const auto contacts = line.find("contacts");
    if (contacts == line.end() || !contacts->is_array()) return "a scan needs its contacts";
    // The count is checked before any contact is copied. An empty list passes: it is a scan with
    // no contacts.
    if (contacts->size() > size_t(kMostContactsInAScan))
        return "a scan holds more than " + std::to_string(kMostContactsInAScan) + " contacts";
    for (const json& item : *contacts) {
        TouchContact contact;
        if (std::string why = ReadContact(item, contact); !why.empty()) return why;
        scan.scan.contacts.push_back(contact);
    }
    return "";
}

std::optional<StepMark::Kind> StepKind(const std::string& name) {
    if (name == "cover") return StepMark::Kind::Cover;
    if (name == "hold") return StepMark::Kind::Hold;
    if (name == "line") return StepMark::Kind::Line;
    if (name == "fingers") return StepMark::Kind::Fingers;
    return std::nullopt;
}

std::string ReadStep(const json& item, StepMark& step) {
    if (!item.is_object() || !item.contains("step") || !item["step"].is_string()) return "a step needs its name";
    const std::optional<StepMark::Kind> kind = StepKind(item["step"].get<std::string>());
    if (!kind) return "a step is cover, hold, line or fingers";
    step.kind = *kind;
    const std::optional<int64_t> from = Integer(item, "from_ms");
    const std::optional<int64_t> to = Integer(item, "to_ms");
    // Equal times pass, so a step may last 0 ms. With from_ms at 0 or more and to_ms not below it,
    // both casts that follow keep their values.
    if (!from || !to || *from < 0 || *to < *from) return "a step needs from_ms and to_ms, in order";
    step.fromMs = static_cast<uint64_t>(*from);
    step.toMs = static_cast<uint64_t>(*to);
    // Without a usable fingers key the step asks for one finger; a given 0 is still refused by the
    // range check.
    step.fingers = Integer(item, "fingers").value_or(1);
    if (step.fingers < 1 || step.fingers > kMostContactsInAScan)
        return "fingers must be 1 to " + std::to_string(kMostContactsInAScan);
    const auto guide = item.find("guide");
    if (guide == item.end()) return "";
    if (!guide->is_array() || guide->size() > kMostGuidePoints)
        return "a guide is a list of up to " + std::to_string(kMostGuidePoints) + " points";
    for (const json& point : *guide) {
        // The order matters: the element must be known to be an array of two before point[0] and
        // point[1] are read.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number_integer() || !point[1].is_number_integer())
            return "a guide's point is [x, y]";
        step.guide.push_back(GuidePoint{point[0].get<int64_t>(), point[1].get<int64_t>()});
    }
    return "";
}

std::string ReadTestLine(const json& line, TouchSession& session) {
    if (Integer(line, "quenrick_touch_test").value_or(0) < 1) return "the touch test's line has no version";
    if (const auto info = line.find("device_info"); info != line.end()) {
        // The key may be left out, but once there it must be complete, or the whole session is
        // refused.
        if (!info->is_array() || info->size() != kDeviceInfoFieldCount)
            return "device_info must be the " + std::to_string(kDeviceInfoFieldCount) + " information fields";
        DeviceInfoFields fields;
        for (size_t i = 0; i < kDeviceInfoFieldCount; ++i) {
            if (!(*info)[i].is_string()) return "device_info's fields are strings";
            fields[i] = (*info)[i].get<std::string>();
        }
        // Stored only after every field has passed. A second test line with device_info replaces
        // the first one's, whereas its steps are added to those already held.
        session.deviceInfo = fields;
    }
    const auto steps = line.find("steps");
    if (steps == line.end()) return "";
    if (!steps->is_array()) return "steps must be a list";
    // The limit covers the steps of all test lines together and is checked before any is added:
    // with 990 held, a line of 11 is refused.
    if (session.steps.size() + steps->size() > kMostSessionSteps)
        return "more than " + std::to_string(kMostSessionSteps) + " steps";
    for (const json& item : *steps) {
        StepMark step;
        if (std::string why = ReadStep(item, step); !why.empty()) return why;
        session.steps.push_back(std::move(step));
    }
    return "";
}

std::string ReadLine(const json& line, TouchSession& session) {
    if (!line.is_object()) return "a line must be a JSON object";
    // Told apart by this key alone, before the limit on scans, so a test line is still read when
    // the scans are full.
    if (line.contains("quenrick_touch_test")) return ReadTestLine(line, session);
    if (session.scans.size() == kMostSessionScans) return "more than " + std::to_string(kMostSessionScans) + " scans";
    SessionScan scan;
    if (std::string why = ReadScan(line, scan); !why.empty()) return why;
    // Scans stay sorted by arrival time, with equal times allowed: after 1000, another 1000 is
    // taken and 999 is refused.
    if (!session.scans.empty() && scan.timeMs < session.scans.back().timeMs) return "time_ms goes back";
    session.scans.push_back(std::move(scan));
    return "";
}

}  // namespace

LoadedSession LoadTouchSession(std::string_view text) {
    TouchSession session;
    size_t lineNumber = 0;
    bool headerRead = false;
    while (!text.empty()) {
        // A last line without a newline gives npos: substr then takes all that is left, and the
        // next statement empties text, which ends the loop.
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (raw.size() > kLongestSessionLine)
            return LoadedSession{std::nullopt, "line " + std::to_string(lineNumber) + ": longer than " +
                                                   std::to_string(kLongestSessionLine) + " bytes"};
        // With exceptions off, a syntax error comes back as a discarded value, tested just below.
        const json line = json::parse(raw, nullptr, /*allow_exceptions=*/false);
        std::string why;
        if (line.is_discarded())
            why = "not JSON";
        else if (!headerRead)
            why = line.is_object() ? ReadHeader(line, session.frame) : "not a header of `quenrick-cli touches --json`";
        else
            why = ReadLine(line, session);
        if (!why.empty()) return LoadedSession{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
        // Reached only when the line was accepted, so nothing is read as a scan or a test line
        // before a valid header.
        headerRead = true;
    }
    if (!headerRead) return LoadedSession{std::nullopt, "empty: no header of `quenrick-cli touches --json`"};
    return LoadedSession{std::move(session), ""};
}

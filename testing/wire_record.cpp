/*
 * Reads the simulated frame's record file into events and answers questions about them.
 * ReadWireRecord parses the whole lines in file order; the report builders give the exact bytes a
 * send should carry, and the match factories wrap a condition on one event in a function.
 * FindFirst and Count run such a function over the record, while SendTimes and EverySendHasLength
 * build their own. Nothing is kept between calls, so a record is a snapshot and a test reads the
 * file again to see later events.
 */
#include "wire_record.h"

#include "harness/harness_error.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace e2e {
namespace {

constexpr std::uint8_t kReportId = 0x10;
constexpr std::uint8_t kFiller = 0xA5;
constexpr std::uint8_t kAcknowledged = 0x5A;
constexpr std::uint8_t kProbeCommand = 0x8C;
constexpr std::uint8_t kProbeArgument = 0x8D;
constexpr std::uint8_t kInformationCommand = 0xFA;
constexpr std::uint8_t kInformationFirstArgument = 0xFB;
constexpr std::uint8_t kInformationSecondArgument = 0xFC;
constexpr std::uint8_t kResetCommand = 0xF1;
constexpr std::uint8_t kExitCommand = 0xE0;
constexpr std::uint8_t kPointStartBase = 0xC0;
constexpr std::uint8_t kPointStatusBase = 0xD0;
constexpr size_t kLongReportLength = 24;
constexpr size_t kCommandIndex = 1;
constexpr size_t kAcknowledgementFirst = 2;
constexpr size_t kAcknowledgementLast = 6;

WireEvent ParseEvent(const std::string& line) {
    std::optional<WireEvent> parsed = ParseWireEvent(line);
    if (!parsed) throw HarnessError("the wire record holds a line that is not an event: " + line);
    return std::move(*parsed);
}

// The report id, the command and its arguments, then 00 to the long reports' length.
WireBytes LongReport(std::initializer_list<std::uint8_t> command) {
    // Zeros first, so only the leading bytes need writing. ProbeReport fills bytes 0 to 2 with 10
    // 8C 8D and leaves 21 zeros. At most 23 command bytes fit behind the report id.
    WireBytes report(kLongReportLength, 0x00);
    report[0] = kReportId;
    std::copy(command.begin(), command.end(), report.begin() + kCommandIndex);
    return report;
}

// Eight bytes without padding. The last byte is a parameter because the reset report ends in A5
// and the others in 00.
WireBytes ShortReport(std::uint8_t command, std::uint8_t lastByte) {
    return WireBytes{kReportId, command, kFiller, kFiller, kFiller, kFiller, kFiller, lastByte};
}

}  // namespace

WireRecord ReadWireRecord(const std::filesystem::path& file) {
    // A file that does not exist yet leaves the stream failed and the content empty, so the loop
    // finds no newline and the record comes back empty.
    std::ifstream stream(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    WireRecord record;
    // Only whole lines: the demo may be in the middle of appending the last one.
    size_t start = 0;
    // Each round takes the text up to the next newline. With "a\nb" the line "a" is parsed and "b"
    // is left out, as no newline ends it yet.
    for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', start)) {
        const std::string line = content.substr(start, end - start);
        if (!line.empty()) record.push_back(ParseEvent(line));
        start = end + 1;
    }
    return record;
}

WireBytes ProbeReport() { return LongReport({kProbeCommand, kProbeArgument}); }

WireBytes InformationQueryReport() {
    return LongReport({kInformationCommand, kInformationFirstArgument, kInformationSecondArgument});
}

WireBytes ResetReport() { return ShortReport(kResetCommand, kFiller); }

WireBytes ExitReport() { return ShortReport(kExitCommand, 0x00); }

// Point 3 gives command C3. Only points 0 to 15 stay in this range: 16 would give D0, the status
// command of point 0.
WireBytes PointStartReport(int point) { return ShortReport(static_cast<std::uint8_t>(kPointStartBase + point), 0x00); }

WireBytes PointStatusReport(int point) {
    return ShortReport(static_cast<std::uint8_t>(kPointStatusBase + point), 0x00);
}

EventMatch AnySend() {
    return [](const WireEvent& event) { return event.kind == WireEvent::Kind::Send; };
}

EventMatch AnyRead() {
    return [](const WireEvent& event) { return event.kind == WireEvent::Kind::Read; };
}

EventMatch SendOf(WireBytes report) {
    // The matcher owns its copy of the report, so it can outlive the caller's. It compares kind
    // and bytes only and does not look at the ok flag.
    return [report = std::move(report)](const WireEvent& event) {
        const WireBytes& sent = event.bytes;
        // The size check must come first, because std::equal reads report.size() bytes from the
        // sent ones. An 8-byte reset report matches a 24-byte send whose last 16 bytes are zero.
        return event.kind == WireEvent::Kind::Send && sent.size() >= report.size() &&
               std::equal(report.begin(), report.end(), sent.begin()) &&
               std::all_of(sent.begin() + report.size(), sent.end(), [](std::uint8_t byte) { return byte == 0x00; });
    };
}

EventMatch OverlappingCall() {
    return [](const WireEvent& event) { return event.overlapped; };
}

EventMatch AcknowledgementOf(int point) {
    return [point](const WireEvent& event) {
        // Requiring more than 6 bytes makes the reads of bytes 1 to 6 below valid. Byte 1 must
        // repeat the status command, D2 for point 2, so another point's reply does not match.
        if (event.kind != WireEvent::Kind::Read || !event.ok || event.bytes.size() <= kAcknowledgementLast ||
            event.bytes[kCommandIndex] != kPointStatusBase + point) {
            return false;
        }
        // The + 1 makes the range include byte 6: five bytes are checked.
        return std::all_of(event.bytes.begin() + kAcknowledgementFirst, event.bytes.begin() + kAcknowledgementLast + 1,
                           [](std::uint8_t byte) { return byte == kAcknowledged; });
    };
}

std::optional<size_t> FindFirst(const WireRecord& record, const EventMatch& match, size_t from) {
    // A start at or past the end is allowed and finds nothing.
    for (size_t i = from; i < record.size(); ++i) {
        if (match(record[i])) return i;
    }
    return std::nullopt;
}

size_t Count(const WireRecord& record, const EventMatch& match, size_t from) {
    size_t count = 0;
    for (size_t i = from; i < record.size(); ++i) {
        if (match(record[i])) ++count;
    }
    return count;
}

std::chrono::milliseconds TimeOf(const WireEvent& event) {
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(event.timeMs));
}

std::vector<std::chrono::milliseconds> SendTimes(const WireRecord& record, const WireBytes& report) {
    const EventMatch isReport = SendOf(report);
    std::vector<std::chrono::milliseconds> times;
    for (const WireEvent& event : record) {
        if (isReport(event)) times.push_back(TimeOf(event));
    }
    return times;
}

unsigned LastOpenedHandle(const WireRecord& record) {
    unsigned handle = 0;
    for (const WireEvent& event : record) {
        if (event.kind == WireEvent::Kind::Open) handle = event.handle;
    }
    return handle;
}

bool EverySendHasLength(const WireRecord& record, size_t length) {
    const EventMatch isSend = AnySend();
    // Without this flag a record with no sends would pass, since no send had the wrong length.
    bool anySend = false;
    for (const WireEvent& event : record) {
        if (!isSend(event)) continue;
        anySend = true;
        if (event.bytes.size() != length) return false;
    }
    return anySend;
}

}  // namespace e2e

// The frame's input reports put together into scans: all the contacts the frame saw at one time. A frame
// sends a scan either as one report per contact or in hybrid reports of several contacts each, the scan's
// contact count in its first report and 0 in the others. What a device sends is never trusted: a report
// that cannot be part of a scan is dropped with a diagnostic that says why.
//
// The assembler takes reports with their values already read out, so that each system may read them its
// own way: from the bytes by the descriptor's layout (TouchReportReader below), or through the system's
// own HID parser where it keeps the descriptor to itself.
#pragma once

#include "TouchLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TouchContact {
    int64_t id = 0;
    bool tip = false;  // the finger is on the frame; false as it lifts
    int64_t x = 0;     // logical units of the descriptor
    int64_t y = 0;
    std::optional<double> xMm;  // where the descriptor gives a physical extent
    std::optional<double> yMm;
    std::optional<int64_t> confidence;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
};

struct TouchScan {
    std::optional<int64_t> scanTime;  // the frame's own clock, in its units, where it reports one
    std::vector<TouchContact> contacts;
};

// A contact slot of a report as read, with the range its id field declares.
struct TouchSlot {
    TouchContact contact;
    int64_t lowestId = 0;
    int64_t highestId = 0;
};

// The values of one input report of the touch screen.
struct TouchReportValues {
    std::optional<int64_t> contactCount;  // nullopt where the frame declares none: a report is a scan
    std::optional<int64_t> scanTime;
    std::vector<TouchSlot> slots;  // every slot of the report, those beyond the scan's count too
};

// What one report gave: a scan it completed, a diagnostic, both (a scan left unfinished by the report
// that starts the next one), or nothing (a scan still waiting for its next report, another report id).
struct TouchReportOutcome {
    std::optional<TouchScan> scan;
    std::string diagnostic;
};

// No frame tracks more fingers than this; it also bounds what a device's garbage can make a scan hold.
constexpr int64_t kMostContactsInAScan = 256;

class TouchScanAssembler {
public:
    // `maximum`: the contacts a scan may hold until the frame's Contact Count Maximum is known.
    explicit TouchScanAssembler(int64_t maximum);

    // The Contact Count Maximum the frame answered to the feature read.
    void SetDeclaredMaximum(int64_t maximum);
    int64_t DeclaredMaximum() const { return m_maximum; }

    TouchReportOutcome Take(const TouchReportValues& report);
    // A report that could not be read: the scan it belonged to is lost with it.
    TouchReportOutcome Drop(std::string why);

private:
    // The report's slots, up to `wanted`; a diagnostic instead when one is out of range.
    std::string AddContacts(const TouchReportValues& report, int64_t wanted);

    int64_t m_maximum = 0;
    std::optional<TouchScan> m_pending;  // a scan whose first report came and whose last has not
    int64_t m_expected = 0;              // the pending scan's contact count
};

// A report as bytes, read by the descriptor's layout: its values, or why it cannot be read (a report cut
// short). Neither for a report of another id.
struct ReadTouchReport {
    std::optional<TouchReportValues> values;
    std::string fault;
};
ReadTouchReport ReadTouchReportBytes(const TouchLayout& layout, std::span<const uint8_t> report);
// The contacts a scan may hold by the layout alone, before the frame's Contact Count Maximum is read.
int64_t ContactsByLayout(const TouchLayout& layout);

// The assembler fed with reports as bytes, read by the descriptor's layout: a hidraw node's reports,
// the simulated frame's.
class TouchReportReader {
public:
    explicit TouchReportReader(TouchLayout layout);

    const TouchLayout& Layout() const { return m_layout; }
    TouchScanAssembler& Assembler() { return m_assembler; }

    // One input report as the system hands it over: the report id byte first where the descriptor
    // declares ids. Reports of other ids give nothing.
    TouchReportOutcome Take(std::span<const uint8_t> report);

private:
    TouchLayout m_layout;
    TouchScanAssembler m_assembler;
};

// A simulated HID enumeration, for discovery's tests and the demo: a fixed list of interfaces in
// "platform order", frames' collections and foreign interfaces mixed as the test wishes. Like the
// platform's device list it is made for one discovery; make a new one for the next. A frame's
// collections are listed only while the frame is plugged in; an entry that cannot be opened is skipped
// (and logged as "skip").
#pragma once

#include "EnumerationLog.h"
#include "HidInterface.h"
#include "HidListing.h"
#include "SimulatedFrame.h"
#include "SimulatedInterface.h"

#include <memory>
#include <string>
#include <vector>

class SimulatedEnumerator final : public HidEnumerator {
public:
    // `errors`: what the system says of each failed call and each interface it does not open.
    explicit SimulatedEnumerator(std::shared_ptr<EnumerationLog> log = std::make_shared<EnumerationLog>(),
                                 SimulatedErrors errors = OwnSimulatedError);

    SimulatedEnumerator& AddForeign(ForeignInterface foreign);
    // Every collection of the frame, in the frame's order, labelled "<label>:<page>/<usage>" in
    // upper-case hexadecimal, e.g. "A:FF00/0001".
    SimulatedEnumerator& AddFrame(std::shared_ptr<SimulatedFrame> frame, const std::string& label,
                                  std::optional<std::u16string> product = std::nullopt);

    std::unique_ptr<HidInterface> OpenNext() override;
    // Every listed interface described as the system's listing describes it, each opened (when it can
    // be) and closed again; the interfaces that cannot be opened give the system's error for an open it
    // refuses. Independent of OpenNext.
    HidInterfaceListing Describe() const;

    const std::shared_ptr<EnumerationLog>& Log() const { return m_log; }

    static std::string CollectionLabel(const std::string& frameLabel, const HidUsage& usage);
    // The path that the frame's vendor collection, the interface discovery finds, is listed under in
    // every enumeration; empty for a frame without one.
    static std::u16string FrameInterfacePath(const SimulatedFrame& frame);

private:
    struct Entry {
        std::shared_ptr<SimulatedFrame> frame;  // null: foreign
        SimulatedFrame::Collection collection;
        ForeignInterface foreign;       // label for both kinds; the rest for a foreign one
        unsigned collectionNumber = 1;  // of a frame's collection, counted from 1 on its frame
    };

    // nullptr when the entry cannot be opened or its frame is gone.
    std::unique_ptr<SimulatedInterface> Open(const Entry& entry) const;
    static bool IsOpenable(const Entry& entry);
    // Of a frame's collection.
    static uint16_t FeatureReportLengthOf(const Entry& entry);
    static std::u16string PathOf(const Entry& entry);

    std::shared_ptr<EnumerationLog> m_log;
    SimulatedErrors m_errors;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

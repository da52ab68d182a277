// Where the frame's touch reports come from: a Linux hidraw node, Windows' Raw Input, the simulated
// frame. The command that streams them owns its source and is the only one to call it, on its own
// thread: a source holds nothing that another thread touches.
#pragma once

#include "SystemError.h"
#include "TouchScans.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// What a source tells of the frame before its first report.
struct TouchSourceFacts {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string path;                        // the node or device the reports come from, as the system names it
    int64_t contactsByLayout = 0;            // ContactsByLayout: the bound until the frame's own answer
    std::optional<int64_t> declaredMaximum;  // the Contact Count Maximum the frame answered; nullopt: no answer
    int64_t xMaximum = 0;                    // the logical ranges of X and Y, from 0
    int64_t yMaximum = 0;
    std::optional<double> widthMm;  // the physical extent, where the descriptor gives one
    std::optional<double> heightMm;
};

struct TouchSourceEvent {
    enum class Kind {
        Report,      // `values` holds a report of the touch screen
        Unreadable,  // a report of the touch screen that cannot be read: `fault` says why
        Quiet,       // nothing within the time asked
        Failed,      // the system's call failed (the frame unplugged): `error`; nothing more will come
    };
    Kind kind = Kind::Quiet;
    TouchReportValues values;
    std::string fault;
    SystemError error;
};

class TouchReportSource {
public:
    virtual ~TouchReportSource() = default;
    virtual const TouchSourceFacts& Facts() const = 0;
    // Waits up to `limit` for the next input report of the touch screen; reports of other collections
    // are passed over.
    virtual TouchSourceEvent Next(std::chrono::milliseconds limit) = 0;
};

// The facts a descriptor's layout gives, before the frame is asked anything.
TouchSourceFacts FactsOfLayout(const TouchLayout& layout);
// A report's bytes, read by the layout, as a source's event; nullopt for a report of another id.
std::optional<TouchSourceEvent> EventOfReportBytes(const TouchLayout& layout, std::span<const uint8_t> report);

// A touch source of the Windows kind (its reports come as messages to the thread that opened it) as the
// reader `quenrick-cli touches` asks for: each wait for the next report pumps the thread's messages, and
// the reports they bring are queued until asked for.
#pragma once

#include "TouchBackend.h"
#include "TouchReportSource.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class QueuedTouchReportSource : public TouchReportSource, private TouchFeed {
public:
    // The touch screen of the frame at `framePath`; a fault instead where there is none to listen to.
    struct Opening {
        std::unique_ptr<QueuedTouchReportSource> source;
        std::optional<TouchSourceFault> fault;
    };
    static Opening Open(const std::u16string& framePath);

    const TouchSourceFacts& Facts() const override { return m_facts; }
    TouchSourceEvent Next(std::chrono::milliseconds limit) override;

private:
    QueuedTouchReportSource() = default;

    void TouchScreenFound(const FoundTouchScreen& screen) override;
    void TouchReportReceived(std::span<const uint8_t> report) override;
    void TouchSourceFailed(const TouchSourceFault& fault) override;

    std::unique_ptr<TouchSource> m_source;
    std::optional<TouchLayout> m_layout;
    TouchSourceFacts m_facts;
    std::optional<TouchSourceFault> m_fault;  // what ended the source, before or after it started
    std::deque<TouchSourceEvent> m_events;
};

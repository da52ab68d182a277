/*
 * Turns touch reports pushed by window messages into events a caller pulls one at a time. Open
 * starts the source, whose feed calls fill in the layout and facts or a fault; Next then
 * dispatches the thread's messages until a feed call queues an event or the limit passes.
 */
#include "QueuedTouchReportSource.h"

#include "TouchDeviceChoice.h"
#include "Utf8.h"

#include <windows.h>

QueuedTouchReportSource::Opening QueuedTouchReportSource::Open(const std::u16string& framePath) {
    std::unique_ptr<QueuedTouchReportSource> queued(new QueuedTouchReportSource());
    // The source calls back into this object before returning, so layout or fault is already set
    // below.
    queued->m_source = OpenTouchSource(framePath, *queued);
    if (!queued->m_layout || !queued->m_source->Listening())
        return {nullptr, queued->m_fault.value_or(TouchSourceFault{"the frame's touch screen is not listened to", {}})};
    TouchSourceFacts& facts = queued->m_facts;
    facts.path = Utf8FromUtf16(framePath);
    if (const std::optional<UsbIds> ids = UsbIdsOfPath(framePath)) {
        facts.vendorId = ids->vendorId;
        facts.productId = ids->productId;
    }
    return {std::move(queued), std::nullopt};
}

TouchSourceEvent QueuedTouchReportSource::Next(std::chrono::milliseconds limit) {
    // Fixed once, so messages that bring no event use up the limit: with 50 ms, one handled at 30
    // leaves 20.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    while (m_events.empty()) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return TouchSourceEvent{};  // quiet
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG message;
        while (m_events.empty() && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    }
    // One message can bring several reports; the rest stay queued for later calls, oldest first.
    TouchSourceEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void QueuedTouchReportSource::TouchScreenFound(const FoundTouchScreen& screen) {
    m_layout = screen.layout;
    m_facts = FactsOfLayout(screen.layout);
    m_facts.declaredMaximum = screen.declaredMaximum;
}

void QueuedTouchReportSource::TouchReportReceived(std::span<const uint8_t> report) {
    if (!m_layout) return;
    if (std::optional<TouchSourceEvent> event = EventOfReportBytes(*m_layout, report))
        m_events.push_back(std::move(*event));
}

void QueuedTouchReportSource::TouchSourceFailed(const TouchSourceFault& fault) {
    // Before a layout is found, the fault is only kept, for Open to return.
    m_fault = fault;
    // Once listening, a failure ends the stream: nothing more will come.
    if (m_layout) m_events.push_back(TouchSourceEvent{TouchSourceEvent::Kind::Failed, {}, fault.what, fault.error});
}

/*
 * Turns a touch layout into the facts a source can state before the frame answers, and a report's
 * bytes into the event it hands on.
 */
#include "TouchReportSource.h"

TouchSourceFacts FactsOfLayout(const TouchLayout& layout) {
    TouchSourceFacts facts;
    facts.contactsByLayout = ContactsByLayout(layout);
    // The first contact's ranges stand for the whole screen, so the layout must hold at least one
    // contact.
    const ContactFields& first = layout.contacts.front();
    facts.xMaximum = first.x.field.logicalMaximum;
    facts.yMaximum = first.y.field.logicalMaximum;
    facts.widthMm = first.x.extentMm;
    facts.heightMm = first.y.extentMm;
    return facts;
}

std::optional<TouchSourceEvent> EventOfReportBytes(const TouchLayout& layout, std::span<const uint8_t> report) {
    ReadTouchReport read = ReadTouchReportBytes(layout, report);
    if (read.values) return TouchSourceEvent{TouchSourceEvent::Kind::Report, std::move(*read.values), {}, {}};
    if (!read.fault.empty()) return TouchSourceEvent{TouchSourceEvent::Kind::Unreadable, {}, std::move(read.fault), {}};
    return std::nullopt;
}

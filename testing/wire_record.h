#pragma once
// What the demo's simulated frame saw: the record file it appends to while it runs, one line per event,
// "<ms> <open|close|send|read> #<handle> <bytes>", a failed read marked "failed", a send that reached
// no live frame (a handle from before an unplug) marked "dead", and a call that began while another call
// on its handle was in flight marked "overlapped". Times are the demo's own milliseconds.

#include "WireEvent.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace e2e {

using WireBytes = std::vector<std::uint8_t>;
// The events in the order they happened (WireEvent: time, kind, handle, ok, bytes, overlapped).
using WireRecord = std::vector<WireEvent>;

// The events recorded so far, in order. A last line the demo is still writing is left for the next
// reading; no file yet means no events yet. Throws HarnessError on a line that is not an event.
WireRecord ReadWireRecord(const std::filesystem::path& file);

// The reports the program sends, byte for byte.
WireBytes ProbeReport();                 // 10 8C 8D, then 00 to 24 bytes
WireBytes InformationQueryReport();      // 10 FA FB FC, then 00 to 24 bytes
WireBytes ResetReport();                 // 10 F1 A5 A5 A5 A5 A5 A5
WireBytes ExitReport();                  // 10 E0 A5 A5 A5 A5 A5 00
WireBytes PointStartReport(int point);   // 10 C<point> A5 A5 A5 A5 A5 00
WireBytes PointStatusReport(int point);  // 10 D<point> A5 A5 A5 A5 A5 00

// Which events a query looks at.
using EventMatch = std::function<bool(const WireEvent& event)>;
EventMatch AnySend();
EventMatch AnyRead();
// A send of `report`: its bytes, followed by nothing but zeros when the frame declares a longer report.
EventMatch SendOf(WireBytes report);
// A send or read that began while another one on the same handle was still in flight.
EventMatch OverlappingCall();
// A successful read of the point's status with 5A in bytes 2..6: the frame captured the point.
EventMatch AcknowledgementOf(int point);

// The index of the first matching event at or after `from`; nothing when there is none.
std::optional<size_t> FindFirst(const WireRecord& record, const EventMatch& match, size_t from = 0);
// How many events at or after `from` match.
size_t Count(const WireRecord& record, const EventMatch& match, size_t from = 0);
// When the event happened, in the demo's milliseconds.
std::chrono::milliseconds TimeOf(const WireEvent& event);
// The times of the sends of `report`, in order.
std::vector<std::chrono::milliseconds> SendTimes(const WireRecord& record, const WireBytes& report);
// The number of the last handle opened; 0 when none was.
unsigned LastOpenedHandle(const WireRecord& record);
// Whether at least one send was recorded and every send reached the frame as `length` bytes.
bool EverySendHasLength(const WireRecord& record, size_t length);

}  // namespace e2e

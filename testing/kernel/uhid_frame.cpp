/*
 * Creates a HID device through /dev/uhid and answers the kernel's requests for it on one thread,
 * passing reads and writes of the frame's report to a simulated frame. The constructor connects to
 * that frame, creates the device and starts the thread last; the destructor undoes this, waking
 * the thread through an eventfd. Tests on other threads set faults by the ordinal of a read, under
 * a mutex shared with the answering thread, and watch opens, closes and unplugging through
 * atomics.
 */
#include "uhid_frame.h"

#include "Discovery.h"
#include "FrameReportDescriptor.h"
#include "HidrawNodes.h"
#include "Reports.h"
#include "TouchDigitizer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/input.h>
#include <linux/uhid.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr const char* kUhidPath = "/dev/uhid";
// The frame answers a read with its whole report 10, as a device on USB does.
constexpr size_t kReplyLength = kLongReportLength;
constexpr size_t kShortReplyLength = kShortReportLength;
constexpr uint8_t kOtherReportId = kReportId + 1;
constexpr auto kNodePollInterval = std::chrono::milliseconds(10);
constexpr auto kCloseNoticeLimit = std::chrono::seconds(1);

// Numbers the devices of this process, so that the first has the phys quenrick-test/1 and the
// second quenrick-test/2, and WaitForNode can tell their nodes apart.
std::atomic<unsigned> g_devicesMade{0};

// Cuts a long text to leave room for its terminator: a field of 128 bytes takes at most 127
// characters. It writes no terminator itself, so the field must be zeroed beforehand.
void CopyText(uint8_t* field, size_t capacity, const std::string& text) {
    std::memcpy(field, text.data(), std::min(capacity - 1, text.size()));
}

// Reads errno, so call it before another call can change that.
std::string FailureText(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

UhidFrame::UhidFrame(std::shared_ptr<SimulatedFrame> frame) : UhidFrame(std::move(frame), Identity{}) {}

UhidFrame::UhidFrame(std::shared_ptr<SimulatedFrame> frame, Identity identity)
    : m_frame(std::move(frame)), m_phys("quenrick-test/" + std::to_string(++g_devicesMade)) {
    const std::optional<SimulatedFrame::Connection> connection = m_frame->Connect(kFrameCollection);
    if (!connection) throw std::runtime_error("the simulated frame is unplugged");
    m_connection = *connection;

    const std::vector<uint8_t> descriptor = identity.descriptor.empty() ? FrameReportDescriptor() : identity.descriptor;
    uhid_event create{};
    create.type = UHID_CREATE2;
    // Must come before the copy below, which has no bound of its own.
    if (descriptor.size() > sizeof create.u.create2.rd_data) throw std::runtime_error("report descriptor too long");
    CopyText(create.u.create2.name, sizeof create.u.create2.name, identity.name);
    CopyText(create.u.create2.phys, sizeof create.u.create2.phys, m_phys);
    create.u.create2.rd_size = static_cast<uint16_t>(descriptor.size());
    std::copy(descriptor.begin(), descriptor.end(), create.u.create2.rd_data);
    create.u.create2.bus = BUS_USB;
    create.u.create2.vendor = identity.vendorId;
    create.u.create2.product = identity.productId;
    create.u.create2.version = SimulatedFrame::kVersionNumber;

    m_fd = ::open(kUhidPath, O_RDWR | O_CLOEXEC);
    if (m_fd < 0) throw std::runtime_error(FailureText(kUhidPath));
    m_stopEvent = ::eventfd(0, EFD_CLOEXEC);
    if (m_stopEvent < 0 || !Write(create)) {
        // The text is made before the closes, which may change errno. The destructor does not run
        // for a constructor that throws, so the descriptors are closed here.
        const std::string error = FailureText("creating the uhid device");
        ::close(m_fd);
        if (m_stopEvent >= 0) ::close(m_stopEvent);
        throw std::runtime_error(error);
    }
    // Started last, since Run uses both descriptors from its first step.
    m_thread = std::thread([this] { Run(); });
}

UhidFrame::~UhidFrame() {
    // Destroyed while the thread still answers: the kernel may ask something on the way out.
    if (!m_unplugged.load()) Destroy();
    // Makes the eventfd readable, which ends Run's poll. The join must come before the closes, so
    // that the thread does not poll closed descriptors.
    const uint64_t stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stopEvent, &stop, sizeof stop);
    m_thread.join();
    ::close(m_stopEvent);
    ::close(m_fd);
    m_frame->Disconnect(m_connection);
}

std::string UhidFrame::WaitForNode(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (const HidrawNode& node : ReadHidrawNodes(HidrawRoots{}))
            if (node.uevent.phys == m_phys && std::filesystem::exists(node.devicePath)) return node.devicePath;
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no hidraw node for " + m_phys);
        std::this_thread::sleep_for(kNodePollInterval);
    }
}

// Waits for the node first, with the default limit, and so throws when it does not appear.
std::string UhidFrame::NodeUevent() const {
    const std::string name = std::filesystem::path(WaitForNode()).filename();
    std::ifstream file("/sys/class/hidraw/" + name + "/device/uevent");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool UhidFrame::WaitForCloses(unsigned count) const {
    const auto deadline = std::chrono::steady_clock::now() + kCloseNoticeLimit;
    while (m_closes.load() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kNodePollInterval);
    }
    // One close too many is a failure as well: with `count` 2 and 3 closes told, this returns
    // false at once.
    return m_closes.load() == count;
}

// Ordinals only grow, so an entry applies to one read at most; one set for a read already past has
// no effect. Setting the same ordinal again replaces its fault.
void UhidFrame::SetReadFault(unsigned readOrdinal, ReadFault fault) {
    std::lock_guard guard(m_mutex);
    m_faults[readOrdinal] = fault;
}

bool UhidFrame::SendInputReport(const std::vector<uint8_t>& report) const {
    uhid_event input{};
    input.type = UHID_INPUT2;
    // A report that does not fit is refused whole, not cut.
    if (report.size() > sizeof input.u.input2.data) return false;
    input.u.input2.size = static_cast<uint16_t>(report.size());
    std::copy(report.begin(), report.end(), input.u.input2.data);
    return Write(input);
}

bool UhidFrame::PlayTouches(const TouchScript& script) const {
    const auto start = std::chrono::steady_clock::now();
    for (const TimedScan& scan : PlayTouchScript(script)) {
        // Times count from the common start, so delays do not add up: a scan at 30 ms goes out at
        // 30 ms even if the one before took 5 ms to send. A scan already late goes out at once.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(scan.timeMs));
        for (const std::vector<uint8_t>& report : DigitizerReports(scan.contacts, scan.timeMs))
            if (!SendInputReport(report)) return false;
    }
    return true;
}

void UhidFrame::SetNextReadFault(ReadFault fault) {
    std::lock_guard guard(m_mutex);
    // AnswerRead raises the count before it looks up a fault, so after 3 reads the next one is
    // number 4. The lock keeps a read from slipping in between the count and the entry.
    m_faults[m_reads + 1] = fault;
}

void UhidFrame::Run() {
    pollfd waits[] = {{m_fd, POLLIN, 0}, {m_stopEvent, POLLIN, 0}};
    for (;;) {
        // No timeout is needed, because the stop event wakes the poll.
        if (::poll(waits, std::size(waits), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop event is looked at before the device, so requests still queued then stay
        // unanswered.
        if (waits[1].revents != 0 || (waits[0].revents & (POLLERR | POLLHUP)) != 0) return;
        uhid_event event{};
        if (::read(m_fd, &event, sizeof event) <= 0) continue;
        switch (event.type) {
        case UHID_OPEN: ++m_opens; break;
        case UHID_CLOSE: ++m_closes; break;
        case UHID_GET_REPORT: AnswerRead(event); break;
        case UHID_SET_REPORT: Answer(event); break;
        default: break;  // start, stop, output reports: nothing to answer
        }
    }
}

// Hands the frame a write of its own feature report and refuses others with EIO before the frame
// sees them. The reply must carry the request's id, by which the kernel matches the two.
void UhidFrame::Answer(const uhid_event& request) {
    const auto& set = request.u.set_report;
    const size_t length = std::min<size_t>(set.size, sizeof set.data);
    const bool taken =
        set.rtype == UHID_FEATURE_REPORT && set.rnum == kReportId && m_frame->Write(m_connection, set.data, length);
    uhid_event reply{};
    reply.type = UHID_SET_REPORT_REPLY;
    reply.u.set_report_reply.id = set.id;
    reply.u.set_report_reply.err = taken ? 0 : EIO;
    Write(reply);
}

// Answers the contact count maximum itself and refuses unknown reports. Neither moves m_reads, so
// fault ordinals count reads of report kReportId alone, including those that end in a fault.
void UhidFrame::AnswerRead(const uhid_event& request) {
    const auto& get = request.u.get_report;
    uhid_event reply{};
    reply.type = UHID_GET_REPORT_REPLY;
    reply.u.get_report_reply.id = get.id;
    if (get.rtype == UHID_FEATURE_REPORT && get.rnum == touch_digitizer::kMaximumReportId) {
        const std::vector<uint8_t> maximum = ContactCountMaximumReport();
        std::copy(maximum.begin(), maximum.end(), reply.u.get_report_reply.data);
        reply.u.get_report_reply.size = static_cast<uint16_t>(maximum.size());
        Write(reply);
        return;
    }
    if (get.rtype != UHID_FEATURE_REPORT || get.rnum != kReportId) {
        reply.u.get_report_reply.err = EIO;  // the frame has no other report to read
        Write(reply);
        return;
    }
    std::optional<ReadFault> fault;
    {
        // Held for the lookup only, not while the frame is read or the kernel is written to.
        std::lock_guard guard(m_mutex);
        const auto found = m_faults.find(++m_reads);
        if (found != m_faults.end()) fault = found->second;
    }
    if (fault == ReadFault::Unanswered) return;
    if (fault == ReadFault::Unplug) {
        // Runs on the answering thread, which goes on polling until the destructor stops it. The
        // flag this sets keeps the destructor from destroying the device a second time.
        Destroy();
        return;
    }
    uint8_t* data = reply.u.get_report_reply.data;
    data[0] = get.rnum;
    const bool read = m_frame->Read(m_connection, data, kReplyLength);
    // Set after the frame has filled the buffer, so that the wrong id is what reaches the reader.
    if (fault == ReadFault::OtherReport) data[0] = kOtherReportId;
    reply.u.get_report_reply.err = read ? 0 : EIO;
    // A short reply differs in its stated size alone; the data behind it is complete.
    reply.u.get_report_reply.size = fault == ReadFault::Short ? kShortReplyLength : kReplyLength;
    Write(reply);
}

// One event is one write; a partial one counts as a failure.
bool UhidFrame::Write(const uhid_event& event) const {
    return ::write(m_fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

// Marks the device unplugged whether or not the kernel took the event.
void UhidFrame::Destroy() {
    uhid_event destroy{};
    destroy.type = UHID_DESTROY;
    Write(destroy);
    m_unplugged.store(true);
}

// The kernel's side of the hidraw calls, played from a script: what each open gives, and what each
// feature call returns and writes into the buffer. Every call is recorded with the bytes handed over.
#pragma once

#include "HidrawCalls.h"
#include "HidrawNodes.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptedHidrawCalls final : public HidrawCalls {
public:
    // One feature call's answer: its result (bytes transferred, or -errno) and, for a read, the bytes
    // the kernel writes into the buffer (however many).
    struct Answer {
        int result = 0;
        std::vector<uint8_t> reply = {};
    };
    struct Call {
        std::string kind;  // "open", "close", "send", "read"
        int fd = -1;
        std::string path;            // open
        std::vector<uint8_t> bytes;  // send: the buffer handed over; read: its length in zeros
        friend bool operator==(const Call&, const Call&) = default;
    };

    // Paths not named open with a new descriptor.
    void SetOpenResult(const std::string& path, int result) { m_openResults[path] = result; }
    // What the system does just before each open of a path (a device replacing the node listed).
    void OnOpen(std::function<void(const std::string& path)> action) { m_onOpen = std::move(action); }
    // Who the node at `path` says it is once opened; a node without one answers ENOTTY, as a file that
    // is no hidraw node does. Not recorded among the calls: it changes nothing on the device. A descriptor
    // these calls did not open (the frame's lock opens its own) is known by the file it is open on.
    void SetIdentity(const std::string& path, const NodeIdentity& identity) { m_identities[path] = identity; }
    // Every node of the tree says it is who sysfs lists.
    void IdentifyAsListed(const HidrawRoots& roots);
    // Feature calls take the answers in order; once they run out, every call fails with ENODEV, as
    // after an unplug.
    void Queue(Answer answer) { m_answers.push_back(std::move(answer)); }

    const std::vector<Call>& Calls() const { return m_calls; }
    size_t CountOf(const std::string& kind) const;

    int Open(const std::string& path) override;
    void Close(int fd) override;
    int SendFeatureReport(int fd, uint8_t* report, size_t length) override;
    int GetFeatureReport(int fd, uint8_t* buffer, size_t length) override;
    int Identify(int fd, NodeIdentity& identity) override;

private:
    Answer Next();

    std::function<void(const std::string&)> m_onOpen;
    std::map<std::string, int> m_openResults;
    std::map<std::string, NodeIdentity> m_identities;
    std::map<int, std::string> m_openPaths;
    std::deque<Answer> m_answers;
    std::vector<Call> m_calls;
    int m_nextFd = 3;
};

/*
 * Answers the hidraw calls from maps and a queue that the test fills beforehand. Open ties a
 * descriptor to its path, Identify follows that tie to the identity set for the path, and Close
 * cuts it. Feature calls on all descriptors draw from one shared queue, so answers must be queued
 * in the order the sends and reads will come.
 */
#include "ScriptedHidrawCalls.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

size_t ScriptedHidrawCalls::CountOf(const std::string& kind) const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& call) { return call.kind == kind; }));
}

int ScriptedHidrawCalls::Open(const std::string& path) {
    // Runs before the lookup below, so an action that sets this path's result already decides this
    // open.
    if (m_onOpen) m_onOpen(path);
    const auto scripted = m_openResults.find(path);
    const int result = scripted != m_openResults.end() ? scripted->second : m_nextFd++;
    m_calls.push_back(Call{"open", result, path, {}});
    if (result >= 0) m_openPaths[result] = path;
    return result;
}

int ScriptedHidrawCalls::Identify(int fd, NodeIdentity& identity) {
    std::string path;
    if (const auto opened = m_openPaths.find(fd); opened != m_openPaths.end()) {
        path = opened->second;
    } else {
        // With the error_code overload, a number that is not open gives EBADF instead of an
        // exception.
        std::error_code error;
        path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
        if (error) return -EBADF;
    }
    const auto scripted = m_identities.find(path);
    if (scripted == m_identities.end()) return -ENOTTY;
    identity = scripted->second;
    return 0;
}

void ScriptedHidrawCalls::IdentifyAsListed(const HidrawRoots& roots) {
    for (const HidrawNode& node : ReadHidrawNodes(roots))
        if (const std::optional<NodeIdentity> listed = node.ListedIdentity()) SetIdentity(node.devicePath, *listed);
}

void ScriptedHidrawCalls::Close(int fd) {
    m_calls.push_back(Call{"close", fd, {}, {}});
    m_openPaths.erase(fd);
}

int ScriptedHidrawCalls::SendFeatureReport(int fd, uint8_t* report, size_t length) {
    m_calls.push_back(Call{"send", fd, {}, std::vector<uint8_t>(report, report + length)});
    return Next().result;
}

int ScriptedHidrawCalls::GetFeatureReport(int fd, uint8_t* buffer, size_t length) {
    m_calls.push_back(Call{"read", fd, {}, std::vector<uint8_t>(length, 0x00)});
    const Answer answer = Next();
    // The shorter length bounds the copy: a 64-byte reply to an 8-byte buffer writes 8 bytes,
    // while the result returned stays as scripted.
    std::copy_n(answer.reply.begin(), std::min(answer.reply.size(), length), buffer);
    return answer.result;
}

ScriptedHidrawCalls::Answer ScriptedHidrawCalls::Next() {
    if (m_answers.empty()) return Answer{-ENODEV, {}};
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

// `quenrick-cli touch-report FILE`: a touch test's session judged again, here and now: the verdicts on
// standard output and, where asked, the record written to a file that is not there yet.
#pragma once

#include "SystemError.h"
#include "TextSink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FileRead {
    std::optional<std::string> contents;
    SystemError error;
    bool tooLarge = false;  // larger than asked: not read
};

struct NewFileWrite {
    SystemError error;
    bool existed = false;  // the file was there: left as it was
};

// The system's files and clock, as the command needs them; each empty where the system has none yet.
struct TouchReportSystem {
    std::function<FileRead(const std::string& path, size_t mostBytes)> readFile{};
    // Creates the file; never opens one that is there.
    std::function<NewFileWrite(const std::string& path, const std::string& contents)> writeNewFile{};
    std::function<int64_t()> utcSeconds{};  // since 1970
};

struct TouchReportRequest {
    std::string session;
    std::vector<std::string> thresholds;  // name=value, in order: a later one wins
    std::optional<std::string> record;
};

// A session larger than this is no recording of a touch test: it is refused unread.
constexpr size_t kMostSessionBytes = size_t(512) * 1024 * 1024;

int RunTouchReport(const TouchReportRequest& request, const TouchReportSystem& system, const std::string& version,
                   TextSink& out, TextSink& err);

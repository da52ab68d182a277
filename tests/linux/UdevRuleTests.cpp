// The udev rule that gives the logged-in user the frame's node: one uaccess line for each vendor id
// discovery accepts, a name that udev reads before it turns the tag into access, and the advice of
// `list` naming it. And the package's AppStream metainfo, which has a software centre offer the package
// when a frame is plugged in: one USB modalias for each vendor id discovery accepts.
#include "Discovery.h"
#include "ErrnoError.h"
#include "OpenErrorHint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <doctest/doctest.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeatRule = "73-seat-late.rules";  // where systemd turns the uaccess tag into access

std::vector<std::string> RuleLines(bool commented) {
    std::ifstream file(QUENRICK_UDEV_RULE_PATH);
    REQUIRE(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (line.empty()) continue;
        const bool isComment = line.front() == '#';
        if (isComment == commented) lines.push_back(line);
    }
    return lines;
}

std::string HexId(uint16_t id, const char* format = "%04x") {
    char text[8];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(id));
    return text;
}

std::vector<std::string> MetainfoModaliases() {
    std::ifstream file(QUENRICK_METAINFO_PATH);
    REQUIRE(file);
    const std::string open = "<modalias>", close = "</modalias>";
    std::vector<std::string> modaliases;
    for (std::string line; std::getline(file, line);) {
        const size_t start = line.find(open);
        if (start == std::string::npos) continue;
        const size_t end = line.find(close, start);
        REQUIRE(end != std::string::npos);
        modaliases.push_back(line.substr(start + open.size(), end - start - open.size()));
    }
    return modaliases;
}

}  // namespace

TEST_CASE("the rule's lines: exactly one uaccess line for each accepted vendor id, in lower-case hex") {
    std::vector<std::string> expected;
    for (const uint16_t id : kAcceptedVendorIds)
        expected.push_back("KERNEL==\"hidraw*\", ATTRS{idVendor}==\"" + HexId(id) + "\", TAG+=\"uaccess\"");
    CHECK(RuleLines(false) == expected);
}

TEST_CASE("the commented line for seatless kiosk services names every accepted vendor id") {
    const std::vector<std::string> comments = RuleLines(true);
    const auto groupLine = std::find_if(comments.begin(), comments.end(), [](const std::string& line) {
        return line.starts_with("#KERNEL==\"hidraw*\"") && line.find("GROUP=") != std::string::npos &&
               line.find("MODE=\"0660\"") != std::string::npos;
    });
    REQUIRE(groupLine != comments.end());
    for (const uint16_t id : kAcceptedVendorIds) CHECK(groupLine->find(HexId(id)) != std::string::npos);
}

TEST_CASE("the rule's name sorts before the seat rule, and the advice for a closed node names it") {
    const std::string path = QUENRICK_UDEV_RULE_PATH;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    CHECK(name == kUdevRuleName);
    CHECK(name < std::string(kSeatRule));
    CHECK(OpenErrorHint(ErrnoError(EACCES)).find(kUdevRuleName) != std::string::npos);
    CHECK(OpenErrorHint(ErrnoError(ENOENT)).empty());
    CHECK(ErrnoError(EACCES).Words() == "Permission denied");
}

TEST_CASE("the metainfo offers the package for every accepted vendor id, any product, and for nothing else") {
    std::vector<std::string> expected;
    // The kernel's USB modalias spells the vendor id in upper-case hex.
    for (const uint16_t id : kAcceptedVendorIds) expected.push_back("usb:v" + HexId(id, "%04X") + "p*d*");
    CHECK(MetainfoModaliases() == expected);
}

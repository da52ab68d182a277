// The commands a frame that answers everything is asked in the machine tests, whichever quenrick-cli asks
// them (Linux's on the kernel's hidraw, Windows' on Wine's HID stack): the arguments, what the program
// prints, and the traffic the frame receives. The tests that include it link the command line's core.
#pragma once

#include "DeviceInfoFields.h"
#include "FrameSettings.h"
#include "InfoReport.h"
#include "Reports.h"
#include "wire_lines.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct AnsweredCommand {
    std::vector<std::string> arguments;
    std::string out;
    std::vector<std::string> traffic;
};

inline const Report8 kResetAck{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};

// probe (the frame answering `probeValue`), info --json (the default reply) and reset.
inline std::vector<AnsweredCommand> AnsweredCommands(uint8_t probeValue) {
    const std::optional<DeviceInfoFields> info = DecodeDeviceInfo(InformationString(DefaultInfoReply()));
    if (!info) throw std::logic_error("the default information reply does not decode");
    return {
        {{"probe"}, std::to_string(probeValue) + "\n", {Sent(ProbeReport), Got(ProbeReplyWithValue(probeValue))}},
        {{"info", "--json"}, FormatInfoJson(*info), {Sent(InfoQueryReport), Got(DefaultInfoReply())}},
        {{"reset"}, "reset acknowledged\n", {Sent(ResetReport), Got(kResetAck)}},
    };
}

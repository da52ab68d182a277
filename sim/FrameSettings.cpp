/*
 * Builds the replies and the point behaviour that a simulated frame starts out with.
 */
#include "FrameSettings.h"

Report24 ProbeReplyWithValue(uint8_t value) {
    // The bytes not named here are zero, so two probe replies differ in the value byte alone.
    Report24 reply{kReportId, kReplyMarker, kReplyMarker};
    reply[kProbeValueIndex] = value;
    return reply;
}

Report24 DefaultInfoReply() {
    // Two-byte numbers stand high byte first: 00 C8 is 0 * 256 + 200.
    return Report24{kReportId, kReplyMarker, kReplyMarker, kReplyMarker, 0x00, 0x01, 0x02,  // CPU type, hardware type
                    0x00,      0xC8,         0x00,         0x78,  // 200 lamps at the bottom, 120 on the left
                    0x00,      0x00,                              // first lamps
                    0x0A,                                         // firmware
                    0x20,      0x13,         0x05,         0x09,  // date of production
                    0x00,      0x01,         0xAB,         0xCD,         0xEF, 0x10};
}

FrameSettings::FrameSettings() : probeReply(ProbeReplyWithValue(kDefaultProbeValue)), infoReply(DefaultInfoReply()) {
    SetEcho(EchoBehaviour::AtOnce());
    SetAck(AckBehaviour::WhenTouched());
}

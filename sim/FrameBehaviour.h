// How the simulated frame answers the point frames and the reset (see SimulatedFrame).
#pragma once

// When the frame reads a point's start frame back. Reads are counted from the point's first start
// frame; resending the same start frame does not restart the count.
struct EchoBehaviour {
    enum class Kind { AfterReads, Never };
    Kind kind = Kind::AfterReads;
    unsigned reads = 0;  // AfterReads: this many reads return the idle report before the echo

    static EchoBehaviour AtOnce() { return {Kind::AfterReads, 0}; }
    static EchoBehaviour AfterReads(unsigned reads) { return {Kind::AfterReads, reads}; }
    static EchoBehaviour Never() { return {Kind::Never, 0}; }
};

// When the frame has captured a point (its status then carries 5A in bytes 2..6). Looked at on every
// read after the echo has been read and on every status frame; once captured, a point stays captured
// until its start frame comes again, a reset, an unplug or a replug.
struct AckBehaviour {
    enum class Kind { AfterStatusFrames, WhenTouched, Never };
    Kind kind = Kind::WhenTouched;
    unsigned statusFrames = 0;  // AfterStatusFrames: captured once this many status frames arrived

    static AckBehaviour AtOnce() { return {Kind::AfterStatusFrames, 0}; }
    static AckBehaviour AfterStatusFrames(unsigned count) { return {Kind::AfterStatusFrames, count}; }
    static AckBehaviour WhenTouched() { return {Kind::WhenTouched, 0}; }
    static AckBehaviour Never() { return {Kind::Never, 0}; }
};

enum class ResetBehaviour {
    Acknowledge,    // 10 F1 5A 5A 5A 5A 5A 5A
    WrongLastByte,  // 10 F1 5A 5A 5A 5A 5A 00 (not a ResetAck)
    Never,          // reads return the idle report
};

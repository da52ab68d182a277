// How the simulated frame answers the point reports and the reset (see SimulatedFrame).
#pragma once

// When the frame reads a point's start report back. Reads are counted from the point's first start
// report; resending the same start report does not restart the count.
struct EchoBehaviour {
    enum class Kind { AfterReads, Never };
    Kind kind = Kind::AfterReads;
    unsigned reads = 0;  // AfterReads: this many reads return the idle report before the echo

    static EchoBehaviour AtOnce() { return {Kind::AfterReads, 0}; }
    static EchoBehaviour AfterReads(unsigned reads) { return {Kind::AfterReads, reads}; }
    static EchoBehaviour Never() { return {Kind::Never, 0}; }
};

// When the frame has captured a point (its status then carries 5A in bytes 2..6). Looked at on every
// read after the echo has been read and on every status report; once captured, a point stays captured
// until its start report comes again, a reset, an unplug or a replug.
struct AckBehaviour {
    enum class Kind { AfterStatusReports, WhenTouched, Never };
    Kind kind = Kind::WhenTouched;
    unsigned statusReports = 0;  // AfterStatusReports: captured once this many status reports arrived

    static AckBehaviour AtOnce() { return {Kind::AfterStatusReports, 0}; }
    static AckBehaviour AfterStatusReports(unsigned count) { return {Kind::AfterStatusReports, count}; }
    static AckBehaviour WhenTouched() { return {Kind::WhenTouched, 0}; }
    static AckBehaviour Never() { return {Kind::Never, 0}; }
};

enum class ResetBehaviour {
    Acknowledge,    // 10 F1 5A 5A 5A 5A 5A 5A
    WrongLastByte,  // 10 F1 5A 5A 5A 5A 5A 00 (not a ResetAck)
    Never,          // reads return the idle report
};

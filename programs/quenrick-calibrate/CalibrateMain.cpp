// quenrick-calibrate (and quenrick-calibrate-demo): the entry. Everything it decides is in
// RunCalibrateProgram; this file only hands it the arguments and the frame's lock. The program differs from
// the demo only in the HID backend it is linked with.

#include "CalibrateProgram.h"
#include "LinuxFrameLock.h"

#include <csignal>

int main(int argc, char** argv) {
    // A reader that goes away (`quenrick-calibrate --check | head`) must not end the program before the
    // frame has heard its exit command.
    std::signal(SIGPIPE, SIG_IGN);
    return RunCalibrateProgram(std::vector<std::string>(argv + 1, argv + argc), OpenSystemFrameLock);
}

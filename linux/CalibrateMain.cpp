// quenrick-calibrate (and quenrick-calibrate-demo): the entry. Everything it decides is in
// RunCalibrateProgram; the program differs from the demo only in the HID backend it is linked with.

#include "CalibrateProgram.h"

int main(int argc, char** argv) { return RunCalibrateProgram(std::vector<std::string>(argv + 1, argv + argc)); }

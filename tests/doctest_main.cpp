#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>
#include <iostream>

// ctest kills a test that runs past its time limit, and with it whatever the report still held in a
// buffer: the failure that explains a hang would be lost. Each piece of the report is written at once.
int main(int argc, char** argv) {
    std::cout << std::unitbuf;
    return doctest::Context(argc, argv).run();
}

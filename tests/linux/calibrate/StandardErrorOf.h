#pragma once
// What a test's code writes on the process's standard error, caught through the descriptor itself, as the
// programs write there with stdio.

#include <cstdio>
#include <doctest/doctest.h>
#include <string>
#include <unistd.h>

// What the program writes on standard error while `run` runs.
template <typename Run>
std::string StandardErrorOf(Run run) {
    std::FILE* captured = std::tmpfile();
    REQUIRE(captured != nullptr);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(captured), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(captured);
    std::string text;
    for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) text += static_cast<char>(c);
    std::fclose(captured);
    return text;
}

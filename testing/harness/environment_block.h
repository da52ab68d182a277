#pragma once
// The environment a started program sees: the harness's own, with some variables added or replaced.

#include <string>
#include <vector>

namespace e2e {

struct EnvironmentVariable {
    std::wstring name;
    std::wstring value;
};

// A CreateProcessW environment block (CREATE_UNICODE_ENVIRONMENT): every inherited "name=value" entry
// whose name is not among `extra`, then the `extra` entries, then the closing empty entry. Names compare
// without regard to case, as Windows compares them.
std::wstring EnvironmentBlockWith(const std::vector<EnvironmentVariable>& extra);

}  // namespace e2e

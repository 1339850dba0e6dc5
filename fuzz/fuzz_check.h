#pragma once

// How a fuzz target reports a broken property: a line on standard error naming the target
// and what went wrong, then abort(), which libFuzzer turns into a saved reproducer.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace drawonme::fuzz {

// Each target defines its own name, which starts every report.
extern const char* const kTargetName;

[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s: %s %s\n", kTargetName, what, detail.c_str());
    std::abort();
}

inline void check(bool condition, const char* what, const std::string& detail = {}) {
    if (!condition) {
        fail(what, detail);
    }
}

}  // namespace drawonme::fuzz

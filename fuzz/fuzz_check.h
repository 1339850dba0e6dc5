#pragma once

// What the fuzz targets share. A broken property is reported as a line on standard error
// naming the target and what went wrong, then abort(), which libFuzzer turns into a saved
// reproducer. A target that plays its input as one session runs through runSession.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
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

// The body of LLVMFuzzerTestOneInput for a target whose Session reads its operations from
// the input and checks them as it goes.
template <class Session>
int runSession(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Session(input).run();
    return 0;
}

}  // namespace drawonme::fuzz

#pragma once

// What every harness defines: the reader an input goes to, as a fuzz::Harness. FuzzSetup.cpp
// turns it into libFuzzer's entry points, also driven by FuzzDriver.cpp where the compiler has
// no libFuzzer (gcc).
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

struct Harness {
    void (*run)(std::string_view text);
    // What the reader needs besides the shared setup (may be null), before the first input.
    void (*prepare)();
};

extern const Harness harness;

} // namespace fuzz

#pragma once

// What every harness defines: libFuzzer's entry points, also driven by FuzzDriver.cpp where
// the compiler has no libFuzzer (gcc).
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Quiet logs (bad input is the point; formatting every line would only slow the run) and the
// shipped content as the root, so nested prefabs resolve.
void Setup();

} // namespace fuzz

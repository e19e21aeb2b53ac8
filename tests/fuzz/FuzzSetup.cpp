#include "FuzzTarget.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

// Quiet logs (bad input is the point; formatting every line would only slow the run) and the
// shipped content as the root, so nested prefabs resolve.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    engine::Log::SetThreshold(engine::LogLevel::Error);
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    if (fuzz::harness.prepare) fuzz::harness.prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::harness.run({reinterpret_cast<const char*>(data), size});
    return 0;
}

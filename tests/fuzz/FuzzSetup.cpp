#include "FuzzTarget.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace fuzz {

void Setup() {
    engine::Log::SetEcho(false);
    engine::Log::SetThreshold(engine::LogLevel::Error);
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
}

} // namespace fuzz

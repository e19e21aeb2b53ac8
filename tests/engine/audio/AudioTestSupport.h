#pragma once

#include "engine/audio/AudioClip.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

// A clip of `seconds` of one constant level: mixing results can be read off exactly.
inline engine::AudioClipPtr Constant(float level, float seconds, const char* name = "dc") {
    size_t n = size_t(seconds * engine::AudioClip::kSampleRate);
    return engine::AudioClip::FromSamples(name, 1, std::vector<float>(n, level));
}

// Frames as counted by the mixer for a time.
inline int FramesOf(double seconds) {
    return int(seconds * engine::AudioClip::kSampleRate);
}

using testing_support::ScratchDir;

} // namespace audio_test

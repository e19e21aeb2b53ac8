#pragma once

#include "engine/audio/AudioClip.h"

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

// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = ::testing::TempDir() + "audio-XXXXXX";
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

} // namespace audio_test

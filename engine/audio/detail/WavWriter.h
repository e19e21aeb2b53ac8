#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Writes float frames as a 16-bit PCM WAV file, so a headless run's sound can be listened to.
// The header's sizes are filled in by Close (and by the destructor).
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels);
    // `frames` frames of interleaved samples in -1..1 (clamped).
    void Write(const float* samples, int frames);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    int64_t FramesWritten() const { return frames; }

private:
    void WriteHeader();

    std::FILE* file = nullptr;
    int rate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::array<int16_t, 4096> buffer{};
};

} // namespace engine

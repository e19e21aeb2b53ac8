/*
 * Streams float audio to disk as 16-bit little-endian samples behind a 44-byte header. Open writes
 * that header with zero sizes to hold its place, Write appends samples and counts frames, and
 * Close rewrites the header from the count.
 */
#include "engine/audio/detail/WavWriter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
void Put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
} // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channelCount) {
    Close();
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("audio: cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    rate = sampleRate;
    channels = channelCount;
    frames = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    uint8_t h[44];
    // The cap keeps both 32-bit size fields from wrapping, since 36 + dataBytes is at most
    // 0xFFFFFFF0. For 100 stereo frames this is 100 * 2 * 2 = 400, and the RIFF size is 436.
    uint32_t dataBytes = uint32_t(std::min<int64_t>(frames * channels * 2, 0xFFFFFFF0LL - 36));
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1); // PCM
    Put16(h + 22, uint16_t(channels));
    Put32(h + 24, uint32_t(rate));
    Put32(h + 28, uint32_t(rate * channels * 2));
    Put16(h + 32, uint16_t(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file);
    std::fseek(file, 0, SEEK_END);
}

void WavWriter::Write(const float* samples, int count) {
    if (!file || count <= 0) return;
    size_t total = size_t(count) * size_t(channels);
    // Converts at most 4096 samples at a time. A chunk may end in the middle of a frame, which
    // does no harm as the next one continues the same byte stream.
    for (size_t done = 0; done < total;) {
        size_t n = std::min(buffer.size(), total - done);
        for (size_t i = 0; i < n; ++i) {
            // Without the clamp a sample of 1.5 would scale to 49150 and not fit in int16_t.
            float s = std::clamp(samples[done + i], -1.0f, 1.0f);
            int16_t v = int16_t(std::lrint(s * 32767.0f));
            // WAV is little-endian.
            uint8_t* bytes = reinterpret_cast<uint8_t*>(&buffer[i]);
            bytes[0] = uint8_t(uint16_t(v));
            bytes[1] = uint8_t(uint16_t(v) >> 8);
        }
        std::fwrite(buffer.data(), sizeof(int16_t), n, file);
        done += n;
    }
    frames += count;
}

void WavWriter::Close() {
    if (!file) return;
    WriteHeader();
    std::fclose(file);
    file = nullptr;
}

} // namespace engine

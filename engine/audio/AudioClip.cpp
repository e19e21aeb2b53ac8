/*
 * Converts sound from WAV files, WAV bytes in memory, raw PCM or ready float samples into clips of
 * mono or stereo floats at kSampleRate. The WAV loaders share one reader, which hands the decoded
 * bytes to the PCM conversion, and that ends in FromSamples, where the channel count is checked. A
 * failure at any stage is logged and comes back as null, so callers must test the result.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::shared_ptr<AudioClip> FromWavOps(SDL_RWops* ops, const std::string& name,
                                      const std::string& what) {
    // A failed open arrives here as null, so the two WAV loaders pass their stream on unchecked.
    if (!ops) {
        Log::Error("audio: cannot open ", what, ": ", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream whether or not the read succeeds, so it must not be closed
    // again here.
    if (!SDL_LoadWAV_RW(ops, 1, &wav, &buffer, &length)) {
        Log::Error("audio: cannot read WAV ", what, ": ", SDL_GetError());
        return nullptr;
    }
    auto clip = AudioClip::FromPcm(name, wav.format, wav.channels, wav.freq, buffer, length);
    // FromPcm has copied what it needs, so SDL's buffer can go even when the conversion failed.
    SDL_FreeWAV(buffer);
    return clip;
}
} // namespace

std::string AudioClip::NameFromPath(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // A leading dot is not an extension: ".wav" stays ".wav", while "a.b.wav" becomes "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Checks nothing itself; FromSamples refuses other channel counts and trims partial frames before
// coming here.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name(std::move(name)), channels(channels), samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio: clip ", name, " has ", channels, " channels; 1 or 2 are supported");
        return nullptr;
    }
    // Drops a trailing partial frame, so 5 stereo samples become 4 and every frame has both
    // channels.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, uint16_t sdlFormat, int channels,
                                              int rate, const void* data, size_t bytes) {
    if (channels < 1 || rate <= 0) {
        Log::Error("audio: clip ", name, " has no usable format (", channels, " channels, ", rate,
                   " Hz)");
        return nullptr;
    }
    int outChannels = channels == 1 ? 1 : 2;
    // SDL_AudioCVT rather than an audio stream: a stream keeps the resampler's last block back
    // even when flushed, cutting the end off short sounds.
    SDL_AudioCVT cvt;
    // A negative result is an error; 0 means the data already has the clip format, which
    // cvt.needed reports below.
    if (SDL_BuildAudioCVT(&cvt, SDL_AudioFormat(sdlFormat), Uint8(channels), rate, AUDIO_F32SYS,
                          Uint8(outChannels), kSampleRate) < 0) {
        Log::Error("audio: cannot convert clip ", name, ": ", SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size. For example,
    // 1000 bytes of 16-bit mono at 22050 Hz grow to about 4000 as floats at 44100 Hz.
    std::vector<uint8_t> buffer(bytes * size_t(std::max(1, cvt.len_mult)) + 64);
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("audio: cannot convert clip ", name, ": ", SDL_GetError());
        return nullptr;
    }
    // len_cvt is the size really produced, usually less than the buffer; unconverted data keeps
    // its own size.
    size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : bytes;
    std::vector<float> samples(outBytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return FromSamples(std::move(name), outChannels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::string& path) {
    return FromWavOps(SDL_RWFromFile(path.c_str(), "rb"), AudioClip::NameFromPath(path), path);
}

std::shared_ptr<AudioClip> AudioClip::FromWavMemory(const void* data, size_t size,
                                                    const std::string& name) {
    // SDL reads the caller's memory in place, but only during this call, since the clip holds its
    // own copy.
    return FromWavOps(SDL_RWFromConstMem(data, int(size)), name, name);
}

// Can exceed 1, as samples are not clamped here. A NaN sample is passed over, because max keeps
// its first argument when the comparison fails.
float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine

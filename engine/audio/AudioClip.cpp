#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cmath>

namespace engine {

namespace {

std::shared_ptr<AudioClip> FromWavOps(SDL_RWops* ops, const std::string& name,
                                      const std::string& what) {
    if (!ops) {
        Log::Error("audio: cannot open ", what, ": ", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(ops, 1, &spec, &buffer, &length)) {
        Log::Error("audio: cannot read WAV ", what, ": ", SDL_GetError());
        return nullptr;
    }
    auto clip = AudioClip::FromPcm(name, spec.format, spec.channels, spec.freq, buffer, length);
    SDL_FreeWAV(buffer);
    return clip;
}
} // namespace

std::string AudioClip::NameFromPath(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name(std::move(name)), channels(channels), samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio: clip ", name, " has ", channels, " channels; 1 or 2 are supported");
        return nullptr;
    }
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
    SDL_AudioStream* stream = SDL_NewAudioStream(SDL_AudioFormat(sdlFormat), Uint8(channels), rate,
                                                 AUDIO_F32SYS, Uint8(outChannels), kSampleRate);
    if (!stream) {
        Log::Error("audio: cannot convert clip ", name, ": ", SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples;
    if (SDL_AudioStreamPut(stream, data, int(bytes)) != 0 || SDL_AudioStreamFlush(stream) != 0) {
        Log::Error("audio: cannot convert clip ", name, ": ", SDL_GetError());
        SDL_FreeAudioStream(stream);
        return nullptr;
    }
    samples.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, samples.data(), int(samples.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    samples.resize(got > 0 ? size_t(got) / sizeof(float) : 0);
    return FromSamples(std::move(name), outChannels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::string& path) {
    return FromWavOps(SDL_RWFromFile(path.c_str(), "rb"), AudioClip::NameFromPath(path), path);
}

std::shared_ptr<AudioClip> AudioClip::FromWavMemory(const void* data, size_t size,
                                                    const std::string& name) {
    return FromWavOps(SDL_RWFromConstMem(data, int(size)), name, name);
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine

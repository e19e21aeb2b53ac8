#pragma once

#include "engine/core/ValueTraits.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
// Clips never change once made, so the mixer can read one on its own thread while the game
// holds it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Sound as 32-bit float samples at the mixer's rate (44100 Hz), one or two channels
// interleaved. Made from a WAV or OGG file (converted on load), or synthesized (Synth,
// MusicPattern).
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Null with a log line when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> FromWavFile(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavMemory(const void* data, size_t size,
                                                    const std::string& name);
    // OGG Vorbis, when the system's decoder library can be loaded (logged when not).
    static std::shared_ptr<AudioClip> FromOggFile(const std::string& path);
    // Interleaved PCM in any SDL audio format, rate and channel count (more than two are mixed
    // down to stereo), converted to the clip format.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, uint16_t sdlFormat, int channels,
                                              int rate, const void* data, size_t bytes);
    // Interleaved samples at kSampleRate; channels 1 or 2 (others are refused, logged).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels,
                                                  std::vector<float> samples);

    // "sounds/door.wav" -> "door".
    static std::string NameFromPath(const std::string& path);

    // The name the game compares clips by: the file's base name or the sound bank entry.
    const std::string& Name() const { return name; }
    // What content calls it ("sounds/sfx.json#click"), empty for clips made in code.
    const std::string& Path() const { return path; }
    int Channels() const { return channels; }
    // Samples per channel.
    int64_t Frames() const { return channels ? int64_t(samples.size()) / channels : 0; }
    float Length() const { return float(Frames()) / float(kSampleRate); }
    const float* Samples() const { return samples.data(); }
    // Largest absolute sample: 0 for silence.
    float Peak() const;

    // Set by the clip library before it hands the clip out.
    void SetPath(std::string value) { path = std::move(value); }
    void SetName(std::string value) { name = std::move(value); }

    AudioClip(std::string name, int channels, std::vector<float> samples);

private:
    std::string name;
    std::string path;
    int channels = 1;
    std::vector<float> samples;
};

// Content names a clip by its path; a copied field names the same clip (see ClipLibrary).
template <> struct ValueTraits<AudioClipPtr> {
    static Value ToValue(const AudioClipPtr& clip);
    static bool FromValue(const Value& v, AudioClipPtr& out);
};

} // namespace engine

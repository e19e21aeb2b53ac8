#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/Synth.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One voice of a tune: an instrument (a synth sound whose frequency each note replaces; its
// hold is ignored, the note's length gates it) playing a pattern of steps separated by
// spaces: a note ("C4", "F#3", "Bb5"), "." for silence or "-" to hold the note before. "|" may
// separate bars and is ignored.
struct MusicTrack {
    SynthParams instrument;
    std::string notes;
    float volume = 1;
};

// A tune as a clip: every track plays its pattern over and over until the longest pattern has
// played `repeat` times. A looping tune (the default) wraps its notes' tails around to its
// start, so it loops without a seam.
struct MusicPattern {
    float bpm = 120;
    int stepsPerBeat = 4;
    int repeat = 1;
    bool loop = true;
    std::vector<MusicTrack> tracks;
};

class Music {
public:
    // Seconds of one step.
    static double StepSeconds(const MusicPattern& pattern);
    // The clip's length: the longest pattern times `repeat`, plus the last release when not
    // looping.
    static float Length(const MusicPattern& pattern);
    // A mono clip. Unknown steps are logged (naming `name`) and play as silence.
    static std::shared_ptr<AudioClip> Make(const MusicPattern& pattern, std::string name);
    // Hz of a note name such as "A4" (440) or "C#3"; false when it is not one.
    static bool NoteFrequency(std::string_view note, float& frequency);
};

} // namespace engine

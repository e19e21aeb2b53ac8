/*
 * Note texts become lists of steps, and the steps become one mono buffer of samples. Make parses
 * each track, sizes the buffer from the longest pattern, the repeats and any release tail, then
 * cycles through each track and turns a note with its holds into one Synth::AddNote call. Those
 * calls add into the same buffer, which is how the tracks are mixed. Length works out the same
 * duration without making sound, so a change to the timing has to be made in both.
 */
#include "engine/audio/detail/MusicPattern.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
enum class StepKind { Rest, Hold, Note };
// The frequency has a meaning only when the kind is Note.
struct Step {
    StepKind kind = StepKind::Rest;
    float frequency = 0;
};

// A bar line takes no time, while an unknown word still takes one step of rest, so the notes after
// it keep their place. "C4 - | x E4" gives four steps: note, hold, rest, note.
std::vector<Step> ParseSteps(const std::string& notes, const std::string& clipName) {
    std::vector<Step> steps;
    size_t i = 0;
    while (i < notes.size()) {
        while (i < notes.size() && std::isspace(static_cast<unsigned char>(notes[i])))
            ++i;
        size_t end = i;
        while (end < notes.size() && !std::isspace(static_cast<unsigned char>(notes[end])))
            ++end;
        if (end == i) break;
        std::string_view token(notes.data() + i, end - i);
        i = end;
        if (token == "|") continue;
        Step step;
        if (token == ".") {
            step.kind = StepKind::Rest;
        } else if (token == "-") {
            step.kind = StepKind::Hold;
        } else if (Music::NoteFrequency(token, step.frequency)) {
            step.kind = StepKind::Note;
        } else {
            Log::Warning("audio: music ", clipName, ": \"", token,
                         "\" is not a note, \".\" or \"-\"; playing silence there");
        }
        steps.push_back(step);
    }
    return steps;
}
} // namespace

// The name is turned into a semitone number in which A4 is 69, and each 12 semitones double the
// frequency. "C#3" has semitone 1 and octave 3, so 12 * 4 + 1 = 49, which is 20 below A4 and gives
// about 138.6 Hz. `frequency` is written only on success.
bool Music::NoteFrequency(std::string_view note, float& frequency) {
    // Octaves start at C, so A and B stand at the top of theirs with 9 and 11.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note.size() < 2) return false;
    char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitones[letter - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    bool negative = at < note.size() && note[at] == '-';
    if (negative) ++at;
    if (at >= note.size() || note.size() - at > 1) return false; // octaves -1..9
    if (!std::isdigit(static_cast<unsigned char>(note[at]))) return false;
    int octave = (note[at] - '0') * (negative ? -1 : 1);
    int midi = 12 * (octave + 1) + semitone;
    frequency = float(440.0 * std::exp2((midi - 69) / 12.0));
    return true;
}

// At 120 beats per minute and 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 seconds. Values
// that are not positive fall back to these two defaults, which also avoids dividing by 0.
double Music::StepSeconds(const MusicPattern& pattern) {
    double bpm = pattern.bpm > 0 ? pattern.bpm : 120;
    int perBeat = pattern.stepsPerBeat > 0 ? pattern.stepsPerBeat : 4;
    return 60.0 / bpm / perBeat;
}

namespace {
size_t LongestPattern(const std::vector<std::vector<Step>>& tracks) {
    size_t longest = 0;
    for (const auto& t : tracks)
        longest = std::max(longest, t.size());
    return longest;
}

// Takes the longest release of any track, whether or not that track plays the last note, so the
// tail has room for whichever one ends the tune.
float LongestRelease(const MusicPattern& pattern) {
    float release = 0;
    for (const auto& t : pattern.tracks)
        release = std::max(release, t.instrument.envelope.release);
    return std::max(0.0f, release);
}
} // namespace

float Music::Length(const MusicPattern& pattern) {
    std::vector<std::vector<Step>> tracks;
    for (const auto& t : pattern.tracks)
        tracks.push_back(ParseSteps(t.notes, "(length)"));
    double seconds =
        double(LongestPattern(tracks)) * std::max(1, pattern.repeat) * StepSeconds(pattern);
    if (!pattern.loop) seconds += LongestRelease(pattern);
    return float(seconds);
}

std::shared_ptr<AudioClip> Music::Make(const MusicPattern& pattern, std::string name) {
    std::vector<std::vector<Step>> tracks;
    for (const auto& t : pattern.tracks)
        tracks.push_back(ParseSteps(t.notes, name));
    const size_t totalSteps = LongestPattern(tracks) * size_t(std::max(1, pattern.repeat));
    const double step = StepSeconds(pattern);
    const double rate = AudioClip::kSampleRate;
    // Each start is rounded from the step's index, not summed from rounded steps, so errors do not
    // pile up. At 130 bpm a step is about 5088.46 frames: step 2 starts at 10177, where two
    // rounded steps would give 10176.
    auto frameOf = [&](size_t s) { return int64_t(std::llround(double(s) * step * rate)); };
    int64_t count = frameOf(totalSteps);
    if (!pattern.loop) count += std::llround(LongestRelease(pattern) * rate);
    std::vector<float> samples(size_t(count), 0.0f);

    for (size_t t = 0; t < tracks.size(); ++t) {
        const auto& steps = tracks[t];
        // A track without steps would make the modulo below divide by 0.
        if (steps.empty()) continue;
        const MusicTrack& track = pattern.tracks[t];
        // Walk the cycled pattern; a note lasts through the holds that follow it.
        size_t s = 0;
        while (s < totalSteps) {
            const Step& here = steps[s % steps.size()];
            if (here.kind != StepKind::Note) {
                ++s;
                continue;
            }
            size_t length = 1;
            // Holds are followed through the pattern's own wrap, so a "-" at its start extends a
            // note at its end. The count stops at totalSteps, so a note is not held past the end
            // of the tune.
            while (s + length < totalSteps &&
                   steps[(s + length) % steps.size()].kind == StepKind::Hold)
                ++length;
            float gate = float(double(length) * step);
            // Passing the loop flag as `wrap` sends a release that runs over the end back to the
            // start of the buffer.
            Synth::AddNote(track.instrument, here.frequency, gate, track.volume, samples.data(),
                           count, frameOf(s), pattern.loop);
            s += length;
        }
    }
    return AudioClip::FromSamples(std::move(name), 1, std::move(samples));
}

} // namespace engine

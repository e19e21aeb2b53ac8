/*
 * Turns the JSON text of a sound file into SoundEntry values, logging what it cannot use. Parse
 * tells a bank, which has a "clips" list, from a file that is itself one sound, and hands each
 * object to ParseEntry, which passes it on to ParseSynth or ParseMusic; a track's instrument goes
 * through ParseSynth too. They read through Fields, whose getters leave their target alone when a
 * value is missing or of the wrong type, so the values the structs start with serve as defaults. A
 * bad field costs that field and a bad entry that entry; a root of the wrong shape loses the whole
 * file.
 */
#include "engine/audio/SoundBankFile.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace engine {

namespace {
using nlohmann::json;

// Reads the fields of one JSON object, warning about the ones nobody asked for (typos).
class Fields {
public:
    // Keeps a reference to the object, not a copy, so the parsed JSON must outlive this reader.
    Fields(const json& object, std::string where) : object(object), where(std::move(where)) {}

    // The key is noted before anything is checked, so a field of the wrong type is reported once,
    // by Wrong, and not again as unknown. The other getters work the same way.
    void Number(const char* key, float& out) {
        seen.push_back(key);
        auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_number())
            out = it->get<float>();
        else
            Wrong(key, "a number");
    }
    void Integer(const char* key, int& out) {
        seen.push_back(key);
        auto it = object.find(key);
        if (it == object.end()) return;
        // A number written with a decimal point does not count as an integer, so 4.0 is refused
        // like 4.5.
        if (it->is_number_integer())
            out = it->get<int>();
        else
            Wrong(key, "a whole number");
    }
    void Boolean(const char* key, bool& out) {
        seen.push_back(key);
        auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Wrong(key, "true or false");
    }
    void Text(const char* key, std::string& out) {
        seen.push_back(key);
        auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Wrong(key, "a text");
    }
    // For values that need their own parsing; the caller checks the type. Null means the key is
    // absent: a key holding a JSON null still gives a pointer.
    const json* Get(const char* key) {
        seen.push_back(key);
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void Wrong(const char* key, const char* wanted) {
        Log::Warning("audio: ", where, ": \"", key, "\" should be ", wanted,
                     "; the default is used");
    }
    // Call this last. A known field not yet asked for would be reported as unknown.
    void WarnUnknown() {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(seen.begin(), seen.end(), it.key()) == seen.end())
                Log::Warning("audio: ", where, ": unknown field \"", it.key(), "\" ignored");
    }
    const std::string& Where() const { return where; }

private:
    const json& object;
    std::string where;
    std::vector<std::string> seen;
};

bool ParseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {{"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};
    // The match is exact, so "Square" is not found, and out is untouched when nothing matches.
    for (auto& [name, wave] : kWaves)
        if (text == name) return out = wave, true;
    return false;
}

// Overwrites in p just what the object gives, so p must come in holding the defaults.
void ParseSynth(const json& object, const std::string& where, SynthParams& p) {
    if (!object.is_object()) {
        Log::Warning("audio: ", where, " should be an object; default sound used");
        return;
    }
    Fields f(object, where);
    std::string wave;
    f.Text("wave", wave);
    if (!wave.empty() && !ParseWave(wave, p.wave))
        Log::Warning("audio: ", where, ": wave \"", wave,
                     "\" is not square, saw, sine, triangle or noise; square used");
    f.Number("frequency", p.frequency);
    f.Number("sweep", p.sweep);
    f.Number("minFrequency", p.minFrequency);
    f.Number("maxFrequency", p.maxFrequency);
    f.Number("duty", p.duty);
    f.Number("dutySweep", p.dutySweep);
    f.Number("arpeggioStep", p.arpeggioStep);
    f.Number("vibratoDepth", p.vibratoDepth);
    f.Number("vibratoRate", p.vibratoRate);
    f.Number("lowpass", p.lowpass);
    f.Number("volume", p.volume);
    // Integer writes an int, so the seed takes a detour through one. A negative seed wraps on the
    // way back: -1 becomes 4294967295.
    int seed = int(p.seed);
    f.Integer("seed", seed);
    p.seed = uint32_t(seed);
    if (const json* arp = f.Get("arpeggio")) {
        // A given list replaces the existing steps and does not extend them. Entries that are not
        // numbers are skipped without a warning.
        p.arpeggio.clear();
        if (arp->is_array()) {
            for (const auto& n : *arp)
                if (n.is_number()) p.arpeggio.push_back(n.get<float>());
        } else {
            f.Wrong("arpeggio", "a list of semitones");
        }
    }
    if (const json* env = f.Get("envelope")) {
        if (env->is_object()) {
            // The nested object needs a reader of its own: its keys are checked apart from the
            // synth's, and warnings name the envelope.
            Fields e(*env, where + " envelope");
            e.Number("attack", p.envelope.attack);
            e.Number("decay", p.envelope.decay);
            e.Number("sustain", p.envelope.sustain);
            e.Number("hold", p.envelope.hold);
            e.Number("release", p.envelope.release);
            e.WarnUnknown();
        } else {
            f.Wrong("envelope", "an object");
        }
    }
    f.WarnUnknown();
    // Checked after reading, so zero and negative values from the file are both caught before the
    // sound is made.
    if (!(p.frequency > 0)) {
        Log::Warning("audio: ", where, ": frequency must be above 0; 440 used");
        p.frequency = 440;
    }
}

void ParseMusic(const json& object, const std::string& where, MusicPattern& m) {
    if (!object.is_object()) {
        Log::Warning("audio: ", where, " should be an object; silence used");
        return;
    }
    Fields f(object, where);
    f.Number("bpm", m.bpm);
    f.Integer("stepsPerBeat", m.stepsPerBeat);
    f.Integer("repeat", m.repeat);
    f.Boolean("loop", m.loop);
    if (!(m.bpm > 0)) {
        Log::Warning("audio: ", where, ": bpm must be above 0; 120 used");
        m.bpm = 120;
    }
    // Raised without a warning, unlike bpm. A "stepsPerBeat" of 0 thus means 1, and the fallback
    // of 4 in Music::StepSeconds is not reached from here.
    if (m.stepsPerBeat < 1) m.stepsPerBeat = 1;
    if (m.repeat < 1) m.repeat = 1;
    const json* tracks = f.Get("tracks");
    if (tracks && tracks->is_array()) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            const json& t = (*tracks)[i];
            // Tracks are numbered from 0, and those left out still count, so the number matches
            // the position in the file.
            std::string at = where + " track " + std::to_string(i);
            if (!t.is_object()) {
                Log::Warning("audio: ", at, " should be an object; left out");
                continue;
            }
            MusicTrack track;
            Fields tf(t, at);
            tf.Number("volume", track.volume);
            // A track without an instrument plays the default synth sound.
            if (const json* inst = tf.Get("instrument"))
                ParseSynth(*inst, at + " instrument", track.instrument);
            if (const json* notes = tf.Get("notes")) {
                // A text, or a list of texts (one per bar) for long tunes.
                if (notes->is_string()) {
                    track.notes = notes->get<std::string>();
                } else if (notes->is_array()) {
                    // The space keeps bars apart: without it "C4" followed by "E4" would join into
                    // "C4E4", which is no note. Items that are not texts are skipped.
                    for (const auto& bar : *notes)
                        if (bar.is_string()) track.notes += bar.get<std::string>() + " ";
                } else {
                    tf.Wrong("notes", "a text or a list of texts");
                }
            }
            tf.WarnUnknown();
            m.tracks.push_back(std::move(track));
        }
    } else if (tracks) {
        f.Wrong("tracks", "a list");
    }
    f.WarnUnknown();
}

// On false the entry may already hold a name and a kind, so the caller must drop it.
bool ParseEntry(const json& object, const std::string& where, SoundEntry& entry) {
    if (!object.is_object()) {
        Log::Warning("audio: ", where, " should be an object; left out");
        return false;
    }
    Fields f(object, where);
    f.Text("name", entry.name);
    const json* synth = f.Get("synth");
    const json* music = f.Get("music");
    const json* file = f.Get("file");
    // Comes after all three sources are looked up, so an entry naming two of them gets the
    // complaint below and not one about an unknown field.
    f.WarnUnknown();
    // Counts the keys present, whatever they hold: "synth" with "file" makes 2 and is refused, as
    // is an entry with none.
    if (int(synth != nullptr) + int(music != nullptr) + int(file != nullptr) != 1) {
        Log::Warning("audio: ", where,
                     " needs exactly one of \"synth\", \"music\" or \"file\"; left out");
        return false;
    }
    std::string at = entry.name.empty() ? where : where + " \"" + entry.name + "\"";
    if (synth) {
        entry.kind = SoundEntry::Kind::Synth;
        ParseSynth(*synth, at, entry.synth);
    } else if (music) {
        entry.kind = SoundEntry::Kind::Music;
        ParseMusic(*music, at, entry.music);
    } else {
        entry.kind = SoundEntry::Kind::File;
        // The type is tested first because get<std::string>() throws on any other kind of value.
        if (!file->is_string() || file->get<std::string>().empty()) {
            Log::Warning("audio: ", at, ": \"file\" should name a WAV or OGG file; left out");
            return false;
        }
        entry.file = file->get<std::string>();
    }
    return true;
}
} // namespace

// Adds to out without clearing it. False means the text as a whole was unusable; true can still
// mean that nothing was added, when the entries themselves were left out.
bool SoundBankFile::Parse(std::string_view text, const std::string& where,
                          const std::string& defaultName, std::vector<SoundEntry>& out) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("audio: ", where, " is not a JSON object; no sounds from it");
        return false;
    }
    // The presence of "clips" alone makes the file a bank; a "synth" beside it is then reported as
    // unknown and ignored.
    if (auto clips = root.find("clips"); clips != root.end()) {
        if (!clips->is_array()) {
            Log::Error("audio: ", where, ": \"clips\" should be a list; no sounds from it");
            return false;
        }
        for (size_t i = 0; i < clips->size(); ++i) {
            // A fresh entry each round, so nothing from a rejected one carries over into the next.
            SoundEntry entry;
            std::string at = where + " clip " + std::to_string(i);
            if (!ParseEntry((*clips)[i], at, entry)) continue;
            // Inside a bank the name is what a path such as "sfx.json#coin" looks for, so an entry
            // without one could not be reached.
            if (entry.name.empty()) {
                Log::Warning("audio: ", at, " has no \"name\"; left out");
                continue;
            }
            out.push_back(std::move(entry));
        }
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "clips")
                Log::Warning("audio: ", where, ": unknown field \"", it.key(), "\" ignored");
        return true;
    }
    SoundEntry entry;
    // A refused sound still counts as a file that was read: the reason is already logged and out
    // stays as it was.
    if (!ParseEntry(root, where, entry)) return true;
    // A file with a single sound is addressed by its own path, so its name is optional and the
    // caller supplies one.
    if (entry.name.empty()) entry.name = defaultName;
    out.push_back(std::move(entry));
    return true;
}

} // namespace engine

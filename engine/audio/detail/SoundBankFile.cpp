/*
 * JSON text becomes a list of SoundEntry values. Parse tells a bank from a single sound by the
 * presence of "clips" and gives each object to ParseEntry, which settles the kind of sound and
 * passes the details to ParseSynth or ParseMusic. Objects are read through Fields, which notes
 * each key it is asked for; what is left over is reported as unknown, so WarnUnknown has to follow
 * the last read of an object. The targets arrive holding their defaults and are filled in place.
 */
#include "engine/audio/detail/SoundBankFile.h"

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {
using json::Reader;

// Reads the fields of one JSON object, warning about the ones nobody asked for (typos).
class Fields {
public:
    Fields(const Reader& object, std::string where) : object(object), where(std::move(where)) {}

    // The current value of `out` is handed over as the fallback, so the defaults live in the
    // structs and are not repeated here.
    void Number(const char* key, float& out) {
        seen.push_back(key);
        out = object.Number(key, out);
    }
    void Integer(const char* key, int& out) {
        seen.push_back(key);
        out = object.Int(key, out);
    }
    // The type is checked here first, so a value such as "yes" is reported and leaves `out` as it
    // was.
    void Boolean(const char* key, bool& out) {
        seen.push_back(key);
        if (Reader v = object[key]; v.Exists() && !v.IsBool())
            v.Mistyped("true or false");
        else
            out = v.AsBool(out);
    }
    void Text(const char* key, std::string& out) {
        seen.push_back(key);
        out = object.String(key, out);
    }
    // Gives null for a missing key, which counts as asked for all the same. A value of the wrong
    // type still gives a pointer, so callers check the type themselves. The pointer lives as long
    // as this Fields object.
    const Reader* Get(const char* key) {
        seen.push_back(key);
        got.push_back(object[key]);
        return got.back().Exists() ? &got.back() : nullptr;
    }
    void Wrong(const char* key, const char* wanted) { object[key].Mistyped(wanted); }
    void WarnUnknown() {
        for (int i = 0; i < object.Size(); ++i)
            if (std::find(seen.begin(), seen.end(), object.KeyAt(i)) == seen.end())
                object.MemberAt(i).Warning("unknown field \"", object.KeyAt(i), "\" ignored");
    }
    const std::string& Where() const { return where; }

private:
    Reader object;
    std::string where;
    // Views, not copies: the keys passed in must outlive this object, as the string literals used
    // here do.
    std::vector<std::string_view> seen;
    std::deque<Reader> got; // stable, for the pointers Get gives
};

// The match is exact, so "Saw" is not accepted. `out` changes only when a name matches.
bool ParseWave(const std::string& text, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {{"square", Wave::Square},
                                                          {"saw", Wave::Saw},
                                                          {"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}};
    for (auto& [name, wave] : kWaves)
        if (text == name) return out = wave, true;
    return false;
}

// Fills `p` over the values it holds already. `where` names the place in the log and grows on the
// way down, for example with " envelope".
void ParseSynth(const Reader& object, const std::string& where, SynthParams& p) {
    if (!object.IsObject()) {
        Log::Warning("audio: ", where, " should be an object; default sound used");
        return;
    }
    Fields f(object, where);
    std::string wave;
    f.Text("wave", wave);
    // A missing "wave" leaves the text empty and is no mistake, so only a name that was given and
    // not recognised is logged.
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
    // The seed is read as an int and converted back, so a negative one is valid too: -1 becomes
    // 4294967295.
    int seed = int(p.seed);
    f.Integer("seed", seed);
    p.seed = uint32_t(seed);
    if (const Reader* arp = f.Get("arpeggio")) {
        // A list in the file replaces the present offsets and does not extend them. Items that are
        // not numbers are skipped, so [0, "x", 7] gives the two offsets 0 and 7.
        p.arpeggio.clear();
        if (arp->IsArray()) {
            for (int i = 0; i < arp->Size(); ++i)
                if (arp->At(i).IsNumber()) p.arpeggio.push_back(arp->At(i).AsNumber(0));
        } else {
            f.Wrong("arpeggio", "a list of semitones");
        }
    }
    if (const Reader* env = f.Get("envelope")) {
        if (env->IsObject()) {
            // The envelope gets its own Fields, so a misspelt key inside it is reported under the
            // envelope's name. Keys left out keep their defaults one by one.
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
    // Written as a negation so that a NaN fails the test as well as 0 and negative numbers.
    if (!(p.frequency > 0)) {
        Log::Warning("audio: ", where, ": frequency must be above 0; 440 used");
        p.frequency = 440;
    }
}

// Fills `m` from the object. If it is not an object, `m` is left without new tracks, which plays
// as silence.
void ParseMusic(const Reader& object, const std::string& where, MusicPattern& m) {
    if (!object.IsObject()) {
        Log::Warning("audio: ", where, " should be an object; silence used");
        return;
    }
    Fields f(object, where);
    f.Number("bpm", m.bpm);
    f.Integer("stepsPerBeat", m.stepsPerBeat);
    f.Integer("repeat", m.repeat);
    f.Boolean("loop", m.loop);
    // The tempo divides the length of a step, so it is made positive here. The two counts below
    // are raised to 1 without a warning.
    if (!(m.bpm > 0)) {
        Log::Warning("audio: ", where, ": bpm must be above 0; 120 used");
        m.bpm = 120;
    }
    if (m.stepsPerBeat < 1) m.stepsPerBeat = 1;
    if (m.repeat < 1) m.repeat = 1;
    const Reader* tracks = f.Get("tracks");
    if (tracks && tracks->IsArray()) {
        for (int i = 0; i < tracks->Size(); ++i) {
            Reader t = tracks->At(i);
            // The index is the track's place in the file, so the names in the log stay right after
            // a track has been left out.
            std::string at = where + " track " + std::to_string(i);
            if (!t.IsObject()) {
                Log::Warning("audio: ", at, " should be an object; left out");
                continue;
            }
            MusicTrack track;
            Fields tf(t, at);
            tf.Number("volume", track.volume);
            if (const Reader* inst = tf.Get("instrument"))
                ParseSynth(*inst, at + " instrument", track.instrument);
            if (const Reader* notes = tf.Get("notes")) {
                // A text, or a list of texts (one per bar) for long tunes.
                if (notes->IsText()) {
                    track.notes = notes->AsText();
                } else if (notes->IsArray()) {
                    // The added space keeps the last note of one bar apart from the first of the
                    // next: ["C4 D4", "E4"] becomes "C4 D4 E4 ". Items that are not texts are
                    // skipped.
                    for (int k = 0; k < notes->Size(); ++k)
                        if (notes->At(k).IsText()) track.notes += notes->At(k).AsText() + " ";
                } else {
                    tf.Wrong("notes", "a text or a list of texts");
                }
            }
            tf.WarnUnknown();
            // A track without notes is kept; it has no steps and so adds no sound.
            m.tracks.push_back(std::move(track));
        }
    } else if (tracks) {
        f.Wrong("tracks", "a list");
    }
    f.WarnUnknown();
}

// Gives false when the entry is to be left out, with the reason logged. `entry` may be partly
// filled by then, so the caller must drop it. A missing name is not judged here, since a bank and
// a single sound treat it differently.
bool ParseEntry(const Reader& object, const std::string& where, SoundEntry& entry) {
    if (!object.IsObject()) {
        Log::Warning("audio: ", where, " should be an object; left out");
        return false;
    }
    Fields f(object, where);
    f.Text("name", entry.name);
    // All three are asked for before WarnUnknown, so none of them is reported as unknown. The
    // warning comes before the count below, so an entry rejected over a misspelt "synth" also has
    // the misspelling in the log.
    const Reader* synth = f.Get("synth");
    const Reader* music = f.Get("music");
    const Reader* file = f.Get("file");
    f.WarnUnknown();
    // Counts the keys present: none gives 0, "synth" beside "file" gives 2, and both are refused
    // rather than one being picked.
    if (int(synth != nullptr) + int(music != nullptr) + int(file != nullptr) != 1) {
        Log::Warning("audio: ", where,
                     " needs exactly one of \"synth\", \"music\" or \"file\"; left out");
        return false;
    }
    // With the name added, a message points to the sound as well as its index, such as: clip 3
    // "jump".
    std::string at = entry.name.empty() ? where : where + " \"" + entry.name + "\"";
    if (synth) {
        entry.kind = SoundEntry::Kind::Synth;
        ParseSynth(*synth, at, entry.synth);
    } else if (music) {
        entry.kind = SoundEntry::Kind::Music;
        ParseMusic(*music, at, entry.music);
    } else {
        entry.kind = SoundEntry::Kind::File;
        if (file->AsText().empty()) {
            Log::Warning("audio: ", at, ": \"file\" should name a WAV or OGG file; left out");
            return false;
        }
        entry.file = file->AsText();
    }
    return true;
}
} // namespace

// Adds to `out` without clearing it. False means the text as a whole could not be used; a broken
// entry in a readable file still gives true, with nothing added for it.
bool SoundBankFile::Parse(std::string_view text, const std::string& where,
                          const std::string& defaultName, std::vector<SoundEntry>& out) {
    json::Document doc;
    if (!doc.Parse(text, where)) return false;
    Reader root = doc.Root();
    if (!root.IsObject()) {
        Log::Error("audio: ", where, " is not a JSON object; no sounds from it");
        return false;
    }
    // The presence of "clips" alone makes the file a bank, so a "synth" beside it at the top is
    // reported as unknown and not played.
    if (Reader clips = root["clips"]; clips.Exists()) {
        if (!clips.IsArray()) {
            clips.Error("should be a list; no sounds from it");
            return false;
        }
        for (int i = 0; i < clips.Size(); ++i) {
            // A fresh entry for each clip, so no setting carries over from the one before.
            SoundEntry entry;
            std::string at = where + " clip " + std::to_string(i);
            if (!ParseEntry(clips.At(i), at, entry)) continue;
            // Clips of a bank cannot share the default name, so a clip without a name is dropped,
            // while a single sound takes `defaultName`.
            if (entry.name.empty()) {
                Log::Warning("audio: ", at, " has no \"name\"; left out");
                continue;
            }
            out.push_back(std::move(entry));
        }
        // The top of a bank is not read through Fields, so its unknown keys are looked for here.
        for (int i = 0; i < root.Size(); ++i)
            if (root.KeyAt(i) != "clips")
                root.MemberAt(i).Warning("unknown field \"", root.KeyAt(i), "\" ignored");
        return true;
    }
    SoundEntry entry;
    // The problem is already logged and the file itself was readable, so this still counts as
    // success.
    if (!ParseEntry(root, where, entry)) return true;
    if (entry.name.empty()) entry.name = defaultName;
    out.push_back(std::move(entry));
    return true;
}

} // namespace engine

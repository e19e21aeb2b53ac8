/*
 * Checks how a path, either a sound file or a bank entry written as bank.json#name, becomes a
 * clip: loaded on demand, prepared ahead of time, or set on a component's field. The tests share
 * one process-wide ClipLibrary, so they clear it and set its root before use, and clear it again
 * afterwards. Most work on a small bank and a WAV written to a scratch folder, while the preloader
 * test and the last one read the game's own content. Faulty content is judged by the captured log
 * as well as by the missing clip.
 */
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/audio/detail/SoundBankFile.h"
#include "engine/audio/detail/WavWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "AudioTestSupport.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. The folder must already exist, because ofstream does not make one.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Covers the three sources an entry can have: "synth", "music" and "file". The name "coin" appears
// twice with different waves, which lets a test tell which entry was used.
const char* kBank = R"({
  "clips": [
    {"name": "click", "synth": {"wave": "square", "frequency": 880,
                                "envelope": {"attack": 0, "decay": 0.05, "sustain": 0,
                                             "hold": 0, "release": 0.01}}},
    {"name": "coin", "synth": {"wave": "sine", "frequency": 1000, "arpeggio": [0, 7]}},
    {"name": "theme", "music": {"bpm": 240, "tracks": [
        {"instrument": {"wave": "triangle"}, "notes": ["C4 E4 G4 -", "C5 . . ."]}]}},
    {"name": "door", "file": "door.wav"},
    {"name": "coin", "synth": {"wave": "saw", "frequency": 500}}
  ]
})";

class ClipLibraryTest : public ::testing::Test {
protected:
    audio_test::ScratchDir dir;
    ClipLibrary& library = ClipLibrary::Shared();

    void SetUp() override {
        // Clips left by an earlier test would otherwise still be in the shared library.
        library.Clear();
        library.SetRoot(dir.path);
        std::filesystem::create_directories(dir.File("sounds"));
        WriteText(dir.File("sounds/sfx.json"), kBank);
        // A 22050 Hz mono WAV of 0.5 s at level 0.5, as an editor might export.
        WavWriter wav;
        ASSERT_TRUE(wav.Open(dir.File("sounds/door.wav"), 22050, 1));
        // 11025 frames at 22050 Hz last 0.5 s.
        std::vector<float> half(11025, 0.5f);
        wav.Write(half.data(), int(half.size()));
        wav.Close();
    }
    void TearDown() override { library.Clear(); }
};

TEST_F(ClipLibraryTest, BankEntriesLoadByNameOnceAndTheLastOfANameWins) {
    auto click = library.Load("sounds/sfx.json#click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Name(), "click");
    EXPECT_EQ(click->Path(), "sounds/sfx.json#click");
    // Attack, sustain level and hold are 0, so the length is decay plus release: 0.05 + 0.01 =
    // 0.06 s.
    EXPECT_NEAR(click->Length(), 0.06f, 1e-4);
    EXPECT_EQ(library.Load("sounds/sfx.json#click"), click); // made once, shared

    auto coin = library.Load("sounds/sfx.json#coin");
    ASSERT_TRUE(coin);
    // The saw of the second entry, not the first entry's sine: a saw has big jumps.
    float biggestStep = 0;
    // Finds the largest jump between neighbouring samples. A sine moves little from one sample to
    // the next, while a saw falls back across its range once a cycle.
    for (int64_t i = 1; i < coin->Frames(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(coin->Samples()[i] - coin->Samples()[i - 1]));
    EXPECT_GT(biggestStep, 0.3f);

    auto theme = library.Load("sounds/sfx.json#theme");
    ASSERT_TRUE(theme);
    // A beat at 240 bpm lasts 0.25 s and a step a quarter of that, 0.0625 s. Two bars of four
    // steps make 8 x 0.0625 = 0.5 s.
    EXPECT_NEAR(theme->Length(), 8 * 60.0 / 240 / 4, 1e-4); // bars joined into one pattern
    EXPECT_GT(theme->Peak(), 0.1f);

    // Five entries give four names, and "coin" stands last: it takes the place of its later entry,
    // not of its first.
    EXPECT_EQ(library.BankNames("sounds/sfx.json"),
              (std::vector<std::string>{"click", "theme", "door", "coin"}));
    EXPECT_EQ(library.LoadBank("sounds/sfx.json").size(), 4u);
}

TEST_F(ClipLibraryTest, FilesAreConvertedToTheMixerFormat) {
    // From a bank entry (named by the entry) and by the file's own path.
    for (const char* path : {"sounds/sfx.json#door", "sounds/door.wav"}) {
        auto door = library.Load(path);
        ASSERT_TRUE(door) << path;
        EXPECT_EQ(door->Name(), "door");
        EXPECT_EQ(door->Channels(), 1);
        EXPECT_NEAR(door->Length(), 0.5f, 0.002f) << path;
        // With one channel the frame number is also the sample index. The middle frame is far from
        // the clip's ends, where conversion could disturb the level.
        EXPECT_NEAR(door->Samples()[door->Frames() / 2], 0.5f, 0.01f);
    }
}

TEST_F(ClipLibraryTest, OggFilesDecode) {
    // The tone lies beside this source file and not in the scratch folder, so its path is built
    // from __FILE__.
    std::string tone = (std::filesystem::path(__FILE__).parent_path() / "data/tone.ogg").string();
    auto clip = library.Load(tone);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
    EXPECT_NEAR(clip->Peak(), 0.5f, 0.1f);
}

TEST_F(ClipLibraryTest, ASingleSoundFileIsNamedAfterItself) {
    // The file is one sound with no "clips" list, so its path needs no #name and the clip's name
    // comes from the file name.
    WriteText(dir.File("sounds/jump.json"), R"({"synth": {"wave": "square", "sweep": 2}})");
    auto jump = library.Load("sounds/jump.json");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->Name(), "jump");
    EXPECT_GT(jump->Peak(), 0.1f);
}

TEST_F(ClipLibraryTest, BadContentIsLoggedOnceAndGivesNoClip) {
    WriteText(dir.File("sounds/broken.json"), "{\"clips\": [");
    // Entry "a" has a bad wave, a misspelt field and a frequency out of range, "b" has no source,
    // and 7 is not an entry at all.
    WriteText(dir.File("sounds/odd.json"),
              R"({"clips": [{"name": "a", "synth": {"wave": "hum", "frequncy": 3, "frequency": -1}},
                            {"name": "b"}, 7]})");
    // A mistyped field or value keeps its default and says so; the sound still exists.
    Log::BeginCapture();
    // Asking for "a" reads the whole bank, so the complaint about "b" lands in this capture too.
    auto a = library.Load("sounds/odd.json#a");
    std::string warnings = Log::EndCapture();
    ASSERT_TRUE(a);
    EXPECT_GT(a->Peak(), 0.1f);
    EXPECT_NE(warnings.find("wave \"hum\""), std::string::npos);
    EXPECT_NE(warnings.find("unknown field \"frequncy\""), std::string::npos);
    EXPECT_NE(warnings.find("frequency must be above 0"), std::string::npos);
    EXPECT_NE(warnings.find("exactly one of"), std::string::npos);
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"sounds/missing.wav", "cannot open"},
        {"sounds/broken.json#x", "sounds/broken.json: malformed JSON"},
        {"sounds/sfx.json#nothing", "no sound \"nothing\""},
        {"sounds/sfx.json", "name one as sounds/sfx.json#name"},
        {"sounds/odd.json#b", "no sound \"b\""}, // left out when the bank was read
        {"sounds/door.wav#x", "only sound files"},
    };
    // Each path gets its own capture and is loaded twice: both loads must fail, but only one may
    // write the message.
    for (const Case& c : cases) {
        Log::BeginCapture();
        EXPECT_FALSE(library.Load(c.path)) << c.path;
        EXPECT_FALSE(library.Load(c.path)) << c.path;
        std::string log = Log::EndCapture();
        size_t at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << c.path << ": " << log;
        // Looks for a second copy after the first. If the first was not found, npos + 1 wraps to 0
        // and the whole log is searched again, so this check passes and only the one above fails.
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << c.path << " logged twice";
    }
}

// False if either clip is null. Frames and channels are compared before the samples because
// std::equal reads as many values from b as a has. The samples must match exactly, with no
// tolerance.
bool SameSamples(const AudioClipPtr& a, const AudioClipPtr& b) {
    return a && b && a->Name() == b->Name() && a->Path() == b->Path() &&
           a->Channels() == b->Channels() && a->Frames() == b->Frames() &&
           std::equal(a->Samples(), a->Samples() + a->Frames() * a->Channels(), b->Samples());
}

// Clips made ahead on workers, on the frame's spare time, or on demand in the middle of that
// work are the clips Load would make by itself, sample for sample.
TEST_F(ClipLibraryTest, PreparedClipsAreTheClipsLoadMakes) {
    const char* names[] = {"click", "coin", "theme", "door"};
    // A second library that never prepares anything, so the expected clips come from plain
    // loading.
    ClipLibrary direct;
    direct.SetRoot(dir.path);
    std::vector<AudioClipPtr> expected;
    for (const char* name : names)
        expected.push_back(direct.Load(std::string("sounds/sfx.json#") + name));

    // Workers waits until everything is made, OnDemand loads at once while work may still be
    // pending, and Stopped abandons the preparation and leaves the making to Load.
    enum class Way { Workers, OnDemand, Stopped };
    for (Way way : {Way::Workers, Way::OnDemand, Way::Stopped}) {
        SCOPED_TRACE(int(way));
        // Without this the clips of the previous way would be returned and nothing would be
        // prepared.
        library.Clear();
        library.Prepare("sounds/sfx.json");
        library.Prepare("sounds/sfx.json"); // twice: nothing more to do
        if (way == Way::Workers) {
            // WaitPrepared returns true while clips are still pending, so the empty loop runs
            // until none is.
            while (library.WaitPrepared(0.001)) {
            }
        } else if (way == Way::Stopped) {
            library.StopPreparing();
            EXPECT_EQ(library.PreparingCount(), 0);
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            AudioClipPtr clip = library.Load(std::string("sounds/sfx.json#") + names[i]);
            EXPECT_TRUE(SameSamples(clip, expected[i])) << names[i];
            // A second load must give the same pointer: the clip is kept, wherever it was made.
            EXPECT_EQ(library.Load(std::string("sounds/sfx.json#") + names[i]), clip);
        }
        // The four names loaded are all the names in the bank, so nothing may be left pending,
        // even when no one waited for the workers.
        EXPECT_EQ(library.PreparingCount(), 0);
        EXPECT_FALSE(library.WaitPrepared(0));
    }
}

TEST_F(ClipLibraryTest, ClearingOrRerootingWhilePreparingLeavesNothingRunning) {
    // Work may be at a different point each time it is interrupted, hence many rounds. Even rounds
    // clear and odd ones set the root, which must stop the work even though the path is unchanged.
    for (int round = 0; round < 20; ++round) {
        library.Prepare("sounds/sfx.json");
        if (round % 2)
            library.SetRoot(dir.path);
        else
            library.Clear();
        EXPECT_EQ(library.PreparingCount(), 0);
    }
    // A bad bank prepares nothing and logs as Load would.
    WriteText(dir.File("sounds/broken.json"), "{\"clips\": [");
    Log::BeginCapture();
    library.Prepare("sounds/broken.json");
    EXPECT_NE(Log::EndCapture().find("sounds/broken.json: malformed JSON"), std::string::npos);
    EXPECT_EQ(library.PreparingCount(), 0);
    // After all the interruptions the library must still make clips.
    EXPECT_TRUE(library.Load("sounds/sfx.json#theme"));
}

// A loading scene carrying a preloader: its frames lend the workers time until every clip is
// made; an engine going away while the work is pending stops it cleanly.
TEST_F(ClipLibraryTest, APreloaderMakesItsBanksAheadAndStopsWithTheEngine) {
    RegisterAudioComponents();
    const ComponentTypeInfo* type = ComponentRegistry::Find("ClipPreloader");
    ASSERT_TRUE(type);
    library.SetRoot(TWINEXIT_CONTENT_DIR);
    const std::string bank = "sounds/sfx.json";
    // The first run ticks until the bank is finished, the second leaves after a single tick.
    for (bool quitEarly : {false, true}) {
        SCOPED_TRACE(quitEarly);
        library.Clear();
        {
            // The clock is declared first so that it outlives the engine, which holds a pointer to
            // it. Both end with this block, while the shared library lives on.
            ManualClock clock;
            Engine engine(&clock);
            AudioSystem::Get();
            GameObject* loader = GameObject::Create("Loader");
            auto* preloader = static_cast<ClipPreloader*>(loader->AddComponent(*type));
            ASSERT_TRUE(preloader->Type().FindField("banks")->set(
                *preloader, ValueTraits<std::vector<std::string>>::ToValue({bank})));
            // The banks must be set by now, since clips are expected to be pending as soon as this
            // call returns.
            preloader->Awake();
            EXPECT_GT(library.PreparingCount(), 0);
            // The body runs at least once, so the early exit also sees one frame. Time here is the
            // manual clock's and moves a sixtieth of a second a tick.
            do {
                clock.Advance(1.0 / 60);
                engine.Tick();
            } while (!quitEarly && library.PreparingCount() > 0);
        }
        EXPECT_EQ(library.PreparingCount(), 0); // nothing runs after the engine
        // Whatever the early exit left unmade can still be loaded on demand.
        EXPECT_TRUE(library.Load(bank + "#menutheme"));
    }
    library.Clear();
}

class ClipFieldTest : public testing_support::EngineFixture {
protected:
    audio_test::ScratchDir dir;
    void SetUp() override {
        ClipLibrary::Shared().Clear();
        ClipLibrary::Shared().SetRoot(dir.path);
        WriteText(dir.File("beep.json"), R"({"synth": {"wave": "sine"}})");
    }
    void TearDown() override { ClipLibrary::Shared().Clear(); }
};

TEST_F(ClipFieldTest, ContentSetsAClipByPathAndACopySharesIt) {
    RegisterAudioComponents();
    const ComponentTypeInfo* type = ComponentRegistry::Find("AudioSource");
    ASSERT_TRUE(type);
    GameObject* go = GameObject::Create("speaker");
    auto* source = static_cast<AudioSource*>(go->AddComponent(*type));
    // Goes through the field's setter, which takes a Value and returns whether it was accepted,
    // instead of assigning the member directly.
    const FieldInfo* field = source->Type().FindField("clip");
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->set(*source, Value("beep.json")));
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->Name(), "beep");
    // An empty path is a valid value that takes the clip away, unlike the number below, which is
    // refused.
    EXPECT_TRUE(field->set(*source, Value("")));
    EXPECT_FALSE(source->clip);
    EXPECT_FALSE(field->set(*source, Value(3))); // not a path: refused

    // A clip made in code survives a copy too.
    source->clip = audio_test::Constant(0.5f, 0.1f, "made");
    // This clip was built from samples with only a name, so there is no file to load it from
    // again: the copy has to share the pointer.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->clip, source->clip);
}

} // namespace

namespace {

// The game's own sounds: every entry of the shipped bank makes a clip that is heard, and the
// bank reads without a warning.
TEST(ShippedSoundsTest, EveryClipOfTheSoundBankIsMadeAndHeard) {
    ClipLibrary& library = ClipLibrary::Shared();
    library.Clear();
    library.SetRoot(TWINEXIT_CONTENT_DIR);
    // The capture covers reading the bank only. Messages logged while the clips are made below are
    // not part of this check.
    Log::BeginCapture();
    auto names = library.BankNames("sounds/sfx.json");
    std::string log = Log::EndCapture();
    EXPECT_EQ(log, "");
    // Without a lower limit an empty list would skip the loop and let the test pass.
    EXPECT_GE(names.size(), 40u);
    for (const auto& name : names) {
        auto clip = library.Load("sounds/sfx.json#" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0.05f) << name;
        EXPECT_GT(clip->Peak(), 0.05f) << name;
    }
    // There is no fixture to do this here, so the test itself empties the shared library for those
    // that follow.
    library.Clear();
}

} // namespace

/*
 * Checks SoundManager as the shipped prefab sets it up, together with the sound bank it plays
 * from. A fixture loads the prefab on a fresh preference store; tests then call the manager, step
 * frames and read the result off its audio sources. A second fixture also records the output to a
 * WAV file, for what the sources cannot show: delayed effects and the exact levels mixed.
 * Preferences, the audio system and SoundManager::Instance are reached through statics, so state
 * can carry over between tests that share a process.
 */
#include "game/fx/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/base/PrefInfo.h"
#include "game/fx/AudioSourceSmall.h"
#include "game/fx/FxComponents.h"
#include "game/fx/SoundBank.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Log;
using engine::Prefs;
using game::PrefInfo;
using game::SFX;
using game::SoundBank;
using game::SoundManager;

namespace {

// A clip with the same value in every sample, so a level read back from the mix is that value
// times the volume: 0.5 played at 0.5 gives 0.25.
AudioClipPtr Constant(float level, float seconds) {
    auto n = size_t(seconds * AudioClip::kSampleRate);
    return AudioClip::FromSamples("dc", 1, std::vector<float>(n, level));
}

// The shipped sound manager prefab in a scene of its own, on a fresh preference store.
class SoundManagerTest : public testing_support::SceneHarness {
protected:
    SoundManager* manager = nullptr;

    void SetUp() override {
        Prefs::SetStore(nullptr);
        engine::RegisterAudioComponents();
        game::RegisterFxComponents();
        ASSERT_TRUE(LoadSceneFile("prefabs/SoundManager.json"));
        manager = FindComponent<SoundManager>("SoundManager");
        ASSERT_TRUE(manager);
        ASSERT_EQ(SoundManager::Instance.Get(), manager);
    }
    // Tests switch sound and music off in the store; replacing it keeps those values out of the
    // next test in the same process.
    void TearDown() override { Prefs::SetStore(nullptr); }

    AudioSource& Sfx() { return *manager->sfxPlayer; }
    AudioSource& Music() { return *manager->musicPlayer; }
    std::string MusicName() { return Music().clip ? Music().clip->Name() : std::string(); }
};

TEST_F(SoundManagerTest, TakesItsFourPlayersFromItsChildrenInOrder) {
    EXPECT_EQ(manager->sfxPlayer.Get(), FindComponent<AudioSource>("SoundManager/SFX"));
    EXPECT_EQ(manager->musicPlayer.Get(), FindComponent<AudioSource>("SoundManager/Music"));
    EXPECT_EQ(manager->lavaSource.Get(), FindComponent<AudioSource>("SoundManager/Lava"));
    EXPECT_EQ(manager->ambiencePlayer.Get(), FindComponent<AudioSource>("SoundManager/Ambience"));
    ASSERT_TRUE(manager->lavaSource->clip);
    EXPECT_TRUE(manager->musicPlayer->loop);
}

// Every Destroy is followed by a frame before Instance is read, so the checks hold even when
// destruction waits for the end of the frame.
TEST_F(SoundManagerTest, ALaterManagerLeavesTheFirstInChargeAndADestroyedOneReadsAbsent) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<SoundManager>();
    Frame();
    EXPECT_EQ(SoundManager::Instance.Get(), manager);
    EXPECT_FALSE(second->sfxPlayer);
    engine::Destroy(second->gameObject);
    Frame();
    EXPECT_EQ(SoundManager::Instance.Get(), manager); // not cleared by another manager
    engine::Destroy(manager->gameObject);
    Frame();
    EXPECT_FALSE(SoundManager::Instance);
}

TEST_F(SoundManagerTest, EveryNameAndEveryClipSetOfTheShippedBankHasAClip) {
    auto bank = engine::Resources::Load<SoundBank>("sounds/SoundBank.json");
    ASSERT_TRUE(bank);
    EXPECT_EQ(manager->soundBank, bank);
    for (int i = 0; i < game::kSFXCount; ++i) {
        // `i` serves as enum value and as index into kSFXNames, so the two must keep the same
        // order; an entry inserted into one alone shifts the names after it.
        AudioClipPtr clip = bank->GetClip(static_cast<SFX>(i));
        ASSERT_TRUE(clip) << game::kSFXNames[i];
        EXPECT_EQ(clip->Name(), game::kSFXNames[i]);
        EXPECT_GT(clip->Peak(), 0.01f) << game::kSFXNames[i];
    }
    const std::pair<const char*, const std::vector<AudioClipPtr>*> sets[] = {
        {"coin", &bank->coinClips},         {"coinDestroy", &bank->coinDestroyClips},
        {"kill", &bank->killClips},         {"win", &bank->winClips},
        {"smallWin", &bank->smallWinClips}, {"lose", &bank->loseClips},
        {"levelUp", &bank->levelUps},
    };
    for (const auto& [what, set] : sets) {
        EXPECT_FALSE(set->empty()) << what;
        for (const auto& clip : *set)
            EXPECT_TRUE(clip && clip->Peak() > 0.01f) << what;
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(bank->GetWinClip());
        EXPECT_TRUE(bank->GetLoseClip());
        EXPECT_TRUE(bank->GetCoinClip());
    }
}

// A sound file missing from the loading scene's list is synthesized in play, on the frame its
// first clip is asked for: a visible hitch. Each new sound file must join the list.
TEST(ShippedSoundFilesTest, TheLoadingSceneMakesEverySoundFileAhead) {
    const std::filesystem::path content = TWINEXIT_CONTENT_DIR;
    std::ifstream in(content / "scenes/Loading.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string loading = text.str();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "sounds")) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name == "SoundBank.json") continue;
        ++files;
        // The quotes are part of the search: "sounds/sfx.json" counts as listed, while a clip
        // reference such as sounds/sfx.json#drop does not, because the closing quote has to follow
        // the extension.
        EXPECT_NE(loading.find("\"sounds/" + name + "\""), std::string::npos)
            << "sounds/" << name << " is not in the loading scene's ClipPreloader list";
    }
    EXPECT_GT(files, 0);
}

TEST_F(SoundManagerTest, TheBankPlaysTheLastEntryOfANameAndSkipsWhatItCannotRead) {
    Log::BeginCapture();
    auto bank = SoundBank::Parse(R"({
        "clips": [
            {"name": "drop", "clip": "sounds/sfx.json#drop"},
            {"name": "noSuchName", "clip": "sounds/sfx.json#ice"},
            {"name": "drop", "clip": "sounds/sfx.json#ice"}
        ],
        "killClips": ["sounds/sfx.json#kill0"],
        "extra": 1
    })",
                                 "test bank");
    std::string log = Log::EndCapture();
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->GetClip(SFX::drop)->Name(), "ice");
    EXPECT_FALSE(bank->GetClip(SFX::trap)); // no entry: no clip
    EXPECT_NE(log.find("noSuchName"), std::string::npos) << log;
    EXPECT_NE(log.find("extra"), std::string::npos) << log;
    EXPECT_TRUE(bank->GetKillClip(0));
    // The set holds one clip, so index 1 is just past its end and must give null.
    EXPECT_FALSE(bank->GetKillClip(1));
    EXPECT_FALSE(bank->GetWinClip()); // an empty set gives nothing rather than a crash
    EXPECT_FALSE(SoundBank::Parse("not json", "test bank"));
}

// Only the exact value 1 enables effects: 2 is tried to show that the check is not merely for
// non-zero.
TEST_F(SoundManagerTest, EffectsFollowTheSoundSetting) {
    AudioSource& lava = *manager->lavaSource;
    AudioSource& ambience = *manager->ambiencePlayer;
    AudioClipPtr loop = Constant(0.2f, 2);
    for (int soundOn : {1, 0, 2}) {
        PrefInfo::kSoundOn.Set(soundOn);
        bool enabled = soundOn == 1;
        manager->PlaySFX(SFX::clickSFX);
        EXPECT_EQ(Sfx().IsPlaying(), enabled) << soundOn;
        manager->PlayLavaSource();
        EXPECT_EQ(lava.IsPlaying(), enabled) << soundOn;
        manager->PlayAmbience(loop, 0.7f);
        EXPECT_EQ(ambience.IsPlaying(), enabled) << soundOn;
        // These two calls must silence three sources: the lava loop gets no stop call of its own
        // here.
        manager->StopSFX();
        manager->StopAmbience();
        EXPECT_FALSE(Sfx().IsPlaying());
        EXPECT_FALSE(lava.IsPlaying());
        EXPECT_FALSE(ambience.IsPlaying());
    }
    PrefInfo::kSoundOn.Set(1);
    manager->PlaySFX(AudioClipPtr(), 1); // a missing clip is a silent no-op
    EXPECT_FALSE(Sfx().IsPlaying());
}

TEST_F(SoundManagerTest, AStoppedAmbienceStartsAgainWithTheSameLoop) {
    AudioSource& ambience = *manager->ambiencePlayer;
    AudioClipPtr loop = Constant(0.2f, 2);
    manager->PlayAmbience(loop, 0.7f);
    EXPECT_FLOAT_EQ(ambience.volume, 0.7f);
    Frames(3);
    float position = ambience.PlaybackTime();
    manager->PlayAmbience(loop, 1); // already sounding: left alone
    EXPECT_FLOAT_EQ(ambience.volume, 0.7f);
    EXPECT_GE(ambience.PlaybackTime(), position);
    manager->StopAmbience();
    // The source may still hold this clip after the stop, so PlayAmbience has to ask whether it is
    // playing, not only whether the clip is the same; otherwise the loop would stay silent.
    manager->PlayAmbience(loop, 1);
    EXPECT_TRUE(ambience.IsPlaying());
}

TEST_F(SoundManagerTest, TheLoopingEffectWaitsForTheEffectsPlayerToFallSilent) {
    AudioClipPtr crawl = Constant(0.2f, 0.1f);
    manager->PlaySFX(Constant(0.2f, 0.5f), 1);
    manager->PlaySFLoop(crawl);
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 1);
    // Outlasts the 0.5 s effect, so the one voice counted next can only be the loop.
    Seconds(0.6);
    manager->PlaySFLoop(crawl);
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 1);
    EXPECT_TRUE(Sfx().IsPlaying());
}

// The mix written by the headless audio output, read back: levels show the volumes played.
class SoundManagerMixTest : public SoundManagerTest {
protected:
    // One file per test: the test runner runs tests as parallel processes.
    std::string file = ::testing::TempDir() + "sound-manager-mix-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";

    void SetUp() override {
        SoundManagerTest::SetUp();
        // Recording begins once the scene is loaded, so second 0 of the mix is the start of the
        // test body.
        ASSERT_TRUE(AudioSystem::Get()->SetOutputFile(file));
    }
    void TearDown() override {
        std::remove(file.c_str());
        SoundManagerTest::TearDown();
    }
    std::shared_ptr<AudioClip> Mix() {
        // Closing comes first so the file is complete when read back. It also ends the recording,
        // so nothing played later is in the mix.
        AudioSystem::Get()->CloseOutputFile();
        return AudioClip::FromWavFile(file);
    }
    // The mix is read as interleaved stereo: the factor 2 turns a frame number into the index of
    // its first sample. Nothing checks the range, so `seconds` has to lie within the recorded
    // time.
    static float LevelAt(const AudioClip& mix, double seconds) {
        return mix.Samples()[2 * size_t(seconds * AudioClip::kSampleRate)];
    }
};

TEST_F(SoundManagerMixTest, ADelayedEffectIsLouderAndPlaysEvenIfEffectsAreSwitchedOffMeanwhile) {
    AudioClipPtr shot = Constant(0.5f, 0.2f);
    manager->PlaySFX(shot, 0.5f);       // at once
    manager->PlaySFX(shot, 0.5f, 0.3f); // 0.3 s later
    // The setting is read when an effect is requested, not when its delay runs out, so the second
    // call still sounds and the third does not.
    PrefInfo::kSoundOn.Set(0);
    manager->PlaySFX(shot, 0.5f, 0.3f); // refused: effects are off now
    Seconds(0.8);
    auto mix = Mix();
    ASSERT_TRUE(mix);
    // The shot lasts 0.2 s, so it fills 0 to 0.2 and, delayed, 0.3 to 0.5. The four readings fall
    // inside the first, in the gap, inside the second and after it.
    EXPECT_NEAR(LevelAt(*mix, 0.1), 0.25f, 0.002f);
    EXPECT_NEAR(LevelAt(*mix, 0.25), 0.0f, 0.002f);
    // 0.5 x 0.65 = 0.325, against 0.25 for the same request without delay. Had the refused call
    // played as well, the two would add up to 0.65.
    EXPECT_NEAR(LevelAt(*mix, 0.42), 0.5f * 0.65f, 0.002f);
    EXPECT_NEAR(LevelAt(*mix, 0.7), 0.0f, 0.002f);
}

TEST_F(SoundManagerMixTest, StopFadeAmbienceDropsDelayedEffectsAndFadesTheAmbienceOut) {
    AudioSource& ambience = *manager->ambiencePlayer;
    manager->PlayAmbience(Constant(0.2f, 5), 0.5f);
    manager->PlaySFX(Constant(0.5f, 0.2f), 1, 0.2f);
    manager->StopFadeAmbience();
    Seconds(0.25);
    EXPECT_TRUE(ambience.IsPlaying());
    EXPECT_LT(ambience.volume, 0.3f);
    Seconds(0.35);
    EXPECT_FALSE(ambience.IsPlaying());
    auto mix = Mix();
    ASSERT_TRUE(mix);
    EXPECT_NEAR(LevelAt(*mix, 0.05), 0.2f * 0.5f, 0.02f); // the ambience alone, fading
    // The effect would have sounded from 0.2 to 0.4 s at a level of about 0.5; staying under 0.1
    // at 0.3 s shows that it did not.
    EXPECT_LT(LevelAt(*mix, 0.3), 0.2f * 0.5f);           // no delayed effect on top
}

TEST_F(SoundManagerTest, WithMusicOffTheFirstTrackIsLoadedPausedUntilMusicIsSwitchedOn) {
    PrefInfo::kMusicOn.Set(0);
    manager->PlayMusic(SFX::menutheme, 1);
    EXPECT_EQ(MusicName(), "menutheme");
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(manager->IsMusicPlaying());
    manager->ChangeMusic(SFX::theme, 1); // does nothing while music is off
    // Longer than a whole cross-fade, so a change wrongly begun would have swapped the clip by
    // now.
    Seconds(1.2);
    EXPECT_EQ(MusicName(), "menutheme");
    EXPECT_FALSE(manager->isChanging);

    PrefInfo::kMusicOn.Set(1);
    manager->ContinueMusic();
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_EQ(MusicName(), "menutheme");
    manager->PauseMusic();
    EXPECT_FALSE(manager->IsMusicPlaying());
}

TEST_F(SoundManagerTest, ANewTrackCrossFadesOverAboutASecondAndTheSameTrackOnlyTakesTheVolume) {
    manager->PlayMusic(SFX::theme, 1);
    EXPECT_EQ(MusicName(), "theme");
    // The fade spends about half a second lowering the old track, swaps the clip, then raises the
    // new one: volume 0.5 at 0.25 s, the new name at 0.6 s, full volume by 1.1 s.
    manager->PlayMusic(SFX::menutheme, 1);
    EXPECT_TRUE(manager->isChanging);
    Seconds(0.25);
    EXPECT_EQ(MusicName(), "theme");
    EXPECT_NEAR(Music().volume, 0.5f, 0.05f);
    Seconds(0.35);
    EXPECT_EQ(MusicName(), "menutheme");
    Seconds(0.5);
    EXPECT_FALSE(manager->isChanging);
    EXPECT_FLOAT_EQ(Music().volume, 1);

    manager->StopMusic(); // ducked, not stopped
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0.1f);
    manager->PlayMusic(SFX::menutheme, 1);
    EXPECT_FALSE(manager->isChanging);
    EXPECT_FLOAT_EQ(Music().volume, 1);
    // Returns the volume it replaces, so a caller can put it back: 1 comes out while 0.1 goes in.
    EXPECT_FLOAT_EQ(manager->ChangeVolumn(0.1f), 1);
    EXPECT_FLOAT_EQ(Music().volume, 0.1f);
}

TEST_F(SoundManagerTest, WithoutAFadeTheTrackSwapsAtOnceKeepingItsPlaceWhenAsked) {
    for (bool useTime : {false, true}) {
        manager->PlayMusic(SFX::theme, 1);
        manager->ChangeMusic(SFX::theme, 1, true); // same track: keeps playing
        Seconds(1);
        // The third argument skips the fade, the fourth starts the new track at the old one's
        // position: after one second that is 1.0 with it and 0 without.
        manager->ChangeMusic(SFX::menutheme, 0.7f, true, useTime);
        EXPECT_FALSE(manager->isChanging);
        EXPECT_EQ(MusicName(), "menutheme");
        EXPECT_FLOAT_EQ(Music().volume, 0.7f);
        EXPECT_NEAR(Music().PlaybackTime(), useTime ? 1.0f : 0.0f, 0.05f) << useTime;
        Music().Stop();
        // With no clip left, the next pass starts `theme` as a first track; otherwise PlayMusic
        // would cross-fade from `menutheme`.
        Music().clip = nullptr;
    }
}

TEST_F(SoundManagerTest, ARequestDuringACrossFadeStartsAfterIt) {
    manager->PlayMusic(SFX::theme, 1);
    manager->ChangeMusic(SFX::menutheme, 1);
    Frames(5);
    manager->ChangeMusic(SFX::buildTheme, 0.8f);
    // Five frames and 1.05 s bring the time to about 1.13 s: the first fade is over and the second
    // is still in its fading-out half, so the clip has not changed yet.
    Seconds(1.05);
    EXPECT_EQ(MusicName(), "menutheme"); // the first fade finished, the second fades out
    EXPECT_TRUE(manager->isChanging);
    Seconds(1.1);
    EXPECT_EQ(MusicName(), "buildTheme");
    EXPECT_FLOAT_EQ(Music().volume, 0.8f);
    EXPECT_FALSE(manager->isChanging);
}

TEST_F(SoundManagerTest, StopFadeAmbienceLeavesACrossFadeToFinish) {
    manager->PlayMusic(SFX::theme, 1);
    manager->ChangeMusic(SFX::menutheme, 1);
    Frames(5);
    // This call cancels pending effects, but the cross-fade must survive it, or the old track
    // would stay on at a reduced volume.
    manager->StopFadeAmbience();
    Seconds(1.1);
    EXPECT_EQ(MusicName(), "menutheme");
    EXPECT_FLOAT_EQ(Music().volume, 1);
    EXPECT_FALSE(manager->isChanging);
}

TEST_F(SoundManagerTest, ACrossFadeCutShortReleasesLaterOnes) {
    manager->PlayMusic(SFX::theme, 1);
    manager->ChangeMusic(SFX::menutheme, 1);
    Frames(5);
    ASSERT_TRUE(manager->isChanging);
    manager->gameObject->SetActive(false); // ends the manager's sequences
    // Switching the object off ends the fade before its last step, so the flag has to be cleared
    // on that path too. Left set, it would make the next change wait for a fade that no longer
    // runs.
    EXPECT_FALSE(manager->isChanging);
    manager->gameObject->SetActive(true);
    manager->PlayMusic(SFX::buildTheme, 1);
    Seconds(1.1);
    EXPECT_EQ(MusicName(), "buildTheme");
    EXPECT_FALSE(manager->isChanging);
}

TEST_F(SoundManagerTest, ASmallAudioObjectIsSwitchedOffBeforeItsFirstFrameWhenEffectsAreOff) {
    for (int soundOn : {1, 0}) {
        PrefInfo::kSoundOn.Set(soundOn);
        auto* go = engine::GameObject::Create("Saw");
        go->AddComponent<AudioSource>();
        go->AddComponent<game::AudioSourceSmall>();
        Frame();
        EXPECT_EQ(go->ActiveSelf(), soundOn == 1) << soundOn;
    }
    PrefInfo::kSoundOn.Set(1);
    auto* small = engine::GameObject::Create("Lever")->AddComponent<game::AudioSourceSmall>();
    // Lever is given no AudioSource of its own: the sound comes out of the manager's effects
    // player. No frame has run since the component was added, so this must work before its first
    // one.
    small->PlaySFX(Constant(0.2f, 0.3f));
    EXPECT_TRUE(Sfx().IsPlaying());
}

} // namespace

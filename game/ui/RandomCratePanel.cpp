/*
 * Deals prizes to crates at random, counts the keys that open them and hands the level's earnings
 * on to the win result. Open stores the earnings and leads to SetUp; each tapped crate then calls
 * OnSelect, which spends a key and picks the buttons to show. When the keys run out, a rewarded ad
 * can bring MoreKeys, and Deactive finally opens the result.
 */
#include "game/ui/RandomCratePanel.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/RefWidgets.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/RandomCrateButton.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// Keys that start to appear per second: the three of a set begin after 0, 0.43 and 0.87 seconds.
constexpr float kKeyStagger = 2.3f;
constexpr float kKeyStartScale = 3;
constexpr float kKeyScaleStep = 0.3f;
} // namespace

void RandomCratePanel::Describe(engine::ComponentTypeBuilder<RandomCratePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, prizeInfos, buttons, keys, keyObj, openMoreBtn, skipObj, closeObj,
                  totalKeyText, bestPrizeText, anim, openSFXs, keySFX, icon);
    ENGINE_STATE(b, totalKey, totalOpen, count, didUseAd);
    ENGINE_METHODS(b, SelectMore, Close);
}

void RandomCratePanel::PostInit() {
    ClaimInstance(this);
}

void RandomCratePanel::OnDestroy() {
    ReleaseInstance(this);
}

void RandomCratePanel::OnEnable() {
    Panel::OnEnable();
    SetUp();
}

void RandomCratePanel::Open(long coins, long gems) {
    // Stored before the panel shows, because Deactive reads them later. An object that is already
    // active gets no new OnEnable, hence the direct SetUp below.
    earnedCoin = coins;
    earnedGem = gems;
    if (gameObject->ActiveInHierarchy())
        SetUp();
    else
        Show(); // enabling sets it up
}

void RandomCratePanel::SetUp() {
    didUseAd = false;
    count = 0;
    totalOpen = 0;
    totalKey = kKeysPerSet;
    if (!IsShown()) Show();
    engine::Prefs::SetInt("Key", 0);
    // Key animations of an earlier set-up must end before new ones start, or two sequences would
    // write the same key's colour and scale.
    StopAllSequences();
    for (size_t i = 0; i < keys.size(); ++i) {
        engine::Image* key = keys[i].Get();
        if (!key) continue;
        key->gameObject->SetActive(int(i) < totalKey);
        key->SetColor(defaultColor);
        key->transform->SetLocalScale(defaultScale);
        StartSequence(DoShowKey(keys[i], int(i)));
    }
    SetKey(totalKey);
    SetShown(keyObj, true);
    SetShown(openMoreBtn, false);
    SetShown(skipObj, false);
    SetShown(closeObj, false);
    if (!prizeInfos.empty())
        SetText(bestPrizeText, std::to_string(prizeInfos.back().id) + "<sprite=0>");
    // Each crate takes a prize from those left, at random; a crate without one is hidden and a
    // prize without a crate is never shown.
    if (buttons.size() != prizeInfos.size())
        engine::Log::Error("RandomCratePanel: ", buttons.size(), " crates for ", prizeInfos.size(),
                           " prizes; only ", std::min(buttons.size(), prizeInfos.size()),
                           " are offered");
    // Works on a copy, so the full prize list is there for the next set-up. Each pick is erased
    // from the copy and cannot be dealt twice.
    std::vector<PrizeInfo> left = prizeInfos;
    crates = 0;
    for (engine::Ref<RandomCrateButton>& ref : buttons) {
        RandomCrateButton* button = ref.Get();
        if (!button) continue;
        if (left.empty()) {
            button->gameObject->SetActive(false);
            continue;
        }
        size_t pick = size_t(engine::Random::Range(0, int(left.size()) - 1));
        button->gameObject->SetActive(true);
        button->SetUp(left[pick]);
        left.erase(left.begin() + std::ptrdiff_t(pick));
        // Counts only crates that got a prize. OnSelect compares against it to know when nothing
        // is left to open.
        ++crates;
    }
    if (engine::SkeletonGraphic* banner = anim.Get()) {
        banner->SetAnimation("start_win", false);
        banner->AddAnimation("banner_idle", true);
    }
}

// Fades one key in while it shrinks from triple size. Alpha grows by 2 per second, so the fade
// takes half a second, in unscaled time that runs on even when game time stands still. The key is
// looked up on each frame because it may be gone by then.
engine::Sequence RandomCratePanel::DoShowKey(engine::Ref<engine::Image> key, int index) {
    engine::Color color = defaultColor;
    color.a = 0;
    float scale = kKeyStartScale;
    if (engine::Image* image = key.Get()) {
        image->SetColor(color);
        image->transform->SetLocalScale({scale, scale, 1});
    }
    co_await engine::WaitRealSeconds(float(index) / kKeyStagger);
    UiHooks::PlayClip(keySFX, 1);
    while (color.a < 1) {
        engine::Image* image = key.Get();
        if (!image) co_return;
        color.a = std::min(1.0f, color.a + 2 * engine::Time::UnscaledDeltaTime());
        scale += (1 - scale) * kKeyScaleStep;
        // The scale only nears 1, so the last frame of the fade sets it exactly.
        if (color.a >= 1) scale = 1;
        image->SetColor(color);
        image->transform->SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame();
    }
}

void RandomCratePanel::SetKey(int total) {
    // Keeps the count between 0 and a full set: 5 becomes 3, and -1 becomes 0.
    totalKey = std::clamp(total, 0, kKeysPerSet);
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::Image* key = keys[i].Get()) key->gameObject->SetActive(int(i) < totalKey);
    SetText(totalKeyText, std::to_string(totalKey));
}

// Spends one key for the tapped crate. True means the key is gone and the caller must open the
// crate; false changes nothing. The button itself serves only to leave that crate out of the
// locking below.
bool RandomCratePanel::OnSelect(RandomCrateButton& button) {
    (void)button;
    if (totalKey <= 0) return false;
    ++totalOpen;
    SetKey(totalKey - 1);
    // Tested before the key count, since the last crate may also take the last key. With three
    // crates the third tap must show the way out, not the offer of more keys.
    if (totalOpen >= crates) {
        // Every crate open: only the way out is left, whatever keys remain.
        SetShown(keyObj, false);
        SetShown(openMoreBtn, false);
        SetShown(skipObj, false);
        SetShown(closeObj, true);
    } else if (totalKey == 0) {
        SetShown(keyObj, false);
        SetShown(openMoreBtn, true);
        SetShown(skipObj, true);
        for (engine::Ref<RandomCrateButton>& ref : buttons)
            if (RandomCrateButton* crate = ref.Get(); crate && crate != &button)
                crate->SetState(false);
    }
    // The count is the place within the current key set, so the first crate of every set plays the
    // first sound.
    if (count >= 0 && size_t(count) < openSFXs.size())
        UiHooks::PlayClip(openSFXs[size_t(count)], 1);
    else
        engine::Log::Warning("RandomCratePanel: no opening sound ", count, " of ", openSFXs.size());
    ++count;
    return true;
}

void RandomCratePanel::SelectMore() {
    // The ad answers later, when the panel may be destroyed or closed. The reference is checked
    // then, and keys go only to a panel still on screen.
    engine::Ref<RandomCratePanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        RandomCratePanel* panel = self.Get();
        if (!earned || !panel || !panel->IsShown()) return;
        panel->MoreKeys();
        FireBaseManager::Log("REWARDAD_MOREKEY");
    });
}

void RandomCratePanel::MoreKeys() {
    didUseAd = true;
    // Restarts the opening sounds. The total of opened crates is kept, because it still has to
    // reach the number of crates.
    count = 0;
    SetKey(kKeysPerSet);
    SetShown(keyObj, true);
    SetShown(openMoreBtn, false);
    SetShown(skipObj, false);
    SetShown(closeObj, false);
    // Only unopened crates react; SetState ignores the others.
    for (engine::Ref<RandomCrateButton>& ref : buttons)
        if (RandomCrateButton* crate = ref.Get()) crate->SetState(true);
}

void RandomCratePanel::Deactive() {
    // The crates leave before the win result opens. It takes level and mode from LevelInPlay, so
    // the first argument is unused, and it credits the stored earnings.
    Panel::Deactive();
    if (ResultPanel* result = ResultPanel::Instance.Get())
        result->SetUp(0, earnedCoin, earnedGem);
    else
        engine::Log::Warning("RandomCratePanel: no win result to follow the crates");
}

} // namespace game

/*
 * Shows one achievement and pays out its reward. SetUp reads the stored progress and level, fills
 * the widgets, starts the bar animation and decides canReceive, which is the only gate Claim
 * checks. Claim pays, stores the next level and calls SetUp again, so the row moves on to its next
 * target. The stored level is the index of the next level to claim; once it equals the level
 * count, nothing is left.
 */
#include "game/ui/AchievementRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/RewardEffect.h"
#include "game/localization/Localization.h"
#include "game/localization/TextFormat.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
// The sprite tag picks the currency icon: a reward of 50 that pays coins reads "50 <sprite=0>".
std::string RewardLabel(int reward) {
    return std::to_string(reward) + " <sprite=" + (AchievementData::PaysCoins(reward) ? "0" : "3") +
           ">";
}
} // namespace

void AchievementRow::Describe(engine::ComponentTypeBuilder<AchievementRow>& b) {
    ENGINE_FIELDS(b, titleText, rewardText, progressText, progressBar, claimBtnImg, iconImg,
                  activeSprite, deactiveSprite, noticeObj);
    ENGINE_STATE(b, id, canReceive, progress, level);
    ENGINE_METHODS(b, Claim);
}

float AchievementRow::Fill(float count, int target) {
    // A target of zero or less counts as reached, which also avoids dividing by zero. Otherwise 3
    // of 4 gives 0.75, and progress past the target stays at 1.
    if (target <= 0) return 1;
    return std::clamp(count / float(target), 0.0f, 1.0f);
}

std::string AchievementRow::Title(const AchievementData& achievement, const std::string& target) {
    return FormatFirst(
        Localization::Get("/Common/TitleAchievement" + std::to_string(achievement.id),
                          achievement.title),
        target);
}

void AchievementRow::SetUp(const AchievementData& achievement) {
    data = achievement;
    id = data.id;
    progress = PrefInfo::GetAchivementProgress(id);
    level = PrefInfo::GetAchivementLevel(id);
    // An animation still running from an earlier SetUp would keep writing old numbers over the new
    // ones.
    StopSequence(filling);
    int count = data.LevelCount();
    bool claimable = false;
    if (level < 0) {
        engine::Log::Warning("AchievementRow: achievement ", id, " stored at level ", level,
                             "; shown from its first");
        level = 0;
    }
    if (level < count) {
        int target = data.targets[size_t(level)];
        SetText(titleText, Title(data, std::to_string(target)));
        SetText(rewardText, RewardLabel(data.rewards[size_t(level)]));
        filling = StartSequence(DoFillProgress(progress, target));
        claimable = data.Claimable(progress, level);
    } else {
        // Every level claimed: the last one stays in view with nothing left to reach.
        level = std::max(count - 1, 0);
        SetText(titleText, Title(data, "???"));
        // With three levels the stored level 3 is shown as index 2. An achievement without levels
        // has no reward to index, hence the empty text.
        SetText(rewardText, count > 0 ? RewardLabel(data.rewards[size_t(level)]) : "");
        SetText(progressText, std::to_string(progress) + "/???");
        if (engine::Image* bar = progressBar.Get()) bar->fillAmount = 1;
    }
    canReceive = claimable;
    if (engine::Image* button = claimBtnImg.Get())
        button->SetSprite(claimable ? activeSprite : deactiveSprite);
    SetShown(noticeObj, claimable);
    if (engine::Image* icon = iconImg.Get()) icon->SetSprite(data.icon);
}

void AchievementRow::ShowProgress(float count, int target, int shownCount) {
    SetText(progressText, std::to_string(shownCount) + "/" + std::to_string(target));
    if (engine::Image* bar = progressBar.Get()) bar->fillAmount = Fill(count, target);
}

engine::Sequence AchievementRow::DoFillProgress(int to, int target) {
    ShowProgress(0, target, 0);
    if (engine::Image* bar = progressBar.Get()) bar->fillAmount = target <= 0 ? 1.0f : 0.0f;
    co_await engine::WaitSeconds(0.2f);
    float from = 0;
    // Each frame covers 15% of what is left, so progress 100 runs 0, 15, 27.75 and so on, with the
    // text cut to whole numbers. The steps only approach the goal, so the loop ends just short of
    // it and the last call shows the exact value.
    while (from < float(to) - 0.04f) {
        ShowProgress(from, target, int(from));
        from = from + (float(to) - from) * 0.15f;
        co_await engine::NextFrame();
    }
    ShowProgress(float(to), target, to);
}

void AchievementRow::Claim() {
    if (!canReceive) {
        UiHooks::PlaySfx("wrong", 1);
        return;
    }
    // Order matters from here on: the reward and the log use the level being claimed, and SetUp
    // later replaces it with the next one.
    SetShown(noticeObj, false);
    int amount = data.rewards[size_t(level)];
    engine::Transform* from = claimBtnImg.Get() ? claimBtnImg->gameObject->transform : transform;
    RewardEffect* effect = RewardEffect::Instance.Get();
    if (AchievementData::PaysCoins(amount)) {
        if (effect) effect->SetUp(10, from, true, 4);
        // The credit does not depend on the effect; without a RewardEffect the player is still
        // paid.
        CoinManager::Credit(amount);
    } else {
        if (effect) effect->SetUp(amount, from, true, 3, 0, 1);
        CoinManager::CreditGem(amount);
    }
    FireBaseManager::Log("Achievement_Claim_" + std::to_string(id) + "_" +
                         FireBaseManager::GetLevel(level));
    // Must be stored before SetUp, which reads the level back and recomputes canReceive. Otherwise
    // the same level would stay claimable and pay again.
    PrefInfo::SetAchivementLevel(id, level + 1);
    SetUp(data);
    UiHooks::PlaySfx("correct", 1);
    EffectManager::StartFirework(0);
    // Raised last, so listeners such as the badge run when the new level is already stored.
    onClaimed.Invoke(id);
}

} // namespace game

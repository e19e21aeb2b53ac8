/*
 * Runs the meter as one sequence started by OnEnable: DoCount reads the stored progress, animates
 * the fill through Show and, on a full meter, stores the remainder, opens RewardPanel and drains
 * the bar. Hold blocks ResultPanel's clicks from the start of the count until the meter proves
 * short or the offer closes. The timing uses real and unscaled time, so a change of time scale
 * does not stall it.
 */
#include "game/ui/RewardIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/RewardPanel.h"

#include <algorithm>
#include <string>

namespace game {

void RewardIcon::Describe(engine::ComponentTypeBuilder<RewardIcon>& b) {
    ENGINE_FIELDS(b, progressImg, progressText, require, ps);
    ENGINE_STATE(b, current, progress, isActive);
}

void RewardIcon::OnEnable() {
    // Show divides by this and DoCount caps the remainder at require - 1, so it must be at least
    // 1.
    if (require < 1) {
        engine::Log::Warning("RewardIcon: require ", require, " is not a count; 4 is used");
        require = 4;
    }
    StartSequence(DoCount());
}

void RewardIcon::OnDisable() {
    // A meter taken off screen mid-count leaves the result's buttons free.
    Hold(false);
}

void RewardIcon::Hold(bool held) {
    if (ResultPanel* result = ResultPanel::Instance.Get()) result->HoldClicks(held);
}

void RewardIcon::Show(float value) {
    float fill = std::clamp(value / float(require), 0.0f, 1.0f);
    if (engine::Image* image = progressImg.Get()) image->fillAmount = fill;
    if (engine::Text* text = progressText.Get())
        text->SetText(std::to_string(int(fill * 100)) + "%");
}

engine::Sequence RewardIcon::DoCount() {
    int stored = PrefInfo::GetRewardProgress();
    progress = float(stored);
    // Starts at most 3 steps back and climbs 3 a second: with 4 stored and require 4, the bar goes
    // from 25% to 100% in about a second.
    current = std::max(0.0f, progress - 3);
    Show(current);
    Hold(true);
    co_await engine::WaitRealSeconds(0.3f);
    while (current < progress) {
        current += 3 * engine::Time::UnscaledDeltaTime();
        Show(std::min(current, progress));
        co_await engine::NextFrame();
    }
    current = progress;
    Show(progress);
    if (stored < require) {
        Hold(false);
        co_return;
    }
    if (engine::ParticleSystem* burst = ps.Get()) burst->Play();
    co_await engine::WaitRealSeconds(1);
    // Progress past a full meter (clears the meter never saw) carries into the next round.
    int left = std::min(stored - require, require - 1);
    // Stored before the offer opens, so the full meter is already spent while the wait below runs.
    // With require 4, a stored 4 leaves 0 and a stored 9 leaves 3, never another full meter.
    PrefInfo::SetRewardProgress(left);
    RewardPanel* reward = RewardPanel::Instance.Get();
    if (reward) {
        reward->SetUp(-1, true);
        // The pointer is compared before it is used, as the panel may be destroyed or replaced
        // between frames.
        while (reward == RewardPanel::Instance.Get() && reward->IsShown())
            co_await engine::NextFrame();
    } else {
        engine::Log::Warning("RewardIcon: no reward panel to open");
    }
    Hold(false);
    while (current >= float(left)) {
        current -= 4 * engine::Time::UnscaledDeltaTime();
        Show(std::max(current, 0.0f));
        co_await engine::NextFrame();
    }
    current = float(left);
    Show(current);
}

} // namespace game

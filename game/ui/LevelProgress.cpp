/*
 * Moves a chapter bar and its milestones to where a level stands. SetUp stops a running fill,
 * clears the bar and then either jumps to the end state or starts DoFill, which raises the bar in
 * timed steps. Both routes finish with the same Target and LitFor values, and the handle in
 * `filling` is what lets a later SetUp replace an earlier one.
 */
#include "game/ui/LevelProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/base/LevelInPlay.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kDefaultSpeed = 50;
constexpr float kStepWait = 0.02f;

// Levels count from 1 and anything lower is taken as 1: level 8 gives 7, level 9 starts over at 0.
int PlaceInChapter(int level) {
    return (std::max(1, level) - 1) % LevelProgress::kChapterLevels;
}
} // namespace

void LevelProgress::Describe(engine::ComponentTypeBuilder<LevelProgress>& b) {
    ENGINE_FIELDS(b, progress, mileStones, speed);
}

float LevelProgress::Target(int level) {
    return float(PlaceInChapter(level)) / float(kChapterLevels - 1);
}

int LevelProgress::LitFor(int level) const {
    return std::min(PlaceInChapter(level), int(mileStones.size()));
}

void LevelProgress::SetUp() {
    SetUp(LevelInPlay::level);
}

void LevelProgress::SetUp(int level) {
    // Without this an earlier fill would go on writing to the bar and markers alongside the new
    // one.
    StopSequence(filling);
    Light(0);
    if (engine::Image* bar = progress.Get()) bar->SetFillAmount(0);
    if (!gameObject->ActiveInHierarchy()) {
        // Out of sight: no filling to watch, the bar is simply where it ends.
        if (engine::Image* bar = progress.Get()) bar->SetFillAmount(Target(level));
        Light(LitFor(level));
        return;
    }
    filling = StartSequence(DoFill(level));
}

void LevelProgress::Light(int count) {
    for (size_t i = 0; i < mileStones.size(); ++i)
        if (engine::GameObject* stone = mileStones[i].Get()) stone->SetActive(int(i) < count);
}

engine::Sequence LevelProgress::DoFill(int level) {
    int a = PlaceInChapter(level);
    // SetUp has already emptied the bar and put out the markers, which is the end state here.
    if (a == 0) co_return;
    float target = Target(level);
    // Negated so that NaN is caught along with zero and negative speeds.
    if (!(speed > 0)) {
        engine::Log::Warning("LevelProgress: speed ", speed, " is no fill rate; using ",
                             kDefaultSpeed);
        speed = kDefaultSpeed;
    }
    // At speed 50 a step is 0.02, so level 4 (target 3/7) takes 22 steps, its markers lighting
    // past 0, 1/7 and 2/7.
    float step = 1 / speed;
    float fill = 0;
    int index = 0;
    while (fill < target) {
        // Never past the end: an overshooting last step would light the next level's marker.
        fill = std::min(target, fill + step);
        if (engine::Image* bar = progress.Get()) bar->SetFillAmount(fill);
        // One marker a step at most, so they light one by one.
        if (index < a && fill > target * float(index) / float(a)) {
            if (size_t(index) < mileStones.size())
                if (engine::GameObject* stone = mileStones[size_t(index)].Get())
                    stone->SetActive(true);
            ++index;
        }
        co_await engine::WaitSeconds(kStepWait);
    }
    if (engine::Image* bar = progress.Get()) bar->SetFillAmount(target);
    // Large steps can end the loop with markers still dark: at speed 1 it runs once and lights
    // one. This lights the rest.
    Light(LitFor(level));
}

} // namespace game

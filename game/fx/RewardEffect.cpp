/*
 * Sends a burst of pooled icons from one transform to another. SetUp checks the request and starts
 * DoGenerate, which takes icons from GetIcon at even intervals and starts a DoFly for each. DoFly
 * grows its icon, moves it along a curve, shrinks it and hides it for reuse. The sequences share
 * the icon lists, the flying count and the running handles, and Clean resets all of that state
 * except the pool itself, which it only hides.
 */
#include "game/fx/RewardEffect.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/fx/FlyPath.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kMostIcons = 10;
constexpr float kQuickSpread = 0.3f, kSpread = 0.9f;
constexpr float kGrowStep = 0.14f, kShrinkStep = 0.5f;
} // namespace

void RewardEffect::Describe(engine::ComponentTypeBuilder<RewardEffect>& b) {
    ENGINE_FIELDS(b, targets, sprites);
    ENGINE_STATE(b, isActive);
    ENGINE_METHODS(b, Clean);
}

void RewardEffect::Awake() {
    ClaimInstance(this);
    const auto& children = transform->Children();
    if (children.size() < 2) {
        engine::Log::Error("RewardEffect: wants an icon holder and a coin icon as its children");
        return;
    }
    holderCoin = children[0];
    coinTemplate = children[1]->gameObject;
    coinTemplate->SetActive(false);
    listCoinTransform.clear();
    listImg.clear();
    // Icons already under the holder seed the pool. The transform and image lists grow together,
    // here and in GetIcon, so one index names the same icon in both.
    for (engine::Transform* icon : holderCoin->Children()) {
        icon->gameObject->SetActive(false);
        listCoinTransform.push_back(icon);
        listImg.push_back(icon->gameObject->GetComponentInChildren<engine::Image>(true));
    }
}

void RewardEffect::OnDisable() {
    // Its sequences end with it; a request left marked running would block every later one.
    Clean();
}

void RewardEffect::OnDestroy() {
    ReleaseInstance(this);
}

void RewardEffect::SetTarget(int target, engine::Transform* where) {
    if (target < 0) return;
    // Growing the list leaves empty references in the gap, which SetUp treats as no such target.
    if (size_t(target) >= targets.size()) targets.resize(size_t(target) + 1);
    targets[size_t(target)] = where;
}

void RewardEffect::SetUp(int amount, engine::Transform* from, bool quick, int target, float delay,
                         int sprite) {
    if (isActive) return;
    int count = std::min(kMostIcons, amount);
    if (count <= 0) return;
    engine::Transform* to =
        target >= 0 && size_t(target) < targets.size() ? targets[size_t(target)].Get() : nullptr;
    if (!from || !to) {
        engine::Log::Warning("RewardEffect: nothing flies to target ", target,
                             from ? " (no such target)" : " (no start)");
        return;
    }
    if (!gameObject->ActiveInHierarchy() || !holderCoin) return;
    // isActive falls once the last icon has been sent, not when it lands, so icons of the previous
    // burst may still be in the air. They are cut short here, because the new burst reuses the
    // pool from index 0. This also drops the handles of sequences that have finished.
    Clean();
    isActive = true;
    running.push_back(StartSequence(DoGenerate(count, from, to, quick, delay, sprite)));
}

// Clones the template until index i exists, hidden until its flight starts. Gives null when the
// template is missing or cloning fails, and DoGenerate then sends no more icons.
engine::Transform* RewardEffect::GetIcon(size_t i) {
    while (listCoinTransform.size() <= i) {
        engine::GameObject* clone =
            coinTemplate ? engine::Instantiate(coinTemplate.Get(), holderCoin.Get()) : nullptr;
        if (!clone) return nullptr;
        clone->SetActive(false);
        listCoinTransform.push_back(clone->transform);
        listImg.push_back(clone->GetComponentInChildren<engine::Image>(true));
    }
    return listCoinTransform[i].Get();
}

engine::Sequence RewardEffect::DoGenerate(int count, engine::Ref<engine::Transform> from,
                                          engine::Ref<engine::Transform> to, bool quick,
                                          float delay, int sprite) {
    if (delay > 0) co_await engine::WaitRealSeconds(delay);
    std::shared_ptr<const engine::Sprite> picture;
    if (sprite >= 0 && size_t(sprite) < sprites.size())
        picture = sprites[size_t(sprite)];
    else
        engine::Log::Warning("RewardEffect: no sprite ", sprite, "; icons keep their own");
    // Three quick icons leave 0.3 / 3 = 0.1 s apart, ten leave 0.03 s apart. count is at least 1,
    // as SetUp turns away anything lower, so the division holds.
    float interval = (quick ? kQuickSpread : kSpread) / float(count);
    for (int i = 0; i < count && from && to; ++i) {
        engine::Transform* icon = GetIcon(size_t(i));
        if (!icon) break;
        if (engine::Image* image = listImg[size_t(i)].Get(); image && picture)
            image->SetSprite(picture);
        running.push_back(StartSequence(DoFly(icon, from, to)));
        co_await engine::WaitRealSeconds(interval);
    }
    isActive = false;
}

engine::Sequence RewardEffect::DoFly(engine::Ref<engine::Transform> iconRef,
                                     engine::Ref<engine::Transform> from,
                                     engine::Ref<engine::Transform> to) {
    engine::Transform* icon = iconRef.Get();
    // Leaving before the increment keeps flying balanced with the decrement at the end.
    if (!icon || !from || !to) co_return;
    ++flying;
    engine::Vector2 jitter = engine::Random::InsideUnitCircle() * 0.1f;
    engine::Vector3 start = FlyPath::ToLevel(*from) + engine::Vector3{jitter.x, jitter.y, 0};
    icon->gameObject->SetActive(true);
    FlyPath::PlaceAt(*icon, start);
    float scale = 0;
    icon->SetLocalScale({0, 0, 1});
    // Each wait may be the last: a cleaned icon is hidden and its flight ends where it stands.
    auto gone = [&] {
        icon = iconRef.Get();
        return !icon || !icon->gameObject->ActiveSelf() || !to;
    };
    while (scale < 1) {
        // Growth is per frame: steps of 0.14 pass 1 on the eighth frame, where min caps the scale.
        scale = std::min(1.0f, scale + kGrowStep);
        icon->SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame();
        if (gone()) break;
    }
    if (!gone()) {
        engine::Vector3 target = FlyPath::ToLevel(*to);
        engine::Vector3 control = FlyPath::ControlPoint(start, target);
        co_await engine::WaitRealSeconds(0.02f);
        float t = 0;
        float s = engine::Random::Range(1.7f, 2.0f);
        while (!gone() && t < 1) {
            target = FlyPath::ToLevel(*to); // a counter may still be sliding in with its panel
            FlyPath::PlaceAt(*icon, FlyPath::At(start, control, target, t));
            float dt = engine::Time::UnscaledDeltaTime();
            // t is the fraction of the curve covered and s its speed, which gains 1 per second.
            // Starting at 1.7 the flight takes about 0.51 s, at 2.0 about 0.45 s, so icons sent
            // together drift apart. Unscaled time keeps them moving while the game's time is
            // slowed or stopped.
            t += dt * s;
            s += dt;
            co_await engine::NextFrame();
        }
        // The loop last placed the icon at some t below 1, so this puts it exactly on the target
        // before it shrinks, which takes two frames at 0.5 each.
        if (!gone()) FlyPath::PlaceAt(*icon, FlyPath::ToLevel(*to));
        while (!gone() && scale > 0) {
            scale = engine::Mathf::MoveTowards(scale, 0, kShrinkStep);
            icon->SetLocalScale({scale, scale, 1});
            co_await engine::NextFrame();
        }
    }
    // Reached by finished and broken-off flights alike: the icon goes back to the pool hidden and
    // at full size.
    if ((icon = iconRef.Get())) {
        icon->gameObject->SetActive(false);
        icon->SetLocalScale({1, 1, 1});
    }
    --flying;
}

void RewardEffect::Clean() {
    for (auto& handle : running)
        StopSequence(handle);
    running.clear();
    // A stopped flight does not reach its own closing lines, so the count and the icons are reset
    // here on its behalf.
    flying = 0;
    isActive = false;
    for (auto& icon : listCoinTransform)
        if (icon) {
            icon->gameObject->SetActive(false);
            icon->SetLocalScale({1, 1, 1});
        }
}

} // namespace game

/*
 * Flies icons from one place to another and runs the caller's callback once for the whole flight.
 * SetUp stores the callback as a numbered grant and starts DoGenerate, which claims the icons and
 * starts one DoPopUp for each; the first of these carries the grant's number and pays it on
 * landing. Pause, disable, destroy and Clean pay through PayAll instead. Paying takes the grant
 * out of the list, so whichever path comes second finds nothing to pay. An icon's active flag
 * doubles as its claim: hidden means free.
 */
#include "game/fx/FlyEffect.h"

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

engine::Image* ImageOf(engine::Transform& icon) {
    return icon.gameObject->GetComponentInChildren<engine::Image>(true);
}

} // namespace

void FlyEffect::Describe(engine::ComponentTypeBuilder<FlyEffect>& b) {
    ENGINE_FIELDS(b, holders);
    ENGINE_METHODS(b, Clean);
}

void FlyEffect::Awake() {
    ClaimInstance(this);
    // A group whose holder is missing stays empty but keeps its number, so the later groups do not
    // shift.
    listObjTransform.assign(holders.size(), {});
    for (size_t g = 0; g < holders.size(); ++g)
        if (engine::Transform* holder = holders[g].Get())
            for (engine::Transform* child : holder->Children()) {
                listObjTransform[g].push_back(child);
                child->gameObject->SetActive(false);
            }
}

void FlyEffect::OnDisable() {
    // Its flights end with it: whatever they carry is paid now.
    PayAll();
}

void FlyEffect::OnDestroy() {
    PayAll();
    ReleaseInstance(this);
}

void FlyEffect::OnApplicationPause(bool paused) {
    // The app may never come back: pay now; the icons still land, paying nothing twice.
    if (paused) PayAll();
}

unsigned FlyEffect::Hold(std::function<void()> pay) {
    if (!pay) return 0;
    // 0 stands for no grant, so the counter steps over it when it wraps round.
    if (++lastGrant == 0) ++lastGrant;
    grants.push_back({lastGrant, std::move(pay)});
    return lastGrant;
}

void FlyEffect::Pay(unsigned id) {
    if (id == 0) return;
    auto it =
        std::find_if(grants.begin(), grants.end(), [id](const Grant& g) { return g.id == id; });
    if (it == grants.end()) return; // paid already
    // Moved out and erased before it runs: the callback may call SetUp, which adds to grants and
    // could invalidate the iterator.
    std::function<void()> pay = std::move(it->pay);
    grants.erase(it);
    pay();
}

void FlyEffect::PayAll() {
    // A callback may start another flight: pay what is held now, keep what it adds.
    std::vector<Grant> due = std::move(grants);
    grants.clear();
    for (Grant& grant : due)
        grant.pay();
}

engine::Transform* FlyEffect::GetIcon(int group, int i) {
    if (group < 0 || size_t(group) >= listObjTransform.size()) return nullptr;
    auto& icons = listObjTransform[size_t(group)];
    std::erase_if(icons, [](const engine::Ref<engine::Transform>& t) { return !t; });
    // A hidden icon is free; one still flying for an earlier call is left to finish.
    int seen = 0;
    // Only hidden icons are counted: with the icons shown, hidden, hidden, i = 1 gives the third.
    for (auto& ref : icons)
        if (!ref->gameObject->ActiveSelf() && seen++ == i) return ref.Get();
    engine::Transform* holder = holders[size_t(group)].Get();
    if (icons.empty() || !holder) {
        engine::Log::Error("FlyEffect: group ", group, " has no icon to fly");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(icons.front()->gameObject, holder);
    if (!clone) return nullptr;
    // The first icon may be in flight when it is cloned, so the copy is hidden here to count as
    // free.
    clone->SetActive(false);
    icons.push_back(clone->transform);
    return clone->transform;
}

void FlyEffect::SetUp(int index, engine::Transform* from, engine::Transform* to,
                      std::function<void()> callback, int count, bool isCoin) {
    if (!from || !to) {
        engine::Log::Warning("FlyEffect: a flight of group ", index, " without both ends");
        // The caller's reward must not hang on a missing picture.
        if (callback) callback();
        return;
    }
    isActive = true;
    // Handles of finished sequences are dropped on each call, so the list does not grow with every
    // flight.
    std::erase_if(running, [](const engine::SequenceHandle& h) { return !h.IsRunning(); });
    if (!gameObject->ActiveInHierarchy()) {
        // Hidden, it flies nothing: the reward is paid without its picture.
        isActive = false;
        if (callback) callback();
        return;
    }
    // Held before the sequence starts, so a pause or Clean at any moment of the flight finds the
    // callback in grants.
    unsigned grant = Hold(std::move(callback));
    running.push_back(
        StartSequence(DoGenerate(index, from, to, grant, std::max(1, count), isCoin)));
}

engine::Sequence FlyEffect::DoGenerate(int index, engine::Ref<engine::Transform> from,
                                       engine::Ref<engine::Transform> to, unsigned grant, int count,
                                       bool isCoin) {
    // Claimed up front, so the icons of one call are distinct.
    std::vector<engine::Ref<engine::Transform>> icons;
    for (int i = 0; i < count; ++i) {
        // Index 0 is enough for each round: the icon taken in the round before is already shown,
        // so GetIcon no longer counts it.
        engine::Transform* icon = from ? GetIcon(index, 0) : nullptr;
        if (!icon) break;
        // Taken: shown, but at nothing until its flight starts.
        icon->SetLocalScale({0, 0, 1});
        icon->gameObject->SetActive(true);
        FlyPath::PlaceAt(*icon, FlyPath::ToLevel(*from));
        icons.push_back(icon);
    }
    // With no icon nothing will ever land, so the grant is paid at once.
    if (icons.empty()) Pay(grant);
    for (size_t i = 0; i < icons.size(); ++i) {
        // The other icons carry 0, which Pay ignores: five coins flying for one call still pay
        // once.
        running.push_back(StartSequence(DoPopUp(icons[i], from, to, i == 0 ? grant : 0)));
        if (i + 1 < icons.size())
            co_await engine::WaitRealSeconds(isCoin ? 0.09f : engine::Random::Range(0.1f, 0.2f));
    }
    // The last icon has only been launched here; it may still be in the air when the flag drops.
    isActive = false;
}

engine::Sequence FlyEffect::DoPopUp(engine::Ref<engine::Transform> iconRef,
                                    engine::Ref<engine::Transform> from,
                                    engine::Ref<engine::Transform> to, unsigned grant) {
    engine::Transform* icon = iconRef.Get();
    if (!icon) {
        Pay(grant);
        co_return;
    }
    ++flying;
    engine::Vector3 start = from ? FlyPath::ToLevel(*from) : FlyPath::ToLevel(*icon);
    engine::Vector3 target = to ? FlyPath::ToLevel(*to) : start;
    icon->gameObject->SetActive(true);
    FlyPath::PlaceAt(*icon, start);
    engine::Image* image = ImageOf(*icon);
    engine::Color color = image ? image->GetColor() : engine::Color::White();
    color.a = 1;
    if (image) image->SetColor(color);
    float scale = 0;
    icon->SetLocalScale({0, 0, 1});
    while (scale < 1) {
        // Full size takes eight frames: seven steps give 0.98, and the eighth is capped from 1.12
        // to 1.
        scale = std::min(1.0f, scale + 0.14f);
        icon->SetLocalScale({scale, scale, 1});
        FlyPath::PlaceAt(*icon, start);
        co_await engine::NextFrame();
        // The icon can be destroyed during any wait, so it is fetched anew after each one before
        // it is touched; if it is gone, the grant is paid without it.
        if (!(icon = iconRef.Get())) {
            Pay(grant);
            co_return;
        }
    }
    if (to) target = FlyPath::ToLevel(*to);
    // Moves the bend by up to 2.4 level units, so icons of one call spread over different curves.
    engine::Vector2 disc = engine::Random::InsideUnitCircle() * 2.4f;
    engine::Vector3 control = FlyPath::ControlPoint(start, target);
    control.x += disc.x;
    control.y += disc.y;
    co_await engine::WaitRealSeconds(0.02f);
    if (!(icon = iconRef.Get())) {
        Pay(grant);
        co_return;
    }
    float t = 0;
    float s = engine::Random::Range(1.0f, 1.4f);
    while (t < 1) {
        if (to) target = FlyPath::ToLevel(*to); // the target may move (a camera following a hero)
        FlyPath::PlaceAt(*icon, FlyPath::At(start, control, target, t));
        float dt = engine::Time::UnscaledDeltaTime();
        t += dt * s;
        // The speed grows as the icon flies: starting at 1 it takes about 0.73 seconds to arrive,
        // starting at 1.4 about 0.59.
        s += dt;
        co_await engine::NextFrame();
        if (!(icon = iconRef.Get())) {
            Pay(grant);
            co_return;
        }
    }
    if (to) target = FlyPath::ToLevel(*to);
    FlyPath::PlaceAt(*icon, target);
    // Paid on arrival, before the burst; the Pay in the loop below then finds the grant already
    // gone.
    Pay(grant);
    engine::Vector3 size = icon->LocalScale();
    // The scale closes a quarter of the gap to 2.43 each frame and only creeps towards it, so the
    // loop ends at 2.4: from scale 1 that takes 14 frames, while the colour fades by the same
    // quarter.
    while (size.x < 2.4f) {
        if (to) FlyPath::PlaceAt(*icon, FlyPath::ToLevel(*to));
        size = engine::Mathf::Lerp(size, engine::Vector3{2.43f, 2.43f, 1}, 0.25f);
        icon->SetLocalScale(size);
        color.a = engine::Mathf::Lerp(color.a, 0, 0.25f);
        if ((image = ImageOf(*icon))) image->SetColor(color);
        co_await engine::NextFrame();
        if (!(icon = iconRef.Get())) {
            Pay(grant);
            co_return;
        }
    }
    // Hiding the icon frees it for GetIcon. Its faded colour stays until the next flight sets
    // alpha back to 1.
    icon->gameObject->SetActive(false);
    icon->SetLocalScale({1, 1, 1});
    --flying;
}

void FlyEffect::Clean() {
    for (auto& handle : running)
        StopSequence(handle);
    running.clear();
    PayAll();
    // A stopped flight does not reach its own decrement, so the count is reset by hand.
    flying = 0;
    isActive = false;
    for (auto& group : listObjTransform)
        for (auto& icon : group)
            if (icon) icon->gameObject->SetActive(false);
}

} // namespace game

/*
 * Changes values over time from one pool of records, stepped by AfterUpdate. The factory calls
 * fill a record through Make and return a handle of serial, index and generation, which later
 * calls turn back into the record. A step waits out the delay, reads the start value in Begin,
 * writes the eased value in Apply, and at the end frees the record and runs OnComplete. Setters
 * and callbacks may make or kill tweens, so after a setter has run the record is looked up again
 * by index and checked by generation.
 */
#include "engine/anim/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

namespace {
std::vector<Tweens*>& Instances() {
    static std::vector<Tweens*> instances;
    return instances;
}
// Numbers the Tweens instances from 1 up, leaving 0 for default handles. A handle keeps the
// number, not a pointer, so one that outlives its system finds nothing instead of freed memory.
uint32_t lastSerial = 0;

// Runs a caller's setter or callback; an exception ends only that call.
template <typename F> bool CallGuarded(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Tween ", what, " failed: ", e.what());
    } catch (...) {
        Log::Error("Tween ", what, " failed");
    }
    // The result matters to the steps: a tween whose setter threw is freed rather than tried again
    // each frame.
    return false;
}

float SafeDuration(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning("Tweens.", what, ": duration ", seconds, " taken as 0");
    return 0;
}
} // namespace

// ---- the handle ----

Tween& Tween::SetEase(Ease ease) {
    if (Tweens* s = Tweens::FromSerial(system))
        if (auto* r = s->Find(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once the start value has been read the delay is fixed; changing it then would shift the
    // progress already made.
    if (Tweens* s = Tweens::FromSerial(system))
        if (auto* r = s->Find(*this); r && !r->started)
            r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Tweens* s = Tweens::FromSerial(system))
        if (auto* r = s->Find(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (Tweens* s = Tweens::FromSerial(system))
        if (auto* r = s->Find(*this)) r->onComplete = std::move(call);
    return *this;
}

bool Tween::IsActive() const {
    Tweens* s = Tweens::FromSerial(system);
    return s && s->Find(*this);
}

void Tween::Kill(bool complete) {
    if (Tweens* s = Tweens::FromSerial(system))
        if (s->Find(*this)) s->End(index, complete);
}

// ---- the system ----

Tweens::Tweens() : serial(++lastSerial) {
    records.reserve(64);
    freeList.reserve(64);
    Instances().push_back(this);
}

Tweens::~Tweens() {
    std::erase(Instances(), this);
}

Tweens* Tweens::Get() {
    Engine* engine = Engine::Current();
    return engine ? Get(*engine) : nullptr;
}

Tweens* Tweens::Get(Engine& engine) {
    if (auto* existing = engine.GetSystem<Tweens>()) return existing;
    auto made = std::make_unique<Tweens>();
    Tweens* raw = made.get();
    engine.AdoptSystem(std::move(made));
    return raw;
}

Tweens* Tweens::FromSerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (Tweens* t : Instances())
        if (t->serial == serial) return t;
    return nullptr;
}

Tweens::Record* Tweens::Find(const Tween& handle) {
    if (handle.index >= records.size()) return nullptr;
    Record& r = records[handle.index];
    // Slots are reused, so the index alone is not enough: Free raises the generation, and a handle
    // to the slot's earlier tween no longer matches.
    return r.live && r.generation == handle.generation ? &r : nullptr;
}

Tween Tweens::Make(Kind kind, const Object* target, const Object* targetObject, Vector3 to,
                   float duration) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = uint32_t(records.size());
        records.emplace_back();
    }
    Record& r = records[index];
    // The reset below clears what the last tween left here, but the generation must carry over, or
    // an old handle could match the new tween.
    uint32_t generation = r.generation;
    r = Record();
    r.generation = generation;
    r.live = true;
    r.kind = kind;
    r.to = to;
    r.duration = duration;
    r.createdFrame = Time::FrameCount();
    if (target) {
        r.hasTarget = true;
        r.target = target->Id();
        // Kill matches either id, so killing a GameObject also ends the tweens on its Transform
        // and its other components. A tween made without a target is not found by Kill(target).
        r.targetObject = targetObject ? targetObject->Id() : target->Id();
    }
    ++activeCount;
    return Tween(serial, index, generation);
}

Tween Tweens::Move(Transform* target, Vector3 to, float duration) {
    if (!target) return Log::Warning("Tweens.Move: no target"), Tween();
    return Make(Kind::Position, target, target->gameObject, to, SafeDuration(duration, "Move"));
}

Tween Tweens::MoveLocal(Transform* target, Vector3 to, float duration) {
    if (!target) return Log::Warning("Tweens.MoveLocal: no target"), Tween();
    return Make(Kind::LocalPosition, target, target->gameObject, to,
                SafeDuration(duration, "MoveLocal"));
}

Tween Tweens::Scale(Transform* target, Vector3 to, float duration) {
    if (!target) return Log::Warning("Tweens.Scale: no target"), Tween();
    return Make(Kind::LocalScale, target, target->gameObject, to, SafeDuration(duration, "Scale"));
}

Tween Tweens::Rotate(Transform* target, float degrees, float duration) {
    if (!target) return Log::Warning("Tweens.Rotate: no target"), Tween();
    Tween t = Make(Kind::Rotation, target, target->gameObject, {degrees, 0, 0},
                   SafeDuration(duration, "Rotate"));
    records[t.index].shortestAngle = true;
    return t;
}

Tween Tweens::RotateBy(Transform* target, float degrees, float duration) {
    if (!target) return Log::Warning("Tweens.RotateBy: no target"), Tween();
    Tween t = Make(Kind::Rotation, target, target->gameObject, {degrees, 0, 0},
                   SafeDuration(duration, "RotateBy"));
    records[t.index].relative = true;
    return t;
}

Tween Tweens::Fade(Component* target, float alpha, float duration, AlphaGetter get,
                   AlphaSetter set) {
    if (!target) return Log::Warning("Tweens.Fade: no target"), Tween();
    Tween t = Make(Kind::Alpha, target, target->gameObject, {alpha, 0, 0},
                   SafeDuration(duration, "Fade"));
    records[t.index].getAlpha = get;
    records[t.index].setAlpha = set;
    return t;
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter,
                    const Object* owner) {
    if (!setter) return Log::Warning("Tweens.Float: no setter"), Tween();
    // The owner is not written to; it only ties the tween's life to an object. The start value is
    // stored below, since Begin reads none for this kind.
    Tween t = Make(Kind::Float, owner, nullptr, {to, 0, 0}, SafeDuration(duration, "Float"));
    Record& r = records[t.index];
    r.from = {from, 0, 0};
    r.floatSetter = std::move(setter);
    return t;
}

Tween Tweens::Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter,
                     const Object* owner) {
    if (!setter) return Log::Warning("Tweens.Vector: no setter"), Tween();
    Tween t = Make(Kind::Vector, owner, nullptr, to, SafeDuration(duration, "Vector"));
    Record& r = records[t.index];
    r.from = from;
    r.vectorSetter = std::move(setter);
    return t;
}

// Reads the start value once the delay is over. The target is known to be alive.
void Tweens::Begin(Record& r) {
    r.started = true;
    Object* object = r.hasTarget ? Object::Find(r.target) : nullptr;
    switch (r.kind) {
    case Kind::Position:
        r.from = static_cast<Transform*>(object)->Position();
        break;
    case Kind::LocalPosition:
        r.from = static_cast<Transform*>(object)->LocalPosition();
        break;
    case Kind::LocalScale:
        r.from = static_cast<Transform*>(object)->LocalScale();
        break;
    case Kind::Rotation: {
        Vector3 euler = static_cast<Transform*>(object)->LocalEulerAngles();
        // The x and y angles are kept as read here and written back with each step, so only z is
        // animated; reading them again could give other angles for the same rotation.
        r.fixedEuler = euler;
        r.from = {euler.z, 0, 0};
        // A relative 30 from z = 350 ends at 380, not wrapped to 20, so turns of more than 360
        // degrees run in full.
        if (r.relative) r.to.x = euler.z + r.to.x;
        // From 350 to 10 the difference is 20, so the end becomes 370 and the turn goes 20 forward
        // instead of 340 back.
        if (r.shortestAngle) r.to.x = euler.z + Mathf::DeltaAngle(euler.z, r.to.x);
        break;
    }
    case Kind::Alpha:
        r.from = {r.getAlpha(*static_cast<Component*>(object)), 0, 0};
        break;
    case Kind::Float:
    case Kind::Vector:
        break; // given when made
    }
}

// Writes the value at progress p; the lerp is unclamped, so a p outside 0 to 1 goes past the ends.
// False means the tween cannot go on, because its target is gone or its setter threw, and the
// caller then frees it.
bool Tweens::Apply(uint32_t index, float p) {
    Record& r = records[index];
    Object* object = nullptr;
    if (r.hasTarget) {
        object = Object::Find(r.target);
        if (!object) return false;
    }
    Vector3 value = Mathf::LerpUnclamped(r.from, r.to, p);
    switch (r.kind) {
    case Kind::Position:
        static_cast<Transform*>(object)->SetPosition(value);
        return true;
    case Kind::LocalPosition:
        static_cast<Transform*>(object)->SetLocalPosition(value);
        return true;
    case Kind::LocalScale:
        static_cast<Transform*>(object)->SetLocalScale(value);
        return true;
    case Kind::Rotation:
        static_cast<Transform*>(object)->SetLocalRotation(
            Quaternion::Euler(r.fixedEuler.x, r.fixedEuler.y, value.x));
        return true;
    case Kind::Alpha:
        r.setAlpha(*static_cast<Component*>(object), value.x);
        return true;
    case Kind::Float:
    case Kind::Vector: {
        // The setter is the caller's code: it may make or kill tweens, which can move the
        // records, so it runs from a local and goes back only if its tween is still there.
        uint32_t generation = r.generation;
        bool ok;
        if (r.kind == Kind::Float) {
            auto setter = std::move(r.floatSetter);
            ok = CallGuarded("setter", [&] { setter(value.x); });
            Record& again = records[index];
            if (again.live && again.generation == generation) again.floatSetter = std::move(setter);
        } else {
            auto setter = std::move(r.vectorSetter);
            ok = CallGuarded("setter", [&] { setter(value); });
            Record& again = records[index];
            if (again.live && again.generation == generation)
                again.vectorSetter = std::move(setter);
        }
        return ok;
    }
    }
    return true;
}

void Tweens::Free(uint32_t index) {
    Record& r = records[index];
    if (!r.live) return;
    r.live = false;
    ++r.generation;
    r.floatSetter = nullptr;
    r.vectorSetter = nullptr;
    r.onComplete = nullptr;
    freeList.push_back(index);
    --activeCount;
}

void Tweens::End(uint32_t index, bool complete) {
    Record& r = records[index];
    if (!r.live) return;
    if (!complete) return Free(index);
    uint32_t generation = r.generation;
    if (r.hasTarget && !Object::Find(r.target)) return Free(index);
    // A tween killed during its delay has no start value yet, and a relative turn needs its end
    // worked out before the jump to it.
    if (!r.started) Begin(r);
    // Progress 1 is passed straight in, without the easing curve. The setter may have killed this
    // tween and let another take the slot, so the slot is freed only if the generation is
    // unchanged; OnComplete is not called either way.
    if (!Apply(index, 1) || !records[index].live || records[index].generation != generation) {
        if (records[index].live && records[index].generation == generation) Free(index);
        return;
    }
    auto call = std::move(records[index].onComplete);
    // Freed before the callback, so the handle already reads inactive inside it and a tween made
    // there can take this slot.
    Free(index);
    if (call) CallGuarded("OnComplete", call);
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    ObjectId id = target->Id();
    int ended = 0;
    // The size is read each turn because callbacks run by End may add records; a tween they make
    // for this target in a slot not yet reached is ended too.
    for (uint32_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (!r.live || !r.hasTarget || (r.target != id && r.targetObject != id)) continue;
        End(i, complete);
        ++ended;
    }
    return ended;
}

void Tweens::KillAll(bool complete) {
    for (uint32_t i = 0; i < records.size(); ++i)
        if (records[i].live) End(i, complete);
}

void Tweens::AfterUpdate() {
    if (activeCount == 0) return;
    const uint64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens made during this walk (from callbacks) land in free or new slots; they are
    // skipped this frame like any tween made this frame.
    for (uint32_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        // A tween made this frame starts counting in the next one, so it is not charged for frame
        // time that passed before it existed.
        if (!r.live || r.createdFrame == frame) continue;
        if (r.hasTarget && !Object::Find(r.target)) {
            Free(i); // the target is gone: end without a word
            continue;
        }
        r.elapsed += r.unscaled ? unscaled : scaled;
        // elapsed covers delay and run together, so no part of a frame is lost: with delay 0.2 and
        // duration 0.8, an elapsed 0.25 gives a run of 0.05 and t = 0.0625.
        if (r.elapsed < r.delay) continue;
        if (!r.started) Begin(r);
        // A microsecond short of the end counts as the end: frame times are floats.
        double run = r.elapsed - r.delay;
        bool done = run >= double(r.duration) - 1e-6;
        // A duration of 0 is already done at run 0, so the division never sees it.
        float t = done ? 1.0f : float(run / r.duration);
        uint32_t generation = r.generation;
        if (!Apply(i, Evaluate(r.ease, t))) {
            if (records[i].live && records[i].generation == generation) Free(i);
            continue;
        }
        // Taken afresh, since Apply may have moved the pool. If the setter killed the tween and
        // another took the slot, the generation differs and the newcomer's OnComplete is left
        // alone.
        Record& after = records[i];
        if (!done || !after.live || after.generation != generation) continue;
        auto call = std::move(after.onComplete);
        Free(i);
        if (call) CallGuarded("OnComplete", call);
    }
}

} // namespace engine

/*
 * Plays the clips of a controller's states on an object and its children. Each Advance moves the
 * state's time on, writes the clip's pose through Apply, fires the events passed and then looks
 * for a transition, in that order. Enter starts a state and writes its first pose at once. Curves
 * are tied to objects and fields by Resolve, cached as bindings per clip, and written by Write.
 * Poses and events can hide or destroy the animator, so the code checks that it is still alive and
 * enabled after each of them.
 */
#include "engine/ui/Animator.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Guard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// What a binding writes to. A binding left at kNone after Resolve found nothing to animate and is
// marked missing.
enum Kind {
    kNone,
    kPosition,
    kScale,
    kRotation,
    kAnchoredPosition,
    kSizeDelta,
    kActive,
    kEnabled,
    kField,
};

// CurrentStateName returns a reference, so the answer for no state needs an object that outlives
// the call.
const std::string kNoState;

float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
void Set(Vector3& v, int i, float value) {
    (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
}

// The curve's numbers over a vector: one channel, or as many as the curve has.
Vector3 Merge(Vector3 current, const AnimationCurve& curve, const float* v) {
    // With channel 1 and v[0] = 5, (1, 2, 3) becomes (1, 5, 3). Channel 3 has no place in a vector
    // and changes nothing.
    if (curve.channel >= 0) {
        if (curve.channel < 3) Set(current, curve.channel, v[0]);
        return current;
    }
    // A curve of width 2 leaves z as it was.
    for (int i = 0; i < std::min(curve.width, 3); ++i)
        Set(current, i, v[i]);
    (void)Get;
    return current;
}

Color MergeColor(Color c, const AnimationCurve& curve, const float* v) {
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    if (curve.channel >= 0) {
        *parts[curve.channel] = v[0];
        return c;
    }
    if (curve.width == 1) { // a lone number on a colour is its alpha
        c.a = v[0];
        return c;
    }
    for (int i = 0; i < std::min(curve.width, 4); ++i)
        *parts[i] = v[i];
    return c;
}
} // namespace

void Animator::Describe(ComponentTypeBuilder<Animator>& b) {
    AnimatorController::RegisterLoader();
    ENGINE_FIELDS(b, controller, updateMode, speed);
    ENGINE_METHODS(b, SetTrigger, ResetTrigger, Play);
}

// ---- parameters ----

int Animator::Parameter(const std::string& name, AnimatorParameter::Type type) const {
    // The type must match as well as the name, so SetFloat on a Bool parameter warns and changes
    // nothing.
    if (controller) {
        int p = controller->FindParameter(name);
        if (p >= 0 && controller->parameters[size_t(p)].type == type) return p;
    }
    Log::Warning("Animator on ", gameObject ? gameObject->name : std::string("?"),
                 ": no parameter \"", name, "\" of that kind");
    return -1;
}

void Animator::ResetParameters() {
    // All kinds of parameter share one float array, indexed like the controller's list. Triggers
    // start at 0 whatever default they carry, so none fires merely because the animator was
    // enabled.
    values.assign(controller ? controller->parameters.size() : 0, 0.0f);
    for (size_t i = 0; i < values.size(); ++i)
        if (controller->parameters[i].type != AnimatorParameter::Type::Trigger)
            values[i] = controller->parameters[i].defaultValue;
}

// The trigger stays set until a transition uses it, ResetTrigger clears it or the parameters are
// reset, so it may fire long after this call.
void Animator::SetTrigger(const std::string& name) {
    int p = Parameter(name, AnimatorParameter::Type::Trigger);
    if (p >= 0 && size_t(p) < values.size()) values[size_t(p)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    int p = Parameter(name, AnimatorParameter::Type::Trigger);
    if (p >= 0 && size_t(p) < values.size()) values[size_t(p)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    int p = Parameter(name, AnimatorParameter::Type::Bool);
    if (p >= 0 && size_t(p) < values.size()) values[size_t(p)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    // Reading skips the type check and the warning: an unknown name gives false, and a number
    // counts as true when it is not 0.
    int p = controller ? controller->FindParameter(name) : -1;
    return p >= 0 && size_t(p) < values.size() && values[size_t(p)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    int p = Parameter(name, AnimatorParameter::Type::Float);
    if (p >= 0 && size_t(p) < values.size()) values[size_t(p)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    int p = controller ? controller->FindParameter(name) : -1;
    return p >= 0 && size_t(p) < values.size() ? values[size_t(p)] : 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    int p = Parameter(name, AnimatorParameter::Type::Int);
    // Stored as a float, which holds whole numbers exactly only up to 16777216 in size.
    if (p >= 0 && size_t(p) < values.size()) values[size_t(p)] = float(value);
}

// ---- states ----

const std::string& Animator::CurrentStateName() const {
    if (!controller || state < 0 || state >= int(controller->states.size())) return kNoState;
    return controller->states[size_t(state)].name;
}

bool Animator::IsInState(const std::string& name) const {
    return CurrentStateName() == name && state >= 0;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = controller ? controller->ClipOf(state) : nullptr;
    // Without a clip of some length there is nothing to divide by, so the state counts as wholly
    // played as soon as time has passed in it.
    if (!clip || clip->length <= 0) return stateTime > 0 ? 1.0f : 0.0f;
    // Not wrapped for loops: 5 seconds into a looping clip of 2 seconds gives 2.5, that is, two
    // full passes and a half.
    return stateTime / clip->length;
}

void Animator::PlayAt(const std::string& name, float normalizedTime) {
    int s = controller ? controller->FindState(name) : -1;
    if (s < 0) {
        Log::Warning("Animator on ", gameObject->name, ": no state \"", name, "\"");
        return;
    }
    const AnimationClip* clip = controller->ClipOf(s);
    // The time is a share of the clip: 0.5 of a 2 second clip starts at 1 second. A state without
    // a clip starts at 0.
    Enter(s, clip ? normalizedTime * clip->length : 0);
}

// Setting entered makes the next Advance include events lying exactly at the start time. Clearing
// settled lets a clip that had come to rest write its pose again.
void Animator::Enter(int s, float time) {
    state = s;
    stateTime = std::max(0.0f, time);
    entered = true;
    settled = false;
    // The new state's first pose shows in the frame it was entered.
    Sample();
}

void Animator::Sample() {
    const AnimationClip* clip = controller ? controller->ClipOf(state) : nullptr;
    if (clip) Apply(*clip, stateTime);
}

void Animator::OnEnable() {
    if (AnimatorSystem* system = AnimatorSystem::Get()) system->Add(this);
    if (!controller || controller->states.empty()) return;
    // Each enabling starts afresh: parameters set while the object was disabled are lost, and the
    // default state plays from its beginning. The parameters come first because Enter writes a
    // pose, which can run other code.
    ResetParameters();
    Enter(controller->defaultState, 0);
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = AnimatorSystem::Get()) system->Remove(this);
}

// ---- the frame ----

void Animator::Advance(float scaledDelta, float unscaledDelta) {
    if (!controller || state < 0 || state >= int(controller->states.size())) return;
    // The counts differ when the controller was assigned or exchanged after OnEnable; without the
    // reset, parameter indices would not fit the array.
    if (values.size() != controller->parameters.size()) ResetParameters();
    // A pose or an event can destroy this component. The reference shows that before any member is
    // touched again.
    Ref<Animator> alive(this);
    float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) *
               speed * controller->states[size_t(state)].speed;
    const AnimationClip* clip = controller->ClipOf(state);
    float from = stateTime;
    bool first = entered;
    // Cleared before the pose and events run, so that a state entered by one of them keeps its own
    // flag for the next frame.
    entered = false;
    // A negative speed holds the clip where it is; time never runs backwards here.
    stateTime += std::max(0.0f, dt);
    if (clip) {
        Apply(*clip, stateTime);
        if (!alive || !IsActiveAndEnabled()) return;
        FireEvents(*clip, from, stateTime, first);
        if (!alive || !IsActiveAndEnabled()) return;
    }
    CheckTransitions();
}

// True when every condition and the exit time are met. Triggers are only collected, not spent, so
// a transition that fails on a later condition leaves them set for others. With no conditions and
// a negative exit time it holds at once.
bool Animator::Holds(const AnimatorTransition& t, const AnimationClip* clip, bool& usedTrigger,
                     std::vector<int>& triggers) const {
    usedTrigger = false;
    triggers.clear();
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || size_t(c.parameter) >= values.size()) return false;
        float v = values[size_t(c.parameter)];
        switch (c.kind) {
        case AnimatorCondition::Kind::Trigger:
            if (v == 0) return false;
            triggers.push_back(c.parameter);
            usedTrigger = true;
            break;
        case AnimatorCondition::Kind::Bool:
            if ((v != 0) != (c.value != 0)) return false;
            break;
        case AnimatorCondition::Kind::Greater:
            if (!(v > c.value)) return false;
            break;
        case AnimatorCondition::Kind::Less:
            if (!(v < c.value)) return false;
            break;
        }
    }
    // A negative exit time means none. Otherwise it is a share of the clip: 0.75 on a 2 second
    // clip holds from 1.5 seconds on, and in a loop it goes on holding in later passes because the
    // time is not wrapped. A state without length counts as played once.
    if (t.exitTime >= 0) {
        float length = clip ? clip->length : 0;
        float played = length > 0 ? stateTime / length : 1;
        if (played < t.exitTime) return false;
    }
    return true;
}

// Takes at most one transition a call. Those from any state go before the state's own, and within
// each list the first that holds wins, so their order in the controller is their priority.
bool Animator::CheckTransitions() {
    // Looked up anew since an event may have entered another state after Advance fetched its clip.
    const AnimationClip* clip = controller->ClipOf(state);
    bool usedTrigger = false;
    auto take = [&](const AnimatorTransition& t) {
        for (int p : usedTriggers)
            values[size_t(p)] = 0; // a trigger is used up by the transition it fires
        Enter(t.to, 0);
        return true;
    };
    for (const AnimatorTransition& t : controller->anyState) {
        // Without this test a transition on a Bool that stays true would restart its own target
        // state every frame.
        if (t.to == state && !t.canTransitionToSelf) continue;
        if (Holds(t, clip, usedTrigger, usedTriggers)) return take(t);
    }
    for (const AnimatorTransition& t : controller->states[size_t(state)].transitions)
        if (Holds(t, clip, usedTrigger, usedTriggers)) return take(t);
    return false;
}

// Fires the events after from and up to to, including from itself only when asked. Leaving out the
// start keeps an event that lay exactly at the end of one frame from firing again in the next.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    Ref<Animator> alive(this);
    // Remembered so that the range stops once an event has moved the animator to another state,
    // whose clip has events of its own.
    int currentState = state;
    auto fireRange = [&](float a, float b, bool inclusiveA) {
        for (const ClipEvent& e : clip.events) {
            bool after = inclusiveA ? e.time >= a : e.time > a;
            if (!after || e.time > b) continue;
            CallEvent(e);
            // An event that hid the object, or played another state, ends this clip's turn.
            if (!alive || !IsActiveAndEnabled() || state != currentState) return false;
        }
        return true;
    };
    if (!clip.loop || clip.length <= 0) {
        fireRange(from, to, includeFrom);
        return;
    }
    // Looping: the part of each pass the frame covered.
    float a = std::fmod(from, clip.length);
    float span = to - from;
    bool inclusive = includeFrom;
    // For a clip of 1 second and a frame from 0.9 to 2.2, a is 0.9 and span 1.3: this fires 0.9 to
    // 1, then 0 to 1, then 0 to 0.2. The count bounds the work when a frame is much longer than
    // the clip.
    for (int guard = 0; guard < 4 && span >= 0; ++guard) {
        float end = a + span;
        if (end <= clip.length) {
            fireRange(a, end, inclusive);
            return;
        }
        if (!fireRange(a, clip.length, inclusive)) return;
        span -= clip.length - a;
        a = 0;
        // After a wrap the range includes its start, so an event at time 0 fires in the new pass.
        inclusive = true;
    }
}

void Animator::CallEvent(const ClipEvent& event) {
    // A called method may destroy the object, so the reference is tested before each step of the
    // loop and again before the warning.
    Ref<GameObject> object(gameObject);
    bool any = false;
    // Walked by index with the size read each time, because a called method may add or remove
    // components and invalidate an iterator.
    for (size_t i = 0; object && i < gameObject->Components().size(); ++i) {
        Component* c = gameObject->Components()[i].get();
        if (c->state.destroying) continue;
        const MethodInfo* method = c->Type().FindMethod(event.function);
        if (!method) continue;
        // Set even if the argument is then refused, as the closing warning is only for a name no
        // component knows.
        any = true;
        Guarded(*c, event.function.c_str(), [&] {
            if (!method->invoke(*c, event.argument))
                Log::Error("Animator: ", c->TypeName(), ".", event.function, " cannot take ",
                           event.argument.KindName(), " as its argument; skipped");
        });
    }
    if (!any && object)
        Log::Warning("Animator on ", gameObject->name, ": no component has a method \"",
                     event.function, "\" for an animation event");
}

// ---- writing values ----

void Animator::Apply(const AnimationClip& clip, float time) {
    bool ended = !clip.loop && time >= clip.length;
    // A clip that does not loop writes its last pose once and then leaves the values alone, so
    // other code can change them while the state lasts.
    if (ended && settled) return;
    // Bindings belong to one controller's clips and curves, so another controller drops them all.
    if (bound != controller.get()) {
        bound = controller.get();
        bindings.assign(controller->clips.size(), {});
    }
    // The index comes from the clip's address, so clip must be an element of controller->clips and
    // not a copy.
    size_t clipIndex = size_t(&clip - controller->clips.data());
    std::vector<Binding>& list = bindings[clipIndex];
    if (list.size() != clip.curves.size()) list.assign(clip.curves.size(), {});
    // At 5 seconds a looping clip of 2 seconds is sampled at 1, and one that does not loop stays
    // at 2.
    float t =
        clip.loop && clip.length > 0 ? std::fmod(time, clip.length) : std::min(time, clip.length);
    Ref<Animator> alive(this);
    float v[4];
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        Binding& b = list[i];
        // A target destroyed since is looked up again, while a curve marked missing is not, so its
        // warning appears once and not every frame.
        if (!b.resolved || (!b.missing && !b.target)) Resolve(b, curve);
        if (b.missing) continue;
        curve.Evaluate(t, v);
        Write(b, curve, v);
        if (!alive || !IsActiveAndEnabled()) return; // it animated itself hidden
    }
    // Reached only after every curve was handled; a pose cut short by the return above is written
    // again later.
    if (ended) settled = true;
}

// Finds the object, component and field a curve drives and stores them in the binding. Failure is
// stored as well, as missing.
void Animator::Resolve(Binding& b, const AnimationCurve& curve) {
    b = {};
    b.resolved = true;
    Transform* t = curve.path.empty() ? transform : transform->Find(curve.path);
    if (!t) {
        b.missing = true;
        Log::Warning("Animator on ", gameObject->name, ": no object \"", curve.path,
                     "\" for the curve of ", curve.property);
        return;
    }
    b.target = t->gameObject;
    const std::string& p = curve.property;
    if (curve.component.empty()) {
        if (p == "position" || p == "localPosition")
            b.kind = kPosition;
        else if (p == "scale" || p == "localScale")
            b.kind = kScale;
        else if (p == "rotation" || p == "localEulerAngles")
            b.kind = kRotation;
        else if (p == "active")
            b.kind = kActive;
        else if (p == "anchoredPosition" || p == "sizeDelta") {
            auto* rect = t->gameObject->GetComponent<RectTransform>();
            // Without a RectTransform the kind stays kNone, and the check at the end reports the
            // curve.
            if (rect) {
                b.kind = p == "sizeDelta" ? kSizeDelta : kAnchoredPosition;
                b.component = rect;
            }
        } else {
            // A field name alone: the first component that has it ("alpha", "fillAmount").
            for (const auto& c : t->gameObject->Components())
                if (const FieldInfo* f = c->Type().FindField(p)) {
                    b.kind = kField;
                    b.component = c.get();
                    b.field = f;
                    break;
                }
        }
    } else {
        for (const auto& c : t->gameObject->Components()) {
            if (!c->Type().IsNamed(curve.component)) continue;
            b.component = c.get();
            if (p == "enabled") {
                b.kind = kEnabled;
            } else if (const FieldInfo* f = c->Type().FindField(p)) {
                b.kind = kField;
                b.field = f;
            }
            // Only the first component of that type is considered, even if it lacks the field.
            break;
        }
    }
    if (b.kind == kNone) {
        b.missing = true;
        Log::Warning("Animator on ", gameObject->name, ": nothing to animate as \"",
                     curve.component, curve.component.empty() ? "" : ".", p, "\" on ",
                     t->gameObject->name);
    }
}

// Starts from the target's present value and replaces just the numbers the curve holds, so two
// curves can drive x and y of one position and an unanimated z keeps what other code gave it.
void Animator::Write(Binding& b, const AnimationCurve& curve, const float* v) {
    GameObject* target = b.target.Get();
    if (!target) return;
    Transform* t = target->transform;
    switch (b.kind) {
    case kPosition:
        t->SetLocalPosition(Merge(t->LocalPosition(), curve, v));
        break;
    case kScale:
        t->SetLocalScale(Merge(t->LocalScale(), curve, v));
        break;
    case kRotation:
        t->SetLocalEulerAngles(Merge(t->LocalEulerAngles(), curve, v));
        break;
    case kAnchoredPosition:
    case kSizeDelta: {
        // The cast relies on Resolve, which gives these two kinds a RectTransform and nothing
        // else. The reference is empty once that component is gone.
        auto* rect = static_cast<RectTransform*>(b.component.Get());
        if (!rect) return;
        Vector2 now = b.kind == kSizeDelta ? rect->SizeDelta() : rect->AnchoredPosition();
        // Widened to three numbers to share Merge; the third is dropped again when written back.
        Vector3 merged = Merge(Vector3(now), curve, v);
        if (b.kind == kSizeDelta)
            rect->SetSizeDelta(merged.XY());
        else
            rect->SetAnchoredPosition(merged.XY());
        break;
    }
    case kActive: {
        // Keys are numbers, so a linear curve from 0 to 1 switches the object on halfway between
        // its keys.
        bool active = v[0] >= 0.5f;
        if (target->ActiveSelf() != active) target->SetActive(active);
        break;
    }
    case kEnabled:
        if (Component* c = b.component.Get()) c->SetEnabled(v[0] >= 0.5f);
        break;
    case kField: {
        Component* c = b.component.Get();
        if (!c || !b.field) return;
        Value now = b.field->get(*c);
        Value next;
        // The field's present value decides the conversion: bools switch at 0.5, and whole numbers
        // round to the nearest with halves away from zero, so 2.5 gives 3. Vectors and colours are
        // merged, and a field of another type is left untouched.
        if (now.Is<bool>())
            next = Value(v[0] >= 0.5f);
        else if (now.Is<int64_t>())
            next = Value(int64_t(std::lround(v[0])));
        else if (now.Is<double>())
            next = Value(double(v[0]));
        else if (auto* v2 = now.As<Vector2>())
            next = Value(Merge(Vector3(*v2), curve, v).XY());
        else if (auto* v3 = now.As<Vector3>())
            next = Value(Merge(*v3, curve, v));
        else if (auto* col = now.As<Color>())
            next = Value(MergeColor(*col, curve, v));
        else
            return;
        b.field->set(*c, next);
        break;
    }
    default:
        break;
    }
}

} // namespace engine

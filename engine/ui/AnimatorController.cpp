/*
 * Builds an AnimatorController from JSON text and answers lookups on the result. The loader reads
 * a file and hands its text to Parse, which reads parameters and clips, then states, then
 * transitions, because the later parts turn names into indexes into the lists read earlier. The
 * helpers report an unusable part through their return value, so the caller drops it and carries
 * on; text that does not parse, a root that is not an object or a lack of usable states makes the
 * whole result null.
 */
#include "engine/ui/AnimatorController.h"

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
using json::Reader;

std::string Text(const Reader& j, const char* key, const std::string& fallback = "") {
    return j.String(key, fallback);
}

// A boolean reads as 1 or 0, so a parameter's "default": true is stored in the same float as a
// numeric default.
float Number(const Reader& j, const char* key, float fallback) {
    if (Reader v = j[key]; v.IsBool()) return v.AsBool(false) ? 1.0f : 0.0f;
    return j.Number(key, fallback);
}

// A key value: its numbers and how many; false when it is none of the forms.
bool KeyValue(const Reader& v, float out[4], int& width) {
    if (v.IsNumber()) {
        out[0] = v.AsNumber(0);
        width = 1;
        return true;
    }
    if (v.IsBool()) {
        out[0] = v.AsBool(false) ? 1.0f : 0.0f;
        width = 1;
        return true;
    }
    // A colour fills all four parts, so its keys cannot share a curve with three-number arrays.
    if (v.IsText()) {
        Color c;
        if (!Color::FromHex(v.AsText().c_str(), c)) return false;
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        width = 4;
        return true;
    }
    // `out` has room for 4 numbers. An empty array is refused because a width of 0 means "no key
    // accepted yet" to ParseCurve.
    if (v.IsArray() && v.Size() > 0 && v.Size() <= 4) {
        width = v.Size();
        for (int i = 0; i < width; ++i) {
            // `out` and `width` may already be written here, so a caller must ignore both when the
            // result is false.
            if (!v.At(i).IsNumber()) return false;
            out[i] = v.At(i).AsNumber(0);
        }
        return true;
    }
    return false;
}

// Colour and vector letters share the indexes 0 to 3; -1 tells ParseCurve that the letter is not a
// channel suffix.
int Channel(char c) {
    switch (c) {
    case 'x':
    case 'r':
        return 0;
    case 'y':
    case 'g':
        return 1;
    case 'z':
    case 'b':
        return 2;
    case 'w':
    case 'a':
        return 3;
    default:
        return -1;
    }
}

// Bad keys are dropped one by one; the curve as a whole fails when it has no property or when no
// key survives.
bool ParseCurve(const Reader& j, AnimationCurve& curve, const std::string& where) {
    curve.path = Text(j, "path");
    curve.component = Text(j, "component");
    std::string property = Text(j, "property");
    size_t dot = property.rfind('.');
    // Cuts a one-letter suffix only. "color.a" has its dot at 5 and a size of 7, so 5 + 2 == 7 and
    // it becomes "color" with channel 3, while "color.alpha" keeps its full name.
    if (dot != std::string::npos && dot + 2 == property.size() && Channel(property.back()) >= 0) {
        curve.channel = Channel(property.back());
        property.resize(dot);
    }
    curve.property = property;
    // Tested after the suffix is cut, so a bare ".x" is refused as well.
    if (property.empty()) {
        j.Error(where, ": a curve has no \"property\"");
        return false;
    }
    std::string interpolation = Text(j, "interpolation", "linear");
    // Any other word falls back to linear without a log line.
    curve.interpolation = interpolation == "step"     ? CurveInterpolation::Step
                          : interpolation == "smooth" ? CurveInterpolation::Smooth
                                                      : CurveInterpolation::Linear;
    // Overrides whatever "interpolation" asked for, since an on/off flag has no values in between.
    if (property == "active" || property == "enabled")
        curve.interpolation = CurveInterpolation::Step;
    Reader keys = j["keys"];
    if (!keys.IsArray() || keys.Size() == 0) {
        j.Error(where, ": the curve of \"", property, "\" has no keys");
        return false;
    }
    curve.width = 0;
    for (int i = 0; i < keys.Size(); ++i) {
        Reader k = keys.At(i);
        AnimationCurve::Key key;
        int width = 0;
        bool ok = false;
        // The short form: [0, [0.6, 0.6, 1]] gives time 0 and three numbers. The object form below
        // spells out "time" and "value".
        if (k.IsArray() && k.Size() == 2 && k.At(0).IsNumber()) {
            key.time = k.At(0).AsNumber(0);
            ok = KeyValue(k.At(1), key.value, width);
        } else if (k.IsObject() && k.Has("time") && k.Has("value")) {
            key.time = Number(k, "time", 0);
            ok = KeyValue(k["value"], key.value, width);
        }
        // The first accepted key fixes the width for the rest: after [0, 0.5], the key [1, [1, 1,
        // 1]] has width 3 against 1 and is dropped. A rejected key leaves before the assignment
        // below, so it cannot fix the width.
        if (!ok || (curve.width && width != curve.width)) {
            k.Error(where, ": a key of \"", property, "\" is not [time, value] of one kind");
            continue;
        }
        curve.width = width;
        curve.keys.push_back(key);
    }
    if (curve.keys.empty()) return false;
    // ParseClip takes the last key's time as the curve's end, so the order matters. The sort is
    // stable: keys with equal times stay in file order.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// Succeeds even when curves or events had to be left out, so a clip keeps its usable parts.
bool ParseClip(const Reader& j, AnimationClip& clip, const std::string& what) {
    clip.name = Text(j, "name");
    std::string where = what + " clip \"" + clip.name + "\"";
    clip.loop = j.Bool("loop", false);
    Reader curves = j["curves"];
    for (int i = 0; curves.IsArray() && i < curves.Size(); ++i) {
        AnimationCurve curve;
        // A curve that passes has at least one key, which the `keys.back()` below relies on.
        if (Reader c = curves.At(i); c.IsObject() && ParseCurve(c, curve, where))
            clip.curves.push_back(std::move(curve));
    }
    Reader events = j["events"];
    for (int i = 0; events.IsArray() && i < events.Size(); ++i) {
        Reader e = events.At(i);
        ClipEvent event;
        event.function = Text(e, "function");
        if (event.function.empty()) {
            e.Error(where, ": an event has no \"function\"");
            continue;
        }
        event.time = Number(e, "time", 0);
        // The first form that matches wins, in this order; an event with none of them keeps its
        // default argument.
        if (e["int"].IsNumber())
            event.argument = Value(e.Int("int", 0));
        else if (e["float"].IsNumber())
            event.argument = Value(e["float"].AsDouble(0));
        else if (e["string"].IsText())
            event.argument = Value(e["string"].AsText());
        else if (e["object"].IsText())
            event.argument = Value(e["object"].AsText());
        else if (Reader a = e["argument"]; a.IsObject()) {
            // A record for methods that take one (a tutorial pop-up's skeleton, clip and loop).
            ValueRecord record;
            for (int m = 0; m < a.Size(); ++m)
                record.emplace_back(std::string(a.KeyAt(m)), a.MemberAt(m).Scalar());
            event.argument = Value(std::move(record));
        }
        clip.events.push_back(std::move(event));
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // Without a length, the clip lasts until its last key or event.
    float end = 0;
    for (const auto& c : clip.curves)
        end = std::max(end, c.keys.back().time);
    for (const auto& e : clip.events)
        end = std::max(end, e.time);
    // A written length wins even when it is shorter than the last key, and a negative one becomes
    // 0. Without it, keys ending at 0.25 and an event at 0.3 give 0.3.
    clip.length = std::max(0.0f, Number(j, "length", end));
    return true;
}

// Parameter names become indexes here, while the target's name goes back in `to` for the caller to
// look up. One unknown parameter drops the whole transition, because without that condition it
// could fire when it should not.
bool ParseTransition(const Reader& j, AnimatorController& c, AnimatorTransition& t,
                     std::string& to) {
    to = Text(j, "to");
    if (to.empty()) {
        j.Error("a transition has no \"to\"");
        return false;
    }
    t.exitTime = Number(j, "exitTime", -1);
    t.canTransitionToSelf = j.Bool("canTransitionToSelf", false);
    auto parameter = [&](const std::string& name) {
        int p = c.FindParameter(name);
        if (p < 0) j.Error("a transition names no parameter \"", name, "\"");
        return p;
    };
    if (std::string name = Text(j, "trigger"); !name.empty()) {
        int p = parameter(name);
        if (p < 0) return false;
        t.conditions.push_back({AnimatorCondition::Kind::Trigger, p, 1});
    }
    if (std::string name = Text(j, "bool"); !name.empty()) {
        int p = parameter(name);
        if (p < 0) return false;
        t.conditions.push_back(
            {AnimatorCondition::Kind::Bool, p, j.Bool("value", true) ? 1.0f : 0.0f});
    }
    // "greater": 1 with "less": 3 adds two conditions on the same parameter. With neither key
    // nothing is added, and the check below may then refuse the transition.
    for (const char* key : {"float", "int"}) {
        std::string name = Text(j, key);
        if (name.empty()) continue;
        int p = parameter(name);
        if (p < 0) return false;
        if (j.Has("greater"))
            t.conditions.push_back({AnimatorCondition::Kind::Greater, p, Number(j, "greater", 0)});
        if (j.Has("less"))
            t.conditions.push_back({AnimatorCondition::Kind::Less, p, Number(j, "less", 0)});
    }
    // An exit time of 0 counts as a condition; the default of -1 does not.
    if (t.conditions.empty() && t.exitTime < 0) {
        j.Error("the transition to \"", to, "\" has no condition");
        return false;
    }
    return true;
}
} // namespace

// The first match wins, so of two states with the same name the later one cannot be reached by
// name.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

// Null for an index out of range and for a state without a clip. The pointer leads into `clips`,
// so it lasts only as long as the controller does.
const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= int(states.size())) return nullptr;
    int clip = states[size_t(state)].clip;
    return clip >= 0 && clip < int(clips.size()) ? &clips[size_t(clip)] : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& what) {
    json::Document file;
    if (!file.Parse(text, what)) return nullptr;
    Reader doc = file.Root();
    if (!doc.IsObject()) {
        Log::Error("Animator controller ", what, ": not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = what;
    Reader params = doc["parameters"];
    for (int i = 0; params.IsArray() && i < params.Size(); ++i) {
        Reader p = params.At(i);
        {
            AnimatorParameter param;
            param.name = Text(p, "name");
            // Dropped without a log line; transitions could not refer to it anyway.
            if (param.name.empty()) continue;
            std::string type = Text(p, "type", "trigger");
            // An unknown type becomes a trigger, as a missing one does.
            param.type = type == "bool"    ? AnimatorParameter::Type::Bool
                         : type == "float" ? AnimatorParameter::Type::Float
                         : type == "int"   ? AnimatorParameter::Type::Int
                                           : AnimatorParameter::Type::Trigger;
            param.defaultValue = Number(p, "default", 0);
            c->parameters.push_back(std::move(param));
        }
    }
    Reader clips = doc["clips"];
    for (int i = 0; clips.IsArray() && i < clips.Size(); ++i) {
        AnimationClip clip;
        if (Reader j = clips.At(i); j.IsObject() && ParseClip(j, clip, "Animator controller"))
            c->clips.push_back(std::move(clip));
    }
    Reader states = doc["states"];
    if (!states.IsArray() || states.Size() == 0) {
        Log::Error("Animator controller ", what, ": no \"states\"");
        return nullptr;
    }
    for (int i = 0; i < states.Size(); ++i) {
        Reader s = states.At(i);
        AnimatorState state;
        state.name = Text(s, "name");
        if (state.name.empty()) {
            s.Error("a state has no \"name\"");
            continue;
        }
        state.speed = Number(s, "speed", 1);
        if (std::string clip = Text(s, "clip"); !clip.empty()) {
            // The search runs to the end, so among clips of the same name the last one is used,
            // unlike in FindState.
            for (size_t i = 0; i < c->clips.size(); ++i)
                if (c->clips[i].name == clip) state.clip = int(i);
            // The state is still kept, with clip -1, for which ClipOf returns null.
            if (state.clip < 0) s.Error("state \"", state.name, "\" names no clip \"", clip, "\"");
        }
        c->states.push_back(std::move(state));
    }
    // From here on index 0 is valid, which the default state relies on.
    if (c->states.empty()) return nullptr;
    // Transitions once every state is known.
    auto readTransitions = [&](const Reader& list, std::vector<AnimatorTransition>& out) {
        for (int i = 0; list.IsArray() && i < list.Size(); ++i) {
            Reader t = list.At(i);
            AnimatorTransition transition;
            std::string to;
            if (!t.IsObject() || !ParseTransition(t, *c, transition, to)) continue;
            transition.to = c->FindState(to);
            if (transition.to < 0) {
                t.Error("a transition leads to no state \"", to, "\"");
                continue;
            }
            out.push_back(std::move(transition));
        }
    };
    // `index` counts only the states that were kept: if the second of three entries has no name,
    // the third belongs to states[1]. This loop must skip the same entries as the one above, or
    // transitions land on the wrong state.
    size_t index = 0;
    for (int i = 0; i < states.Size(); ++i) {
        Reader s = states.At(i);
        if (!s.IsObject() || s["name"].AsText().empty()) continue;
        readTransitions(s["transitions"], c->states[index].transitions);
        ++index;
    }
    readTransitions(doc["anyState"], c->anyState);
    // Without this key the default stays 0, the first state kept.
    std::string initial = Text(doc, "defaultState");
    if (!initial.empty()) {
        c->defaultState = c->FindState(initial);
        if (c->defaultState < 0) {
            doc.Error("no default state \"", initial, "\"; the first state is used");
            c->defaultState = 0;
        }
    }
    return c;
}

void AnimatorController::RegisterLoader() {
    // The static's initialiser runs once, so repeated calls do not register the loader again.
    static const bool done = [] {
        Resources::SetTypeName<AnimatorController>("animator controller");
        Resources::RegisterLoader<AnimatorController>(
            ".json", [](const AssetRequest& r) -> std::shared_ptr<const AnimatorController> {
                std::string text;
                if (!Resources::ReadText(r.path, text)) return nullptr;
                return Parse(text, r.path);
            });
        return true;
    }();
    (void)done;
}

} // namespace engine

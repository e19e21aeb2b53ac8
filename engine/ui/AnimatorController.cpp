/*
 * Turns a controller's JSON text into the index-linked form an animator plays, and answers lookups
 * on it. Parse works in a fixed order: parameters and clips, then states, which hold their clip as
 * an index, and last transitions, which hold parameter and state indices. ParseClip, ParseCurve
 * and ParseTransition each read one level and report through their result whether the part is
 * kept, so one bad part does not cost the whole controller. RegisterLoader hands Parse to
 * Resources, which then loads controllers by path.
 */
#include "engine/ui/AnimatorController.h"

#include "engine/content/Resources.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
using nlohmann::json;

// A value of another type counts as absent, so the caller gets the fallback instead of an
// exception from the JSON library.
std::string Text(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Booleans become 1 or 0, which lets a bool parameter write its default as true or false although
// defaults are stored as floats.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    return fallback;
}

// A key value: its numbers and how many; false when it is none of the forms.
bool KeyValue(const json& v, float out[4], int& width) {
    // On false, `out` may already be partly written: [1, "a"] stores the 1 before it fails. The
    // caller must drop the key then.
    if (v.is_number()) {
        out[0] = v.get<float>();
        width = 1;
        return true;
    }
    if (v.is_boolean()) {
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        width = 1;
        return true;
    }
    if (v.is_string()) {
        Color c;
        if (!Color::FromHex(v.get<std::string>().c_str(), c)) return false;
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        // A colour string has width 4 even without an alpha part, so it can share a curve with
        // arrays of four numbers but not with arrays of three.
        width = 4;
        return true;
    }
    // The upper limit matches the four floats `out` has room for.
    if (v.is_array() && !v.empty() && v.size() <= 4) {
        width = int(v.size());
        for (int i = 0; i < width; ++i) {
            if (!v[size_t(i)].is_number()) return false;
            out[i] = v[size_t(i)].get<float>();
        }
        return true;
    }
    return false;
}

// Position and colour letters share the same indices, so ".y" and ".g" both pick part 1. The
// result -1 tells ParseCurve that the letter is no suffix.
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

bool ParseCurve(const json& j, AnimationCurve& curve, const std::string& where) {
    curve.path = Text(j, "path");
    curve.component = Text(j, "component");
    std::string property = Text(j, "property");
    size_t dot = property.rfind('.');
    // Only a single known letter after the last dot is split off. "color.a" has its dot at 5 and
    // size 7, so it becomes property "color" with channel 3; "color.rg" stays whole as a property
    // name.
    if (dot != std::string::npos && dot + 2 == property.size() && Channel(property.back()) >= 0) {
        curve.channel = Channel(property.back());
        property.resize(dot);
    }
    curve.property = property;
    // Tested after the suffix is cut, so a property written as just ".x" is refused too.
    if (property.empty()) {
        Log::Error(where, ": a curve has no \"property\"");
        return false;
    }
    std::string interpolation = Text(j, "interpolation", "linear");
    // An unknown word falls back to linear without a log line.
    curve.interpolation = interpolation == "step"     ? CurveInterpolation::Step
                          : interpolation == "smooth" ? CurveInterpolation::Smooth
                                                      : CurveInterpolation::Linear;
    // These are on/off flags with nothing between the two values, so this overrides whatever
    // interpolation the content asked for.
    if (property == "active" || property == "enabled")
        curve.interpolation = CurveInterpolation::Step;
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        Log::Error(where, ": the curve of \"", property, "\" has no keys");
        return false;
    }
    // Zero means that no key has been accepted yet; the first good key then sets the width for the
    // whole curve.
    curve.width = 0;
    for (const json& k : *keys) {
        AnimationCurve::Key key;
        int width = 0;
        bool ok = false;
        if (k.is_array() && k.size() == 2 && k[0].is_number()) {
            key.time = k[0].get<float>();
            ok = KeyValue(k[1], key.value, width);
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            // A time that is present but neither a number nor a boolean is read as 0.
            key.time = Number(k, "time", 0);
            ok = KeyValue(k["value"], key.value, width);
        }
        // Only the odd key is dropped, not the curve. With widths 3, 1, 3 the first and last keys
        // stay, so every key left has as many values as `width` says.
        if (!ok || (curve.width && width != curve.width)) {
            Log::Error(where, ": a key of \"", property, "\" is not [time, value] of one kind");
            continue;
        }
        curve.width = width;
        curve.keys.push_back(key);
    }
    // A kept curve has at least one key; ParseClip relies on this when it reads the last one.
    if (curve.keys.empty()) return false;
    // Content may list keys in any order. The stable sort keeps keys with equal times in their
    // written order.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

// A clip is kept even when all its curves and events were dropped, so states that name it still
// find it.
bool ParseClip(const json& j, AnimationClip& clip, const std::string& what) {
    clip.name = Text(j, "name");
    std::string where = what + " clip \"" + clip.name + "\"";
    clip.loop = j.value("loop", false);
    if (auto curves = j.find("curves"); curves != j.end() && curves->is_array())
        for (const json& c : *curves) {
            AnimationCurve curve;
            if (c.is_object() && ParseCurve(c, curve, where))
                clip.curves.push_back(std::move(curve));
        }
    if (auto events = j.find("events"); events != j.end() && events->is_array())
        for (const json& e : *events) {
            ClipEvent event;
            event.function = e.is_object() ? Text(e, "function") : "";
            if (event.function.empty()) {
                Log::Error(where, ": an event has no \"function\"");
                continue;
            }
            event.time = Number(e, "time", 0);
            // The first usable form wins, in the order int, float, string, object. An object's
            // asset path is stored as plain text, just like a string, and without any of these the
            // argument keeps its initial value.
            if (e.contains("int") && e["int"].is_number())
                event.argument = Value(e["int"].get<int>());
            else if (e.contains("float") && e["float"].is_number())
                event.argument = Value(e["float"].get<double>());
            else if (e.contains("string") && e["string"].is_string())
                event.argument = Value(e["string"].get<std::string>());
            else if (e.contains("object") && e["object"].is_string())
                event.argument = Value(e["object"].get<std::string>());
            clip.events.push_back(std::move(event));
        }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // Without a length, the clip lasts until its last key or event.
    float end = 0;
    // Keys are sorted by now, so the last one is the latest.
    for (const auto& c : clip.curves)
        end = std::max(end, c.keys.back().time);
    for (const auto& e : clip.events)
        end = std::max(end, e.time);
    // A written length wins even when it is shorter than the last key. Without one, keys up to
    // 0.25 and an event at 0.3 give 0.3. A negative length becomes 0.
    clip.length = std::max(0.0f, Number(j, "length", end));
    return true;
}

// Needs the parameters of `c` to be read already, since conditions store their indices. The target
// is handed back as a name in `to`, and the caller turns it into a state index.
bool ParseTransition(const json& j, AnimatorController& c, AnimatorTransition& t, std::string& to,
                     const std::string& where) {
    to = Text(j, "to");
    if (to.empty()) {
        Log::Error(where, ": a transition has no \"to\"");
        return false;
    }
    t.exitTime = Number(j, "exitTime", -1);
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
    auto parameter = [&](const std::string& name) {
        int p = c.FindParameter(name);
        if (p < 0) Log::Error(where, ": a transition names no parameter \"", name, "\"");
        return p;
    };
    if (std::string name = Text(j, "trigger"); !name.empty()) {
        int p = parameter(name);
        // An unknown parameter drops the whole transition. Leaving out just this condition would
        // let the transition fire more easily than its author wrote it.
        if (p < 0) return false;
        t.conditions.push_back({AnimatorCondition::Kind::Trigger, p, 1});
    }
    if (std::string name = Text(j, "bool"); !name.empty()) {
        int p = parameter(name);
        if (p < 0) return false;
        t.conditions.push_back(
            {AnimatorCondition::Kind::Bool, p, j.value("value", true) ? 1.0f : 0.0f});
    }
    // Both kinds share one path because thresholds are stored as floats. "greater": 1 with "less":
    // 3 adds two conditions on the same parameter, which together make a range. With neither key,
    // nothing is added.
    for (const char* key : {"float", "int"}) {
        std::string name = Text(j, key);
        if (name.empty()) continue;
        int p = parameter(name);
        if (p < 0) return false;
        if (j.contains("greater"))
            t.conditions.push_back({AnimatorCondition::Kind::Greater, p, Number(j, "greater", 0)});
        if (j.contains("less"))
            t.conditions.push_back({AnimatorCondition::Kind::Less, p, Number(j, "less", 0)});
    }
    // Such a transition would have nothing to wait for. An exit time of 0 counts as given; only
    // values below 0 mean none.
    if (t.conditions.empty() && t.exitTime < 0) {
        Log::Error(where, ": the transition to \"", to, "\" has no condition");
        return false;
    }
    return true;
}
} // namespace

// Returns the first match, so of two states with the same name only the earlier can be reached by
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

// Null for a state index out of range, such as -1, and for a state without a clip. The pointer
// leads into `clips`, so it must not outlive the controller.
const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= int(states.size())) return nullptr;
    int clip = states[size_t(state)].clip;
    return clip >= 0 && clip < int(clips.size()) ? &clips[size_t(clip)] : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& what) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Animator controller ", what, ": not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = what;
    if (auto params = doc.find("parameters"); params != doc.end() && params->is_array())
        for (const json& p : *params) {
            AnimatorParameter param;
            param.name = p.is_object() ? Text(p, "name") : "";
            if (param.name.empty()) continue;
            std::string type = Text(p, "type", "trigger");
            // A missing or unknown type makes the parameter a trigger.
            param.type = type == "bool"    ? AnimatorParameter::Type::Bool
                         : type == "float" ? AnimatorParameter::Type::Float
                         : type == "int"   ? AnimatorParameter::Type::Int
                                           : AnimatorParameter::Type::Trigger;
            param.defaultValue = Number(p, "default", 0);
            c->parameters.push_back(std::move(param));
        }
    if (auto clips = doc.find("clips"); clips != doc.end() && clips->is_array())
        for (const json& j : *clips) {
            AnimationClip clip;
            if (j.is_object() && ParseClip(j, clip, "Animator controller " + what))
                c->clips.push_back(std::move(clip));
        }
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_array() || states->empty()) {
        Log::Error("Animator controller ", what, ": no \"states\"");
        return nullptr;
    }
    std::string where = "Animator controller " + what;
    for (const json& s : *states) {
        AnimatorState state;
        state.name = s.is_object() ? Text(s, "name") : "";
        if (state.name.empty()) {
            Log::Error(where, ": a state has no \"name\"");
            continue;
        }
        state.speed = Number(s, "speed", 1);
        if (std::string clip = Text(s, "clip"); !clip.empty()) {
            // The loop runs to the end, so when clips share a name the last one is taken.
            for (size_t i = 0; i < c->clips.size(); ++i)
                if (c->clips[i].name == clip) state.clip = int(i);
            // The state stays, with clip -1, so transitions that lead to it still resolve.
            if (state.clip < 0)
                Log::Error(where, ": state \"", state.name, "\" names no clip \"", clip, "\"");
        }
        c->states.push_back(std::move(state));
    }
    if (c->states.empty()) return nullptr;
    // Transitions once every state is known.
    auto readTransitions = [&](const json& list, std::vector<AnimatorTransition>& out) {
        if (!list.is_array()) return;
        for (const json& t : list) {
            AnimatorTransition transition;
            std::string to;
            if (!t.is_object() || !ParseTransition(t, *c, transition, to, where)) continue;
            transition.to = c->FindState(to);
            if (transition.to < 0) {
                Log::Error(where, ": a transition leads to no state \"", to, "\"");
                continue;
            }
            out.push_back(std::move(transition));
        }
    };
    // Counts only the states kept above, so the name test below must match the one that filtered
    // them. With A, an unnamed state and B, B is the third JSON entry but sits at index 1.
    size_t index = 0;
    for (const json& s : *states) {
        if (!s.is_object() || Text(s, "name").empty()) continue;
        if (auto t = s.find("transitions"); t != s.end())
            readTransitions(*t, c->states[index].transitions);
        ++index;
    }
    if (auto any = doc.find("anyState"); any != doc.end()) readTransitions(*any, c->anyState);
    std::string initial = Text(doc, "defaultState");
    // Without a name, `defaultState` keeps its initial 0, the first state.
    if (!initial.empty()) {
        c->defaultState = c->FindState(initial);
        if (c->defaultState < 0) {
            Log::Error(where, ": no default state \"", initial, "\"; the first state is used");
            c->defaultState = 0;
        }
    }
    return c;
}

void AnimatorController::RegisterLoader() {
    // The static's initializer runs once, so repeated calls do not register the loader again.
    static const bool done = [] {
        Resources::SetTypeName<AnimatorController>("animator controller");
        Resources::RegisterLoader<AnimatorController>(
            ".json", [](const AssetRequest& r) -> std::shared_ptr<const AnimatorController> {
                std::string text;
                if (!Resources::ReadText(r.path, text)) return nullptr;
                // The path becomes the controller's name and appears in its log lines.
                return Parse(text, r.path);
            });
        return true;
    }();
    (void)done;
}

} // namespace engine

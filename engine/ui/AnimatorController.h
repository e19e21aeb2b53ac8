#pragma once

#include "engine/ui/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The states, parameters and clips an Animator plays: an immutable asset shared by every
// animator that names it. Content writes it as JSON (content/animators/<name>.json, named in
// an Animator's "controller" field as "animators/<name>"):
//
//   {
//     "parameters": [{"name": "Close", "type": "trigger"},
//                    {"name": "isHolding", "type": "bool", "default": false}],
//     "defaultState": "Open",
//     "states": [
//       {"name": "Open", "clip": "PanelOpen", "speed": 1,
//        "transitions": [{"to": "Close", "trigger": "Close"}]},
//       {"name": "Close", "clip": "PanelClose"},
//       {"name": "Hold", "clip": "Pulse",
//        "transitions": [{"to": "Open", "bool": "isHolding", "value": false},
//                        {"to": "Open", "exitTime": 1}]}
//     ],
//     "anyState": [{"to": "Close", "trigger": "Close"}],
//     "clips": [
//       {"name": "PanelOpen", "length": 0.25, "loop": false,
//        "curves": [
//          {"path": "", "property": "scale", "keys": [[0, [0.6, 0.6, 1]], [0.25, [1, 1, 1]]]},
//          {"path": "Dimmer", "component": "Image", "property": "color.a",
//           "keys": [[0, 0], [0.25, 0.6]], "interpolation": "smooth"},
//          {"path": "Content", "property": "active", "keys": [[0, false], [0.1, true]]}],
//        "events": [{"time": 0.25, "function": "OnOpened"}]},
//       {"name": "PanelClose", "length": 0.2,
//        "curves": [...],
//        "events": [{"time": 0.2, "function": "Deactive"}]}
//     ]
//   }
//
// Parameters: "trigger" (set until a transition uses it), "bool", "float", "int". A transition
// fires when all its conditions hold: "trigger": name; "bool": name with "value" (default
// true); "float"/"int": name with "greater" or "less"; "exitTime": the fraction of the state's
// clip played (1 = its end). Transitions switch at once (no blending); an "anyState" transition
// does not restart the state it leads to unless "canTransitionToSelf" is true.
//
// Curves: "path" names the object under the animator's ("" = itself). Built-in properties:
// "position", "scale", "rotation" (local, Euler degrees), "anchoredPosition", "sizeDelta"
// (a RectTransform), "active" (the object's active flag). With "component" (a registered type
// name) the property is that component's field by name ("color", "fillAmount", "alpha"), or
// "enabled". A suffix picks one part: ".x" ".y" ".z" or ".r" ".g" ".b" ".a". Key values are
// numbers, booleans, arrays of up to 4 numbers or "#RRGGBB[AA]" colours; "interpolation" is
// "linear" (default), "step" or "smooth". Booleans and active flags always step.
//
// Events: "function" is a method registered by a component type of the animator's object
// (every such component is called); an argument is given as "int", "float", "string" or
// "object" (an asset path). An event at the clip's length fires when the clip ends.
struct AnimatorParameter {
    enum class Type { Trigger, Bool, Float, Int };
    std::string name;
    Type type = Type::Trigger;
    float defaultValue = 0;
};

struct AnimatorCondition {
    enum class Kind { Trigger, Bool, Greater, Less };
    Kind kind = Kind::Trigger;
    int parameter = -1;
    float value = 1;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1; // below 0: none
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::vector<AnimationClip> clips;
    int defaultState = 0;

    // Null with log lines naming `what` when the text is not a controller; parts that are
    // wrong (an unknown state, a bad key) are logged and left out.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& json,
                                                           const std::string& what);
    // Lets content name controllers by path (Resources, ".json").
    static void RegisterLoader();

    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;
    const AnimationClip* ClipOf(int state) const;
};

} // namespace engine

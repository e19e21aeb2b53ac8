#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ValueTraits.h"
#include "engine/ui/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct FieldInfo;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <> struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* const names[] = {"Normal", "UnscaledTime"};
    static constexpr int count = 2;
};

// Plays a controller's states on its object and the objects under it (see
// AnimatorController.h for what a controller holds). Each time the object is shown the
// parameters reset and the default state starts again from its beginning, so a panel opens
// with its opening clip every time. Time runs scaled (Normal) or in unscaled time, so panels
// shown at time scale 0 still animate. Disabling the component freezes the pose.
//
// A clip writes its values every frame while it plays; once a clip that does not loop has
// reached its end and written its last values, the animator stops writing until the state
// changes, so code may then move what the clip left.
class Animator final : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    static void Describe(ComponentTypeBuilder<Animator>& b);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    // Starts a state by name from `normalizedTime` (0 = its beginning).
    void Play(const std::string& state) { PlayAt(state, 0); }
    void PlayAt(const std::string& state, float normalizedTime);

    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const;
    // Fraction of the current state's clip played (past 1 for a clip that has ended).
    float NormalizedTime() const;
    float StateTime() const { return stateTime; }

    // The animator system's turn, once per frame.
    void Advance(float scaledDelta, float unscaledDelta);
    // Applies the current state's values now (after setting a state from code).
    void Sample();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> target;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        int kind = 0; // see Animator.cpp
        bool resolved = false;
        bool missing = false;
    };

    void Enter(int state, float time);
    void Apply(const AnimationClip& clip, float time);
    void Write(Binding& b, const AnimationCurve& curve, const float* v);
    void Resolve(Binding& b, const AnimationCurve& curve);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void CallEvent(const ClipEvent& event);
    bool CheckTransitions();
    bool Holds(const AnimatorTransition& t, const AnimationClip* clip, bool& usedTrigger,
               std::vector<int>& triggers) const;
    void ResetParameters();
    int Parameter(const std::string& name, AnimatorParameter::Type type) const;

    const AnimatorController* bound = nullptr;  // the controller the bindings are for
    std::vector<float> values;                  // parameter values
    std::vector<std::vector<Binding>> bindings; // per clip, per curve
    std::vector<int> usedTriggers;
    int state = -1;
    float stateTime = 0;
    bool entered = false; // the state's first frame is still to come
    bool settled = false; // a finished clip's end values are written
};

} // namespace engine

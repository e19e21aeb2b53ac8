#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>

namespace engine {

class Component;
class DrawList;
class SkeletonData;

// The part a world skeleton and a UI skeleton share: the skeleton and its track, the skin,
// time, and the listeners. Advanced once per frame by SkeletonSystem (after LateUpdate) while
// its component is enabled on an active object.
class SkeletonPlayer {
public:
    // Seconds of animation per second of time; scaled time by default (world skeletons stop
    // at time scale 0, a panel's skeleton may run on unscaled time).
    float timeScale = 1;
    bool unscaledTime = false;

    // Told after the frame's pose is applied. The string is the animation's name.
    Event<const std::string&> onStart;
    Event<const std::string&> onComplete; // the end of a once animation, each loop's end
    Event<const std::string&> onEnd;      // replaced or cleared
    Event<const AnimationEvent&> onEvent;

    explicit SkeletonPlayer(const Component& owner);
    virtual ~SkeletonPlayer();
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // A new skeleton file starts over in its setup pose, wearing the current skin name.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return data; }
    // Null until a skeleton file is set.
    Skeleton* GetSkeleton() { return skeleton.get(); }
    const Skeleton* GetSkeleton() const { return skeleton.get(); }
    AnimationState* GetState() { return state.get(); }

    // Track 0 (see AnimationState). An unknown name is logged once and ignored.
    bool SetAnimation(const std::string& name, bool loop);
    bool AddAnimation(const std::string& name, bool loop, float delay = 0);
    void ClearTrack();
    // Empty when nothing plays.
    const std::string& CurrentAnimationName() const;

    // A skin by name ("7_1"); unknown names are logged once and ignored (the old skin stays).
    bool SetSkin(const std::string& name);
    const std::string& SkinName() const { return skinName; }

    void SetDefaultMix(float seconds);
    void SetMix(const std::string& from, const std::string& to, float seconds);

    // This frame's step: time, pose, then the listeners.
    void AdvanceFrame();
    void Advance(float seconds);
    // What is drawn, in skeleton space (bones posed this frame).
    Rect Bounds() const;
    void Draw(DrawList& list, const Affine2& skeletonToScreen, Color tint) const;

protected:
    // The component's start: play the content's starting animation.
    void StartPlaying(const std::string& animationName, bool loop);
    void Register();
    void Unregister();

private:
    bool Ready(const char* what, const std::string& name);
    void Tell();

    const Component& owner;
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::string skinName = "default";
    bool toldMissing = false;
    bool registered = false;
};

} // namespace engine

#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

#include <string>
#include <vector>

namespace engine {

// One animation playing (or waiting to play) on the track.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    // Times are kept in double so that thousands of frame steps add up without drift.
    // While queued: the previous entry's track time at which this one starts.
    double startAt = 0;
    // Seconds since it started; the animation's own time is this, wrapped or held at the end.
    double trackTime = 0;
    // The track time events have been reported up to; -1 before the first update.
    double lastTime = -1;
    // Set since the last update: the part of that update's time that passed before it was set
    // does not count, so it is seen from its first pose.
    bool fresh = true;

    float AnimationTime() const;
};

// What happened on the track during an update, for the owner to tell its listeners.
struct AnimationNotice {
    enum class Kind { Start, Event, Complete, End };
    Kind kind;
    const Animation* animation;
    const AnimationEvent* event = nullptr; // Kind::Event only
};

// Track 0 of a skeleton: the current animation, the ones queued after it, and the mix from
// the previous one. Setting an animation replaces the current one at once (setting the same
// one again restarts it) and drops the queue. A queued animation with delay 0 starts when the
// one before it completes (its end, or the end of the loop under way when it was queued); with
// a delay > 0 it starts that many seconds after the one before it started.
class AnimationState {
public:
    explicit AnimationState(const SkeletonData& data);

    // Unknown names are logged once per name and change nothing; both return whether the name
    // was found.
    bool SetAnimation(const std::string& name, bool loop);
    bool AddAnimation(const std::string& name, bool loop, float delay = 0);
    void SetAnimation(const Animation& animation, bool loop);
    void AddAnimation(const Animation& animation, bool loop, float delay = 0);
    // Nothing plays; the skeleton goes back to its setup pose.
    void ClearTrack();

    const TrackEntry* Current() const { return hasCurrent ? &current : nullptr; }
    // The current animation's name; empty when nothing plays.
    const std::string& CurrentName() const;
    int QueuedCount() const { return int(queue.size()); }
    bool IsMixing() const { return hasFrom; }

    // Mix durations: seconds over which the previous animation's pose fades into the next.
    // Start from the skeleton file's; these change them for this state only.
    void SetDefaultMix(float seconds) { defaultMix = seconds > 0 ? seconds : 0; }
    float DefaultMix() const { return defaultMix; }
    void SetMix(const std::string& from, const std::string& to, float seconds);
    float MixDuration(const Animation* from, const Animation* to) const;

    // Advances the track by `delta` seconds: events, completions and queued starts.
    void Update(float delta);
    // Poses the skeleton from the setup pose (bone world transforms are the caller's next step).
    void Apply(Skeleton& skeleton);

    // Notices since they were last cleared, in the order they happened.
    const std::vector<AnimationNotice>& Notices() const { return notices; }
    void ClearNotices() { notices.clear(); }

private:
    void Start(const TrackEntry& entry, double carry);
    // Moves an entry's track time to `time`, reporting its events and completions on the way.
    void Advance(TrackEntry& entry, double time);
    void Notice(AnimationNotice::Kind kind, const Animation* animation,
                const AnimationEvent* event = nullptr);

    const SkeletonData& data;
    TrackEntry current, from;
    bool hasCurrent = false, hasFrom = false;
    double mixTime = 0;
    float mixDuration = 0;
    std::vector<TrackEntry> queue;
    std::vector<AnimationNotice> notices;
    float defaultMix;
    std::vector<SkeletonData::Mix> mixes;
    std::vector<BonePose> mixBones; // the outgoing pose while mixing
    std::vector<Color> mixTints;
};

} // namespace engine

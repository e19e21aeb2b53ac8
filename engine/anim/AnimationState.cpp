/*
 * Plays one animation at a time over a queue, and fades the previous pose into the current one.
 * Update moves the clock: it ages the mix, hands over to queued entries through Start, and lets
 * Advance collect the events and completions passed. Apply then turns the resulting times into a
 * pose and changes no timing. What happened piles up in notices until the owner clears them, so
 * the owner reads them after Update. hasFrom is only set while hasCurrent is.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An update that spans many loops of a very short animation reports at most this many loops,
// so a long hitch cannot flood the listeners.
constexpr int kMaxLoopsPerUpdate = 4;

// CurrentName returns a reference, so the empty name needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
} // namespace

// With a duration of 2 and a track time of 5, a looping entry gives 1 and a held one 2. A zero
// duration returns early because fmod by zero yields NaN.
float TrackEntry::AnimationTime() const {
    double d = animation ? animation->duration : 0;
    if (d <= 0) return 0;
    if (loop) return float(std::fmod(trackTime, d));
    return float(std::min(trackTime, d));
}

// Keeps a reference to the data and pointers to its animations, so the data must outlive this
// state. The mix buffers are sized here, so a mixing Apply needs no allocation.
AnimationState::AnimationState(const SkeletonData& d) : data(d), defaultMix(d.defaultMix) {
    mixes = d.mixes;
    queue.reserve(8);
    notices.reserve(16);
    mixBones.resize(d.bones.size());
    mixTints.resize(d.slots.size());
}

const std::string& AnimationState::CurrentName() const {
    return hasCurrent ? current.animation->name : EmptyName();
}

bool AnimationState::SetAnimation(const std::string& name, bool loop) {
    const Animation* a = data.FindAnimation(name);
    if (!a) return data.ReportMissing("animation", name), false;
    SetAnimation(*a, loop);
    return true;
}

bool AnimationState::AddAnimation(const std::string& name, bool loop, float delay) {
    const Animation* a = data.FindAnimation(name);
    if (!a) return data.ReportMissing("animation", name), false;
    AddAnimation(*a, loop, delay);
    return true;
}

// The entry keeps its default fresh flag, so the next Update moves it by 0 and still reports
// events at time 0.
void AnimationState::SetAnimation(const Animation& animation, bool loop) {
    queue.clear();
    TrackEntry entry;
    entry.animation = &animation;
    entry.loop = loop;
    Start(entry, 0);
}

void AnimationState::AddAnimation(const Animation& animation, bool loop, float delay) {
    TrackEntry entry;
    entry.animation = &animation;
    entry.loop = loop;
    if (!hasCurrent) {
        // Nothing to follow: it plays now.
        Start(entry, 0);
        return;
    }
    // startAt is measured on the clock of the entry just ahead, which is the last queued one if
    // there is any.
    const TrackEntry& previous = queue.empty() ? current : queue.back();
    if (std::isfinite(delay) && delay > 0) {
        entry.startAt = delay;
    } else {
        // Without a usable delay, a loop of 2 seconds now at 5 hands over at 2 * (1 + 2) = 6. A
        // one-shot already held past its end hands over at its present time, which is the next
        // update.
        double d = previous.animation->duration;
        if (d <= 0)
            entry.startAt = previous.trackTime;
        else if (previous.loop)
            entry.startAt = d * (1 + std::floor(previous.trackTime / d));
        else
            entry.startAt = std::max(d, previous.trackTime);
    }
    entry.fresh = false;
    queue.push_back(entry);
}

void AnimationState::ClearTrack() {
    if (hasCurrent) Notice(AnimationNotice::Kind::End, current.animation);
    hasCurrent = hasFrom = false;
    queue.clear();
}

void AnimationState::SetMix(const std::string& fromName, const std::string& toName, float seconds) {
    const Animation* a = data.FindAnimation(fromName);
    const Animation* b = data.FindAnimation(toName);
    if (!a) return data.ReportMissing("animation", fromName);
    if (!b) return data.ReportMissing("animation", toName);
    // Written so that NaN fails the comparison too and becomes 0, which means no mix.
    seconds = seconds > 0 ? seconds : 0;
    for (auto& m : mixes)
        if (m.from == a && m.to == b) return void(m.duration = seconds);
    mixes.push_back({a, b, seconds});
}

float AnimationState::MixDuration(const Animation* a, const Animation* b) const {
    for (const auto& m : mixes)
        if (m.from == a && m.to == b) return m.duration;
    return defaultMix;
}

void AnimationState::Notice(AnimationNotice::Kind kind, const Animation* animation,
                            const AnimationEvent* event) {
    notices.push_back({kind, animation, event});
}

void AnimationState::Start(const TrackEntry& entry, double carry) {
    // The outgoing entry must be noticed and saved before current is overwritten. A mix of 0 also
    // ends any mix still under way.
    if (hasCurrent) {
        Notice(AnimationNotice::Kind::End, current.animation);
        float mix = MixDuration(current.animation, entry.animation);
        hasFrom = mix > 0;
        if (hasFrom) {
            from = current;
            mixDuration = mix;
            // Time left over from the handover already counts towards the fade.
            mixTime = carry;
        }
    }
    current = entry;
    current.trackTime = 0;
    // -1 lies before every valid time, so an event at time 0 passes the "later than last" test in
    // Advance.
    current.lastTime = -1;
    hasCurrent = true;
    Notice(AnimationNotice::Kind::Start, current.animation);
}

// Reports what lies in the span after lastTime up to and including time, so consecutive calls
// neither repeat nor skip a moment on the boundary.
void AnimationState::Advance(TrackEntry& entry, double time) {
    const Animation& a = *entry.animation;
    const double last = entry.lastTime;
    const double d = a.duration;
    entry.trackTime = time;
    entry.lastTime = time;
    if (time <= last) return;

    // Looping entries with no duration also come here: they complete once, and the divisions below
    // never see zero.
    if (!entry.loop || d <= 0) {
        for (const AnimationEvent& e : a.events)
            if (e.time > last && e.time <= time && e.time <= d)
                Notice(AnimationNotice::Kind::Event, &a, &e);
        if (last < d && d <= time) Notice(AnimationNotice::Kind::Complete, &a);
        return;
    }
    // With a duration of 1, going from 0.9 to 2.1 visits loops 0 to 2 and completes at 1 and 2.
    // After a long hitch the earliest loops are dropped and the latest are kept.
    int firstLoop = last < 0 ? 0 : int(std::floor(last / d));
    int lastLoop = int(std::floor(time / d));
    firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerUpdate);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        double base = double(loop) * d;
        for (const AnimationEvent& e : a.events) {
            double at = base + e.time;
            if (at > last && at <= time) Notice(AnimationNotice::Kind::Event, &a, &e);
        }
        double end = base + d;
        if (end > last && end <= time) Notice(AnimationNotice::Kind::Complete, &a);
    }
}

void AnimationState::Update(float delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    if (!hasCurrent) return;
    double step = current.fresh ? 0 : delta;
    current.fresh = false;
    if (hasFrom) {
        // The outgoing clock is moved directly, not through Advance, so a fading animation reports
        // no events.
        from.trackTime += step;
        mixTime += step;
        if (mixTime >= mixDuration) hasFrom = false;
    }
    // Hands over to queued entries as their start times come, carrying the time left over
    // into each, so a chain of short animations stays in step with the clock.
    for (int guard = 0; guard < 64; ++guard) {
        // At 0.9 with a step of 0.3 and a start at 1.0, the current entry advances to 1.0 and the
        // next one receives the remaining 0.2.
        double end = current.trackTime + step;
        if (queue.empty() || end < queue.front().startAt) {
            Advance(current, end);
            return;
        }
        // A start time already behind the track must not move it backwards.
        double handover = std::max(queue.front().startAt, current.trackTime);
        Advance(current, handover);
        double carry = end - handover;
        // Copied because erasing the front would invalidate a reference to it.
        TrackEntry next = queue.front();
        queue.erase(queue.begin());
        Start(next, carry);
        current.fresh = false;
        step = carry;
    }
    // Reached after 64 handovers in one update; entries still queued wait for the next.
    Advance(current, current.trackTime + step);
}

// The skeleton needs the bone and slot counts of this state's data, since the mix buffers are
// indexed in parallel with it.
void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetToSetupPose();
    if (!hasCurrent) return;
    // The time is checked again because a handover can start a mix with more carried time than its
    // duration. Past this point the blend factor stays below 1.
    if (!hasFrom || mixTime >= mixDuration) {
        current.animation->Apply(skeleton, current.AnimationTime());
        return;
    }
    from.animation->Apply(skeleton, from.AnimationTime());
    std::copy(skeleton.bones.begin(), skeleton.bones.end(), mixBones.begin());
    for (size_t i = 0; i < skeleton.slots.size(); ++i)
        mixTints[i] = skeleton.slots[i].tint;
    skeleton.SetToSetupPose();
    current.animation->Apply(skeleton, current.AnimationTime());
    // Attachments and draw order switch at once; bones and tints blend.
    float t = float(mixTime / mixDuration);
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const BonePose& a = mixBones[i];
        BonePose& b = skeleton.bones[i];
        b.x = Mathf::LerpUnclamped(a.x, b.x, t);
        b.y = Mathf::LerpUnclamped(a.y, b.y, t);
        // Turns by the angle difference rather than lerping raw degrees, so that 350 to 10 need
        // not sweep back through 180.
        b.rotation = a.rotation + Mathf::DeltaAngle(a.rotation, b.rotation) * t;
        b.scaleX = Mathf::LerpUnclamped(a.scaleX, b.scaleX, t);
        b.scaleY = Mathf::LerpUnclamped(a.scaleY, b.scaleY, t);
    }
    for (size_t i = 0; i < skeleton.slots.size(); ++i)
        skeleton.slots[i].tint = Color::Lerp(mixTints[i], skeleton.slots[i].tint, t);
}

} // namespace engine

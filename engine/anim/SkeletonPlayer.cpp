/*
 * Steps one skeleton through its frame and hands the result to drawing and to listeners. The
 * skeleton and its animation state are made and dropped together by SetSkeletonData, so calls that
 * come before it are ignored, reported or, for a skin name, remembered. Each step moves the track,
 * poses the bones, works out their world transforms and then tells the listeners, who therefore
 * see the finished pose. Draw and Bounds only read what the last step left.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"
#include "engine/render/detail/MeshDraw.h"

#include <cmath>

namespace engine {

namespace {
const std::string& NoName() {
    static const std::string none;
    return none;
}
// A burst of listeners that keep setting animations from Start notices could go on for ever;
// past this many in one frame the rest wait for the next frame.
constexpr int kMaxNoticesPerFrame = 256;
} // namespace

SkeletonPlayer::SkeletonPlayer(const Component& o) : owner(o) {}

SkeletonPlayer::~SkeletonPlayer() {
    Unregister();
}

// Without a system the flag stays false, so a later enable tries again; with the flag set, a
// second call adds nothing twice.
void SkeletonPlayer::Register() {
    if (registered) return;
    if (SkeletonSystem* s = SkeletonSystem::Get()) {
        s->Add(this);
        registered = true;
    }
}

void SkeletonPlayer::Unregister() {
    if (!registered) return;
    registered = false;
    if (SkeletonSystem* s = SkeletonSystem::Find()) s->Remove(this);
}

void SkeletonPlayer::SetSkeletonData(std::shared_ptr<const SkeletonData> d) {
    // Setting the same data again is no restart: the playing animation and its pose go on.
    if (d == data) return;
    data = std::move(d);
    toldMissing = false;
    if (!data) {
        skeleton.reset();
        state.reset();
        return;
    }
    skeleton = std::make_unique<Skeleton>(data);
    state = std::make_unique<AnimationState>(*data);
    // A skin the new file lacks falls back to "default" here, so SkinName() does not go on naming
    // a skin that was refused.
    if (skinName != "default" && !skeleton->SetSkin(skinName)) skinName = "default";
}

// The gate for calls that need a track. It logs the first refused call only, until SetSkeletonData
// changes the data and clears toldMissing.
bool SkeletonPlayer::Ready(const char* what, const std::string& name) {
    if (state) return true;
    if (!toldMissing) {
        Log::Error(owner.TypeName(), " on \"", owner.gameObject ? owner.gameObject->name : "",
                   "\": no skeleton; ", what, " \"", name, "\" ignored");
        toldMissing = true;
    }
    return false;
}

bool SkeletonPlayer::SetAnimation(const std::string& name, bool loop) {
    return Ready("animation", name) && state->SetAnimation(name, loop);
}

bool SkeletonPlayer::AddAnimation(const std::string& name, bool loop, float delay) {
    return Ready("animation", name) && state->AddAnimation(name, loop, delay);
}

void SkeletonPlayer::ClearTrack() {
    if (state) state->ClearTrack();
}

const std::string& SkeletonPlayer::CurrentAnimationName() const {
    return state ? state->CurrentName() : NoName();
}

bool SkeletonPlayer::SetSkin(const std::string& name) {
    if (!skeleton) {
        skinName = name; // worn once a skeleton is set
        return true;
    }
    if (!skeleton->SetSkin(name)) return false;
    skinName = name;
    return true;
}

void SkeletonPlayer::SetDefaultMix(float seconds) {
    if (state) state->SetDefaultMix(seconds);
}

void SkeletonPlayer::SetMix(const std::string& from, const std::string& to, float seconds) {
    if (state) state->SetMix(from, to, seconds);
}

void SkeletonPlayer::StartPlaying(const std::string& animationName, bool loop) {
    // An animation that code set before the component's start is kept; the content's own name
    // plays only on an idle track.
    if (state && !animationName.empty() && !state->Current()) SetAnimation(animationName, loop);
}

void SkeletonPlayer::AdvanceFrame() {
    float delta = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(delta * timeScale);
}

void SkeletonPlayer::Advance(float seconds) {
    if (!state) return;
    // A negative, infinite or NaN step counts as 0: time stands still, but the pose is still
    // applied and waiting notices are still told.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    state->Update(seconds);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    Tell();
}

void SkeletonPlayer::Tell() {
    // Listeners may set animations (adding notices) or even drop the skeleton; each notice is
    // copied out before its listeners run, and the data they name is held for the walk.
    std::shared_ptr<const SkeletonData> keep = data;
    int told = 0;
    // Both the state and the size are read again on each round, because a listener may have
    // dropped the skeleton or added notices in the meantime.
    for (size_t i = 0; state && i < state->Notices().size(); ++i) {
        if (++told > kMaxNoticesPerFrame) {
            Log::Warning(owner.TypeName(),
                         ": listeners keep changing animations; later notices dropped");
            break;
        }
        AnimationNotice n = state->Notices()[i];
        const std::string& name = n.animation->name;
        Guarded(owner, "animation listener", [&] {
            switch (n.kind) {
            case AnimationNotice::Kind::Start:
                onStart.Invoke(name);
                break;
            case AnimationNotice::Kind::Complete:
                onComplete.Invoke(name);
                break;
            case AnimationNotice::Kind::End:
                onEnd.Invoke(name);
                break;
            case AnimationNotice::Kind::Event:
                onEvent.Invoke(*n.event);
                break;
            }
        });
    }
    if (state) state->ClearNotices();
}

Rect SkeletonPlayer::Bounds() const {
    return skeleton ? skeleton->Bounds() : Rect{};
}

void SkeletonPlayer::Draw(DrawList& list, const Affine2& toScreen, Color tint) const {
    if (!skeleton) return;
    const SkeletonData& d = skeleton->Data();
    // The order runs back to front, so later slots cover earlier ones.
    for (int slot : skeleton->drawOrder) {
        const Attachment* a = skeleton->SlotAttachment(slot);
        if (!a || a->mesh.Empty()) continue;
        // Shapes have no texture and are drawn without one; an image without one failed to load
        // and is left out.
        if (a->kind == AttachmentKind::Image && !a->texture) continue;
        const BonePose& b = skeleton->bones[d.slots[slot].bone];
        // Vertices are kept in bone space, so the bone's world transform applies first and
        // toScreen after it.
        Affine2 bone{b.a, b.c, b.b, b.d, b.worldX, b.worldY};
        DrawMesh(list, a->mesh, a->texture.get(), toScreen * bone,
                 skeleton->SlotColor(slot) * tint);
    }
}

} // namespace engine

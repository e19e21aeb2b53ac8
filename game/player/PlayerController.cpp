/*
 * Drives one hero: walking, jumping, ladders, carriers, the coin magnet, skins, death and revival.
 * Input methods set velocity and flags; FixedUpdate pushes them to the body, then probes for
 * ground and walls and changes animation when contact changes. Riding a carrier makes the body
 * kinematic, which suspends that step. A death runs through DieEvent into the DoDie sequence,
 * which spends a heart or raises a continue offer and then starts the revival in a sequence of its
 * own. Two flags gate almost everything: isDead, cleared at the end of the revival, and isActive,
 * which Freeze clears and DoDie sets again.
 */
#include "game/player/PlayerController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/fx/EffectAbstract.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/level/SafePointManager.h"
#include "game/player/CameraShake.h"
#include "game/player/HeroAnimations.h"
#include "game/player/HeroCelebration.h"
#include "game/player/HeroContact.h"
#include "game/player/HeroFairy.h"
#include "game/player/HeroIndicator.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <utility>

namespace game {

using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace anims = HeroAnimations;

namespace {
// DoDie shows this in the amount pop-up above the hero when a heart is spent; the markup scales
// it, colours the -1 white and adds a sprite.
constexpr const char* kHeartSpentText = "<size=0.64><color=#FFFFFF>-1<sprite=1>";

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}
} // namespace

void PlayerController::Describe(engine::ComponentTypeBuilder<PlayerController>& b) {
    ENGINE_FIELDS(b, defaultParent, id, skinID, isActive, rb2d, fairy, anim, moveSpeed, jumpForce,
                  magnetRadius, isVisible, selectPS, hurtPS, landSFX, landOnGrassSFX, jumpSFX,
                  pushSFX, dieSFX, dieSFX2, runSFX, waveSFX, reviveSFX, windSFX, spikedSFX,
                  reviveSFX2, landOnWaterSFXs, windTrail, shadowShape, ladderSpeed, crawlFX,
                  runAnim, jumpAnim, dropAnim, pushPosTransform, indicator, celebration,
                  groundLayer, boxLayer, coinLayer);
    ENGINE_METHODS(b, OnMoveLeft, OnMoveRight, OnStop, OnJump, OnClimbDown, OnClimbUp, UpdateSkin,
                   ExitRipline);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, isDead, collectedKey, isDone, isSelected, isFairy, velocity, otherVelocity,
                 isGrounded, lastGroundedTime, isAirborne, isPushing, isAgainstWall, lastGroundPos,
                 idleTimer, isInvincible, timer, isFalling, facing, isMoving, isUsingMagnet,
                 lastJumpTime, isTouchingJump, lastDiePos, onLadder, isClimbing, gravityStart,
                 ladderPos, parent);
}

// ---- start-up and appearance ----

void PlayerController::Start() {
    tf = transform;
    tfParent = transform->Parent();
    // A parent set by content is kept; the present one fills in only when none was given.
    if (!defaultParent) defaultParent = transform->Parent();
    // The walking methods reuse y and z from this scale and replace x with 1 or -1, so a hero's
    // height and depth scale survive each turn.
    facing = transform->LocalScale();
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
    if (!rb2d) engine::Log::Error("PlayerController ", gameObject->name, ": no Rigidbody2D");
    if (!celebration) celebration = GetComponent<HeroCelebration>();
    // The two heroes walk through each other: otherwise one blocks or shoves the other (into a
    // hazard, say), and neither counts the other as ground to stand on anyway.
    engine::Physics2D::IgnoreLayerCollision(gameObject->layer, gameObject->layer);
    if (isUsingMagnet) Idle();
    if (auto* trail = windTrail.Get()) trail->emitting = false;
    UpdateSkin();
}

void PlayerController::UpdateSkin() {
    if (auto* ps = selectPS.Get()) ps->Play();
    skinID = SkinWardrobe::Worn(ItemList::Instance.Get());
    // Set before ApplySkin, which builds skin names from it. Hero ids count from 0 and skin names
    // from 1.
    heroNumber = std::to_string(id + 1);
    ApplySkin();
}

void PlayerController::ApplySkin() {
    // A skin worn before may have changed the names: every skin starts from the defaults.
    runAnim = anims::kRun;
    jumpAnim = anims::kJump;
    isFairy = false;
    std::string fairySkin;
    const char* fairyAnimation = anims::kFairyHurry;
    switch (skinID) {
    case anims::kSkinRun2:
        runAnim = anims::kRun2;
        break;
    case anims::kSkinFairyFloat:
        isFairy = true;
        runAnim = anims::kRun100;
        fairySkin = heroNumber;
        fairyAnimation = anims::kFairyFloat;
        break;
    case anims::kSkinFairy101:
        isFairy = true;
        fairySkin = "101_" + heroNumber;
        break;
    case anims::kSkinRun102:
        runAnim = anims::kRun102;
        jumpAnim = anims::kJump102;
        break;
    case anims::kSkinFairy104:
        isFairy = true;
        fairySkin = "104_" + heroNumber;
        break;
    default:
        break;
    }

    // Called for plain skins as well, with isFairy false, so the companion also hears when a fairy
    // skin is taken off.
    if (HeroFairy* companion = fairy.Get())
        companion->Dress(*this, isFairy, fairySkin, fairyAnimation);
    // Skins are named by skin id and hero number: the hero with id 1 wearing skin 101 uses
    // "101_2".
    if (auto* skeleton = anim.Get()) skeleton->SetSkin(std::to_string(skinID) + "_" + heroNumber);
}

void PlayerController::SetActiveIndicator(bool active) {
    if (HeroIndicator* marker = indicator.Get()) marker->Show(active);
    // The selected hero is drawn in front of the other where they overlap.
    if (auto* skeleton = anim.Get()) skeleton->sortingOrder = active ? 1 : 0;
    if (!active) return;
    // An earlier wait is dropped first, so quick switching back and forth does not leave several
    // waiting to play the same effect.
    StopSequence(waitC);
    if (gameObject->ActiveInHierarchy()) waitC = StartSequence(DoWaitOnVisible());
}

engine::Sequence PlayerController::DoWaitOnVisible() {
    // The selection effect waits for the hero to come into view, as it may be selected while the
    // camera is still elsewhere.
    co_await engine::WaitUntil([this] { return isVisible; });
    if (auto* ps = selectPS.Get()) ps->Play();
}

void PlayerController::OnBecameVisible() {
    isVisible = true;
}

void PlayerController::OnBecameInvisible() {
    isVisible = false;
}

// ---- animation and sound helpers ----

std::string PlayerController::WithSuffix(const std::string& name) const {
    return isUsingMagnet ? name + anims::kMagnetSuffix : name;
}

void PlayerController::PlayAnim(const std::string& name, bool loop) {
    if (auto* skeleton = anim.Get()) skeleton->SetAnimation(name, loop);
}

void PlayerController::PlaySound(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, 1, 0);
}

// Chooses between pushing and running from the flags IsPushing keeps, so callers update those
// first. While climbing, the run sound still plays but the climbing animation is left alone.
void PlayerController::Run() {
    if (isPushing) {
        PlaySound(pushSFX);
        const char* name = isAgainstWall
                               ? (isUsingMagnet ? anims::kPushWallMagnet : anims::kPushWall)
                               : (isUsingMagnet ? anims::kPushMagnet : anims::kPush);
        PlayAnim(name, true);
        return;
    }
    PlaySound(runSFX);
    if (!isClimbing) PlayAnim(WithSuffix(runAnim), true);
}

void PlayerController::Idle() {
    if (isClimbing) return;
    HeroCelebration* cheer = celebration.Get();
    // A hero celebrating at home waves instead of standing idle, with or without the magnet.
    PlayAnim(cheer && cheer->isJoy ? std::string(anims::kWave) : WithSuffix(anims::kIdle), true);
}

// ---- physics step ----

void PlayerController::FixedUpdate() {
    if (!isActive || isDead) return;
    auto* body = rb2d.Get();
    if (!body) return;
    // A rider (kinematic) is placed by its carrier: its own velocity would drift it away.
    if (body->IsKinematic()) return;
    if (isClimbing) ClimbStep();
    // Horizontal speed comes from input, but vertical speed is read back from the body; otherwise
    // last step's value would overwrite what gravity, a jump or ClimbStep has done to it.
    velocity.y = body->Velocity().y;
    body->SetVelocity(velocity + otherVelocity);
    // Ground comes before pushing, because IsPushing gives up at once unless isGrounded is up to
    // date.
    IsGrounded();
    IsPushing();
    // Plays the drop animation once per fall, at the first step where the hero moves down;
    // isFalling is cleared when it next leaves the ground.
    if (!isFalling && isAirborne && body->Velocity().y < 0) {
        isFalling = true;
        if (!isClimbing) PlayAnim(WithSuffix(dropAnim), true);
    }
}

// More than a query: it runs the landing and take-off reactions when contact changes and advances
// the timer for lastGroundPos. FixedUpdate, OnStop and OnJump all call it, so a landing may be
// handled in whichever comes first; the updated isGrounded keeps the next call from repeating it.
bool PlayerController::IsGrounded() {
    auto* body = rb2d.Get();
    if (!body) return isGrounded;
    Vector2 pos = body->Position();
    Collider2D* hit = engine::Physics2D::OverlapCircle(pos, kGroundProbeRadius, groundLayer);

    if (isMoving && isSelected) {
        // While the selected hero walks, its place on "Ground" is noted about once a second: after
        // a sample the timer starts at 1 and loses a fixed step per call, so at 0.02 s it takes
        // some 50 calls. Other surfaces, such as boxes, do not count.
        if (timer > 0) {
            timer -= engine::Time::FixedDeltaTime();
        } else if (hit && hit->gameObject->CompareTag("Ground")) {
            lastGroundPos = pos;
            timer = 1;
        }
    }

    if (!hit && isGrounded) {
        // OnJump measures its grace period from here. This branch runs for a jump and for walking
        // off an edge alike, so both show the jump animation first.
        lastGroundedTime = float(engine::Time::Now());
        if (!isClimbing) PlayAnim(WithSuffix(jumpAnim), true);
        isFalling = false;
        isAirborne = true;
    } else if (hit && !isGrounded) {
        // Touching a rope from the air is not a landing.
        if (hit->gameObject->CompareTag("Rope")) return false;
        isAirborne = false;
        if (!isClimbing) PlayAnim(WithSuffix(anims::kLand), false);
        const std::string& tag = hit->gameObject->tag;
        if (tag == "Grass") {
            PlaySound(landOnGrassSFX);
        } else if (tag == "Water") {
            if (!landOnWaterSFXs.empty())
                PlaySound(landOnWaterSFXs[size_t(
                    engine::Random::Range(0, int(landOnWaterSFXs.size()) - 1))]);
        } else if (body->Velocity().y < 0) {
            if (auto* effects = EffectManager::Instance.Get()) {
                Vector2 point = hit->ClosestPoint(pos);
                effects->Play(EffectManager::LandingDust, Vector3(point.x, point.y, 0));
            }
            PlaySound(landSFX);
        }
        if (isMoving) {
            Run();
        } else if (!isClimbing) {
            // Queued behind the landing animation rather than set, which would cut the landing
            // short.
            if (auto* skeleton = anim.Get()) skeleton->AddAnimation(WithSuffix(anims::kIdle), true);
        }
    }
    isGrounded = hit != nullptr;
    return isGrounded;
}

bool PlayerController::IsPushing() {
    if (!isGrounded) return false;
    // Without a probe transform the hero's own position is used.
    Vector2 probe = pushPosTransform ? pushPosTransform->Position().XY() : GetPos();
    // Trigger areas are never something to lean on.
    Collider2D* hit = engine::Physics2D::OverlapCircle(probe, kPushProbeRadius, boxLayer, false);
    if (hit && !isPushing && isMoving) {
        isPushing = true;
        // Something tagged "Ground" cannot be shoved, so Run shows the wall version of pushing.
        isAgainstWall = hit->gameObject->CompareTag("Ground");
        Run();
    } else if (!hit && isPushing && isMoving) {
        isPushing = false;
        isAgainstWall = false;
        Run();
    }
    // Follows the contact even while the hero stands still, so one that starts walking against a
    // box goes straight into the push animation from the walking method's Run.
    isPushing = hit != nullptr;
    return isPushing;
}

// ---- walking and jumping ----

void PlayerController::OnMoveLeft() {
    // A hero outside the camera's view does not take walking orders.
    if (isDead || !isActive || !isVisible) return;
    velocity.x = -moveSpeed;
    idleTimer = 3;
    // Repeated calls during a run refresh the speed and the idle timer and stop here; restarting
    // the animation each time would freeze it on its first frames. Clearing isMoving is therefore
    // how a caller forces a new turn and run.
    if (isMoving) return;
    isMoving = true;
    if (!isAirborne) Run();
    transform->SetLocalScale({velocity.x < 0 ? -1.0f : 1.0f, facing.y, facing.z});
}

void PlayerController::OnMoveRight() {
    if (isDead || !isActive || !isVisible) return;
    velocity.x = moveSpeed;
    idleTimer = 3;
    if (isMoving) return;
    isMoving = true;
    if (!isAirborne) Run();
    transform->SetLocalScale({velocity.x < 0 ? -1.0f : 1.0f, facing.y, facing.z});
}

// Does not look at isActive, so a hero whose controls have just been taken away can still be
// stopped. In the air the current animation goes on, and the landing then leads into idle.
void PlayerController::OnStop() {
    if (isDead) return;
    if (IsGrounded()) Idle();
    isMoving = false;
    velocity.x = 0;
    // Vertical speed is kept, so letting go of a direction during a jump does not cut the jump
    // off.
    if (auto* body = rb2d.Get()) body->SetVelocity({0, velocity.y});
}

void PlayerController::Stop() {
    if (isDead) return;
    // Just the flag: speed stays as it is, and the next walking call turns the hero and starts its
    // run afresh.
    isMoving = false;
}

void PlayerController::OnJump() {
    if (onLadder || !isActive || isDead) return;
    float now = float(engine::Time::Now());
    // A negative lastJumpTime means there is no earlier jump to wait for. After a jump at 10.0 s,
    // presses up to and including 10.5 s are refused.
    if (lastJumpTime >= 0 && now - lastJumpTime <= kJumpLockSeconds) return;
    // Having left an edge at 5.00 s, the hero can still jump at 5.08 s but not at 5.12 s.
    if (!IsGrounded() && !(now - lastGroundedTime < kGraceSeconds)) return;
    auto* body = rb2d.Get();
    if (!body) return;
    PlaySound(jumpSFX);
    // jumpForce is scaled by the fixed step to give a speed: 500 with a step of 0.02 s is 10 units
    // a second. Changing the step length changes the jump height.
    velocity.y = jumpForce * engine::Time::FixedDeltaTime();
    velocity.x = body->Velocity().x;
    body->SetVelocity(velocity);
    // Ends the grace period so one edge does not give two jumps. IsGrounded sets the time again at
    // take-off, but the jump lock lasts longer than the grace period and covers that.
    lastGroundedTime = 0;
    lastJumpTime = now;
    lastGroundPos = body->Position();
    timer = 1;
}

Vector2 PlayerController::GetPos() {
    // Looked up here as well as in Start, so the position can be asked for before Start has run.
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
    if (auto* body = rb2d.Get()) return body->Position();
    return transform->Position().XY();
}

void PlayerController::Freeze(const std::string& animation) {
    isActive = false;
    // Stopping on the ground plays idle, so the wanted animation has to be set after it or it
    // would be replaced.
    OnStop();
    PlayAnim(animation, true);
}

// ---- contacts ----

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const std::string& tag = collision.OtherTag();
    // Ground contact drops the sideways speed; the next walking call sets it again if a direction
    // is still held.
    if (tag == "Ground") velocity.x = 0;
    if (tag == "Saw" && !isDead && !DeathsIgnored()) {
        if (GameObject* saw = collision.OtherObject()) LogHazardDeath(*saw);
        Die(anims::kDie);
    }
}

void PlayerController::OnTriggerStay2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Movealong")) return;
    // A dead hero is not carried along: it lies where it fell until it revives.
    if (isDead) {
        otherVelocity = {};
        return;
    }
    // Refreshed for as long as the hero stays in the area, so it follows a carrier that changes
    // speed; FixedUpdate adds it to the hero's own. A carrier at 2 units a second gives 2.15.
    if (auto* body = other.AttachedRigidbody()) otherVelocity = body->Velocity() * kCarrierFactor;
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = *other.gameObject;
    const std::string& tag = object.tag;

    // A saw, a spike or a bat's bite: death is the hero's own; a bat that owns the trigger
    // bites as well.
    if (tag == "Saw") {
        // Checked before anything else, so lying in a saw neither repeats the sound nor reports
        // the same death again.
        if (isDead || DeathsIgnored()) return;
        LogHazardDeath(object);
        PlaySound(spikedSFX);
        // The owner reacts before Die, while the hero still counts as alive.
        if (HeroContact* owner = HeroContact::Find(object)) owner->OnHeroEnter(*this, other);
        Die(anims::kDie);
        return;
    }
    // Keys, doors, ladders, water, prisons: the piece's own reaction.
    if (HeroContact* contact = HeroContact::Find(object)) contact->OnHeroEnter(*this, other);
}

void PlayerController::OnTriggerExit2D(Collider2D& other) {
    GameObject& object = *other.gameObject;
    const std::string& tag = object.tag;
    // Ladder, carrier and wind exits are handled for a dead hero too; otherwise it could revive
    // without gravity or with a carrier's speed still added. Other pieces do not hear of a dead
    // hero leaving.
    if (tag == "Ladder") {
        ExitLadder(other);
    } else if (tag == "Movealong") {
        otherVelocity = {};
    } else if (tag == "WindZone") {
        PlayWindTrail(false);
    } else if (!isDead) {
        if (HeroContact* contact = HeroContact::Find(object)) contact->OnHeroExit(*this, other);
    }
}

void PlayerController::ReachHome(bool home) {
    if (HeroCelebration* cheer = celebration.Get()) cheer->Joy(home);
    // Stored before the roster's Check runs, so a check of both heroes sees this one's new state.
    isDone = home;
    if (home)
        if (auto* manager = PlayerManager::Instance.Get()) manager->Check();
}

void PlayerController::OnParticleCollision(GameObject& other) {
    if (isDead || !other.CompareTag("Fire") || DeathsIgnored()) return;
    Die(anims::kDieBurn);
}

void PlayerController::LogHazardDeath(const GameObject& hazard) {
    engine::EventChannel<HeroKilledBy>::Raise({hazard.name});
}

// ---- ladders ----

void PlayerController::EnterLadder(Collider2D& area) {
    engine::Ref<Collider2D> ref(&area);
    // An area already held is not counted twice, which keeps ladderCount equal to the number of
    // areas still to be left.
    if (std::find(ladderAreas.begin(), ladderAreas.end(), ref) != ladderAreas.end()) return;
    auto free = std::find_if(ladderAreas.begin(), ladderAreas.end(),
                             [](const engine::Ref<Collider2D>& r) { return !r; });
    if (free == ladderAreas.end()) {
        engine::Log::Warning("PlayerController ", gameObject->name, ": more than ",
                             ladderAreas.size(), " ladder areas at once");
        return;
    }
    // Say gravity is 3 and ladders A and B overlap. Entering A saves 3 and sets 0; entering B
    // saves nothing, as it would save the 0. Leaving A keeps the hero on B, and leaving B brings
    // back 3.
    bool first = ladderCount == 0;
    *free = ref;
    ++ladderCount;
    onLadder = true;
    ladderPos = area.transform;
    if (first) {
        // Overlapping areas hand the hero on: only the first entry saves the gravity.
        if (auto* body = rb2d.Get()) {
            gravityStart = body->GravityScale();
            body->SetGravityScale(0);
        }
    }
    // Holding the climb button in mid-air catches a ladder on contact, without a new press.
    if (isTouchingJump && !isGrounded) OnClimbDown();
}

void PlayerController::ExitLadder(Collider2D& area) {
    engine::Ref<Collider2D> ref(&area);
    auto it = std::find(ladderAreas.begin(), ladderAreas.end(), ref);
    // An area that was refused for lack of a slot is not found here, so leaving it does not
    // disturb the count.
    if (it == ladderAreas.end()) return;
    it->Reset();
    --ladderCount;
    if (ladderCount > 0) {
        // Climbing must centre on an area the hero is still in, so ladderPos moves to one that
        // remains.
        for (const auto& r : ladderAreas)
            if (Collider2D* c = r.Get()) ladderPos = c->transform;
        return;
    }
    ladderCount = 0;
    onLadder = false;
    isClimbing = false;
    if (auto* body = rb2d.Get()) body->SetGravityScale(gravityStart);
}

void PlayerController::OnClimbDown() {
    if (onLadder && isActive && !isDead) {
        isClimbing = true;
        PlayAnim(anims::kClimb, true);
        if (auto* area = ladderPos.Get()) {
            // Centres the hero on the ladder. Transform and body are both moved, so the next
            // physics step does not start from the old place.
            Vector3 p = transform->Position();
            p.x = area->Position().x;
            transform->SetPosition(p);
            if (auto* body = rb2d.Get()) body->SetPosition(p.XY());
        }
    }
    // Remembered even away from a ladder, which is what lets EnterLadder start the climb later.
    isTouchingJump = true;
}

void PlayerController::OnClimbUp() {
    if (onLadder) {
        isClimbing = false;
        Idle();
    }
    isTouchingJump = false;
}

void PlayerController::ClimbStep() {
    auto* body = rb2d.Get();
    if (!body) return;
    if (crawlFX)
        if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFLoop(crawlFX);
    velocity.y = ladderSpeed * engine::Time::FixedDeltaTime();
    // No sideways drift while the button is held, so the hero stays on the ladder's centre line.
    // The upward speed is scaled like a jump's: a ladderSpeed of 100 at 0.02 s climbs 2 units a
    // second.
    velocity.x = isTouchingJump ? 0 : body->Velocity().x;
    body->SetVelocity(velocity);
}

// ---- carriers ----

void PlayerController::EnterRipline(LeaveObj* leave) {
    if (isDead) return; // a carrier does not pick up a dead hero
    // The old carrier lets go before the new one is stored and the body turns kinematic, since
    // letting go may undo both.
    if (LeaveObj* held = leaveObj.Get()) held->Leave();
    if (leave) leaveObj = engine::Ref<LeaveObj>(leave);
    // Noted when none is held yet, so passing from one carrier to the next does not record a
    // carrier as the place to return to.
    if (!parent) parent = transform->Parent();
    // Kinematic also makes FixedUpdate step aside, leaving the hero's place to the carrier.
    if (auto* body = rb2d.Get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    PlayAnim(anims::kZipline, true);
}

void PlayerController::EnterSwingRope(engine::Component* rope) {
    if (isDead) return;
    // Stops what the previous rope was still running, so that it does not go on moving a hero who
    // has left it.
    if (engine::Component* held = swingRope.Get()) held->StopAllSequences();
    swingRope = rope;
    if (!parent) parent = transform->Parent();
    if (auto* body = rb2d.Get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    PlayAnim(anims::kZipline, true);
}

void PlayerController::ExitRipline() {
    // Hands movement back to FixedUpdate and gravity; the hero then returns to the parent noted on
    // boarding.
    if (auto* body = rb2d.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (parent) transform->SetParent(parent.Get(), true);
    leaveObj.Reset();
}

// ---- wind and magnet ----

void PlayerController::PlayWindTrail(bool active) {
    if (active) {
        if (auto* trail = windTrail.Get()) trail->emitting = true;
        return;
    }
    // Switching off is delayed: the trail lasts until the hero has landed and 0.2 s more. A new
    // request replaces the one waiting, and an inactive object starts none.
    StopSequence(windC);
    if (gameObject->ActiveInHierarchy()) windC = StartSequence(DoDeactiveWind());
}

engine::Sequence PlayerController::DoDeactiveWind() {
    co_await engine::WaitUntil([this] { return isGrounded; });
    co_await engine::WaitSeconds(0.2f);
    if (auto* trail = windTrail.Get()) trail->emitting = false;
}

void PlayerController::Update() {
    if (isDead || !isSelected || !isUsingMagnet) return;
    Vector2 center = pushPosTransform ? pushPosTransform->Position().XY() : GetPos();
    // At most as many coins as pullObjs has room for are pulled in a frame.
    int count = engine::Physics2D::OverlapCircleNonAlloc(center, magnetRadius, pullObjs.data(),
                                                         int(pullObjs.size()), coinLayer);
    for (int i = 0; i < count; ++i) {
        engine::Transform* coin = pullObjs[size_t(i)]->transform;
        Vector3 p = coin->Position();
        // Covers a tenth of the remaining distance per frame, so coins start fast and slow down:
        // one 4 units away is at 3.6, then 3.24. Depth is left alone.
        coin->SetPosition(
            {p.x + (center.x - p.x) * kMagnetPull, p.y + (center.y - p.y) * kMagnetPull, p.z});
    }
}

void PlayerController::EquipMagnet(bool isEquip) {
    isUsingMagnet = isEquip;
    // A climbing hero keeps its animation; the flag alone changes, and the next idle or run takes
    // the suffix from it.
    if (isClimbing) return;
    auto* skeleton = anim.Get();
    if (!skeleton) return;
    const std::string& current = skeleton->CurrentAnimationName();
    const std::string magnet = anims::kMagnetSuffix;
    if (isEquip) {
        // On equipping, only a fall is switched in the middle, while idle and run pick up the
        // magnet version when next played. Taking the magnet off swaps back all three, as they
        // loop and would keep showing it.
        if (current == anims::kFallDown) skeleton->SetAnimation(current + magnet, true);
    } else if (current == anims::kFallDown + magnet) {
        skeleton->SetAnimation(anims::kFallDown, true);
    } else if (current == anims::kIdle + magnet) {
        skeleton->SetAnimation(anims::kIdle, true);
    } else if (current == anims::kRun + magnet) {
        skeleton->SetAnimation(runAnim, true);
    }
}

// ---- death and revival ----

bool PlayerController::DeathsIgnored() const {
    // Once the level is won nothing may kill a hero any more (a saw still turning, a guard
    // still looking): the win would otherwise turn into a heart lost or a continue offer.
    if (LevelInPlay::isDone) return true;
    if (auto* map = GetComponentInParent<LevelMap>(); map && map->isFinished) return true;
    return false;
}

void PlayerController::Die(const std::string& ani) {
    if (DeathsIgnored()) return;
    DieEvent(ani);
    if (auto* ps = hurtPS.Get()) ps->Play();
    PlaySound(dieSFX);
}

void PlayerController::Die2(const std::string& ani) {
    if (DeathsIgnored()) return;
    DieEvent(ani);
    PlaySound(dieSFX2);
}

// The part common to both ways of dying. A hero already dead or invincible is left as it is and
// the result is false.
bool PlayerController::DieEvent(const std::string& ani) {
    if (isDead || isInvincible) return false;
    auto* body = rb2d.Get();
    Vector2 pos = GetPos();
    // Noted before the hero is let off a carrier or slid away from a wall, because the revival
    // looks for the safe point nearest to where it died.
    lastDiePos = {pos.x, pos.y, transform->Position().z};
    // Set ahead of the letting go below, so a carrier touched on the way is refused by
    // EnterRipline and EnterSwingRope.
    isDead = true;
    isMoving = false;
    if (auto* shadow = shadowShape.Get()) SetObjectActive(shadow, false);
    velocity = {};
    // A hero riding a carrier lets go of it and falls where it died.
    if (body && body->IsKinematic()) {
        // The carriers let go first, as ExitRipline clears the reference needed to tell them.
        if (LeaveObj* held = leaveObj.Get()) held->Leave();
        if (engine::Component* rope = swingRope.Get()) rope->StopAllSequences();
        swingRope.Reset();
        ExitRipline();
        if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->PlayerOffZipLine();
    }
    if (body) body->SetVelocity({0, 0});
    LieClearOfWalls(ani);
    PlayAnim(ani, false);
    if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->isActive = false;
    if (HeroIndicator* marker = indicator.Get()) marker->Hide();
    StopSequence(dieC);
    dieC = StartSequence(DoDie());
    return true;
}

void PlayerController::LieClearOfWalls(const std::string& ani) {
    // Most deaths fall backward; the spider's bite forward; the rest sink where they stand.
    float fall = 0;
    if (ani == anims::kDie || ani == anims::kDieBurn || ani == anims::kDieLaser) fall = -1;
    if (ani == anims::kDieSpider) fall = 1;
    auto* body = rb2d.Get();
    if (fall == 0 || !body) return;
    Vector3 scale = transform->LocalScale();
    // A hero facing right that falls backward has its head land to the left: -1 times 1 is -1.
    float head = fall * (scale.x < 0 ? -1.0f : 1.0f); // where the head lands, along x
    Vector2 probe = GetPos() + Vector2(0, kLyingProbeHeight);
    const float most = kLyingHeadReach + kLyingFootReach;
    float headRoom = RoomToward(probe, head, most);
    float footRoom = RoomToward(probe, -head, most);
    if (headRoom >= kLyingHeadReach && footRoom >= kLyingFootReach) return;
    // The roomier side should take the head, the longer end. With 0.6 at the head and 1.42 at the
    // feet, turning round gives the head 1.42 and the feet 0.6, enough for both without a slide.
    if (footRoom > headRoom) {
        // More floor the other way: the hero turns, so it falls into it.
        transform->SetLocalScale({-scale.x, scale.y, scale.z});
        std::swap(headRoom, footRoom);
        head = -head;
    }
    // Then it slides along the floor as little as keeps head and feet out of the walls; on a
    // floor shorter than the body, both ends go in alike.
    float spare = headRoom + footRoom - most;
    // Head needs 1.0 and feet 0.42. With room of 1.2 and 0.3, the feet lack 0.12 and the body
    // slides that far headward, leaving 1.08 and 0.42. With 0.7 and 0.5 the floor is 0.22 too
    // short: the result is -0.19, a slide toward the feet that leaves 0.89 and 0.31, so each end
    // goes in by 0.11.
    float towardHead = spare >= 0
                           ? std::max(0.0f, kLyingFootReach - footRoom) -
                                 std::max(0.0f, kLyingHeadReach - headRoom)
                           : ((headRoom - kLyingHeadReach) - (footRoom - kLyingFootReach)) / 2;
    if (towardHead != 0) body->SetPosition(GetPos() + Vector2(head * towardHead, 0));
}

// Free distance along the floor, capped at most. Ground and boxes both count as obstacles; a ray
// that hits nothing means full room.
float PlayerController::RoomToward(Vector2 from, float direction, float most) const {
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, {direction, 0}, most, groundLayer | boxLayer, false);
    return hit ? hit.distance : most;
}

engine::Sequence PlayerController::DoDie() {
    co_await engine::WaitSeconds(1);
    engine::EventChannel<HeroDeathOver>::Raise({});

    auto* hearts = HeartManager::Instance.Get();
    // With no heart left, or no heart manager at all, the continue offer is made instead.
    if (hearts && hearts->GetHeart() > 0) {
        if (auto* effects = EffectManager::Instance.Get()) {
            if (EffectAbstract* text = effects->Get(EffectManager::AmountPopUp)) {
                Vector2 pos = GetPos();
                text->Active(Vector3(pos.x, pos.y + 1.5f, 0), std::string_view(kHeartSpentText));
            }
        }
        hearts->UseHeart();
        MoveToLastSafePosition(1);
    } else {
        co_await engine::WaitSeconds(0.5f);
        // Cleared before the offer is raised, because a listener could answer during the call and
        // that answer would then be lost.
        continueAnswered = false;
        // The answer may come long after, when the hero no longer exists, so the callback looks it
        // up through a Ref.
        engine::Ref<PlayerController> self(this);
        ContinueOffered offer{[self](bool continued) {
            PlayerController* hero = self.Get();
            if (!hero) return;
            if (continued) {
                if (auto* wallet = HeartManager::Instance.Get())
                    wallet->AddHeart(PrefInfo::Get_MoreHeart());
                hero->MoveToLastSafePosition(0.3f);
            }
            // Set for a refusal too, as the sequence below waits for an answer of either kind.
            hero->continueAnswered = true;
        }};
        engine::EventChannel<ContinueOffered>::Raise(offer);
        if (!offer.shown)
            engine::Log::Error("PlayerController ", gameObject->name,
                               ": no continue panel; the hero stays dead");
        co_await engine::WaitUntil([this] { return continueAnswered; });
    }
    co_await engine::WaitSeconds(0.2f);
    // Comes well before the revival ends, since that runs in its own sequence; until then isDead
    // keeps the hero from acting. After a refused offer isDead simply stays set.
    isActive = true;
}

void PlayerController::MoveToLastSafePosition(float delay) {
    // A newer request replaces a revival still under way, so two do not place the hero one after
    // the other.
    StopSequence(reviveC);
    reviveC = StartSequence(DoMoveToLastSafePoint(delay));
}

engine::Sequence PlayerController::DoMoveToLastSafePoint(float delay) {
    co_await engine::WaitSeconds(delay);
    // Without a manager, the last spot noted by walking or jumping is used.
    if (auto* safePoints = SafePointManager::Instance.Get())
        lastGroundPos = safePoints->FindNearest(lastDiePos.XY());
    PlaySound(reviveSFX);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::Revive, Vector3(lastGroundPos.x, lastGroundPos.y, 0));
    co_await engine::WaitSeconds(1);
    PlaySound(reviveSFX2);
    velocity = {};
    if (auto* body = rb2d.Get()) {
        // Placed one unit above the point, so the hero drops onto the floor instead of starting
        // inside it.
        body->SetPosition(lastGroundPos + Vector2(0, 1));
        body->SetVelocity({0, 0});
    }
    // Cleared after the move, so the hero does not come alive at the place that killed it. Idle
    // follows while no walking or climbing is under way.
    isDead = false;
    if (auto* shadow = shadowShape.Get()) SetObjectActive(shadow, true);
    Idle();
    if (isSelected)
        if (HeroIndicator* marker = indicator.Get()) marker->Show(true);
    // A camera tutorial under way keeps the controls off; it switches them on when it ends.
    bool tutorial = false;
    if (auto* camera = CameraShake::Instance.Get()) tutorial = camera->isShowTut;
    if (auto* keys = OnScreenKeyHandler::Instance.Get(); keys && !tutorial) keys->isActive = true;
}

} // namespace game

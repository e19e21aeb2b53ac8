#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/IParticleCollisionReceiver.h"
#include "game/player/HeroTuning.h"
#include "game/player/LeaveObj.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace engine

namespace game {

class HeroCelebration;
class HeroFairy;
class HeroIndicator;

// One of the two heroes of a level. It moves by overwriting its body's horizontal velocity
// every physics step (gravity and contacts do the rest), reads its own ground and push probes,
// picks up its key, opens its door, and dies and revives through one path that every hazard
// uses (Die / Die2). The roster (PlayerManager) forwards the controls to the selected hero.
// How it moves is HeroTuning; what the pieces of a level do to it is theirs (HeroContact).
class PlayerController : public engine::Component,
                         public engine::IParticleCollisionReceiver,
                         public HeroTuning {
public:
    // Identity and flags.
    engine::Ref<engine::Transform> defaultParent;
    int id = 0;
    int skinID = 0;
    bool isDead = false;
    bool isActive = true;

    // Bodies and animation.
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<engine::SkeletonAnimation> anim;
    // The companion the fairy skins show (HeroFairy moves it).
    engine::Ref<HeroFairy> fairy;

    // The hero's transform and its parent, as they were at start.
    engine::Ref<engine::Transform> tf;
    engine::Ref<engine::Transform> tfParent;

    int collectedKey = -1;
    bool isDone = false;
    bool isSelected = false;
    bool isVisible = true;

    engine::Ref<engine::ParticleSystem> selectPS;
    engine::Ref<engine::ParticleSystem> hurtPS;

    // Sounds (waveSFX and windSFX are kept for content but never played).
    engine::AudioClipPtr landSFX;
    engine::AudioClipPtr landOnGrassSFX;
    engine::AudioClipPtr jumpSFX;
    engine::AudioClipPtr pushSFX;
    engine::AudioClipPtr dieSFX;
    engine::AudioClipPtr dieSFX2;
    engine::AudioClipPtr runSFX;
    engine::AudioClipPtr waveSFX;
    engine::AudioClipPtr reviveSFX;
    engine::AudioClipPtr windSFX;
    engine::AudioClipPtr spikedSFX;
    engine::AudioClipPtr reviveSFX2;
    std::vector<engine::AudioClipPtr> landOnWaterSFXs;

    engine::Ref<engine::TrailRenderer> windTrail;
    engine::Ref<engine::GameObject> shadowShape;
    engine::AudioClipPtr crawlFX;

    std::string runAnim = "run";
    std::string jumpAnim = "jump";
    std::string dropAnim = "falldown";
    bool isFairy = false;
    engine::SequenceHandle windC;

    // Movement state.
    engine::Vector2 velocity;
    engine::Vector2 otherVelocity;
    bool isGrounded = false;
    float lastGroundedTime = 0;
    bool isAirborne = false;
    bool isPushing = false;
    bool isAgainstWall = false;
    engine::Ref<engine::Transform> pushPosTransform;
    engine::Vector2 lastGroundPos;
    // The magnet's query buffer: filled in place, never allocated per frame.
    std::array<engine::Collider2D*, 10> pullObjs{};
    float idleTimer = 0;
    bool isInvincible = false;
    float timer = 0;
    bool isFalling = false;

    // The marker over the hero (HeroIndicator shows it).
    engine::Ref<HeroIndicator> indicator;
    // Its waving and cheering (HeroCelebration); found on the hero's object when not set.
    engine::Ref<HeroCelebration> celebration;
    engine::SequenceHandle waitC;
    // Layer masks: what counts as ground, what can be pushed, what the magnet pulls.
    uint32_t groundLayer = 0;
    uint32_t boxLayer = 0;
    uint32_t coinLayer = 0;
    engine::Vector3 facing{1, 1, 1};
    bool isMoving = false;
    bool isUsingMagnet = false;
    float lastJumpTime = -1;

    // Ladders, carriers and death.
    bool isTouchingJump = false;
    engine::Vector3 lastDiePos;
    bool onLadder = false;
    bool isClimbing = false;
    float gravityStart = 1;
    engine::Ref<engine::Transform> ladderPos;
    engine::Ref<engine::Transform> parent;
    engine::Ref<LeaveObj> leaveObj;
    // The rope holding the hero, stopped when the hero lets go.
    engine::Ref<engine::Component> swingRope;

    // How many "Ladder" areas the hero is inside: overlapping areas hand over without
    // restoring gravity in between.
    int ladderCount = 0;

    static void Describe(engine::ComponentTypeBuilder<PlayerController>& b);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Visibility notifications: from the engine when a renderer on the hero's own object
    // changes, or from a VisibleCheck on a child renderer.
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    // A particle of an effect tagged "Fire" hit the hero.
    void OnParticleCollision(engine::GameObject& other) override;

    // Movement, as the controls drive it.
    void OnMoveLeft();
    void OnMoveRight();
    void OnStop();
    void Stop();
    void OnJump();
    engine::Vector2 GetPos();
    // The level is over: the hero stops taking controls and plays `animation`, looping.
    void Freeze(const std::string& animation);
    bool IsGrounded();
    bool IsPushing();
    void Run();
    void Idle();

    // Appearance. Re-skinning starts from the default animations, then applies the skin's.
    void UpdateSkin();
    void SetActiveIndicator(bool active);

    // Ladders.
    void OnClimbDown();
    void OnClimbUp();

    // Carriers. A dead hero is not picked up; one that dies riding lets go.
    void EnterRipline(LeaveObj* leave);
    void EnterSwingRope(engine::Component* rope);
    void ExitRipline();

    void EquipMagnet(bool isEquip);
    void PlayWindTrail(bool active);

    // Death and revival. Ignored for an invincible or dead hero, and once the level is won.
    void Die(const std::string& ani = "die");
    void Die2(const std::string& ani = "die");
    // True once the level is won or lost: nothing may kill a hero any more.
    bool DeathsIgnored() const;
    // Analytics hears which hazard (the trigger's object) killed the hero.
    void LogHazardDeath(const engine::GameObject& hazard);

    // Contacts (the pieces' reactions, HeroContact). The hero is home at its door, or leaves it.
    void ReachHome(bool home);
    // A climbable "Ladder" area; leaving one is the hero's own (any tag "Ladder").
    void EnterLadder(engine::Collider2D& area);
    void MoveToLastSafePosition(float delay);

    // The animation name with "(magnet)" appended while the magnet is equipped.
    std::string WithSuffix(const std::string& name) const;

private:
    engine::Sequence DoDie();
    engine::Sequence DoMoveToLastSafePoint(float delay);
    engine::Sequence DoWaitOnVisible();
    engine::Sequence DoDeactiveWind();

    // The death path shared by Die and Die2; false when the request was ignored.
    bool DieEvent(const std::string& ani);
    // Turns or slides a hero about to lie down dead so that its body stays out of walls.
    void LieClearOfWalls(const std::string& ani);
    // Free floor from `from` along `direction` (x), up to `most`.
    float RoomToward(engine::Vector2 from, float direction, float most) const;
    void PlayAnim(const std::string& name, bool loop);
    void PlaySound(const engine::AudioClipPtr& clip);
    void ClimbStep();
    void ApplySkin();
    void ExitLadder(engine::Collider2D& area);

    // The "Ladder" areas the hero is inside (ladderCount of them), so that leaving one of two
    // overlapping areas keeps the hero on the other.
    std::array<engine::Ref<engine::Collider2D>, 4> ladderAreas{};
    // The hero id's text ("1" / "2") used in skin names.
    std::string heroNumber;
    bool continueAnswered = false;
    engine::SequenceHandle dieC;
    engine::SequenceHandle reviveC;
};

} // namespace game

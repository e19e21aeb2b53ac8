#include "game/hazards/Crystal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/BeamRay.h"
#include "game/hazards/CrystalReceiver.h"

#include <cmath>

namespace game {

namespace {

CrystalReceiver* ReceiverOf(engine::Collider2D* collider) {
    return collider ? collider->gameObject->GetComponentInParent<CrystalReceiver>() : nullptr;
}

void SetLineColor(engine::LineRenderer* line, engine::Color color) {
    if (!line) return;
    line->startColor = color;
    line->endColor = color;
}

} // namespace

void Crystal::Describe(engine::ComponentTypeBuilder<Crystal>& b) {
    ENGINE_FIELDS(b, lr, startSFX, destroySFX, bounceLimit, sparkleTransform, beamForward, mask);
    ENGINE_STATE(b, isPower, bounce, color, a);
}

void Crystal::Awake() {
    _transform = transform;
}

void Crystal::Start() {
    // Every point a frame's beam can have, so tracing never grows the list.
    points.reserve(size_t(std::max(bounceLimit, 1)) + 2);
    if (auto* line = lr.Get()) line->SetPositionCount(0);
    StartSequence(DoWarmUp());
}

engine::Vector2 Crystal::Origin() const {
    return _transform ? _transform->Position().XY() : engine::Vector2{};
}

engine::Vector2 Crystal::Forward() const {
    engine::Transform* forward = beamForward.Get();
    return (forward ? forward : _transform)->Right().XY();
}

engine::Sequence Crystal::DoWarmUp() {
    isPower = false;
    reflectPos = Origin();
    reflectVector = Forward();
    if (auto* line = lr.Get()) line->useWorldSpace = true;
    co_await engine::WaitSeconds(kWarmUp);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(startSFX, 1, 0);
    isPower = true;
    // Fades in from clear to opaque white, over what the trace sets this frame.
    for (float left = kPowerUp; left > 0; left -= engine::Time::DeltaTime()) {
        SetLineColor(lr.Get(), {1, 1, 1, (kPowerUp - left) / kPowerUp});
        co_await engine::NextFrame();
    }
    color = engine::Color::White();
    SetLineColor(lr.Get(), color);
}

void Crystal::Update() {
    if (isPower) Trace();
}

void Crystal::Trace() {
    engine::LineRenderer* line = lr.Get();
    // The alpha shown is the one the frame before computed: a pulse between 0.75 and 0.85.
    SetLineColor(line, color);
    color.a = std::sin(a) / 20 + 0.8f;
    a += kPulseStep;

    points.clear();
    bounce = 0;
    reflectPos = Origin();
    reflectVector = Forward();
    points.emplace_back(reflectPos);
    engine::Vector2 end = reflectPos;
    bool onReceiver = false;
    for (;;) {
        engine::Vector2 along = reflectVector.Normalized();
        // Starts a little out, so the ray does not hit the surface it leaves. Mirrors and
        // receivers are triggers (heroes walk through them), so triggers count.
        engine::Vector2 from = reflectPos + along / 10;
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(from, reflectVector, kRayLength, mask, true);
        if (!hit) {
            end = BeamEnd(hit, from, along, kRayLength);
            points.emplace_back(end);
            break;
        }
        end = hit.point;
        points.emplace_back(end);
        ++bounce;
        reflectVector =
            reflectVector - hit.normal * (2 * engine::Vector2::Dot(reflectVector, hit.normal));
        reflectPos = hit.point;
        engine::GameObject* surface = hit.collider->gameObject;
        if (surface->CompareTag("Crystal")) {
            onReceiver = true;
            // The first receiver stays latched while the beam ends on any crystal.
            if (!otherCrystalCollider) {
                otherCrystalCollider = hit.collider;
                if (CrystalReceiver* receiver = ReceiverOf(hit.collider)) receiver->OnTrigger();
            }
            break;
        }
        if (!surface->CompareTag("Reflex") || bounce >= bounceLimit) break;
    }
    if (line) line->SetPositionList(points);
    if (auto* sparkle = sparkleTransform.Get()) {
        float z = sparkle->Position().z;
        sparkle->SetPosition({end.x, end.y, z});
    }
    if (!onReceiver && otherCrystalCollider) {
        if (CrystalReceiver* receiver = ReceiverOf(otherCrystalCollider.Get()))
            receiver->OnTriggerExit();
        otherCrystalCollider.Reset();
    }
}

void Crystal::Destroy() {
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(destroySFX, 1, 0);
    if (auto* effects = EffectManager::Instance.Get())
        effects->Play(EffectManager::CrystalDestroyed, _transform->Position());
    // A shattered crystal casts no beam: the receiver it lit goes dark with it.
    if (CrystalReceiver* receiver = ReceiverOf(otherCrystalCollider.Get()))
        receiver->OnTriggerExit();
    otherCrystalCollider.Reset();
    isPower = false;
    gameObject->SetActive(false);
}

} // namespace game

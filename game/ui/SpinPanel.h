#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/economy/RewardData.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

class SpinLane;

// The prize wheel: one free spin a day and any number for a rewarded ad. The prizes are
// shuffled over the segments before every spin; the prize is the segment under the pointer when
// the wheel stops.
class SpinPanel : public Panel, public engine::LastWinsSingleton<SpinPanel> {
public:
    static constexpr int kSegments = 8;
    static constexpr float kCruiseSpeed = 13;

    std::vector<RewardData> rewardDatas;
    std::vector<RewardData> defaultRewardDatas;
    std::vector<engine::Ref<SpinLane>> lanes;
    engine::Ref<engine::GameObject> freeSpinBtn, adSpinBtn, x2RewardBtn, noThankBtn;
    engine::Ref<engine::GameObject> freeSpinTextPanel;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Transform> wheelTransform;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> heartIconTransform;
    std::shared_ptr<const engine::Sprite> coinSprite;

    bool isSpinning = false, check3 = false, check2 = false, check = false;
    float velocity = 0; // degrees per frame
    float startVel = 0;
    float check2Timer = 0;
    float x = 1.1f, rate = 1;
    int lastBlock = -1;
    float playSFXTimer = 0.3f;
    bool canSpin = true;
    bool adSpin = false;
    bool isWaitingFreeSpin = false;
    float timer = 0;
    bool isStart = false;
    RewardData currentResult;
    int currentBlock = -1;
    int spinCount = 0;
    // The wheel's z angle in degrees, kept in [0, 360).
    float angle = 0;

    static void Describe(engine::ComponentTypeBuilder<SpinPanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void Update() override;

    void SetUp();
    void Spin();
    void AdSpin();
    void X2Reward();
    void ChooseNo();
    void Close() override;
    void Deactive() override;

    // One frame of the wheel's motion (public so the motion can be stepped by frame time).
    void StepWheel(float dt);
    void SetItem();

    // 24 hours since the last free spin; a clock set before it gives nothing.
    static bool FreeSpinAvailable(engine::DateTime now);
    // The segment under the pointer at a z angle, for a wheel of `count` prizes.
    static int SegmentAt(float zAngle, int count);
    // "H:MM:SS" left until the free spin; never negative and never over a day.
    static std::string Countdown(engine::DateTime last, engine::DateTime now);

private:
    void DelaySpin();
    void DoPress();
    void OnSpinSucceed();
    void Reward(bool isClaimed);
    void Grant(const RewardData& data);
    void ClearCountdown();
    void UpdateCountdown();
    int pressFrame = -1; // the arrow's pulse, frames into it; -1 when still
};

} // namespace game

/*
 * Runs a prize wheel from the button press to the payout. Spin and AdSpin clear canSpin and go
 * through DelaySpin, which deals the prizes afresh and, after a short delay, sets isSpinning.
 * Update then calls StepWheel each frame until the wheel stops, and OnSpinSucceed takes the entry
 * of rewardDatas at lastBlock. Coins and hearts are first stored under a pending key, then paid by
 * Pay or by the bonus offer; a skin goes to the reward panel instead. The button and the countdown
 * both go by FreeSpinAvailable, which reads the stored time of the last spin.
 */
#include "game/ui/SpinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/base/Vibration.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartManager.h"
#include "game/economy/SkinWardrobe.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/CoinHeartRewardPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SpinLane.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace game {

namespace {
constexpr std::int64_t kDaySeconds = 86400;
// Half of a 45-degree segment, which centres segment 0 on angle 0.
constexpr float kSegmentHalf = 22.5f;
// The gold put in place of a skin prize that SetItem takes off the wheel.
constexpr int kSkinAsCoins = 1000;
constexpr int kPressFrames = 10; // a < pi in steps of pi/10
constexpr float kPi = 3.14159265f;

std::string FreeSpinIn() {
    std::string text = UiHooks::Localize("/Common/FreeSpinIn");
    return text.empty() ? "Free Spin in" : text;
}

// A won prize not yet paid ("<currency> <amount>"): written with the spin's time, cleared with
// the payment, so a kill while the bonus offer is open loses nothing and pays nothing twice.
constexpr const char* kPendingPrize = "SpinPrize";

// The credit and the removal of the pending key share one transaction, so that they belong
// together in the prefs. A skin credits nothing here.
void Pay(const RewardData& data) {
    engine::Prefs::Transaction together;
    if (data.currency == Currency::Heart)
        HeartManager::Give(data.amount);
    else if (data.currency == Currency::Gold)
        CoinManager::Credit(data.amount);
    engine::Prefs::DeleteKey(kPendingPrize);
}

// Pays a prize a kill left unpaid; a stored value that is no prize is logged and dropped.
void PayPending() {
    if (!engine::Prefs::HasKey(kPendingPrize)) return;
    std::string text = engine::Prefs::GetString(kPendingPrize);
    int currency = -1, amount = 0;
    char extra = 0;
    // The trailing %c catches leftovers: two numbers alone give 2, while a third item such as in
    // "1 50 x" gives 3 and is refused.
    if (std::sscanf(text.c_str(), "%d %d %c", &currency, &amount, &extra) != 2 ||
        (currency != int(Currency::Gold) && currency != int(Currency::Heart)) || amount <= 0) {
        engine::Log::Warning("SpinPanel: ", kPendingPrize, " holds \"", text,
                             "\", not a prize; dropped");
        engine::Prefs::DeleteKey(kPendingPrize);
        return;
    }
    engine::Log::Warning("SpinPanel: paying the prize of an interrupted spin: ", text);
    RewardData data;
    data.currency = Currency(currency);
    data.amount = amount;
    Pay(data);
}
} // namespace

void SpinPanel::Describe(engine::ComponentTypeBuilder<SpinPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, rewardDatas, lanes, freeSpinBtn, adSpinBtn, x2RewardBtn, noThankBtn,
                  freeSpinTextPanel, timeText, wheelTransform, arrow, heartIconTransform,
                  coinSprite);
    ENGINE_STATE(b, isSpinning, canSpin, adSpin, isWaitingFreeSpin, lastBlock, spinCount, angle);
    ENGINE_METHODS(b, SetUp, Spin, AdSpin, X2Reward, ChooseNo, Close);
}

void SpinPanel::PostInit() {
    ClaimInstance(this);
    // Keeps the table as it was set up, because SetItem overwrites rewardDatas with a shuffled and
    // altered copy each time.
    if (defaultRewardDatas.empty()) defaultRewardDatas = rewardDatas;
    // The wheel is drawn with eight segments: a table that does not match it still spins, over
    // the entries it has, but says so.
    if (defaultRewardDatas.size() != size_t(kSegments))
        engine::Log::Warning("SpinPanel: the prize table has ", defaultRewardDatas.size(),
                             " entries for a wheel of ", kSegments);
    if (lanes.size() < defaultRewardDatas.size())
        engine::Log::Warning("SpinPanel: ", lanes.size(), " segments for ",
                             defaultRewardDatas.size(), " prizes; the others are not shown");
}

void SpinPanel::OnDestroy() {
    ReleaseInstance(this);
}

bool SpinPanel::FreeSpinAvailable(engine::DateTime now) {
    engine::DateTime last = PrefInfo::GetLastSpinTime();
    // A last spin in the future means the clock went back: wait until it is a day past it.
    return engine::DateTime::TotalHours(last, now) >= 24;
}

// With 8 prizes the span is 45: angle 30 gives 52.5 / 45, segment 1, and angle 350 gives 372.5 /
// 45, which is 8 and wraps to segment 0. A negative angle is first brought into the circle, so -10
// counts as 350. The guard on count avoids dividing by zero, directly or through a span of 0 when
// count is over 360.
int SpinPanel::SegmentAt(float zAngle, int count) {
    if (count <= 0 || count > 360) return 0;
    int span = 360 / count;
    float a = std::fmod(zAngle, 360.0f);
    if (a < 0) a += 360;
    int segment = int(std::floor((a + kSegmentHalf) / float(span)));
    return segment >= count || segment >= kSegments || segment < 0 ? 0 : segment;
}

std::string SpinPanel::Countdown(engine::DateTime last, engine::DateTime now) {
    std::int64_t r = kDaySeconds - engine::DateTime::SecondsBetween(last, now);
    // Three hours and five minutes after the spin 75300 seconds are left, shown as 20:55:00; under
    // ten hours a leading 0 is added, as in 01:00:00. A last spin in the future would give more
    // than a day, and the clamp holds it at 24:00:00.
    r = std::clamp<std::int64_t>(r, 0, kDaySeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%02d:%02d", r < 36000 ? "0" : "", int(r / 3600),
                  int(r / 60 % 60), int(r % 60));
    return text;
}

// Index i means the same prize in rewardDatas and on lanes[i], which is what lets the stopping
// segment name the prize. It starts from the untouched table, so a skin swapped for coins last
// time is judged anew.
void SpinPanel::SetItem() {
    rewardDatas = defaultRewardDatas;
    engine::Random::Shuffle(rewardDatas);
    for (size_t i = rewardDatas.size(); i < lanes.size(); ++i)
        if (SpinLane* lane = lanes[i].Get()) lane->gameObject->SetActive(false);
    bool firstSpin = PrefInfo::kFirstSpin.Get() == 0;
    for (RewardData& data : rewardDatas) {
        if (data.currency != Currency::Skin) continue;
        // Until the first free spin has been taken no skin can be won. After that only skins
        // already owned are swapped; amount holds the skin id until the swap turns it into a
        // number of coins.
        if (firstSpin || SkinWardrobe::IsOwned(data.amount)) {
            data.currency = Currency::Gold;
            data.amount = kSkinAsCoins;
            data.icon = coinSprite;
        }
    }
    for (size_t i = 0; i < rewardDatas.size() && i < lanes.size(); ++i)
        if (SpinLane* lane = lanes[i].Get()) lane->SetUp(rewardDatas[i]);
}

void SpinPanel::SetUp() {
    // Comes first, since the next win would overwrite the single pending key.
    PayPending();
    isStart = false;
    SetItem();
    SetShown(freeSpinBtn, false);
    SetShown(adSpinBtn, false);
    SetShown(x2RewardBtn, false);
    SetShown(noThankBtn, false);
    ClearCountdown();
    bool free = FreeSpinAvailable(engine::DateTime::Now());
    // Just one of the two spin buttons is offered, and the countdown runs only when it is the ad
    // one.
    SetShown(free ? freeSpinBtn : adSpinBtn, true);
    isWaitingFreeSpin = !free;
    Show();
    FireBaseManager::Log("Spin_Open");
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->ShowBanner();
}

void SpinPanel::Spin() {
    if (!canSpin) return;
    // The button may outlive its day while the panel stays open.
    if (!FreeSpinAvailable(engine::DateTime::Now())) {
        engine::Log::Warning("SpinPanel: the free spin is not available yet");
        return;
    }
    // Blocks further spins and Close until OnSpinSucceed sets it again.
    canSpin = false;
    adSpin = false;
    SetShown(freeSpinBtn, false);
    ++spinCount;
    DelaySpin();
    DoPress();
    ClearCountdown();
    FireBaseManager::Log("SpinPanel_FreeSpin");
    // Must follow DelaySpin: its SetItem reads this flag, and setting it earlier would let skins
    // onto the wheel for the first spin. AdSpin leaves the flag alone.
    PrefInfo::kFirstSpin.Set(1);
}

void SpinPanel::AdSpin() {
    engine::Ref<SpinPanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        SpinPanel* panel = self.Get();
        // Checked when the ad ends and not when it is asked for: the panel may be gone by then, or
        // another spin may have started.
        if (!earned || !panel || !panel->canSpin) return;
        panel->canSpin = false;
        panel->adSpin = true;
        SetShown(panel->adSpinBtn, false);
        ++panel->spinCount;
        panel->DelaySpin();
        panel->DoPress();
        panel->ClearCountdown();
        FireBaseManager::Log("SpinPanel_AdSpin");
    });
}

// The prizes are dealt at once, but the wheel starts 0.35 seconds later with its motion state
// reset. The three flags are set for the first phase of StepWheel, and the random cruise time and
// slowing rate vary where it stops.
void SpinPanel::DelaySpin() {
    isWaitingFreeSpin = false;
    ClearCountdown();
    SetItem();
    Invoke(
        [this] {
            isSpinning = true;
            check = false;
            check2 = true;
            check3 = false;
            check2Timer = engine::Random::Range(1.0f, 3.0f);
            rate = engine::Random::Range(0.85f, 1.1f);
            velocity = 0;
            startVel = 0;
            x = 1.1f;
        },
        0.35f);
}

void SpinPanel::DoPress() {
    isStart = true;
    pressFrame = 0;
}

void SpinPanel::Update() {
    float dt = engine::Time::DeltaTime();
    if (pressFrame >= 0) {
        if (engine::Transform* t = arrow.Get()) {
            // The arrow shrinks by up to 1/15 at frame 5 and is back at full size at frame 10, the
            // last one drawn before the pulse ends.
            float d =
                pressFrame < kPressFrames ? std::sin(pressFrame * kPi / kPressFrames) / 15 : 0.0f;
            t->SetLocalScale({1 - d, 1 - d, 1});
        }
        pressFrame = pressFrame < kPressFrames ? pressFrame + 1 : -1;
    }
    if (isSpinning) {
        StepWheel(dt);
    } else if (isWaitingFreeSpin && !(noThankBtn && noThankBtn->ActiveSelf())) {
        timer -= dt;
        if (timer <= 0) {
            timer = 1;
            UpdateCountdown();
        }
    }
}

// Four phases, told apart by the flags: speed up until check3 is set, cruise until check2 is set
// again, slow along a curve until check is set, then run down to zero. Velocity is added once per
// call and not scaled by dt, so the distance turned depends on the frame count; dt drives only the
// timers and the slowing.
void SpinPanel::StepWheel(float dt) {
    if (!isSpinning) return;
    bool stopped = false;
    if (!check3) {
        // The step itself grows by 0.03 a frame, giving 0, 0.03, 0.09, 0.18 and so on, which
        // reaches the cruise speed of 13 on the 30th frame.
        velocity = std::min(kCruiseSpeed, velocity + startVel);
        startVel += 0.03f;
        if (velocity >= kCruiseSpeed) {
            velocity = kCruiseSpeed;
            check2 = false;
            check3 = true;
        }
    } else if (!check2) {
        if (check2Timer > 0) {
            check2Timer -= dt;
        } else {
            check = false;
            check2 = true;
        }
        velocity = kCruiseSpeed;
    } else if (!check) {
        // Velocity drops below 0.9 once x passes about 4.33, which from 1.1 takes some 3.2 seconds
        // at a rate of 1.
        velocity = 3 / (x - 1);
        x += dt * rate;
        if (velocity < 0.9f) check = true;
    } else {
        // Loses one unit a second, so the last stretch takes a little under a second.
        velocity -= dt;
        if (velocity < 0) {
            velocity = 0;
            isSpinning = false;
            stopped = true;
        }
    }
    angle = std::fmod(angle - velocity, 360.0f);
    // fmod keeps the sign of a negative angle, so a turn is added to stay in range.
    if (angle < 0) angle += 360;
    if (engine::Transform* wheel = wheelTransform.Get()) wheel->SetLocalEulerAngles({0, 0, angle});

    int segment = SegmentAt(angle, int(rewardDatas.size()));
    playSFXTimer -= dt;
    if (segment != lastBlock) {
        // The sound is held to one per 0.08 seconds, as segments pass quickly at cruise speed; the
        // vibration follows each change of segment.
        if (playSFXTimer <= 0) {
            playSFXTimer = 0.08f;
            UiHooks::PlaySfx("clickSFX", 0.4f); // the tick of a segment passing
        }
        Vibration::Vibrate(10);
        lastBlock = segment;
    }
    // Comes last, so that lastBlock already matches the angle the wheel was left at.
    if (stopped) OnSpinSucceed();
}

void SpinPanel::OnSpinSucceed() {
    canSpin = true;
    // An empty prize table ends here, as SegmentAt then gives 0. The last spin time is not written
    // in this case.
    if (lastBlock < 0 || size_t(lastBlock) >= rewardDatas.size()) {
        engine::Log::Warning("SpinPanel: the wheel stopped on segment ", lastBlock, " of ",
                             rewardDatas.size(), " prizes; nothing is won");
        SetShown(adSpinBtn, true);
        return;
    }
    currentResult = rewardDatas[size_t(lastBlock)];
    currentBlock = lastBlock;
    // The used-up free spin and the prize owed are stored in one transaction. An ad spin leaves
    // the daily time alone, and a skin is not stored as pending, so a skin won by ad has nothing
    // to write.
    if (currentResult.currency != Currency::Skin || !adSpin) {
        engine::Prefs::Transaction together;
        if (!adSpin) PrefInfo::SetLastSpinTime(engine::DateTime::Now());
        if (currentResult.currency != Currency::Skin)
            engine::Prefs::SetString(kPendingPrize, std::to_string(int(currentResult.currency)) +
                                                        " " + std::to_string(currentResult.amount));
    }
    isWaitingFreeSpin = true;
    bool coinsOrHearts = currentResult.currency != Currency::Skin;
    SetShown(x2RewardBtn, coinsOrHearts);
    SetShown(noThankBtn, coinsOrHearts);
    SetShown(adSpinBtn, !coinsOrHearts);
    ClearCountdown();
    Reward(false);
    adSpin = false;
}

void SpinPanel::Grant(const RewardData& data) {
    Pay(data);
}

// A skin is handed to the reward panel whatever isClaimed says. For coins and hearts, true pays at
// once and false opens the bonus offer, whose answer decides who pays.
void SpinPanel::Reward(bool isClaimed) {
    if (currentResult.currency == Currency::Skin) {
        if (RewardPanel* panel = RewardPanel::Instance.Get())
            panel->SetUp(currentResult.amount);
        else
            engine::Log::Warning("SpinPanel: no reward panel for skin ", currentResult.amount);
        return;
    }
    const char* kind = currentResult.currency == Currency::Heart ? "Heart" : "Gold";
    if (isClaimed) {
        Grant(currentResult);
        return;
    }
    FireBaseManager::Log(std::string("Mone_Spin_BonusGift_Open_") + kind);
    CoinHeartRewardPanel* bonus = CoinHeartRewardPanel::Instance.Get();
    if (!bonus) {
        // Without the offer the prize is still paid.
        Grant(currentResult);
        return;
    }
    engine::Ref<SpinPanel> self(this);
    // A copy, because currentResult may belong to a later spin when the offer is answered. Paying
    // it does not need the panel, so the undoubled prize is credited even if the panel is gone.
    RewardData won = currentResult;
    bonus->SetUp(won, [self, won, kind](bool doubled) {
        if (!doubled) {
            Pay(won);
            return;
        }
        engine::Prefs::DeleteKey(kPendingPrize); // the offer paid it, doubled
        FireBaseManager::Log(std::string("Mone_Spin_BonusGift_Claim_") + kind);
        if (SpinPanel* panel = self.Get()) panel->ChooseNo();
    });
}

void SpinPanel::X2Reward() {
    engine::Ref<SpinPanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        SpinPanel* panel = self.Get();
        // The visible button is the right to claim: ChooseNo hides it before the payment, so a
        // second ad result for the same prize pays nothing.
        if (!earned || !panel || !(panel->x2RewardBtn && panel->x2RewardBtn->ActiveSelf())) return;
        panel->ChooseNo();
        panel->Reward(true);
        FireBaseManager::Log("SpinPanel_DoubleReward");
    });
}

// Hiding noThankBtn also lets Update resume the countdown.
void SpinPanel::ChooseNo() {
    SetShown(x2RewardBtn, false);
    SetShown(noThankBtn, false);
    SetShown(adSpinBtn, true);
}

void SpinPanel::Close() {
    if (!canSpin) return;
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
    Panel::Close();
}

void SpinPanel::Deactive() {
    Panel::Deactive();
}

void SpinPanel::ClearCountdown() {
    SetText(timeText, "");
    SetShown(freeSpinTextPanel, false);
}

// Once the day has passed only the text goes away; the free button itself is brought back by
// SetUp.
void SpinPanel::UpdateCountdown() {
    engine::DateTime now = engine::DateTime::Now();
    if (FreeSpinAvailable(now)) {
        ClearCountdown();
        return;
    }
    SetText(timeText, FreeSpinIn() + "\n" + Countdown(PrefInfo::GetLastSpinTime(), now));
    SetShown(freeSpinTextPanel, true);
}

} // namespace game

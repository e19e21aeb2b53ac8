#include "../services/AdsFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "game/fx/CoinSparkEffect.h"
#include "game/fx/DamagePopUpText.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/SmokeEffect.h"
#include "support/AllocationCounter.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace game_services_test {
namespace {

using game::EffectAbstract;
using game::EffectManager;

class EffectManagerTest : public AdsFixture {
protected:
    EffectManager* effects = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/EffectManager"));
        ASSERT_NE(go, nullptr);
        effects = go->GetComponent<EffectManager>();
        Frame();
    }
};

TEST_F(EffectManagerTest, EachSlotStartsWithOneEffectAndGrowsOnlyWhenAllAreBusy) {
    for (int slot : {EffectManager::LandingDust, EffectManager::CollectBurst, EffectManager::Revive,
                     EffectManager::AmountPopUp})
        EXPECT_EQ(effects->PoolSize(slot), 1u) << slot;
    EffectAbstract* first = effects->Get(EffectManager::LandingDust);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<game::SmokeEffect*>(first), nullptr);
    EXPECT_EQ(effects->Get(EffectManager::LandingDust), first); // free: handed out again
    first->Active(engine::Vector3(1, 2, 0));
    EXPECT_TRUE(first->IsUsing());
    EXPECT_EQ(first->transform->Position(), engine::Vector3(1, 2, 0));
    EffectAbstract* second = effects->Get(EffectManager::LandingDust);
    EXPECT_NE(second, first);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), 2u);
    Seconds(2); // the dust settles
    EXPECT_FALSE(first->IsUsing());
    EXPECT_EQ(effects->Get(EffectManager::LandingDust), first);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), 2u);
    EXPECT_EQ(effects->Get(99), nullptr);
}

TEST_F(EffectManagerTest, ASlotWithoutATemplateKeepsTheLaterSlotsInPlace) {
    auto* go = engine::GameObject::Create("Effects");
    go->SetActive(false);
    auto* manager = go->AddComponent<EffectManager>();
    auto* revive =
        engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/ReviveFlash"), go->transform);
    auto* popUp =
        engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/AmountPopUp"), go->transform);
    manager->templates = {nullptr, revive, popUp};
    go->SetActive(true);
    Frame();
    EXPECT_EQ(manager->Get(0), nullptr);
    EXPECT_NE(dynamic_cast<game::SmokeEffect*>(manager->Get(1)), nullptr);
    EXPECT_NE(dynamic_cast<game::CoinSparkEffect*>(manager->Get(2)), nullptr);
}

TEST_F(EffectManagerTest, TheAmountPopUpShowsItsTextFor45FramesThenHides) {
    struct Case {
        int amount;
        const char* text;
    } cases[] = {{100, "+100"}, {1, "+1"}, {0, "0"}, {-1, "-1"}};
    for (const Case& c : cases) {
        EffectAbstract* effect = effects->Get(EffectManager::AmountPopUp);
        auto* popUp = dynamic_cast<game::CoinSparkEffect*>(effect);
        ASSERT_NE(popUp, nullptr);
        popUp->Active(engine::Vector3(0, 1.5f, 0), c.amount);
        EXPECT_EQ(popUp->text->text, c.text);
        EXPECT_TRUE(popUp->IsUsing());
        Frames(game::CoinSparkEffect::kShowFrames - 1);
        EXPECT_TRUE(popUp->IsShowing());
        Frames(2);
        EXPECT_FALSE(popUp->IsShowing());
        EXPECT_FALSE(popUp->IsUsing());
    }
    // The hero's heart spend, as rich text.
    auto* popUp = dynamic_cast<game::CoinSparkEffect*>(effects->Get(EffectManager::AmountPopUp));
    popUp->Active(engine::Vector3(0, 1.5f, 0), "<size=0.64><color=#FFFFFF>-1<sprite=1>");
    EXPECT_EQ(popUp->text->text, "<size=0.64><color=#FFFFFF>-1<sprite=1>");
    EXPECT_EQ(effects->PoolSize(EffectManager::AmountPopUp), 1u);
}

TEST_F(EffectManagerTest, SteadyPlaysAllocateNothing) {
    // A hero landing, spending a heart and reviving, again and again.
    auto play = [&] {
        for (int i = 0; i < 20; ++i) {
            effects->Get(EffectManager::LandingDust)->Active(engine::Vector3(float(i), 0, 0));
            effects->Get(EffectManager::AmountPopUp)
                ->Active(engine::Vector3(0, 1.5f, 0), "<size=0.64><color=#FFFFFF>-1<sprite=1>");
            effects->Get(EffectManager::AmountPopUp)->Active(engine::Vector3(1, 0, 0), 100);
            effects->Get(EffectManager::Revive)->Active(engine::Vector3(0, 0, 0));
            Frames(20);
        }
    };
    play(); // the pools grow to what this needs
    size_t dust = effects->PoolSize(EffectManager::LandingDust);
    testing_support::StartCountingAllocations();
    play();
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), dust);
}

TEST_F(EffectManagerTest, FireworksStartThroughTheInstanceOnly) {
    // No show in this content: it plays nothing, without a crash; nor with no manager at all.
    EffectManager::StartFirework(2);
    EXPECT_EQ(EffectManager::Instance.Get(), effects);
    engine::Destroy(effects->gameObject);
    Frame();
    EXPECT_EQ(EffectManager::Instance.Get(), nullptr);
    EffectManager::StartFirework(3);
}

class PopUpTextTest : public AdsFixture {};

TEST_F(PopUpTextTest, TextsFollowTheAmountAndTheMultiplier) {
    struct Case {
        int damage, multiply;
        const char* text;
    } cases[] = {{5, 1, "+5"}, {0, 1, "0"}, {5, 3, "X3"}, {-2, 3, "3"}, {-2, 1, "-2"}};
    auto* go = engine::GameObject::Create("PopUp");
    auto* text = go->AddComponent<engine::WorldText>();
    auto* popUp = go->AddComponent<game::DamagePopUpText>();
    for (const Case& c : cases) {
        popUp->SetUp(c.damage, c.multiply);
        EXPECT_EQ(text->text, c.text) << c.damage << " x " << c.multiply;
    }
}

TEST_F(PopUpTextTest, ANewNumberHoldsItForAnotherSecond) {
    auto* go = engine::GameObject::Create("PopUp");
    go->AddComponent<engine::WorldText>();
    auto* popUp = go->AddComponent<game::DamagePopUpText>();
    popUp->SetUp(1);
    Seconds(1.2); // grown, holding
    popUp->SetUp(2);
    Seconds(0.9);
    EXPECT_TRUE(popUp->IsShowing());
    EXPECT_GT(go->transform->LocalScale().x, 0.9f);
    Seconds(1);
    EXPECT_FALSE(popUp->IsShowing());
    EXPECT_FALSE(go->ActiveSelf());
}

// Fly-in icons on the HUD canvas, from a level object to a HUD slot.
class FlyEffectTest : public AdsFixture {
protected:
    game::FlyEffect* fly = nullptr;
    engine::Transform* target = nullptr;
    engine::Transform* pickup = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::Instantiate(
            engine::Resources::LoadPrefab("prefabs/fx/FlyEffect"), canvas->transform);
        ASSERT_NE(go, nullptr);
        fly = go->GetComponent<game::FlyEffect>();
        auto* slot = engine::GameObject::Create("Slot", canvas->transform);
        auto* rect = slot->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetAnchoredPosition({100, -100});
        target = slot->transform;
        pickup = engine::GameObject::Create("Heart pickup")->transform;
        pickup->SetPosition({2, -3, 0});
        Frame();
    }
    int Shown(int group) const {
        int n = 0;
        for (engine::Transform* icon : fly->holders[size_t(group)]->Children())
            n += icon->gameObject->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(FlyEffectTest, ThreeHeartsCallBackOnceWhenTheFirstLands) {
    int arrived = 0;
    float miss = -1; // how far from the HUD slot the nearest icon was when the first landed
    auto landed = [&] {
        ++arrived;
        for (engine::Transform* icon : fly->holders[2]->Children())
            if (icon->gameObject->ActiveSelf()) {
                float d = engine::Vector3::Distance(icon->Position(), target->Position());
                miss = miss < 0 ? d : std::min(miss, d);
            }
    };
    fly->SetUp(2, pickup, target, landed, 3);
    Frame();
    EXPECT_EQ(Shown(2), 3); // two clones of the group's icon joined it
    EXPECT_EQ(arrived, 0);
    Seconds(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_GE(miss, 0);
    EXPECT_LT(miss, 1); // canvas units: on the slot
    Seconds(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Shown(2), 0);
    EXPECT_EQ(fly->Flying(), 0);
}

TEST_F(FlyEffectTest, TwoFlightsOfOneGroupEachCallBack) {
    int first = 0, second = 0;
    fly->SetUp(0, pickup, target, [&] { ++first; });
    Frames(5);
    fly->SetUp(0, target, pickup, [&] { ++second; }); // a key handed back
    Seconds(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(FlyEffectTest, AFlightWithoutAnEndStillCallsBack) {
    int arrived = 0;
    fly->SetUp(1, nullptr, target, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
}

TEST_F(FlyEffectTest, CleanStopsAndHidesEverything) {
    int arrived = 0;
    fly->SetUp(
        2, pickup, target, [&] { ++arrived; }, 3);
    Frames(10);
    fly->Clean();
    EXPECT_EQ(Shown(2), 0);
    Seconds(3);
    EXPECT_EQ(arrived, 0);
}

} // namespace
} // namespace game_services_test

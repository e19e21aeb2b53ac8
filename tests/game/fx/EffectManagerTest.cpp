/*
 * Plays the game's visual effects in simulated time and checks what each leaves behind. Most tests
 * take one path: get an effect from the EffectManager pool or straight from its prefab, start it
 * with Active or SetUp, step with Frame, Frames or Seconds, then read its state. For pooled
 * effects the key state is IsUsing, since an effect that still reports itself busy makes the pool
 * grow. The later fixtures cover a scrolling backdrop, pop-up numbers and icons that fly to a HUD
 * slot and run a callback on arrival.
 */
#include "../services/AdsFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/JaggedLineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "game/fx/BulletImpactEffect.h"
#include "game/fx/CoinSparkEffect.h"
#include "game/fx/DamagePopUpText.h"
#include "game/fx/EffectManager.h"
#include "game/fx/ExplodeEffect.h"
#include "game/fx/FirePS.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/LightningEffect.h"
#include "game/fx/ScrollTexture.h"
#include "game/fx/SmokeEffect.h"
#include "game/fx/SmokeEffect2.h"
#include "game/fx/SoundManager.h"
#include "support/AllocationCounter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace game_services_test {
namespace {

using game::EffectAbstract;
using game::EffectManager;

// Gives each test a manager of its own, built from the prefab. googletest makes a new fixture
// object per test, so pool sizes start afresh and no test sees effects grown by another.
class EffectManagerTest : public AdsFixture {
protected:
    EffectManager* effects = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        engine::ClipLibrary::Shared().SetRoot(TWINEXIT_CONTENT_DIR); // the impact's tick
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/EffectManager"));
        // A fatal failure in SetUp makes googletest skip the test body, so a prefab that cannot be
        // built shows up here and not as a null dereference inside a test.
        ASSERT_NE(go, nullptr);
        effects = go->GetComponent<EffectManager>();
        Frame();
    }
};

// Get on its own reserves nothing: an effect counts as busy only from Active until it is done.
// Here the pool goes from 1 to 2 because the first effect is playing when the second is asked for,
// and it stays at 2 once the first is free again.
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
    // The first dust is still playing, so the pool has nothing free and must add an effect.
    EffectAbstract* second = effects->Get(EffectManager::LandingDust);
    EXPECT_NE(second, first);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), 2u);
    Seconds(2); // the dust settles
    EXPECT_FALSE(first->IsUsing());
    // Both effects are free by now, as the second was never activated. Getting the first one back
    // shows that the earlier effect in the pool is preferred.
    EXPECT_EQ(effects->Get(EffectManager::LandingDust), first);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), 2u);
    // A slot number far past the list gives null and must not index out of range.
    EXPECT_EQ(effects->Get(99), nullptr);
}

// Callers address slots by number, so an empty entry has to keep its place. If the null at 0 were
// skipped while the pools are built, the revive flash would answer to slot 0 and the pop-up to
// slot 1.
TEST_F(EffectManagerTest, ASlotWithoutATemplateKeepsTheLaterSlotsInPlace) {
    auto* go = engine::GameObject::Create("Effects");
    // Inactive while templates is filled, so the manager first becomes active with its whole list
    // in place.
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

// A positive amount gets a plus sign, while zero and negative amounts are printed as they are.
// Each row plays the pop-up to its end, which leaves the single pooled effect free for the next
// row.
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
        // One frame short of kShowFrames the text must still be up. Two more frames lead one past
        // the count, so the test does not depend on whether the text hides on the last counted
        // frame or just after it.
        Frames(game::CoinSparkEffect::kShowFrames - 1);
        EXPECT_TRUE(popUp->IsShowing());
        Frames(2);
        EXPECT_FALSE(popUp->IsShowing());
        EXPECT_FALSE(popUp->IsUsing());
    }
    // The hero's heart spend, as rich text.
    auto* popUp = dynamic_cast<game::CoinSparkEffect*>(effects->Get(EffectManager::AmountPopUp));
    // The text overload passes its string through untouched: no sign is added and the markup stays
    // in.
    popUp->Active(engine::Vector3(0, 1.5f, 0), "<size=0.64><color=#FFFFFF>-1<sprite=1>");
    EXPECT_EQ(popUp->text->text, "<size=0.64><color=#FFFFFF>-1<sprite=1>");
    // Five plays in a row came from one effect, because each was asked for after the one before it
    // had hidden.
    EXPECT_EQ(effects->PoolSize(EffectManager::AmountPopUp), 1u);
}

// Runs the same load twice and counts allocations only in the second run. The first run may
// allocate as much as it likes, since that is when the pools grow.
TEST_F(EffectManagerTest, SteadyPlaysAllocateNothing) {
    // A hero landing, spending a heart and reviving, hits, bursts and bolts, again and again.
    auto* bolt = engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/Lightning"))
                     ->GetComponent<game::LightningEffect>();
    // One round lasts 20 frames, a third of a second at 60 frames a second, which is less than
    // some effects take. A crystal burst is busy for about two seconds, or some 120 frames, so
    // about six of them overlap and the pools are tested with several busy effects at once.
    auto play = [&] {
        for (int i = 0; i < 20; ++i) {
            effects->Get(EffectManager::LandingDust)->Active(engine::Vector3(float(i), 0, 0));
            effects->Get(EffectManager::AmountPopUp)
                ->Active(engine::Vector3(0, 1.5f, 0), "<size=0.64><color=#FFFFFF>-1<sprite=1>");
            // The pop-up from the line above was started in this same frame and is busy, so this
            // call needs a second effect from the slot. The two also cover both overloads, text
            // and number.
            effects->Get(EffectManager::AmountPopUp)->Active(engine::Vector3(1, 0, 0), 100);
            effects->Get(EffectManager::Revive)->Active(engine::Vector3(0, 0, 0));
            effects->Get(EffectManager::Impact)->Active(engine::Vector3(2, 0, 0));
            effects->Get(EffectManager::CreatureDeath)->Active(engine::Vector3(3, 0, 0));
            effects->Get(EffectManager::CrystalDestroyed)->Active(engine::Vector3(4, 0, 0));
            // The bolt does not come from the pool, so every round restarts this one object,
            // whatever it has left of its last flicker.
            bolt->Active(engine::Vector3(0, 0, 0), engine::Vector3(2, 3, 0));
            Frames(20);
        }
    };
    play(); // the pools grow to what this needs
    // Taken after the warm-up, so that the comparison at the end shows the second run added no
    // dust effect.
    size_t dust = effects->PoolSize(EffectManager::LandingDust);
    testing_support::StartCountingAllocations();
    play();
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    EXPECT_EQ(effects->PoolSize(EffectManager::LandingDust), dust);
}

// StartFirework is static and reaches the manager through Instance, so it can be called at times
// when no manager exists.
TEST_F(EffectManagerTest, FireworksStartThroughTheInstanceOnly) {
    // No show in this content: it plays nothing, without a crash; nor with no manager at all.
    EffectManager::StartFirework(2);
    EXPECT_EQ(EffectManager::Instance.Get(), effects);
    // Once the manager is destroyed and a frame has passed, Instance must read as null and not as
    // a dangling pointer. The last call then depends on that null being checked.
    engine::Destroy(effects->gameObject);
    Frame();
    EXPECT_EQ(EffectManager::Instance.Get(), nullptr);
    EffectManager::StartFirework(3);
}

// Callers cast what a slot gives them to a concrete class, so a prefab with its templates in the
// wrong order would still hand out effects, only of the wrong kind. The table ties each slot to
// its class.
TEST_F(EffectManagerTest, TheShippedSlotsHoldTheKindTheirCallersExpect) {
    struct Case {
        int slot;
        // A plain function pointer is enough, as the lambdas below capture nothing. Each one wraps
        // a different dynamic_cast, which lets a single loop check rows of different types.
        bool (*isKind)(EffectAbstract*);
    } cases[] = {
        {EffectManager::LandingDust,
         [](EffectAbstract* e) { return !!dynamic_cast<game::SmokeEffect*>(e); }},
        {EffectManager::Impact,
         [](EffectAbstract* e) { return !!dynamic_cast<game::BulletImpactEffect*>(e); }},
        {EffectManager::CreatureDeath,
         [](EffectAbstract* e) { return !!dynamic_cast<game::SmokeEffect2*>(e); }},
        {EffectManager::CrystalDestroyed,
         [](EffectAbstract* e) { return !!dynamic_cast<game::ExplodeEffect*>(e); }},
    };
    for (const Case& c : cases) {
        EffectAbstract* effect = effects->Get(c.slot);
        ASSERT_NE(effect, nullptr) << c.slot;
        EXPECT_TRUE(c.isKind(effect)) << c.slot;
    }
    for (int slot = 0; slot <= 8; ++slot)
        EXPECT_NE(effects->Get(slot), nullptr) << slot;
    // No caller asks for 9 to 16: empty, and asking logs and hands out nothing.
    engine::Log::BeginCapture();
    EXPECT_EQ(effects->Get(12), nullptr);
    EXPECT_THAT(engine::Log::EndCapture(), testing::HasSubstr("slot 12 has no template"));
    // Play reports an empty slot by returning false, so its caller has no null to deal with.
    EXPECT_FALSE(effects->Play(12, engine::Vector3()));
}

// Follows two overlapping impacts. At 0.3 s the first is still busy, so the pool grows to 2. At
// 0.6 s the first is free, while the second, only 0.3 s old, is still playing, and Get goes back
// to the first.
TEST_F(EffectManagerTest, TwoImpactsWithinHalfASecondUseTwoEffects) {
    EffectAbstract* first = effects->Get(EffectManager::Impact);
    first->Active(engine::Vector3(1, 0, 0));
    Seconds(0.3);
    EffectAbstract* second = effects->Get(EffectManager::Impact);
    EXPECT_NE(second, first);
    EXPECT_EQ(effects->PoolSize(EffectManager::Impact), 2u);
    second->Active(engine::Vector3(2, 0, 0));
    // Had the pool handed out the busy effect again, starting the second impact would have dragged
    // the first one from x = 1 to x = 2 in mid-play.
    EXPECT_EQ(first->transform->Position(), engine::Vector3(1, 0, 0)); // not moved away
    Seconds(0.3);
    EXPECT_FALSE(first->IsUsing());
    EXPECT_TRUE(second->IsUsing());
    EXPECT_EQ(effects->Get(EffectManager::Impact), first);
}

// The burst has to free itself after every play and not just the first. A burst that stayed busy
// would make the next Get return another effect, and the pool size at the end would no longer be
// 1.
TEST_F(EffectManagerTest, ASawnBurstIsFreedOnceItsParticlesStop) {
    auto* burst = dynamic_cast<game::SmokeEffect2*>(effects->Get(EffectManager::CreatureDeath));
    ASSERT_NE(burst, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(effects->Get(EffectManager::CreatureDeath), burst) << "play " << i;
        burst->Active(engine::Vector3(float(i), 1, 0));
        EXPECT_TRUE(burst->IsUsing());
        EXPECT_TRUE(burst->gameObject->ActiveSelf());
        // Checks both sides of the burst's life: 0.3 s in it must still be busy, and 2.3 s in it
        // must be free, which leaves its exact length open.
        Seconds(0.3);
        EXPECT_TRUE(burst->IsUsing()) << "the bits still fly";
        Seconds(2);
        EXPECT_FALSE(burst->IsUsing());
    }
    EXPECT_EQ(effects->PoolSize(EffectManager::CreatureDeath), 1u);
}

// Pins the busy time from both sides. The one frame and the 1.9 s come to about 1.92 s, when the
// burst is still in use, and another 0.2 s brings it to about 2.12 s, when it is free.
TEST_F(EffectManagerTest, ACrystalBurstFlashesAndIsBusyForTwoSeconds) {
    auto* burst = dynamic_cast<game::ExplodeEffect*>(effects->Get(EffectManager::CrystalDestroyed));
    ASSERT_NE(burst, nullptr);
    burst->Active(engine::Vector3(0, 3, 0));
    Frame();
    ASSERT_NE(burst->anim.Get(), nullptr);
    EXPECT_TRUE(burst->anim->IsInState("Explode"));
    Seconds(1.9);
    EXPECT_TRUE(burst->IsUsing());
    Seconds(0.2);
    EXPECT_FALSE(burst->IsUsing());
    EXPECT_TRUE(burst->gameObject->ActiveSelf()) << "a spent blast stays where it went off";
}

// Every kind with the overloads it does not play: each logs, none crashes or starts playing.
TEST_F(EffectManagerTest, UnsupportedOverloadsLogAndAreIgnored) {
    struct Case {
        const char* prefab;
        bool colour, direction; // which of the two it refuses
    } cases[] = {
        {"prefabs/fx/LandingDust", true, true}, {"prefabs/fx/ProjectileImpact", true, true},
        {"prefabs/fx/SawnBurst", false, true},  {"prefabs/fx/CrystalBurst", false, true},
        {"prefabs/fx/FireBurst", true, true},   {"prefabs/fx/Lightning", true, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::LoadPrefab(c.prefab));
        ASSERT_NE(go, nullptr) << c.prefab;
        auto* effect = go->GetComponent<EffectAbstract>();
        ASSERT_NE(effect, nullptr) << c.prefab;
        // Each overload gets a capture of its own, so a message logged by one cannot satisfy the
        // check meant for the other.
        engine::Log::BeginCapture();
        effect->Active(engine::Vector3(1, 1, 0), engine::Color(1, 0, 0, 1));
        std::string colourLog = engine::Log::EndCapture();
        engine::Log::BeginCapture();
        // The lightning prefab does play a position and a direction, so calling it here would
        // start a bolt and break the check below that nothing is in use.
        if (c.direction) effect->Active(engine::Vector3(1, 1, 0), engine::Vector3(3, 1, 0));
        std::string directionLog = engine::Log::EndCapture();
        // Compares whether the message is there with the row's flag, so a row with colour set to
        // false fails if the refusal is logged.
        EXPECT_EQ(colourLog.find("cannot play Active(position, colour)") != std::string::npos,
                  c.colour)
            << c.prefab << ": " << colourLog;
        if (c.direction) {
            EXPECT_THAT(directionLog, testing::HasSubstr("cannot play Active(position, direction)"))
                << c.prefab;
        }
        EXPECT_FALSE(effect->IsUsing()) << c.prefab;
        // The base overloads that do nothing.
        effect->Active();
        // Nothing is asserted after these calls. The test passes as long as every kind survives
        // them.
        effect->Active(engine::Vector3(), 3);
        effect->Active(engine::Vector3(), std::string_view("x"));
    }
}

// The bolt is drawn between two points, with a particle system at each end. Active with two points
// starts all of it, and after about a second all of it must be off again.
TEST_F(EffectManagerTest, ALightningBoltFlickersForASecondThenGoesOut) {
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/Lightning"));
    auto* effect = go->GetComponent<game::LightningEffect>();
    ASSERT_NE(effect, nullptr);
    engine::JaggedLineRenderer* bolt = effect->lightning.Get();
    ASSERT_NE(bolt, nullptr);
    effect->Active(engine::Vector3(-2, 0, 0)); // one point is no bolt
    EXPECT_FALSE(effect->IsUsing());

    engine::Vector3 from(-2, 1, 0), to(2, -1, 0);
    effect->Active(from, to);
    EXPECT_TRUE(effect->IsUsing());
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_TRUE(bolt->Enabled());
    // Only the first and last points are fixed. The ones between them change with each strike, so
    // they are not compared here.
    EXPECT_EQ(bolt->Positions().front(), from);
    EXPECT_EQ(bolt->Positions().back(), to);
    EXPECT_EQ(effect->startPs->transform->Position(), from);
    EXPECT_EQ(effect->endPS->transform->Position(), to);
    EXPECT_TRUE(effect->startPs->IsEmitting());
    // Counts the redraws by comparing the line with the last shape seen. Between 5 and 20 changes
    // in 30 frames means a new shape every 1.5 to 6 frames: neither a frozen bolt nor one redrawn
    // each frame.
    int strikes = 0;
    std::vector<engine::Vector3> last = bolt->Positions();
    for (int i = 0; i < 30; ++i) {
        Frame();
        if (bolt->Positions() != last) ++strikes, last = bolt->Positions();
    }
    EXPECT_GE(strikes, 5) << "re-struck every few frames";
    EXPECT_LE(strikes, 20);
    // With the 30 frames already run, this comes to about 1.1 s, just past the flicker's second.
    Seconds(0.6);
    EXPECT_FALSE(effect->IsUsing());
    EXPECT_FALSE(bolt->Enabled());
    EXPECT_FALSE(effect->startPs->IsEmitting());
    EXPECT_FALSE(effect->endPS->IsEmitting());
}

// Active takes a position relative to the parent. With the torch at (5, 5, 0), the argument (0, 1,
// 0) puts the fire at (5, 6, 0) in the world.
TEST_F(EffectManagerTest, AFireBurnsAtItsPlaceUnderItsParentUntilItsFlamesDie) {
    auto* torch = engine::GameObject::Create("Torch");
    torch->transform->SetPosition({5, 5, 0});
    engine::GameObject* go = engine::Instantiate(
        engine::Resources::LoadPrefab("prefabs/fx/FireBurst"), torch->transform);
    auto* fire = go->GetComponent<game::FirePS>();
    ASSERT_NE(fire, nullptr);
    fire->Active(engine::Vector3(0, 1, 0));
    EXPECT_EQ(go->transform->Position(), engine::Vector3(5, 6, 0));
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_TRUE(fire->IsUsing());
    Seconds(3);
    EXPECT_FALSE(fire->IsUsing());
}

TEST_F(EffectManagerTest, FireworksGoOffOverTheCameraAndAreHeard) {
    engine::Instantiate(engine::Resources::LoadPrefab("prefabs/SoundManager"));
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->gameObject->tag = "MainCamera";
    camera->transform->SetPosition({3, 12, -10});
    Frame();
    game::SoundManager* sounds = game::SoundManager::Instance.Get();
    ASSERT_NE(sounds, nullptr);
    // These are preconditions for the sound checks. Without a clip, a player or enabled effects, a
    // silent show would say nothing about the manager.
    ASSERT_NE(sounds->GetClip(game::SFX::firework), nullptr);
    ASSERT_NE(sounds->sfxPlayer.Get(), nullptr);
    ASSERT_TRUE(game::SoundManager::IsSFXEnabled());
    struct Case {
        int show; // as StartFirework numbers them: 0 the notice's, 2 the results', 3 a level's end
        // A reference to the manager's own list, so the rows copy nothing. It also means the lists
        // may be changed only after this loop, as happens further down.
        const std::vector<engine::Ref<engine::ParticleSystem>>& bursts;
        bool heard;
    } cases[] = {{0, effects->fireworks, false},
                 {2, effects->fireworks2, true},
                 {3, effects->fireworks3, true}};
    for (const Case& c : cases) {
        const auto& show = c.bursts;
        ASSERT_GE(show.size(), 2u);
        // The first burst's parent stands for the whole show: it is hidden until the show starts,
        // and it is the object that gets moved.
        engine::Transform* parent = show.front()->transform->Parent();
        EXPECT_FALSE(parent->gameObject->ActiveSelf());
        // The sound of the row before must have ended, or the check after the start would hear
        // that one.
        ASSERT_FALSE(sounds->sfxPlayer->IsPlaying());
        EffectManager::StartFirework(c.show);
        EXPECT_TRUE(parent->gameObject->ActiveSelf());
        // The show takes x and y from the camera at (3, 12, -10) but not its z, which would put
        // the bursts in the camera's own plane.
        EXPECT_EQ(parent->Position(), engine::Vector3(3, 12, 0));
        for (auto& ps : show)
            EXPECT_TRUE(ps->IsPlaying()) << ps->gameObject->name;
        EXPECT_EQ(sounds->sfxPlayer->IsPlaying(), c.heard) << c.show;
        Seconds(1.5);
        int lit = 0;
        for (auto& ps : show)
            lit += ps->ParticleCount();
        EXPECT_GT(lit, 0) << "the bursts are in the sky";
        // Together with the 1.5 s above this gives the sound 4.5 s to finish before the next row
        // asserts silence.
        Seconds(3);
    }
    // A show without particles is still heard.
    effects->fireworks2.clear();
    // A list holding a null is a different case from the empty list above: the loop over the
    // bursts does run, and must step over the entry.
    effects->fireworks3 = {nullptr};
    for (int show : {2, 3}) {
        ASSERT_FALSE(sounds->sfxPlayer->IsPlaying());
        EffectManager::StartFirework(show);
        EXPECT_TRUE(sounds->sfxPlayer->IsPlaying()) << show;
        Seconds(3);
    }
}

class ScrollTextureTest : public AdsFixture {};

// Each scroller gets a material of its own. If they shared one, a moving offset would not show
// which of the two had moved it.
TEST_F(ScrollTextureTest, OnlyTheFirstScrollerOfASceneMoves) {
    auto first = engine::Material::Create("scroll-first");
    auto second = engine::Material::Create("scroll-second");
    auto make = [](const char* name, std::shared_ptr<engine::Material> m) {
        auto* s = engine::GameObject::Create(name)->AddComponent<game::ScrollTexture>();
        s->material = std::move(m);
        s->speed = 0.5f;
        return s;
    };
    game::ScrollTexture* a = make("Backdrop", first);
    game::ScrollTexture* b = make("Backdrop copy", second);
    Seconds(0.8);
    EXPECT_EQ(game::ScrollTexture::Instance.Get(), a);
    EXPECT_NEAR(first->TextureOffset().x, 0, 1e-5);
    // At speed 0.5, 0.8 s moves the texture by -0.4, and wrapping turns that into 0.6. The
    // tolerance of 0.02 covers about two frames, each worth 0.5 / 60, or roughly 0.008.
    EXPECT_NEAR(first->TextureOffset().y, 0.6f, 0.02); // down x speed x 0.8 s, wrapped into 0..1
    EXPECT_EQ(second->TextureOffset(), engine::Vector2());
    EXPECT_FALSE(b->Enabled());
    engine::Destroy(b->gameObject); // the copy going away leaves the first registered
    Frame();
    EXPECT_EQ(game::ScrollTexture::Instance.Get(), a);
    // Disabling the registered scroller both clears Instance and stops the movement. The second
    // scroller is already destroyed, so nothing can take its place.
    a->SetEnabled(false);
    EXPECT_EQ(game::ScrollTexture::Instance.Get(), nullptr);
    engine::Vector2 stopped = first->TextureOffset();
    Seconds(1);
    EXPECT_EQ(first->TextureOffset(), stopped);
}

class PopUpTextTest : public AdsFixture {};

// With a multiplier of 1 the amount is shown, with a plus sign if it is positive. With a larger
// multiplier the multiplier is shown in place of the amount, and the X goes in front only when the
// damage is positive: 5 and 3 give "X3", while -2 and 3 give "3".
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

// The second number restarts the wait. At 2.1 s after the first number, but only 0.9 s after the
// second, the text is still up, and 1.9 s after the second it is gone.
TEST_F(PopUpTextTest, ANewNumberHoldsItForAnotherSecond) {
    auto* go = engine::GameObject::Create("PopUp");
    go->AddComponent<engine::WorldText>();
    auto* popUp = go->AddComponent<game::DamagePopUpText>();
    popUp->SetUp(1);
    Seconds(1.2); // grown, holding
    popUp->SetUp(2);
    Seconds(0.9);
    EXPECT_TRUE(popUp->IsShowing());
    // Still near full size, so the new number has not left the text small or already shrinking.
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
    // Stands in the world and not under the canvas, unlike the slot, so a flight from here has to
    // get from world space to canvas space.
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
        // Both anchors are the canvas's top left corner, so the slot sits 100 units to the right
        // of it and 100 below.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetAnchoredPosition({100, -100});
        target = slot->transform;
        pickup = engine::GameObject::Create("Heart pickup")->transform;
        pickup->SetPosition({2, -3, 0});
        Frame();
    }
    // Counts the visible icons directly under a group's holder. Hidden ones stay in the holder as
    // children, so the number of children alone would say too much.
    int Shown(int group) const {
        int n = 0;
        for (engine::Transform* icon : fly->holders[size_t(group)]->Children())
            n += icon->gameObject->ActiveSelf() ? 1 : 0;
        return n;
    }
};

// Three icons carry one reward, so the callback belongs to the flight and not to each icon. It
// runs when the first icon lands, and the other two must land without running it again.
TEST_F(FlyEffectTest, ThreeHeartsCallBackOnceWhenTheFirstLands) {
    int arrived = 0;
    // A negative value means that no visible icon was found when the callback ran, which the check
    // for at least 0 then reports.
    float miss = -1; // how far from the HUD slot the nearest icon was when the first landed
    // The distance is measured inside the callback because that is the moment of landing. By the
    // end of the test every icon is hidden.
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
    // Time for the other two icons to land, which must not add a second call.
    Seconds(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Shown(2), 0);
    EXPECT_EQ(fly->Flying(), 0);
}

// The second flight starts five frames into the first, in the same group and in the opposite
// direction. A callback kept per group would be overwritten here, and the first reward would be
// lost.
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
    // No frame has run since SetUp, so the callback was made inside the call itself. A caller has
    // to be ready for that.
    EXPECT_EQ(arrived, 1);
}

TEST_F(FlyEffectTest, CleanStopsAndHidesEverythingAndPaysWhatWasFlying) {
    int arrived = 0;
    fly->SetUp(
        2, pickup, target, [&] { ++arrived; }, 3);
    Frames(3);
    ASSERT_EQ(arrived, 0);
    // Clean pays within the call, before any frame runs. Three icons were in the air, but they
    // were one flight, so the count is 1.
    fly->Clean();
    EXPECT_EQ(Shown(2), 0);
    EXPECT_EQ(arrived, 1);
    // Long enough for the icons to have landed, had they still been flying, and paid a second
    // time.
    Seconds(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(fly->Waiting(), 0u);
}

// However a flight ends before it lands, what it carries is paid once; where the app may not
// run on (paused) or the flight is gone with its effect, at once.
TEST_F(FlyEffectTest, AFlightCutShortStillPaysOnce) {
    struct Case {
        const char* how;
        // Set where the payment must have been made one frame after the cut. For the other rows
        // only the total after three more seconds counts.
        bool atOnce;
        std::function<void(game::FlyEffect&, engine::Transform& icon)> cut;
    } cases[] = {
        {"its icon is destroyed", false,
         [](game::FlyEffect&, engine::Transform& icon) { engine::Destroy(icon.gameObject); }},
        {"its icon is hidden", false,
         [](game::FlyEffect&, engine::Transform& icon) { icon.gameObject->SetActive(false); }},
        {"the app is paused", true,
         [](game::FlyEffect& f, engine::Transform&) { f.OnApplicationPause(true); }},
        {"the effect is hidden", true,
         [](game::FlyEffect& f, engine::Transform&) { f.gameObject->SetActive(false); }},
        {"the effect is destroyed", true,
         [](game::FlyEffect& f, engine::Transform&) { engine::Destroy(f.gameObject); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh effect for each way.
        fly = engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/FlyEffect"),
                                  canvas->transform)
                  ->GetComponent<game::FlyEffect>();
        Frame();
        int arrived = 0;
        fly->SetUp(2, pickup, target, [&] { ++arrived; });
        Frames(3); // growing, before it sets off
        // A single icon was asked for, so the one visible child of the holder is the one in
        // flight.
        engine::Transform* icon = nullptr;
        for (engine::Transform* child : fly->holders[2]->Children())
            if (child->gameObject->ActiveSelf()) icon = child;
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(arrived, 0);
        c.cut(*fly, *icon);
        Frame();
        // Rows without the flag may pay early as well as late, so nothing is checked about them
        // here.
        if (c.atOnce) {
            EXPECT_EQ(arrived, 1);
        }
        Seconds(3);
        EXPECT_EQ(arrived, 1);
    }
}

// Here the effect is hidden before the flight is asked for, not during it. No frame runs before
// the check, so SetUp must call back itself.
TEST_F(FlyEffectTest, AHiddenEffectPaysAtOnce) {
    fly->gameObject->SetActive(false);
    int arrived = 0;
    fly->SetUp(2, pickup, target, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
}

} // namespace
} // namespace game_services_test

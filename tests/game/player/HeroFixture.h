#pragma once

#include "../GameRegistration.h"
#include "../flow/RecordingAnalytics.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/base/ProjectLayers.h"
#include "game/player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hero_test {

// A flat floor (top at y = 0, tagged "Ground") from x = -20 to 20.
inline const char* const kFloor =
    R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
        "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]})";

// The level-wide services a hero talks to: analytics, effects, hearts.
inline const char* const kServices =
    R"({"name": "FireBaseManager", "components": [{"type": "FireBaseManager"}]},
       {"prefab": "prefabs/fx/EffectManager"},
       {"prefab": "prefabs/economy/HeartManager"})";

// The shipped hero prefab with `id`, standing at (x, y).
inline std::string HeroAt(const std::string& name, int id, float x, float y = 0.02f) {
    return R"({"prefab": "prefabs/player/Hero", "name": ")" + name +
           R"(", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(]}, "fields": {"PlayerController": {"id": )" + std::to_string(id) + "}}}";
}

// A static box collider: `tag` and `layer`, centred at (x, y), of size (w, h).
inline std::string Block(const std::string& name, const std::string& tag, const std::string& layer,
                         float x, float y, float w, float h, bool trigger = false,
                         const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": ")" + layer +
           R"(", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [)" +
           std::to_string(w) + ", " + std::to_string(h) + R"(], "isTrigger": )" +
           (trigger ? "true" : "false") + "}}" + (extra.empty() ? "" : ", " + extra) + "]}";
}

// Heroes from the shipped prefab in a small level of their own, on a fresh store, with the
// analytics events recorded.
class HeroFixture : public testing_support::SceneHarness {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        game_test::RegisterGameComponents();
        game::ApplyProjectLayers();
        engine::Services::SetAnalytics(
            std::make_unique<game_core_test::RecordingAnalytics>(&events));
    }
    void TearDown() override {
        engine::Services::Reset();
        engine::Prefs::SetStore(nullptr);
    }

    // The level's objects under a root "Level", plus the services and any other roots.
    void Load(const std::vector<std::string>& levelObjects,
              const std::vector<std::string>& otherRoots = {}, bool floor = true) {
        std::string text = R"({"roots": [)" + std::string(kServices);
        for (const std::string& root : otherRoots)
            text += ", " + root;
        text += R"(, {"name": "Level", "children": [)";
        text += floor ? kFloor : R"({"name": "Empty"})";
        for (const std::string& object : levelObjects)
            text += ", " + object;
        text += "]}]}";
        ASSERT_TRUE(LoadSceneText(text)) << text;
        Frame();
    }

    game::PlayerController* Hero(const std::string& name = "Hero") const {
        return FindComponent<game::PlayerController>("Level/" + name);
    }
    static engine::Rigidbody2D& Body(game::PlayerController* hero) { return *hero->rb2d; }
    static std::string Anim(game::PlayerController* hero) {
        return hero->anim->CurrentAnimationName();
    }
    int Count(const std::string& name) const {
        return int(std::count(events.begin(), events.end(), name));
    }

    // Holds a direction for `seconds`, as the controls call it: once per frame.
    void Hold(game::PlayerController* hero, int direction, double seconds) {
        int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (direction < 0)
                hero->OnMoveLeft();
            else
                hero->OnMoveRight();
            Frame();
        }
    }
    // Frames until `condition` holds, at most `seconds`; false when it never did.
    template <typename F> bool FramesUntil(F condition, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
};

} // namespace hero_test

#include "app/RegisterComponents.h"
#include "engine/content/PrefabData.h"
#include "engine/content/detail/TiledMapLoader.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "game/base/GameMode.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/level/SafePointManager.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Ground.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/Prison.h"
#include "game/player/PlayerController.h"
#include "support/SceneHarness.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;

// Every shipped level of a mode (Block, Dungeon), loaded through the director as the game loads
// it.
class LevelContentTest : public testing_support::SceneHarness,
                         public ::testing::WithParamInterface<game::GameMode> {
protected:
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        app::RegisterComponents();
        ASSERT_TRUE(LoadSceneFile("prefabs/GameController.json"));
        manager = FindComponent<game::LevelManager>("GameController/LevelManager");
        ASSERT_TRUE(manager);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    static game::GameMode Mode() { return GetParam(); }
    static std::string ModeName() { return game::GameModeName(Mode()); }
    static std::string Folder() {
        return std::string(TWINEXIT_CONTENT_DIR) + "/levels/" + ModeName();
    }
    int Count() const { return manager->GetTotalLevel(static_cast<int>(Mode())); }

    template <typename T> std::vector<T*> All(GameObject* root) {
        std::vector<T*> out;
        root->GetComponentsInChildren<T>(out);
        return out;
    }

    // Loads a level as the director does: the level before is hidden first, so its ground is
    // gone. Its map object, or null.
    GameObject* Open(int level) {
        if (game::LevelMap* before = manager->selectedLevelMap.Get()) before->Deactive();
        if (!manager->SetUp(level, Mode())) return nullptr;
        Frame();
        return Find("GameController/LevelManager/Level " + std::to_string(level) + "/map0");
    }

    // Something tagged "Ground" (or a box) within `depth` below the point.
    static bool StandsOnGround(Vector2 p, float depth = 0.6f) {
        uint32_t mask = engine::Layers::Mask(engine::Layers::FromName("Ground")) |
                        engine::Layers::Mask(engine::Layers::FromName("Box"));
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(p + Vector2(0, 0.3f), {0, -1}, depth + 0.3f, mask, false);
        return hit && hit.distance > 0;
    }

    game::LevelManager* manager = nullptr;
};

TEST_P(LevelContentTest, TheLevelCountIsTheLevelsThatShip) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.path().extension() == ".tmj") ++files;
    EXPECT_EQ(Count(), files);
    EXPECT_GE(Count(), 5);
    for (int level = 1; level <= Count(); ++level)
        EXPECT_TRUE(std::filesystem::exists(Folder() + "/Level " + std::to_string(level) + ".tmj"))
            << level;
}

// Two heroes with their own keys, and for each a door (or one prison for both); ground under
// every hero and safe point, and the level's outline around all of it.
TEST_P(LevelContentTest, EachLevelIsWhole) {
    for (int level = 1; level <= Count(); ++level) {
        SCOPED_TRACE(ModeName() + " level " + std::to_string(level));
        GameObject* map = Open(level);
        ASSERT_TRUE(map);

        std::multiset<int> heroes, keys, doors;
        for (auto* hero : All<game::PlayerController>(map)) {
            heroes.insert(hero->id);
            Vector2 p = hero->transform->Position().XY();
            EXPECT_TRUE(StandsOnGround(p))
                << hero->gameObject->name << " at " << p.x << ", " << p.y;
        }
        for (auto* key : All<game::Key>(map))
            keys.insert(key->id);
        for (auto* door : All<game::Door>(map))
            doors.insert(door->id);
        std::multiset<int> both{0, 1};
        EXPECT_EQ(heroes, both);
        EXPECT_EQ(keys, both);
        auto prisons = All<game::Prison>(map);
        if (prisons.empty())
            EXPECT_EQ(doors, both);
        else
            EXPECT_TRUE(prisons.size() == 1 && prisons[0]->requireKey == 2 && doors.empty());

        auto safe = All<game::SafePointManager>(map);
        ASSERT_EQ(safe.size(), 1u);
        EXPECT_FALSE(safe[0]->points.empty());
        for (Vector2 p : safe[0]->points)
            EXPECT_TRUE(StandsOnGround(p)) << p.x << ", " << p.y;

        engine::Transform* ground = map->transform->Find("Ground");
        ASSERT_TRUE(ground && ground->gameObject->GetComponent<game::Ground>());
    }
}

// A hero who dies on spikes or in water comes back at the nearest safe point; that point must
// lie on the heroes' own side of what killed it, else a death is a way across. Deaths are tried
// along the whole top of every deadly area.
// A death on spikes or in water must revive the hero on the side it came from, never past the
// hazard and never up on a ledge it had not reached. The side it came from is the heroes' start
// for a hazard they can reach on foot; a hazard whose foot is higher than a jump from the start is
// reached by a ladder, and the side is that of the nearest ladder reaching up to it.
TEST_P(LevelContentTest, NoRevivalCarriesAHeroPastWhatKilledIt) {
    constexpr float kJumpHeight = 1.5f;
    for (int level = 1; level <= Count(); ++level) {
        SCOPED_TRACE(ModeName() + " level " + std::to_string(level));
        GameObject* map = Open(level);
        ASSERT_TRUE(map);
        auto safe = All<game::SafePointManager>(map);
        ASSERT_EQ(safe.size(), 1u);
        float startX = 0;
        float startTop = -1e9f;
        auto heroes = All<game::PlayerController>(map);
        ASSERT_FALSE(heroes.empty());
        for (auto* hero : heroes) {
            startX += hero->transform->Position().x / float(heroes.size());
            startTop = std::max(startTop, hero->transform->Position().y);
        }
        auto ladders = All<game::Ladder>(map);

        for (auto* hazard : All<engine::Collider2D>(map)) {
            GameObject* object = hazard->gameObject;
            if (!object->CompareTag("Saw") && !object->CompareTag("Water")) continue;
            engine::Bounds2D b = hazard->Bounds();
            float cameFromX = startX;
            if (b.min.y > startTop + kJumpHeight) {
                float best = 1e9f;
                for (auto* ladder : ladders) {
                    Vector2 top = ladder->transform->Position().XY();
                    if (top.y < b.max.y - 0.5f || std::abs(top.x - b.Center().x) >= best) continue;
                    best = std::abs(top.x - b.Center().x);
                    cameFromX = top.x;
                }
            }
            bool fromLeft = b.Center().x > cameFromX;
            float nearEdge = fromLeft ? b.min.x : b.max.x;
            for (int i = 0; i <= 10; ++i) {
                Vector2 death{b.min.x + (b.max.x - b.min.x) * float(i) / 10.0f, b.max.y};
                Vector2 revival = safe[0]->FindNearest(death);
                EXPECT_TRUE(fromLeft ? revival.x <= nearEdge : revival.x >= nearEdge)
                    << object->name << ": a death at " << death.x << ", " << death.y
                    << " revives past it at " << revival.x << ", " << revival.y;
                EXPECT_LE(revival.y, std::max(death.y, startTop) + kJumpHeight)
                    << object->name << ": a death at " << death.x << ", " << death.y
                    << " revives up on a ledge at " << revival.x << ", " << revival.y;
            }
        }
    }
}

bool SameValue(const engine::Value& a, const engine::Value& b) {
    double x, y;
    if (a.ToDouble(x) && b.ToDouble(y)) return std::abs(x - y) < 1e-4;
    if (a.storage.index() != b.storage.index()) return false;
    return std::visit(
        [&](const auto& va) {
            using T = std::decay_t<decltype(va)>;
            const T& vb = std::get<T>(b.storage);
            if constexpr (std::is_same_v<T, engine::ValueList>) {
                if (va.size() != vb.size()) return false;
                for (size_t i = 0; i < va.size(); ++i)
                    if (!SameValue(va[i], vb[i])) return false;
                return true;
            } else if constexpr (std::is_same_v<T, engine::ValueRecord>) {
                if (va.size() != vb.size()) return false;
                for (size_t i = 0; i < va.size(); ++i)
                    if (va[i].first != vb[i].first || !SameValue(va[i].second, vb[i].second))
                        return false;
                return true;
            } else if constexpr (std::is_same_v<T, engine::Vector2>) {
                return (va - vb).Length() < 1e-4f;
            } else {
                return va == vb;
            }
        },
        a.storage);
}

// What a level means to the game: its objects, their poses, and every field content sets.
void ExpectSameMeaning(const engine::PrefabData& a, const engine::PrefabData& b) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        const engine::PrefabNode &x = a.nodes[i], &y = b.nodes[i];
        SCOPED_TRACE(a.PathOf(int(i)));
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.tag, y.tag);
        EXPECT_EQ(x.layer, y.layer);
        EXPECT_EQ(x.active, y.active);
        EXPECT_EQ(x.parent, y.parent);
        EXPECT_NEAR((x.position - y.position).Length(), 0, 1e-4);
        ASSERT_EQ(x.components.size(), y.components.size());
        for (size_t c = 0; c < x.components.size(); ++c) {
            const auto &cx = x.components[c], &cy = y.components[c];
            EXPECT_EQ(cx.type, cy.type);
            ASSERT_EQ(cx.fields.size(), cy.fields.size());
            for (size_t f = 0; f < cx.fields.size(); ++f) {
                EXPECT_EQ(cx.fields[f].field, cy.fields[f].field);
                EXPECT_TRUE(SameValue(cx.fields[f].value, cy.fields[f].value))
                    << cx.fields[f].field->name;
            }
        }
    }
}

// A level designer opens each level in Tiled and saves it: it must come back meaning the same
// (nothing Tiled does not know is dropped, no template is left attached). Needs the Tiled
// program; skipped where it is not installed.
TEST_P(LevelContentTest, EachLevelSavedAgainByTiledMeansTheSame) {
    if (std::system("command -v tiled > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Tiled is not installed";
    testing_support::ScratchDir scratch{"twinexit-tiled-roundtrip-" + ModeName()};
    const std::string& dir = scratch.path;
    for (int level = 1; level <= Count(); ++level) {
        std::string name = "Level " + std::to_string(level) + ".tmj";
        SCOPED_TRACE(name);
        std::string in = Folder() + "/" + name, out = dir + "/" + name;
        std::filesystem::remove(out);
        std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + in + "' '" +
                              out + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::string source = "levels/" + ModeName() + "/" + name;
        auto original = engine::TiledMapLoader::FromFile(in, source);
        auto saved = engine::TiledMapLoader::FromFile(out, source);
        ASSERT_TRUE(original && saved);
        ExpectSameMeaning(*original, *saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelContentTest,
                         ::testing::Values(game::GameMode::Block, game::GameMode::Dungeon),
                         [](const ::testing::TestParamInfo<game::GameMode>& info) {
                             return std::string(game::GameModeName(info.param));
                         });

} // namespace

/*
 * Checks that the content cache hands out one shared object per file, for notes and for prefabs. A
 * loader that counts its runs tells a cached answer from a fresh read, while equal pointers prove
 * sharing. The tests also cover when an entry is dropped and how asset pointers pass from a field
 * to its clones.
 */
#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/PrefabData.h"
#include "engine/content/PrefabInstantiate.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace content_test;

namespace {

class ResourcesTest : public testing_support::ContentFixture {
protected:
    int reads = 0;
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
        // The lambda captures this, so reads counts for the running test only.
        Resources::RegisterLoader<Note>(".txt", [this](const AssetRequest& r) {
            ++reads;
            std::string text;
            Resources::ReadText(r.path, text);
            return std::make_shared<const Note>(Note{text});
        });
    }
};

TEST_F(ResourcesTest, APathIsReadOnceAndSharedHoweverItIsSpelled) {
    Write("notes/hint.txt", "pull");
    auto a = Resources::Load<Note>("notes/hint");
    auto b = Resources::Load<Note>("notes/./hint.txt");
    // No folder x exists, so this spelling can match only if the path is simplified as text before
    // the file is looked for.
    auto c = Resources::Load<Note>("notes/x/../hint");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "pull");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(reads, 1);

    // A prefab too: once read, a changed file does not matter until the cache is dropped.
    Write("prefabs/Box.json", R"({"name": "Box"})");
    auto box = Resources::LoadPrefab("prefabs/Box");
    Write("prefabs/Box.json", R"({"name": "Changed"})");
    EXPECT_EQ(Resources::LoadPrefab("prefabs/Box"), box);
    EXPECT_EQ(box->nodes[0].name, "Box");

    // Collecting garbage keeps what is held and drops the rest.
    c.reset();
    b.reset();
    // The variable a still holds the note, so it survives and reads stays at 1. The prefab is held
    // by box, and goes only after the reset below.
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::Load<Note>("notes/hint"), a);
    EXPECT_EQ(reads, 1);
    box.reset();
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::LoadPrefab("prefabs/Box")->nodes[0].name, "Changed");
}

TEST_F(ResourcesTest, AnAssetFieldIsSetByPathAndClonesShareTheAsset) {
    Write("notes/hint.txt", "pull");
    Write("prefabs/Sign.json", R"({"name": "Sign", "components": [{"type": "Lever",
                                    "fields": {"note": {"asset": "notes/hint.txt"}}}]})");
    GameObject* sign = Instantiate(Resources::LoadPrefab("prefabs/Sign"));
    ASSERT_NE(sign, nullptr);
    auto* lever = sign->GetComponent<Lever>();
    EXPECT_EQ(lever->note, Resources::Load<Note>("notes/hint"));

    GameObject* copy = engine::Instantiate(sign);
    EXPECT_EQ(copy->GetComponent<Lever>()->note, lever->note);
    // One made by code, never loaded from a file, is shared by the clone as well.
    lever->note = std::make_shared<const Note>(Note{"made"});
    GameObject* copy2 = engine::Instantiate(sign);
    EXPECT_EQ(copy2->GetComponent<Lever>()->note, lever->note);
    // One read covers the field, the direct load and the clones; the note made by code never went
    // through the loader.
    EXPECT_EQ(reads, 1);
}

} // namespace

/*
 * Checks how a component type describes itself to content: its name, fields, runtime state,
 * methods and former names. Coil's Describe fills the type info that the registry hands out, and
 * the tests follow that info through prefab loading and cloning. Fields can be set from JSON and
 * are found by FindField; state is listed apart, is refused in JSON and is carried over when a
 * live object is cloned.
 */
#include "ContentFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordTraits.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

struct Prize {
    int amount = 0;
    std::string currency;
    static void Describe(RecordBuilder<Prize>& b) { ENGINE_FIELDS(b, amount, currency); }
};

// A type renamed from "Spring" and its field renamed from "power", as a designer's old level
// files still name them; `squeezes` is runtime state the type keeps for itself.
class Coil : public Component {
public:
    float strength = 0;
    Prize prize;
    Ref<GameObject> anchor;
    int squeezes = 0;
    Ref<GameObject> lastTouched;

    static void Describe(ComponentTypeBuilder<Coil>& b) {
        b.TypeAlias("Spring");
        // Content can set these members and no others. Their order here is the order in which the
        // type info lists them.
        ENGINE_FIELDS(b, strength, prize, anchor);
        // The former name comes first: content that says power fills strength.
        b.FieldAlias("power", "strength");
        ENGINE_STATE(b, squeezes, lastTouched);
        ENGINE_METHODS(b, Squeeze);
    }
    void Squeeze() { ++squeezes; }
};

class FieldDeclarationTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The registry must know Coil before JSON can name it, as Coil or as Spring.
        ComponentRegistry::Register<Coil>();
    }
};

TEST_F(FieldDeclarationTest, TheTypeIsNamedAfterItsClassAndEachMemberAfterItself) {
    const ComponentTypeInfo& info = TypeInfoOf<Coil>();
    EXPECT_EQ(info.name, "Coil");
    // Compares addresses: the registry and TypeInfoOf must give one and the same object.
    EXPECT_EQ(ComponentRegistry::Find("Coil"), &info);
    std::vector<std::string> fields, state;
    for (const FieldInfo& f : info.fields)
        fields.push_back(f.name);
    for (const FieldInfo& f : info.state)
        state.push_back(f.name);
    EXPECT_THAT(fields, ::testing::ElementsAre("strength", "prize", "anchor"));
    EXPECT_THAT(state, ::testing::ElementsAre("squeezes", "lastTouched"));
    ASSERT_NE(info.FindMethod("Squeeze"), nullptr);
    EXPECT_EQ(info.FindField("squeezes"), nullptr) << "content never sets runtime state";
    // The former type name finds the type; the list of types names it once.
    EXPECT_EQ(ComponentRegistry::Find("Spring"), &info);
    // Counts how often this one info is listed; if the alias were listed as a type of its own, the
    // count would be 2.
    int listed = 0;
    for (const ComponentTypeInfo* t : ComponentRegistry::All())
        listed += t == &info;
    EXPECT_EQ(listed, 1);
}

TEST_F(FieldDeclarationTest, ContentWrittenForTheFormerNamesStillLoads) {
    Write("prefabs/Old.json", R"({
      "name": "Old",
      "components": [{"type": "Spring", "fields": {
          "power": 2.5, "prize": {"amount": 3, "currency": "gem"}, "anchor": {"ref": "Old/Pin"}}}],
      "children": [{"name": "Pin"},
                   {"name": "Back", "components": [{"type": "Coil",
                    "fields": {"anchor": {"ref": "Old:Spring"}}}]}]
    })");
    GameObject* made = nullptr;
    auto lines = LinesOf([&] { made = Instantiate(Resources::LoadPrefab("prefabs/Old")); });
    EXPECT_THAT(lines, IsEmpty());
    ASSERT_NE(made, nullptr);
    auto* coil = made->GetComponent<Coil>();
    ASSERT_NE(coil, nullptr);
    EXPECT_FLOAT_EQ(coil->strength, 2.5f);
    EXPECT_EQ(coil->prize.amount, 3);
    EXPECT_EQ(coil->prize.currency, "gem");
    EXPECT_EQ(coil->anchor.Get(), made->transform->Find("Pin")->gameObject);
    auto* back = made->transform->Find("Back")->GetComponent<Coil>();
    // The reference Old:Spring names a component, but anchor holds an object, so it resolves to
    // the object that carries the component.
    EXPECT_EQ(back->anchor.Get(), made) << "a reference may name the type by its former name";
}

TEST_F(FieldDeclarationTest, ContentCannotSetRuntimeStateButAClonePassesItOn) {
    Write("prefabs/Coil.json", R"({
      "name": "Coil", "components": [{"type": "Coil", "fields": {"squeezes": 4}}],
      "children": [{"name": "Pad"}]
    })");
    GameObject* made = nullptr;
    auto lines = LinesOf([&] { made = Instantiate(Resources::LoadPrefab("prefabs/Coil")); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("squeezes"));
    ASSERT_NE(made, nullptr);
    auto* coil = made->GetComponent<Coil>();
    // The 4 from the JSON is dropped with one log line, and the component is still built with its
    // own default.
    EXPECT_EQ(coil->squeezes, 0);

    // A live object's state goes to its clone, references remapped like any field's.
    coil->Squeeze();
    coil->Squeeze();
    coil->lastTouched = made->transform->Find("Pad")->gameObject;
    GameObject* copy = Instantiate(made);
    auto* copied = copy->GetComponent<Coil>();
    // The count is copied as a value, but the reference to Pad must lead to the copy's own Pad and
    // not to the original's.
    EXPECT_EQ(copied->squeezes, 2);
    EXPECT_EQ(copied->lastTouched.Get(), copy->transform->Find("Pad")->gameObject);
}

} // namespace

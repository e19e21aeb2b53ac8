/*
 * Checks how live objects are cloned and how transforms behave when their parent changes. The
 * clone tests build a small tree, copy it with Instantiate and compare fields, references and
 * waking between original and copy. The transform tests move objects between parents and read back
 * local and world values, with numbers small enough to work out by hand.
 */
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A component with the kinds of fields content sets: plain values and references.
class Link : public Component {
public:
    int count = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<Link> peer;
    std::vector<Ref<GameObject>> group;
    // Not described, so it is no part of the copied fields: a true value in a clone comes from its
    // own Awake.
    bool awoke = false;
    static void Describe(ComponentTypeBuilder<Link>& b) {
        ENGINE_FIELDS(b, count, label, target, peer, group);
    }
    void Awake() override { awoke = true; }
};

using InstantiateTest = testing_support::EngineFixture;

TEST_F(InstantiateTest, ReferencesInsideAreRemappedAndOutsideKept) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* original = GameObject::Create("level");
    GameObject* door = GameObject::Create("door", original->transform);
    GameObject* hidden = GameObject::Create("hidden", original->transform);
    hidden->SetActive(false);
    auto* a = original->AddComponent<Link>();
    auto* b = hidden->AddComponent<Link>();
    a->count = 7;
    a->label = "lever";
    // The references cover each case: to a child, to a component on an inactive child, to a list
    // mixing inside and outside, and from a child to the outside.
    a->target = door;
    a->peer = b;
    a->group = {door, outside};
    b->target = outside;
    door->transform->SetLocalPosition({1, 2, 3});
    original->transform->SetLocalPosition({10, 0, 0});

    GameObject* parent = GameObject::Create("parent");
    parent->transform->SetLocalPosition({-5, 0, 0});
    GameObject* copy = Instantiate(original, parent->transform);
    auto* ca = copy->GetComponent<Link>();
    ASSERT_NE(ca, nullptr);
    GameObject* copyDoor = copy->transform->Find("door")->gameObject;
    GameObject* copyHidden = copy->transform->Find("hidden")->gameObject;

    EXPECT_EQ(ca->count, 7);
    EXPECT_EQ(ca->label, "lever");
    EXPECT_EQ(ca->target.Get(), copyDoor);
    EXPECT_EQ(ca->peer.Get(), copyHidden->GetComponent<Link>());
    // Each entry of the list is judged by itself: door lies within the cloned tree and becomes the
    // copy's door, outside does not and stays the same object.
    ASSERT_EQ(ca->group.size(), 2u);
    EXPECT_EQ(ca->group[0].Get(), copyDoor);
    EXPECT_EQ(ca->group[1].Get(), outside);
    EXPECT_EQ(copyHidden->GetComponent<Link>()->target.Get(), outside);
    EXPECT_EQ(copyDoor->name, "door") << "child names are kept";

    // Local values are kept under the new parent.
    EXPECT_EQ(copy->transform->LocalPosition().x, 10);
    // The parent is at -5 and the local 10 is kept, so the world x is -5 + 10 = 5.
    EXPECT_EQ(copy->transform->Position().x, 5);
    EXPECT_EQ(copyDoor->transform->LocalPosition().y, 2);

    // Inactive stays inactive and does not wake until shown.
    EXPECT_TRUE(ca->awoke);
    EXPECT_FALSE(copyHidden->ActiveSelf());
    EXPECT_FALSE(copyHidden->GetComponent<Link>()->awoke);
    copyHidden->SetActive(true);
    EXPECT_TRUE(copyHidden->GetComponent<Link>()->awoke);
}

TEST_F(InstantiateTest, ADetachedTemplateIsClonedPerAttemptWithoutWaking) {
    // A detached object is in no scene, so adding a component does not wake it. Its clones, made
    // without a parent, do wake.
    GameObject* templ = GameObject::CreateDetached("template");
    auto* t = templ->AddComponent<Link>();
    t->count = 3;
    EXPECT_FALSE(t->awoke);
    // Each round destroys its clone and runs a frame before the next one is made, so the template
    // must not depend on any clone and has to keep its count of 3.
    for (int attempt = 0; attempt < 3; ++attempt) {
        GameObject* copy = Instantiate(templ);
        EXPECT_TRUE(copy->GetComponent<Link>()->awoke);
        EXPECT_EQ(copy->GetComponent<Link>()->count, 3);
        Destroy(copy);
        Frame();
    }
    EXPECT_FALSE(t->awoke);
}

using TransformTest = testing_support::EngineFixture;

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform->SetLocalPosition({2, 0, 0});
    a->transform->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    a->transform->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child");
    child->transform->SetPosition({2, 2, 5});

    // True keeps the world pose and works out new local values. The offset from a is (2, 2) - (2,
    // 0) = (0, 2); turned back by 90 degrees it is (2, 0), and divided by the scale of 2 it is (1,
    // 0).
    child->transform->SetParent(a->transform, true);
    Vector3 p = child->transform->Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5) << "z is kept";
    EXPECT_NEAR(child->transform->LocalPosition().x, 1, 1e-5);

    // False keeps the local values instead: without a parent the local x of 1 becomes the world x.
    child->transform->SetParent(nullptr, false);
    EXPECT_NEAR(child->transform->Position().x, 1, 1e-5);

    // Moving the parent moves the child; world directions follow the rotation.
    child->transform->SetParent(a->transform, false);
    // The local (1, 0) is scaled to (2, 0) and turned by 90 degrees to (0, 2), then added to a's
    // new position at the origin, so y is 2.
    a->transform->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(child->transform->Position().y, 2, 1e-5);
    // The x axis turned by 90 degrees points along y.
    EXPECT_NEAR(a->transform->Right().y, 1, 1e-5);
    // A turn of 180 degrees about x reads back as a flip, Euler z normalised into [0, 360).
    a->transform->SetLocalEulerAngles({0, 0, -30});
    // -30 + 360 = 330.
    EXPECT_NEAR(a->transform->LocalEulerAngles().z, 330, 1e-3);
}

TEST_F(TransformTest, SiblingOrderAndCyclesRefused) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first", root->transform);
    GameObject* second = GameObject::Create("second", root->transform);
    // First moves from index 0 to 1, and second slides down to 0.
    first->transform->SetAsLastSibling();
    EXPECT_EQ(root->transform->GetChild(0), second->transform);
    EXPECT_EQ(first->transform->GetSiblingIndex(), 1);
    // First is a child of root, so this would close a loop. The call leaves root without a parent.
    root->transform->SetParent(first->transform);
    EXPECT_EQ(root->transform->Parent(), nullptr);
}

} // namespace

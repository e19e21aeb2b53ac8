/*
 * Covers the route by which content and cloning reach physics components: a type is looked up by
 * name in the registry, a field by name in that type, and a Value is handed to the field's setter.
 * The tests check that the names exist, that setting a field changes the live component, and that
 * unusable values are logged and replaced. The types have to be registered before any lookup by
 * name. A last test clones an object and compares the copy's settings.
 */
#include "PhysicsFixture.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RegisterPhysicsComponents.h"

#include <gmock/gmock.h>

using namespace physics_test;
using ::testing::HasSubstr;

namespace {

// Content sets fields by name, through the same registration cloning uses.
Component* AddByName(GameObject* go, const std::string& type) {
    // An unknown type name gives null, which callers must check before using the component.
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    return info ? go->AddComponent(*info) : nullptr;
}

// False means that the field does not exist or that its setter refused the value.
bool Set(Component* c, const std::string& field, const Value& v) {
    const FieldInfo* f = c->Type().FindField(field);
    return f && f->set(*c, v);
}

TEST_F(PhysicsTest, EveryTypeIsKnownByNameWithTheFieldsADesignerSets) {
    RegisterPhysicsComponents();
    // Lists names that must be present, not the full set: a further field does not fail the test,
    // but a renamed or removed one does.
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"Rigidbody2D",
         {"bodyType", "mass", "gravityScale", "linearDrag", "angularDrag", "fixedRotation",
          "freezePositionX", "freezePositionY"}},
        {"BoxCollider2D", {"isTrigger", "offset", "friction", "bounciness", "size"}},
        {"CircleCollider2D", {"isTrigger", "offset", "radius"}},
        {"CapsuleCollider2D", {"isTrigger", "size", "direction"}},
        {"PolygonCollider2D", {"isTrigger", "points"}},
        {"EdgeCollider2D", {"isTrigger", "points"}},
        {"HingeJoint2D",
         {"connectedBody", "anchor", "connectedAnchor", "useLimits", "lowerAngle", "upperAngle",
          "useMotor", "motorSpeed", "maxMotorTorque"}},
        {"PointEffector2D",
         {"forceMagnitude", "forceMode", "distanceScale", "drag", "colliderMask"}},
    };
    for (const auto& [type, fields] : types) {
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        // Ends the test at an unknown type, because the loop below reads through info.
        ASSERT_NE(info, nullptr) << type;
        for (const char* field : fields)
            EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
    }
}

// Good values come first and are seen on the component itself; bad ones follow on the same
// objects, so a fallback must replace what was set before.
TEST_F(PhysicsTest, FieldsSetFromContentTakeEffectAndBadValuesKeepSafeDefaults) {
    RegisterPhysicsComponents();
    GameObject* go = Make("crate", {0, 0});
    Component* rb = AddByName(go, "Rigidbody2D");
    Component* box = AddByName(go, "BoxCollider2D");
    ASSERT_TRUE(rb && box);
    EXPECT_TRUE(Set(rb, "bodyType", Value("Kinematic")));
    EXPECT_TRUE(Set(box, "size", Value(Vector2{2, 3})));
    EXPECT_TRUE(static_cast<Rigidbody2D*>(rb)->IsKinematic());
    Bounds2D bounds = static_cast<Collider2D*>(box)->Bounds();
    EXPECT_NEAR(bounds.Size().x, 2.0f, 0.03f);
    EXPECT_NEAR(bounds.Size().y, 3.0f, 0.03f);

    Log::BeginCapture();
    // The body is Kinematic at this point and must end up Dynamic, so an unknown type number falls
    // back to the default and does not leave the earlier type in place.
    Set(rb, "bodyType", Value(7));
    Set(rb, "mass", Value(-1));
    Set(box, "friction", Value(-0.5));
    std::string log = Log::EndCapture();
    EXPECT_TRUE(static_cast<Rigidbody2D*>(rb)->IsDynamic());
    EXPECT_EQ(static_cast<Rigidbody2D*>(rb)->Mass(), 1.0f);
    // A negative friction ends as 0.4, neither stored nor cut to 0.
    EXPECT_FLOAT_EQ(static_cast<Collider2D*>(box)->Friction(), 0.4f);
    EXPECT_THAT(log, HasSubstr("unknown body type 7"));
    EXPECT_THAT(log, HasSubstr("mass -1"));
    EXPECT_THAT(log, HasSubstr("friction -0.5"));
}

TEST_F(PhysicsTest, AClonedBodyIsASeparateBodyWithTheSameSettings) {
    GameObject* original = Make("crate", {0, 0});
    auto* rb = AddBody(original, RigidbodyType2D::Dynamic, 0);
    rb->SetMass(3);
    AddBox(original, {2, 1})->SetIsTrigger(true);
    GameObject* copy = Instantiate(original);
    copy->transform->SetPosition({5, 0, 0});
    // Brings the copy's new position into the physics world before the queries below.
    Steps(1);
    auto* copyBody = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_TRUE(copyBody->IsSimulated());
    EXPECT_EQ(copyBody->Mass(), 3.0f);
    EXPECT_EQ(copyBody->GravityScale(), 0.0f);
    auto* copyBox = copy->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(copyBox->IsTrigger());
    EXPECT_EQ(copyBox->Size(), (Vector2{2, 1}));
    // The box is 2 wide, so the copy covers x from 4 to 6 and the original from -1 to 1. Points
    // 0.9 from each centre hit only if the full width was copied and each body has its own place.
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), copyBox);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), original->GetComponent<BoxCollider2D>());
}

} // namespace

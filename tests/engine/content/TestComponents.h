/*
 * Supplies the component types that the content tests name in their JSON. Describe ties the names
 * used in content to members and methods, and RegisterTestComponents ties the type names to the
 * classes, so it must run before any content is loaded. Lever collects the kinds of field, Counter
 * receives event calls, Outline takes shapes, and Journal logs the order of its lifecycle. State
 * that content must not set, such as awoke, is simply left out of Describe.
 */
#pragma once

#include "engine/content/Resources.h"
#include "engine/core/EventBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordTraits.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Small component types with every kind of field content sets, shared by the content tests.
namespace content_test {

using namespace engine;

struct Reward {
    int amount = 0;
    std::string currency;
    // A key that is not named here, such as "colour", makes the record wrong, and the list holding
    // it then stays empty.
    static void Describe(RecordBuilder<Reward>& b) {
        b.Field("amount", &Reward::amount).Field("currency", &Reward::currency);
    }
};

struct Note {
    std::string text;
};

class Lever : public Component {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Color tint = Color::White();
    Vector2 offset;
    std::vector<float> weights;
    std::vector<Reward> rewards;
    Ref<GameObject> target;
    Ref<Lever> peer;
    std::vector<Ref<GameObject>> group;
    EventBinding onPull;
    std::shared_ptr<const Note> note;
    bool awoke = false;

    // The strings are the keys used in the tests' JSON, so changing one breaks those texts, while
    // a member can be renamed freely.
    static void Describe(ComponentTypeBuilder<Lever>& b) {
        b.Field("count", &Lever::count).Field("speed", &Lever::speed).Field("on", &Lever::on);
        b.Field("label", &Lever::label).Field("tint", &Lever::tint).Field("offset", &Lever::offset);
        b.Field("weights", &Lever::weights).Field("rewards", &Lever::rewards);
        b.Field("target", &Lever::target).Field("peer", &Lever::peer).Field("group", &Lever::group);
        b.Field("onPull", &Lever::onPull).Field("note", &Lever::note);
    }
    void Awake() override { awoke = true; }
};

class Counter : public Component {
public:
    int total = 0;
    int pings = 0;
    std::string said;

    // Only total can be set from content. The fields pings and said are not described, so they
    // change only through the methods, which lets a test count real calls.
    static void Describe(ComponentTypeBuilder<Counter>& b) {
        b.Field("total", &Counter::total);
        b.Method("Add", &Counter::Add).Method("Say", &Counter::Say).Method("Ping", &Counter::Ping);
        b.Method("Fail", &Counter::Fail);
    }
    void Add(int n) { total += n; }
    void Say(const std::string& text) { said = text; }
    void Ping() { ++pings; }
    // Throws on purpose, so that a test can check that the message is logged and the listeners
    // after it still run.
    void Fail() { throw std::runtime_error("broken"); }
};

// Takes a Tiled shape's geometry.
class Outline : public Component {
public:
    std::vector<Vector2> points;
    bool closed = false;
    Vector2 size;
    float radius = 0;

    static void Describe(ComponentTypeBuilder<Outline>& b) {
        b.Field("points", &Outline::points).Field("closed", &Outline::closed);
        b.Field("size", &Outline::size).Field("radius", &Outline::radius);
    }
};

// Being inline, this is one vector for all source files that include the header. It is never
// emptied here, so a test that reads it has to clear it first.
inline std::vector<std::string> journal;

// Writes its lifecycle to the journal; a "director" waits one frame from Awake, as the
// game's director does to let every panel register first.
class Journal : public Component {
public:
    bool director = false;
    static void Describe(ComponentTypeBuilder<Journal>& b) {
        b.Field("director", &Journal::director);
    }
    void Awake() override {
        // Written before the sequence is started, so the Awake entry precedes the resumed one in
        // any case.
        journal.push_back(gameObject->name + ".Awake");
        if (director) StartSequence(Resume());
    }
    void Start() override { journal.push_back(gameObject->name + ".Start"); }
    Sequence Resume() {
        co_await NextFrame();
        journal.push_back(gameObject->name + ".resumed");
    }
};

// Fixtures call this in SetUp, so it runs again for each test in the process.
inline void RegisterTestComponents() {
    ComponentRegistry::Register<Lever>("Lever");
    ComponentRegistry::Register<Counter>("Counter");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<Journal>("Journal");
}

} // namespace content_test

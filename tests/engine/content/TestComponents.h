/*
 * Component and record types that content tests fill from data and then inspect. Describe hands a
 * type's members to a builder by name, which is how a JSON key finds its field and an event finds
 * its method. Members left out of Describe, such as awoke and pings, record what happened at run
 * time. RegisterTestComponents has to run before content naming these types is loaded.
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

// A plain record rather than a component, described the same way so that it can be an element of
// Lever's rewards. A key missing from the data leaves the initialiser's value.
struct Reward {
    int amount = 0;
    std::string currency;
    static void Describe(RecordBuilder<Reward>& b) { ENGINE_FIELDS(b, amount, currency); }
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
    // Left out of Describe, so data cannot set it and a true value proves that Awake ran.
    bool awoke = false;

    static void Describe(ComponentTypeBuilder<Lever>& b) {
        ENGINE_FIELDS(b, count, speed, on, label, tint, offset, weights, rewards, target, peer,
                      group, onPull, note);
    }
    void Awake() override { awoke = true; }
};

class Counter : public Component {
public:
    int total = 0;
    int pings = 0;
    std::string said;

    static void Describe(ComponentTypeBuilder<Counter>& b) {
        ENGINE_FIELDS(b, total);
        // The methods cover an int argument, a text argument, no argument and one that throws.
        ENGINE_METHODS(b, Add, Say, Ping, Fail);
    }
    void Add(int n) { total += n; }
    void Say(const std::string& text) { said = text; }
    void Ping() { ++pings; }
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
        ENGINE_FIELDS(b, points, closed, size, radius);
    }
};

// One list for all files that include this header. Nothing here empties it, so entries of an
// earlier test stay until someone clears it.
inline std::vector<std::string> journal;

// Writes its lifecycle to the journal; a "director" waits one frame from Awake, as the
// game's director does to let every panel register first.
class Journal : public Component {
public:
    bool director = false;
    static void Describe(ComponentTypeBuilder<Journal>& b) { ENGINE_FIELDS(b, director); }
    void Awake() override {
        journal.push_back(gameObject->name + ".Awake");
        // Started after the Awake line is written, so ".resumed" can only come later in the
        // journal.
        if (director) StartSequence(Resume());
    }
    void Start() override { journal.push_back(gameObject->name + ".Start"); }
    Sequence Resume() {
        // The coroutine gives up control here; the line below is written once the next frame
        // resumes it.
        co_await NextFrame();
        journal.push_back(gameObject->name + ".resumed");
    }
};

inline void RegisterTestComponents() {
    ComponentRegistry::Register<Lever>();
    ComponentRegistry::Register<Counter>();
    ComponentRegistry::Register<Outline>();
    ComponentRegistry::Register<Journal>();
}

} // namespace content_test

/*
 * Input() turns a frame's pointer and key events into timed script lines, and Text() turns the
 * gaps between their times into waits. A press or key-down adds its line at once and is remembered
 * in `pointers` or `keys` with the index of that line. The let-go then either rewrites that line
 * into a `click` or `key`, or adds a line of its own. The indexes hold because `entries` only
 * grows or is changed in place.
 */
#include "app/script/ScriptRecorder.h"

#include "app/script/ScenePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
// The replay is reckoned at 60 frames a second when a command's frames are turned into time.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The object a press on `hit` works: the nearest one up that takes clicks or presses (a
// button rather than its label), else the hit itself.
engine::GameObject* PressTarget(engine::GameObject* hit) {
    if (auto* clicked = engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hit))
        return clicked;
    if (auto* pressed = engine::EventSystem::FindHandler<engine::IPointerDownHandler>(hit))
        return pressed;
    return hit;
}

// The object counts as within itself, and a null object is within nothing.
bool Within(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = object ? object->transform : nullptr; t; t = t->Parent())
        if (t->gameObject == ancestor) return true;
    return false;
}
} // namespace

ScriptRecorder::ScriptRecorder() : start(engine::Time::UnscaledNow()) {}

void ScriptRecorder::Add(double time, std::string line, int frames) {
    entries.push_back({time, std::move(line), frames});
}

void ScriptRecorder::Input() {
    double now = engine::Time::UnscaledNow();
    engine::EventSystem* events = engine::EventSystem::Get();
    // The UI as the event system will see it when it routes these presses.
    if (!engine::Input::PointerEvents().empty())
        if (engine::UISystem* ui = engine::UISystem::Get()) ui->Refresh();
    for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
        if (e.phase == engine::PointerPhase::Began) {
            // A press that hits no UI object is not remembered, so its let-go finds no match below
            // and is dropped as well.
            engine::GameObject* hit = events ? events->UiObjectAt(e.position) : nullptr;
            if (!hit) continue;
            std::string path = ScenePath::Of(PressTarget(hit));
            // entries.size() is read before Add, which makes it the index of the "press" line
            // about to be added.
            pointers.push_back({e.id, path, entries.size(), now});
            Add(now, "press " + path, 1);
            continue;
        }
        if (e.phase != engine::PointerPhase::Ended && e.phase != engine::PointerPhase::Canceled)
            continue;
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [&](const HeldPointer& p) { return p.id == e.id; });
        if (it == pointers.end()) continue;
        // Looked up again by path, since the object may have gone since the press; then it is no
        // tap.
        engine::GameObject* target = ScenePath::Find(it->path);
        engine::GameObject* over = events ? events->UiObjectAt(e.position) : nullptr;
        // The press must still be the last line, or folding the two would lose the order: press A,
        // press B, release A stays as three lines.
        bool tap = e.phase == engine::PointerPhase::Ended && it->entry + 1 == entries.size() &&
                   now - it->time <= kTapSeconds && target && Within(over, target);
        if (tap)
            entries[it->entry] = {it->time, "click " + it->path, 2};
        else
            Add(now, "release " + it->path, 1);
        pointers.erase(it);
    }
    for (const engine::KeyEvent& e : engine::Input::KeyEvents()) {
        std::string name = engine::KeyNames::ToName(e.code);
        // A key without a name cannot be written in a script, so it is left out.
        if (name.empty()) continue;
        if (e.down) {
            keys.push_back({e.code, entries.size(), now});
            Add(now, "hold " + name, 1);
            continue;
        }
        auto it = std::find_if(keys.begin(), keys.end(),
                               [&](const HeldKey& k) { return k.code == e.code; });
        if (it == keys.end()) continue;
        // The same rule as for a tap: nothing recorded in between, and a short hold. The two
        // frames are the key's down and up.
        if (it->entry + 1 == entries.size() && now - it->time <= kTapSeconds)
            entries[it->entry] = {it->time, "key " + name, 2};
        else
            Add(now, "unhold " + name, 1);
        keys.erase(it);
    }
}

std::string ScriptRecorder::Text() const {
    std::string text = "# recorded session\n";
    // Input the recording saw in its first frame, a replay injects before that frame: the
    // replay's clock stands a frame behind.
    double cursor = start + kFrameSeconds;
    // After a click at 1.000, which takes two frames, the cursor stands at 1.033, so a next event
    // at 1.500 gets "wait 0.467".
    auto waitUntil = [&](double time) {
        // The replay spends the commands' own frames too: only the rest is waited.
        if (time - cursor < 0.0005) return;
        char line[48];
        std::snprintf(line, sizeof line, "wait %.3f\n", time - cursor);
        text += line;
        cursor = time;
    };
    for (const Entry& e : entries) {
        waitUntil(e.time);
        text += e.line + "\n";
        // Lines of the same frame share a time, yet the replay spends frames on each, so the
        // cursor may run ahead of the recording. The max keeps that lead, and later waits shrink
        // by it.
        cursor = std::max(cursor, e.time) + e.frames * kFrameSeconds;
    }
    waitUntil(engine::Time::UnscaledNow());
    return text;
}

// Text() is built anew on each call, so the recording can go on after a save.
bool ScriptRecorder::Save(const std::string& file) const {
    std::string error;
    if (!engine::ReplaceFile(file, Text(), error)) {
        engine::Log::Error("Record: cannot write the script ", file, " (", error, ")");
        return false;
    }
    return true;
}

} // namespace app

/*
 * Plays parsed commands against the running game. Step, meant to be called once a frame, runs
 * commands in a row until one needs frames to pass, so checks that follow each other see the same
 * frame. Run carries out the command at `next`; `phase` remembers how far a command that spans
 * several frames has come. Clicks and keys are injected as input rather than sent to objects,
 * after PointAt has made sure that the press would reach its target. The first failure is kept as
 * text with its script line.
 */
#include "app/script/ScriptRunner.h"

#include "app/script/ScenePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>

namespace app {

namespace {

// While a full-screen ad shows, a scripted press or key belongs to the ad, as a finger's or a
// key's would (its close button, the back key), never to the game under it. True when the ad
// took it.
engine::SimulatedAdNetwork* ShowingAd() {
    // With another kind of ad network the cast gives null, and presses and keys go to the game.
    auto* ad = dynamic_cast<engine::SimulatedAdNetwork*>(&engine::Services::Ads());
    return ad && ad->IsShowing() ? ad : nullptr;
}

// True even when the point hits nothing on the ad, because the ad covers the screen. The answer is
// settled before HandlePress, so a press that closes the ad still counts as taken.
bool AdTakesPress(engine::Vector2 point) {
    engine::SimulatedAdNetwork* ad = ShowingAd();
    if (ad) ad->HandlePress(point);
    return ad != nullptr;
}

// Keys other than the back keys do nothing to the ad but are swallowed all the same.
bool AdTakesKey(const std::string& key) {
    engine::SimulatedAdNetwork* ad = ShowingAd();
    if (ad && (key == "Escape" || key == "PadB" || key == "PadBack")) ad->HandleBack();
    return ad != nullptr;
}
using Kind = ScriptCommand::Kind;
using Op = ScriptCommand::Op;

// Frames a screenshot may take to be written before the check gives up.
constexpr int kScreenshotFrames = 30;
constexpr double kWaitSlack = 0.0005;

// A static inside the function is built on first use, so commands can be registered during static
// initialisation too. The one map serves every runner.
std::map<std::string, ScriptRunner::Handler>& Handlers() {
    static std::map<std::string, ScriptRunner::Handler> handlers;
    return handlers;
}

// The found value stands on the left: "expect pref int Coin >= 300" with 250 stored asks 250 >=
// 300 and fails. Texts are ordered character by character.
template <typename T> bool Compare(const T& found, Op op, const T& wanted) {
    switch (op) {
    case Op::Equal:
        return found == wanted;
    case Op::NotEqual:
        return found != wanted;
    case Op::Less:
        return found < wanted;
    case Op::LessEqual:
        return found <= wanted;
    case Op::Greater:
        return found > wanted;
    case Op::GreaterEqual:
        return found >= wanted;
    }
    return false;
}

// True when one object is the other or lies above or below it: a press on a button's label
// still reaches the button.
bool OnOneLine(const engine::GameObject* a, const engine::GameObject* b) {
    // Each walk starts at the object itself, so two equal objects match. "Play" and "Play/Label"
    // match whichever comes first; two siblings do not.
    for (const engine::Transform* t = a->transform; t; t = t->Parent())
        if (t->gameObject == b) return true;
    for (const engine::Transform* t = b->transform; t; t = t->Parent())
        if (t->gameObject == a) return true;
    return false;
}

// An empty name, or a file that cannot be sized, counts as 0, so a log created after the start is
// read from its beginning.
std::uintmax_t FileSize(const std::string& file) {
    std::error_code ec;
    std::uintmax_t size = file.empty() ? 0 : std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}
} // namespace

// Registering a verb again replaces its handler.
void ScriptRunner::RegisterCommand(const std::string& verb, Handler handler) {
    Handlers()[verb] = std::move(handler);
}

void ScriptRunner::UnregisterCommand(const std::string& verb) {
    Handlers().erase(verb);
}

// The start size is read through the member `eventsFile`, as the parameter has been moved from.
// Members are set in the order they are declared, so `eventsFile` must be declared before
// `eventsStart`.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> c, std::string events)
    : commands(std::move(c)), eventsFile(std::move(events)), eventsStart(FileSize(eventsFile)) {}

// With framesToPass at 2, the next call brings it to 1 and returns, and the one after brings it to
// 0 and goes on to the commands.
void ScriptRunner::Step() {
    // A frame has passed since the last step.
    if (framesToPass > 0 && --framesToPass > 0) return;
    while (!Done())
        if (!Run(commands[next])) return;
}

// For a run that is cut off from outside: a script that is not done becomes a failure at its
// current line, while a finished one keeps its result.
void ScriptRunner::Interrupt() {
    if (Done()) return;
    Fail(commands[next], "the run ended before this line finished");
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& found) {
    failed = true;
    failure = "line " + std::to_string(c.line) + ": " + c.text + ": " + found;
}

// Finds the screen point to press for a path. On false the failure is already recorded, so callers
// just return.
bool ScriptRunner::PointAt(const ScriptCommand& c, engine::Vector2& point) {
    engine::GameObject* target = ScenePath::Find(c.path);
    if (!target) return Fail(c, "no object at that path"), false;
    if (!target->ActiveInHierarchy()) return Fail(c, "it is inactive"), false;
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return PointAtWorld(c, *target, point);
    engine::Rect r = rect->ScreenRect();
    // The middle of the rectangle: x 100 with width 60 gives 130.
    point = {r.x + r.width / 2, r.y + r.height / 2};
    // The press goes through the real routing; say so now when it would land elsewhere.
    // As the event system does before routing: the UI as it stands now.
    if (engine::UISystem* ui = engine::UISystem::Get()) ui->Refresh();
    engine::EventSystem* events = engine::EventSystem::Get();
    engine::GameObject* hit = events ? events->UiObjectAt(point) : nullptr;
    if (!hit) return Fail(c, "nothing there takes pointers"), false;
    // A hit on a child or a parent of the target is accepted; something unrelated on top fails the
    // line and is named in the message.
    if (!OnOneLine(hit, target)) return Fail(c, "covered by " + ScenePath::Of(hit)), false;
    return true;
}

// The same check for an object without a RectTransform, which needs a collider and a main camera.
bool ScriptRunner::PointAtWorld(const ScriptCommand& c, engine::GameObject& target,
                                engine::Vector2& point) {
    auto* collider = target.GetComponent<engine::Collider2D>();
    if (!collider) return Fail(c, "it is not a UI object and has no collider"), false;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return Fail(c, "no main camera to see it through"), false;
    engine::Vector3 world = target.transform->Position();
    point = camera->WorldToScreenPoint(world);
    // As a player's tap: a widget over the object takes it first, then the collider there.
    if (engine::UISystem* ui = engine::UISystem::Get()) ui->Refresh();
    engine::EventSystem* events = engine::EventSystem::Get();
    if (engine::GameObject* covering = events ? events->UiObjectAt(point) : nullptr)
        return Fail(c, "covered by " + ScenePath::Of(covering)), false;
    // Asked in world units, unlike the UI test above, which uses the screen point. The point is
    // the object's own position, so a collider that does not cover it leaves the line failing.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world.XY());
    if (!hit) return Fail(c, "nothing there takes pointers"), false;
    if (!OnOneLine(hit->gameObject, &target))
        return Fail(c, "covered by " + ScenePath::Of(hit->gameObject)), false;
    return true;
}

// False means that this frame is used up and Step must return; true lets its loop go on. A failure
// returns true as well, and the loop then relies on Done() to stop.
bool ScriptRunner::Run(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Wait: {
        double now = engine::Time::UnscaledNow();
        if (phase == 0) {
            // The deadline is fixed once, in phase 0; later steps only compare. A wait of 0.5
            // begun at 2.0 ends at 2.5, and a frame at 2.4996 passes thanks to the slack.
            waitUntil = now + c.seconds;
            phase = 1;
        }
        // Half a millisecond of slack: recorded waits are written to the millisecond, and a
        // wait of whole frames then still takes exactly those frames.
        if (now + kWaitSlack < waitUntil) return false;
        Advance();
        return true;
    }
    case Kind::Frames:
        Advance();
        // "frames 0" goes straight on to the next command in the same frame.
        if (c.count == 0) return true;
        WaitFrames(c.count);
        return false;
    case Kind::Custom: {
        auto it = Handlers().find(c.verb);
        // A verb registered with an empty handler counts as having none.
        if (it == Handlers().end() || !it->second) return Fail(c, "no handler for " + c.verb), true;
        std::string error;
        if (!it->second(c.words, error)) return Fail(c, error.empty() ? "it failed" : error), true;
        Advance();
        return true;
    }
    case Kind::Click:
        // A click takes two frames, down and then up. `clickPoint` outlives the step, so the up
        // lands where the down did even if the object has moved or gone by then.
        if (phase == 0) {
            if (!PointAt(c, clickPoint)) return true;
            // The ad takes the click as one press, so no up follows.
            if (AdTakesPress(clickPoint)) {
                Advance();
                WaitFrames(1);
                return false;
            }
            // The click has an id of its own, just below kFirstPointerId; a Press draws its id
            // from `nextPointerId`.
            engine::Input::InjectPointer(kFirstPointerId - 1, engine::PointerPhase::Began,
                                         clickPoint);
            phase = 1;
        } else {
            engine::Input::InjectPointer(kFirstPointerId - 1, engine::PointerPhase::Ended,
                                         clickPoint);
            Advance();
        }
        WaitFrames(1);
        return false;
    case Kind::Press: {
        // Release finds its pointer by path alone, so a path may be held just once at a time.
        for (const Pressed& p : pressed)
            if (p.path == c.path) return Fail(c, "it is pressed already"), true;
        engine::Vector2 point;
        if (!PointAt(c, point)) return true;
        if (AdTakesPress(point)) {
            Advance();
            WaitFrames(1);
            return false;
        }
        pressed.push_back({c.path, nextPointerId++, point});
        engine::Input::InjectPointer(pressed.back().pointerId, engine::PointerPhase::Began, point);
        Advance();
        WaitFrames(1);
        return false;
    }
    case Kind::Release: {
        auto it = std::find_if(pressed.begin(), pressed.end(),
                               [&](const Pressed& p) { return p.path == c.path; });
        if (it == pressed.end()) return Fail(c, "the script has not pressed it"), true;
        // Let go at the point of the press, without another PointAt: an object that has since been
        // moved, hidden or destroyed must not leave its pointer down.
        engine::Input::InjectPointer(it->pointerId, engine::PointerPhase::Ended, it->position);
        pressed.erase(it);
        Advance();
        WaitFrames(1);
        return false;
    }
    case Kind::Key:
        // The ad is asked only before the key goes down. Once the down is injected its up must
        // follow, even if an ad opened in between.
        if (phase == 0 && AdTakesKey(c.word)) {
            Advance();
            WaitFrames(1);
            return false;
        }
        // Phase 0 injects the down and phase 1, a frame later, the up.
        engine::Input::InjectKey(c.word, phase == 0);
        if (phase == 0)
            phase = 1;
        else
            Advance();
        WaitFrames(1);
        return false;
    case Kind::Hold:
    case Kind::Unhold:
        // A let-go always passes on, so a key held from before the ad ends normally.
        if (c.kind == Kind::Unhold || !AdTakesKey(c.word))
            engine::Input::InjectKey(c.word, c.kind == Kind::Hold);
        Advance();
        WaitFrames(1);
        return false;
    case Kind::ExpectPref: {
        std::string found;
        if (!CheckPref(c, found)) return Fail(c, found), true;
        Advance();
        return true;
    }
    case Kind::ExpectText: {
        engine::GameObject* object = ScenePath::Find(c.path);
        if (!object) return Fail(c, "no object at that path"), true;
        auto* text = object->GetComponent<engine::Text>();
        if (!text) return Fail(c, "it has no text"), true;
        // Both sides are yes or no: with "10" found and "!= 10" written, this is true != false,
        // which fails the line. The parser gives this command no operators but == and !=.
        if ((text->text == c.textValue) != (c.op == ScriptCommand::Op::Equal))
            return Fail(c, "found \"" + text->text + "\""), true;
        Advance();
        return true;
    }
    case Kind::SetPref: {
        using Type = ScriptCommand::ValueType;
        engine::PrefStore& store = engine::Prefs::Store();
        // The cast loses nothing for parsed commands, as the parser refuses whole numbers outside
        // the 32-bit range.
        bool written = c.valueType == Type::Int     ? store.SetInt(c.key, std::int32_t(c.intValue))
                       : c.valueType == Type::Float ? store.SetFloat(c.key, c.floatValue)
                                                    : store.SetString(c.key, c.textValue);
        if (!written) return Fail(c, "the store did not take it"), true;
        Advance();
        return true;
    }
    case Kind::ExpectActive:
    case Kind::ExpectInactive: {
        engine::GameObject* object = ScenePath::Find(c.path);
        if (!object) return Fail(c, "no object at that path"), true;
        bool active = object->ActiveInHierarchy();
        // ActiveInHierarchy also counts the parents, so the message tells an object switched off
        // itself from one hidden by a parent.
        if (active != (c.kind == Kind::ExpectActive))
            return Fail(c, active                 ? "it is active"
                           : object->ActiveSelf() ? "it is inactive (a parent is inactive)"
                                                  : "it is inactive"),
                   true;
        Advance();
        return true;
    }
    case Kind::ExpectEvent: {
        std::string found;
        if (!EventLogged(c.word, found)) return Fail(c, found), true;
        Advance();
        return true;
    }
    case Kind::Screenshot: {
        engine::RenderSystem* render = engine::RenderSystem::Get();
        if (phase == 0) {
            if (!render || !render->RequestScreenshot(c.path))
                return Fail(c, "nothing is drawn to take it from"), true;
            phase = 1;
            WaitFrames(1);
            return false;
        }
        // `phase` counts the frames waited, from 1 up to kScreenshotFrames. After that the wait
        // ends even if the screenshot is still pending, and the check for the file decides.
        if (render && render->ScreenshotPending() && phase < kScreenshotFrames) {
            ++phase;
            WaitFrames(1);
            return false;
        }
        std::error_code ec;
        if (!std::filesystem::exists(c.path, ec)) return Fail(c, "the file was not written"), true;
        Advance();
        return true;
    }
    }
    return true;
}

bool ScriptRunner::CheckPref(const ScriptCommand& c, std::string& found) const {
    using Type = ScriptCommand::ValueType;
    // The listing tells the kind a key holds, so a key of another kind is not read as 0.
    for (const engine::PrefEntry& e : engine::Prefs::Store().List()) {
        if (e.key != c.key) continue;
        // Indexed by ValueType, so the order here must stay that of the enum: Int, Float, Text.
        static constexpr engine::PrefType kinds[] = {engine::PrefType::Int, engine::PrefType::Float,
                                                     engine::PrefType::Text};
        if (e.type != kinds[int(c.valueType)]) {
            found = std::string("found ") + engine::PrefTypeName(e.type) + " " + e.value;
            return false;
        }
        // Set before comparing, so that a false result already has its message.
        found = "found " + e.value;
        const char* begin = e.value.data();
        const char* end = begin + e.value.size();
        switch (c.valueType) {
        case Type::Int: {
            long value = 0;
            std::from_chars(begin, end, value);
            return Compare(value, c.op, c.intValue);
        }
        case Type::Float: {
            float value = 0;
            std::from_chars(begin, end, value);
            return Compare(value, c.op, c.floatValue);
        }
        case Type::Text:
            found = "found \"" + e.value + "\"";
            return Compare(e.value, c.op, c.textValue);
        }
    }
    found = "no such key";
    return false;
}

// Looks for an event by name among the lines written since the runner was made. On false, `found`
// holds the reason.
bool ScriptRunner::EventLogged(const std::string& name, std::string& found) const {
    std::string error;
    std::optional<std::string> text =
        eventsFile.empty() ? std::nullopt : engine::ReadRegularFile(eventsFile, error);
    if (!text) {
        found = error.empty() ? "no events log" : error;
        return false;
    }
    std::istringstream in(std::move(*text));
    // A log shorter than at the start was cleared: all of it is new.
    if (FileSize(eventsFile) >= eventsStart) in.seekg(std::streamoff(eventsStart));
    int seen = 0;
    std::string line;
    while (std::getline(in, line)) {
        // time TAB name [TAB parameters]
        size_t tab = line.find('\t');
        // A line without a tab is no event and is not counted.
        if (tab == std::string::npos) continue;
        size_t end = line.find('\t', tab + 1);
        ++seen;
        // The whole name must match, from the first tab to the second or to the line's end, so
        // "level" does not match "level_up".
        if (line.compare(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1,
                         name) == 0)
            return true;
    }
    found = "not logged (" + std::to_string(seen) + " events since the start)";
    return false;
}

} // namespace app

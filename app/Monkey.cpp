/*
 * Builds a random but repeatable play script and supplies the four verbs that only this script
 * needs. Script writes the whole run as text from a seed and turns it into commands;
 * RegisterCommands resets the shared MonkeyState and binds the verbs to the functions here. While
 * the script runs, PlayNext opens a level, Tap and Untap press and release a random button, and
 * Check fails with a message when the game's state breaks a rule. The state carries the attempt
 * count, the generator for taps and the open press from one verb to the next, so registration has
 * to come before the run.
 */
#include "app/Monkey.h"

#include "app/script/ScenePath.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/GameMode.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"

#include <cstdio>
#include <random>
#include <vector>

namespace app {

namespace {

// Shared by the verbs, which are plain functions with no object of their own. `tapPoint` has
// meaning only while `tapping` is true, between a press and its release.
struct MonkeyState {
    long attempt = 0;
    std::mt19937 random;
    engine::Vector2 tapPoint;
    bool tapping = false;
};

MonkeyState& State() {
    static MonkeyState state;
    return state;
}

// Far from the mouse, the fingers and the script's own pointers.
constexpr int kMonkeyPointer = 900;

// Every shipped level, mode by mode.
std::vector<std::pair<game::GameMode, int>> ShippedLevels() {
    // Level numbers start at 1, and a mode with no levels adds nothing, so the list can come out
    // empty.
    std::vector<std::pair<game::GameMode, int>> levels;
    for (int m = 0; m < game::kGameModeCount; ++m) {
        auto mode = static_cast<game::GameMode>(m);
        for (int n = 1; n <= game::Controller::GetTotalLevel(mode); ++n)
            levels.emplace_back(mode, n);
    }
    return levels;
}

// Opens the next level in the list, and fails the command if there is no Controller or nothing to
// play.
bool PlayNext(const std::vector<std::string>&, std::string& error) {
    game::Controller* director = game::Controller::Instance.Get();
    auto levels = ShippedLevels();
    if (!director || levels.empty()) {
        error = "no director or no levels";
        return false;
    }
    // The count wraps around the list: with 3 levels, attempts 0, 1, 2, 3 open entries 0, 1, 2, 0.
    // It is raised here, so Check names the first attempt as 1.
    auto [mode, level] = levels[size_t(State().attempt++ % long(levels.size()))];
    director->PlayChallenge(level, mode);
    return true;
}

// Walks the tree depth first and gathers the buttons that can be pressed. An inactive object, or
// one with "Quit" in its name, cuts off its whole branch, children included.
void CollectButtons(engine::Transform* t, std::vector<engine::Button*>& out) {
    if (!t->gameObject->ActiveInHierarchy()) return;
    // Quitting would end the soak, not test it.
    if (t->gameObject->name.find("Quit") != std::string::npos) return;
    if (auto* button = t->gameObject->GetComponent<engine::Button>())
        if (button->IsInteractable()) out.push_back(button);
    for (int i = 0; i < t->ChildCount(); ++i)
        CollectButtons(t->GetChild(i), out);
}

// A finger down on a random button that is shown, up at the next `untap`.
bool Tap(const std::vector<std::string>&, std::string&) {
    std::vector<engine::Button*> buttons;
    // The tree is walked afresh on each tap, so the pointers in `buttons` are used only within
    // this call and never kept between frames.
    if (engine::GameObject* canvas = ScenePath::Find("Canvas"))
        CollectButtons(canvas->transform, buttons);
    MonkeyState& s = State();
    // Nothing to press is not a failure. `tapping` stays false then, which turns the `untap` that
    // follows into a no-op.
    if (buttons.empty() || s.tapping) return true;
    engine::Button* button = buttons[s.random() % buttons.size()];
    auto* rect = button->gameObject->GetComponent<engine::RectTransform>();
    if (!rect) return true;
    engine::Rect r = rect->ScreenRect();
    // The centre of the button: x 100 with width 40 gives 120. The point is kept so that the
    // release lands exactly where the press did, even if the button has moved since.
    s.tapPoint = {r.x + r.width / 2, r.y + r.height / 2};
    s.tapping = true;
    engine::Input::InjectPointer(kMonkeyPointer, engine::PointerPhase::Began, s.tapPoint);
    return true;
}

bool Untap(const std::vector<std::string>&, std::string&) {
    MonkeyState& s = State();
    if (!s.tapping) return true;
    s.tapping = false;
    engine::Input::InjectPointer(kMonkeyPointer, engine::PointerPhase::Ended, s.tapPoint);
    return true;
}

// Tests the invariants in turn and stops at the first one broken, putting the attempt number and
// the offending value in `error`.
bool Check(const std::vector<std::string>&, std::string& error) {
    char text[160];
    // The formats take `%ld`, so the values pass through `long` parameters. A format that uses
    // only one value ignores `b`.
    auto fail = [&](const char* format, long a, long b = 0) {
        std::snprintf(text, sizeof text, format, a, b);
        error = "attempt " + std::to_string(State().attempt) + ": " + text;
        return false;
    };
    // The stored count is tested as well as the manager's own, since the manager may not exist in
    // the current scene and the two are read separately.
    int hearts = game::PrefInfo::kHeart.Get();
    if (game::HeartManager* wallet = game::HeartManager::Instance.Get()) {
        if (wallet->GetHeart() < 0 || wallet->GetHeart() > game::HeartManager::MAX_HEART)
            return fail("hearts %ld out of 0..100", wallet->GetHeart());
    }
    if (hearts < 0 || hearts > game::HeartManager::MAX_HEART)
        return fail("stored hearts %ld out of 0..100", hearts);
    if (engine::Prefs::GetInt("Coin") < 0) return fail("coins %ld", engine::Prefs::GetInt("Coin"));
    if (engine::Prefs::GetInt("Gem") < 0) return fail("gems %ld", engine::Prefs::GetInt("Gem"));
    for (int m = 0; m < game::kGameModeCount; ++m) {
        auto mode = static_cast<game::GameMode>(m);
        // A mode with nothing stored reads as 1, the lowest progress allowed.
        int progress = engine::Prefs::GetInt(game::PrefInfo::TotalUnlockedLevelKey(mode), 1);
        int count = game::Controller::GetTotalLevel(mode);
        // Progress may stand one past the last level: 20 levels allow 1 to 21. A mode with no
        // levels is treated as having one, which allows 1 to 2.
        if (progress < 1 || progress > std::max(count, 1) + 1)
            return fail("progress %ld out of 1..%ld", progress, std::max(count, 1) + 1);
    }
    // Input off in a level that goes on, with no lesson, death or result to explain it, is a
    // player stuck for good.
    game::GameController* game = game::GameController::Instance.Get();
    game::OnScreenKeyHandler* keys = game::OnScreenKeyHandler::Instance.Get();
    game::PlayerManager* roster = game::PlayerManager::Instance.Get();
    // Each of these objects may be missing outside a level, so the test below applies only when
    // the game, its level manager, a selected map and the key handler are all there.
    game::LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    if (game && keys && levels && levels->selectedLevelMap && !game->isLevelDone &&
        !keys->isActive && !keys->LessonRunning() && !(roster && roster->IsAnyHeroDead()) &&
        keys->gameObject->ActiveInHierarchy())
        return fail("input is off in level %ld with no lesson, death or result",
                    game->currentLevel);
    std::string integrity =
        engine::SqlitePrefStore::IntegrityCheck(engine::DataDir::File(engine::Prefs::fileName));
    if (integrity != "ok") {
        error = "attempt " + std::to_string(State().attempt) + ": the store: " + integrity;
        return false;
    }
    return true;
}

} // namespace

// Composes the run as script text first, then splits it into commands. The same attempts and seed
// give the same text, because every choice is drawn from this one local generator; adding or
// reordering a draw changes everything after it.
std::vector<ScriptCommand> Monkey::Script(long attempts, unsigned seed) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so `n` must be above zero.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto seconds = [&](double low, double high) {
        char text[32];
        // The generator yields 32 bits, so dividing by 2^32 gives a fraction from 0 to just under
        // 1. A draw of 2147483648 is 0.5, which between 0.6 and 1.2 becomes "0.90".
        std::snprintf(text, sizeof text, "%.2f", low + (high - low) * (random() / 4294967296.0));
        return std::string(text);
    };
    static const char* const held[] = {"Right", "Left", "Down"};
    // Repeated entries weight the choice: Space and Tab each come up two times in six, E and
    // Escape once.
    static const char* const keys[] = {"Space", "Tab", "E", "Space", "Tab", "Escape"};
    // Lets the start scene run a while before the first `monkey-play`, which fails without a
    // Controller.
    std::string text = "wait 2.5\n";
    for (long a = 0; a < attempts; ++a) {
        text += "monkey-play\nwait " + seconds(0.6, 1.2) + "\n";
        // 3 to 8 actions in each attempt.
        for (int actions = 3 + pick(6); actions > 0; --actions) {
            switch (pick(4)) {
            case 0: {
                const char* key = held[pick(3)];
                // The release is written together with the hold, so no key stays down into the
                // next action or attempt.
                text += std::string("hold ") + key + "\nwait " + seconds(0.1, 1.5) + "\nunhold " +
                        key + "\n";
                break;
            }
            case 1:
                text += std::string("key ") + keys[pick(6)] + "\n";
                break;
            case 2:
                // The frame between the two lets the game see the press before the release
                // arrives.
                text += "tap\nframes 1\nuntap\n";
                break;
            default:
                text += "wait " + seconds(0.05, 0.8) + "\n";
            }
        }
        text += "wait 1.5\ncheck\n";
    }
    // The script's own verbs stand as they are; every other line is read as a script's.
    std::vector<ScriptCommand> commands;
    size_t start = 0;
    // Every line ends in a newline, the last one too, so `find` always succeeds and `start`
    // finally equals the text's size, which ends the loop.
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        ScriptCommand c;
        c.line = number;
        c.text = text.substr(start, end - start);
        start = end + 1;
        std::string error;
        // These verbs bypass the parser and become Custom commands, with the whole line as the
        // verb and no arguments.
        if (c.text == "monkey-play" || c.text == "tap" || c.text == "untap" || c.text == "check") {
            c.kind = ScriptCommand::Kind::Custom;
            c.verb = c.text;
        } else if (!ScriptParser::ParseLine(c.text, c, error)) {
            continue; // never: the lines above are all well formed
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

// Starts from a clean state, so a second run in the same process counts attempts from zero and
// repeats its taps. The tap generator gets the same seed as Script but draws on its own.
void Monkey::RegisterCommands(unsigned seed) {
    State() = MonkeyState{};
    State().random.seed(seed);
    ScriptRunner::RegisterCommand("monkey-play", PlayNext);
    ScriptRunner::RegisterCommand("tap", Tap);
    ScriptRunner::RegisterCommand("untap", Untap);
    ScriptRunner::RegisterCommand("check", Check);
}

void Monkey::UnregisterCommands() {
    for (const char* verb : {"monkey-play", "tap", "untap", "check"})
        ScriptRunner::UnregisterCommand(verb);
}

} // namespace app

/*
 * Plays the part of an ad network with timers and drawn rectangles. All state sits in a shared
 * Core behind a mutex, used by the public calls, by the per-frame Presenter and by callbacks
 * queued on the ServiceDispatcher. Load queues a result that fills the format's slot; Show uses up
 * a full-screen slot and starts the countdown, which Presenter::Input advances until Finish ends
 * the ad. Listeners are called with the mutex released, so they may call back into the network.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/BitmapFont.h"
#include "engine/render/detail/DrawList.h"
#include "engine/services/detail/ServiceDispatcher.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
    case AdEventType::Loaded:
        return "loaded";
    case AdEventType::FailedToLoad:
        return "failed to load";
    case AdEventType::Opened:
        return "opened";
    case AdEventType::Closed:
        return "closed";
    case AdEventType::RewardEarned:
        return "reward earned";
    }
    return "?";
}

std::optional<SimulatedAdSettings> SimulatedAdSettings::FromMode(std::string_view mode) {
    // Starts from the defaults, so a mode changes just the fill rate and load time; durations,
    // seed and autoClose keep their default values.
    SimulatedAdSettings s;
    if (mode == "fill") {
        s.fillRate = 1;
        s.loadSeconds = 0.5f;
    } else if (mode == "nofill") {
        s.fillRate = 0;
        s.loadSeconds = 0.5f;
    } else if (mode == "slow") {
        s.fillRate = 1;
        s.loadSeconds = 5;
    } else {
        Log::Error("Ads: unknown mode \"", mode, "\"; use fill, nofill or slow");
        return std::nullopt;
    }
    return s;
}

namespace {
// Sizes Core::slots, which Index addresses by enum value (Banner 0, Interstitial 1, Rewarded 2). A
// new format must raise it, or its index runs past the array.
constexpr int kFormats = 3;

int Index(AdFormat f) {
    return int(f);
}

struct Layout {
    SDL_FRect close;
    SDL_FRect banner;
    float unit;
};

// Gives the pixel rectangles for both drawing and press tests, so the button seen is the button
// hit. Sizes scale with pixel density, never below 1: at density 2 with a safe area 1080 wide from
// x 0, the close button is 88 pixels square at x = 1080 - 24 - 88 = 968. The button keeps to the
// safe area, while the banner spans the full screen width at the very bottom.
Layout LayoutNow() {
    float unit = std::max(1.0f, Screen::PixelDensity());
    Rect safe = Screen::SafeArea();
    float size = 44 * unit;
    float margin = 12 * unit;
    float w = float(Screen::Width()), h = float(Screen::Height());
    float bannerHeight = 50 * unit;
    return {{safe.x + safe.width - margin - size, safe.y + margin, size, size},
            {0, h - bannerHeight, w, bannerHeight},
            unit};
}

bool Inside(const SDL_FRect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}
} // namespace

// Owned jointly by the network, the Presenter and queued ad reports, so it can outlive the
// network; they check alive before acting. The mutex is not recursive: code holding it must not
// call a public method that locks it. It guards everything here except the two presenter fields,
// which EnsurePresenter uses on the main thread alone.
struct SimulatedAdNetwork::Core {
    mutable std::mutex mutex;
    SimulatedAdSettings settings;
    Random random{1};
    Listener listener;
    bool alive = true;
    struct Slot {
        bool loading = false;
        bool loaded = false;
        // Raised by Load and Destroy. A load callback carries the number it started with and gives
        // up when the slot has moved on.
        uint64_t generation = 0;
    } slots[kFormats];
    bool bannerVisible = false;
    std::optional<AdFormat> showing;
    float elapsed = 0;
    // Keeps the reward to one report per showing, as elapsed stays past the duration until the ad
    // closes. Show clears it.
    bool earned = false;
    // The frame hooks of the engine they were added to.
    std::weak_ptr<int> presenterAlive;
    // Only compared, never dereferenced. The weak token is needed as well, because a later engine
    // could have the same address.
    Engine* presenterEngine = nullptr;

    float Duration() const {
        return showing == AdFormat::Rewarded ? settings.rewardedSeconds
                                             : settings.interstitialSeconds;
    }
    bool CanClose() const {
        if (!showing) return false;
        if (showing == AdFormat::Rewarded) return true; // early, it forfeits the reward
        // The smaller time applies, so an ad shorter than the wait can still be closed: 3 s with
        // the defaults, but 2 s if interstitialSeconds is 2.
        return elapsed >= std::min(settings.interstitialCloseAfter, Duration());
    }
};

namespace {
using Core = SimulatedAdNetwork::Core;

// Queues one event for the listener. Callers may hold the mutex, which the callback also takes, so
// the callback must not run inside this call. The core's address is the key by which the
// destructor cancels what is pending.
void Deliver(const std::shared_ptr<Core>& core, AdEvent event, double delay) {
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    if (!dispatcher) {
        Log::Error("Ads: no engine running; ", AdFormatName(event.format), " ",
                   AdEventTypeName(event.type), " not reported");
        return;
    }
    dispatcher->After(core.get(), delay, [core, event] {
        AdNetwork::Listener listener;
        {
            std::lock_guard lock(core->mutex);
            if (!core->alive) return;
            // Looked up at delivery, so a listener set after the event was queued receives it. The
            // copy lets the call happen outside the lock.
            listener = core->listener;
        }
        Log::Debug("Ads: ", AdFormatName(event.format), " ", AdEventTypeName(event.type),
                   event.message.empty() ? "" : ": ", event.message);
        if (listener) listener(event);
    });
}

// Ends the ad on show; the caller holds the lock.
void Finish(const std::shared_ptr<Core>& core) {
    // Requires an ad on show. The format is saved first because the reset clears it and the Closed
    // event needs it.
    AdFormat format = *core->showing;
    core->showing.reset();
    core->elapsed = 0;
    Deliver(core, {format, AdEventType::Closed, {}, {}}, 0);
}

// Reads the core without locking, so the caller must hold the mutex. A full-screen ad hides the
// banner but leaves bannerVisible set, and the banner returns when the ad ends.
void DrawAd(const Core& core, DrawList& list) {
    Layout l = LayoutNow();
    float w = float(Screen::Width()), h = float(Screen::Height());
    if (core.bannerVisible && !core.showing) {
        list.AddQuad(nullptr, l.banner, {235, 235, 240, 255});
        list.AddQuad(nullptr, {l.banner.x, l.banner.y, l.banner.w, 2 * l.unit},
                     {180, 180, 190, 255});
        BitmapFont::Draw(list, {12 * l.unit, l.banner.y + 14 * l.unit}, "TEST AD BANNER",
                         3 * l.unit, {90, 90, 110, 255});
    }
    if (!core.showing) return;
    bool rewarded = core.showing == AdFormat::Rewarded;
    // The ad covers the whole screen, as a real one does.
    list.AddQuad(nullptr, {0, 0, w, h}, {18, 20, 32, 255});
    float cardW = w * 0.8f, cardH = h * 0.35f;
    SDL_FRect card{(w - cardW) / 2, (h - cardH) / 2, cardW, cardH};
    list.AddQuad(nullptr, card,
                 rewarded ? SDL_Color{46, 125, 90, 255} : SDL_Color{60, 80, 150, 255});
    // Whole-number text scale, at least 2: a screen 1080 wide gives a card of 864, and 864 / 160 =
    // 5.4 becomes 5.
    float scale = std::max(2.0f, std::floor(cardW / 160));
    BitmapFont::Draw(list, {card.x + 16 * l.unit, card.y + 16 * l.unit},
                     rewarded ? "REWARDED AD" : "AD", scale, {255, 255, 255, 255});
    // Elapsed keeps growing while a finished ad waits for its close button, hence the clamp at 0.
    float left = std::max(0.0f, core.Duration() - core.elapsed);
    char text[32];
    // Rounding up keeps the count from showing 0 before the end: 4.2 s left reads "5", and 0.3 s
    // reads "1".
    if (left > 0)
        std::snprintf(text, sizeof text, "%d", int(std::ceil(left)));
    else
        std::snprintf(text, sizeof text, rewarded ? "REWARD EARNED" : "DONE");
    Vector2 size = BitmapFont::Measure(text, scale * 2);
    BitmapFont::Draw(list, {card.x + (cardW - size.x) / 2, card.y + (cardH - size.y) / 2}, text,
                     scale * 2, {255, 255, 255, 255});
    // A duration of 0 counts as complete, which avoids dividing by it. The cap keeps the bar
    // inside the card once time is up; 2.5 s of 5 fills half.
    float progress = core.Duration() > 0 ? std::min(1.0f, core.elapsed / core.Duration()) : 1;
    SDL_FRect bar{card.x, card.y + cardH - 8 * l.unit, cardW * progress, 8 * l.unit};
    list.AddQuad(nullptr, bar, {255, 210, 80, 255});
    if (core.CanClose()) {
        list.AddQuad(nullptr, l.close, {240, 240, 240, 255});
        Vector2 x = BitmapFont::Measure("X", scale);
        BitmapFont::Draw(list,
                         {l.close.x + (l.close.w - x.x) / 2, l.close.y + (l.close.h - x.y) / 2},
                         "X", scale, {30, 30, 30, 255});
    }
}

// The frame's side: the countdown, and the drawing, just before the render system (above the
// UI, below the developer overlay).
class Presenter : public EngineSystem {
public:
    explicit Presenter(std::shared_ptr<Core> core) : core(std::move(core)) {}
    // Carries no data; it dies with the Presenter, which expires Core::presenterAlive and tells
    // EnsurePresenter to add a new one.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    int Order() const override { return RenderSystem::kOrder - 2; }

    void Input() override {
        std::lock_guard lock(core->mutex);
        // The engine may keep this system after the network is destroyed, so alive is checked as
        // well.
        if (!core->alive || !core->showing) return;
        core->elapsed += Time::UnscaledDeltaTime();
        float duration = core->Duration();
        // Must stay ahead of the Finish below: with autoClose both happen in the same frame, and
        // the reward has to be queued before Closed.
        if (core->showing == AdFormat::Rewarded && !core->earned && core->elapsed >= duration) {
            core->earned = true;
            Deliver(core, {AdFormat::Rewarded, AdEventType::RewardEarned, {}, {}}, 0);
        }
        if (core->settings.autoClose && core->elapsed >= duration) Finish(core);
    }

    void Render() override {
        auto* render = Engine::Current() ? Engine::Current()->GetSystem<RenderSystem>() : nullptr;
        if (!render || !render->DrawsThisFrame()) return;
        std::lock_guard lock(core->mutex);
        if (core->alive) DrawAd(*core, render->Overlay());
    }

private:
    std::shared_ptr<Core> core;
};

// Adds the frame hooks unless the current engine already has a live Presenter for this core.
// Without an engine it does nothing, so Initialize, Load and Show each try again.
void EnsurePresenter(const std::shared_ptr<Core>& core) {
    // Systems are added on the main thread only (a handler may call from the service thread).
    if (!MainThread::IsMainThread()) return;
    Engine* engine = Engine::Current();
    if (!engine || (core->presenterEngine == engine && !core->presenterAlive.expired())) return;
    auto presenter = std::make_unique<Presenter>(core);
    // The token is noted before the Presenter is moved into the engine.
    core->presenterAlive = presenter->token;
    core->presenterEngine = engine;
    engine->AdoptSystem(std::move(presenter));
}
} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : core(std::make_shared<Core>()) {
    core->settings = settings;
    // Replaces the seed the generator was declared with, so the fill draws follow the settings.
    core->random.Reseed(settings.seed);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(core->mutex);
        // Cleared under the lock, so a callback or frame hook that takes the mutex afterwards sees
        // a dead core and stops.
        core->alive = false;
        core->listener = nullptr;
    }
    // Runs after the lock is released, since a callback already under way may be waiting for that
    // mutex.
    if (ServiceDispatcher* d = ServiceDispatcher::Find()) d->Cancel(core.get());
}

void SimulatedAdNetwork::Report(const AdEvent& event, double delay) {
    Deliver(core, event, delay);
}

void SimulatedAdNetwork::SetSettings(const SimulatedAdSettings& settings) {
    // Takes effect at once for an ad on show, whose duration is read from the settings each time.
    // Loads in flight keep the delay and outcome they started with, and reseeding restarts the
    // sequence of fill draws.
    std::lock_guard lock(core->mutex);
    core->settings = settings;
    core->random.Reseed(settings.seed);
}

SimulatedAdSettings SimulatedAdNetwork::Settings() const {
    std::lock_guard lock(core->mutex);
    return core->settings;
}

void SimulatedAdNetwork::Initialize(InitDone done) {
    EnsurePresenter(core);
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    // With no dispatcher or no completion there is nothing to call, so nothing is queued.
    if (!dispatcher || !done) return;
    dispatcher->After(core.get(), 0.1, [done = std::move(done)] {
        done({{"SimulatedAdNetwork", true}});
    });
}

void SimulatedAdNetwork::SetListener(Listener listener) {
    std::lock_guard lock(core->mutex);
    core->listener = std::move(listener);
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId) {
    EnsurePresenter(core);
    std::lock_guard lock(core->mutex);
    // An empty id fails before the slot is touched, so an ad loaded earlier stays available.
    if (unitId.empty()) {
        Report({format, AdEventType::FailedToLoad, "Invalid ad unit id", {}});
        return;
    }
    auto& slot = core->slots[Index(format)];
    slot.loading = true;
    // The previous ad is given up as soon as a new load starts, not when it succeeds.
    slot.loaded = false;
    // Two loads in a row get, say, 1 and 2; the first callback finds 2 in the slot and returns, so
    // one result is reported.
    uint64_t generation = ++slot.generation;
    // At a fill rate of 0.25 a draw of 0.2 fills and 0.6 does not. A rate of 1 or more skips the
    // draw and leaves the random sequence where it was.
    const auto& s = core->settings;
    // Drawn now, on the main thread, so a seeded run fills the same loads every time.
    bool filled = s.fillRate >= 1 || core->random.NextValue() < s.fillRate;
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    if (!dispatcher) return;
    // Captures the shared core rather than this, because the network may be gone when the delay
    // ends.
    dispatcher->After(core.get(), s.loadSeconds, [core = core, format, generation, filled] {
        AdNetwork::Listener listener;
        {
            std::lock_guard lock(core->mutex);
            auto& slot = core->slots[Index(format)];
            if (!core->alive || slot.generation != generation) return; // replaced or destroyed
            slot.loading = false;
            slot.loaded = filled;
            listener = core->listener;
        }
        AdEvent event{format,
                      filled ? AdEventType::Loaded : AdEventType::FailedToLoad,
                      filled ? "" : "No fill",
                      {}};
        Log::Debug("Ads: ", AdFormatName(format), " ", AdEventTypeName(event.type),
                   filled ? "" : ": No fill");
        if (listener) listener(event);
    });
}

bool SimulatedAdNetwork::IsLoaded(AdFormat format) const {
    std::lock_guard lock(core->mutex);
    return core->slots[Index(format)].loaded;
}

bool SimulatedAdNetwork::Show(AdFormat format) {
    EnsurePresenter(core);
    std::lock_guard lock(core->mutex);
    auto& slot = core->slots[Index(format)];
    // A banner stays loaded when shown, so it can be shown again after Hide. It sends no Opened
    // event.
    if (!slot.loaded) return false;
    if (format == AdFormat::Banner) {
        core->bannerVisible = true;
        return true;
    }
    // Checked before the slot is used up, so a refused ad remains loaded for later.
    if (core->showing) return false;
    slot.loaded = false; // a full-screen ad is shown once
    core->showing = format;
    core->elapsed = 0;
    core->earned = false;
    Report({format, AdEventType::Opened, {}, {}});
    return true;
}

void SimulatedAdNetwork::Hide(AdFormat format) {
    std::lock_guard lock(core->mutex);
    // Full-screen formats are ignored; they end through Close or autoClose.
    if (format == AdFormat::Banner) core->bannerVisible = false;
}

// Empties the slot and takes a banner off the screen. A full-screen ad already on show plays on,
// since Show has moved it out of its slot.
void SimulatedAdNetwork::Destroy(AdFormat format) {
    std::lock_guard lock(core->mutex);
    auto& slot = core->slots[Index(format)];
    slot.loaded = slot.loading = false;
    ++slot.generation; // a load in flight reports nothing
    if (format == AdFormat::Banner) core->bannerVisible = false;
}

bool SimulatedAdNetwork::IsShowing() const {
    std::lock_guard lock(core->mutex);
    return core->showing.has_value();
}

std::optional<AdFormat> SimulatedAdNetwork::Showing() const {
    std::lock_guard lock(core->mutex);
    return core->showing;
}

float SimulatedAdNetwork::SecondsLeft() const {
    std::lock_guard lock(core->mutex);
    // Gives 0 both with no ad and with a finished one still waiting to be closed; IsShowing tells
    // them apart.
    return core->showing ? std::max(0.0f, core->Duration() - core->elapsed) : 0.0f;
}

bool SimulatedAdNetwork::CanClose() const {
    std::lock_guard lock(core->mutex);
    return core->CanClose();
}

bool SimulatedAdNetwork::BannerVisible() const {
    std::lock_guard lock(core->mutex);
    return core->bannerVisible;
}

bool SimulatedAdNetwork::Close() {
    std::lock_guard lock(core->mutex);
    // The check and Finish share one lock, so the ad cannot end between them and leave Finish
    // without a format.
    if (!core->CanClose()) return false;
    Finish(core);
    return true;
}

bool SimulatedAdNetwork::HandlePress(Vector2 screenPixel) {
    // Copied out under a short lock, because Close below takes the same mutex.
    bool showing, banner;
    {
        std::lock_guard lock(core->mutex);
        showing = core->showing.has_value();
        banner = core->bannerVisible;
    }
    Layout l = LayoutNow();
    if (showing) {
        if (Inside(l.close, screenPixel)) Close();
        return true;
    }
    // A press on the banner is taken but triggers no event; presses elsewhere go on to the game.
    return banner && Inside(l.banner, screenPixel);
}

bool SimulatedAdNetwork::HandleBack() {
    if (!IsShowing()) return false;
    // The result is ignored: one second into an interstitial with default settings Close refuses,
    // yet the key is still taken.
    Close();
    return true;
}

} // namespace engine

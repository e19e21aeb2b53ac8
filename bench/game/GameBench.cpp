// The game as a player's phone runs it, headless: the boot to an interactive home screen, a
// level's first load and its retry, and a level frame on the densest shipped level. Each runs
// in a child process of its own (forked before anything is loaded), so every boot and first
// load starts as cold as a fresh start of the program, and each prints a ratio against a floor
// measured in the same child:
//
//   boot        / reading and parsing every content file the boot opened
//   first load  / reading and parsing every content file the first load opened
//   retry       / the first load of the same level
//   level frame / raw Box2D stepping a copy of the level's bodies, as many steps a frame
//
// The boot and load times are the wall time of the frames they take (the boot from the
// session's start), with the longest frame beside them. A level frame is a whole headless
// frame (logic, physics, the UI pass, and whatever a headless frame still draws).

#include "bench/game/FileLog.h"
#include "bench/game/RawWorld.h"

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/RegisterComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "game/base/GameMode.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

constexpr int kFrameCap = 60 * 60; // a boot or load that takes longer has failed

// A shipped level, as the level menu names it.
struct LevelId {
    game::GameMode mode = game::GameMode::Block;
    int number = 1;
    std::string Name() const {
        return std::string(game::GameModeName(mode)) + " " + std::to_string(number);
    }
};

std::vector<LevelId> ShippedLevels() {
    std::vector<LevelId> levels;
    fs::path root = fs::path(TWINEXIT_CONTENT_DIR) / "levels";
    for (int mode = 0; mode < game::kGameModeCount; ++mode) {
        fs::path dir = root / game::kGameModeNames[mode];
        for (int n = 1; fs::exists(dir / ("Level " + std::to_string(n) + ".tmj")); ++n)
            levels.push_back({static_cast<game::GameMode>(mode), n});
    }
    return levels;
}

// One run of the game in this process, from a fresh data dir, as `twinexit --headless` starts.
class Game {
public:
    Game() {
        char pattern[] = "/tmp/twinexit-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dataDir = pattern;
        std::string error;
        options = *app::ParseCommandLine(
            {"--headless", "--log-level", "error", "--data-dir", dataDir}, error);
        engine::Log::SetThreshold(engine::LogLevel::Error);
        engine::DataDir::Set(dataDir);
        engine::Log::SetFile(engine::DataDir::File("twinexit.log"));
        engine::Prefs::OpenDefaultStore();
        engine::Random::Seed(1);
        app::RegisterComponents();
        session.emplace(options, TWINEXIT_CONTENT_DIR);
    }
    ~Game() {
        session.reset();
        fs::remove_all(dataDir);
    }

    bool Start() { return session->Start("scenes/Loading.json"); }
    // One frame, timed.
    double Frame() {
        auto t0 = Clock::now();
        session->Loop(1);
        return Seconds(t0, Clock::now());
    }

    app::Options options;
    std::string dataDir;
    std::optional<app::GameSession> session;
};

// Frames until `done` holds after a frame (at most kFrameCap): their total and longest time.
struct Span {
    double seconds = 0, longest = 0;
    int frames = 0;
    bool ok = false;
    void Add(double s) {
        seconds += s;
        longest = std::max(longest, s);
        ++frames;
    }
};

Span FramesUntil(Game& g, const std::function<bool()>& done, Span span = {}) {
    while (span.frames < kFrameCap) {
        span.Add(g.Frame());
        if (done()) {
            span.ok = true;
            break;
        }
    }
    return span;
}

bool HomeShown() {
    game::Controller* director = game::Controller::Instance.Get();
    return director && director->backHomeCount >= 1;
}

// The level set up as the menu's play button does once its fade is over, then the frames
// until it plays: every object of it has started and a frame of play has run.
Span LoadLevel(Game& g, const LevelId& level) {
    Span span;
    game::GameController* game = game::GameController::Instance.Get();
    if (!game) return span;
    auto t0 = Clock::now();
    game->SetUp(level.number, level.mode);
    double setUp = Seconds(t0, Clock::now());
    span.Add(setUp);
    --span.frames; // the set-up runs inside the first frame in play
    game::LevelManager* manager = game->levelManager.Get();
    if (!manager || !manager->selectedLevelMap) return span;
    int played = 0;
    span = FramesUntil(
        g, [&] { return g.session->GetEngine().PendingStartCount() == 0 && ++played >= 2; }, span);
    span.longest = std::max(span.longest, setUp); // counted with the first frame
    return span;
}

int Fixtures() {
    int n = 0;
    if (engine::PhysicsWorld* w = engine::PhysicsWorld::Existing())
        for (b2Body* b = w->World().GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                ++n;
    return n;
}

// ---- child processes ----

// Runs `work` in a forked child and brings back the doubles it fills in; empty on failure.
std::vector<double> InChild(size_t count, const std::function<bool(std::vector<double>&)>& work) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        std::vector<double> out(count, 0.0);
        bool ok = work(out);
        if (ok) (void)!write(fd[1], out.data(), count * sizeof(double));
        _exit(ok ? 0 : 1);
    }
    close(fd[1]);
    std::vector<double> in(count, 0.0);
    size_t got = 0;
    while (got < count * sizeof(double)) {
        ssize_t n =
            read(fd[0], reinterpret_cast<char*>(in.data()) + got, count * sizeof(double) - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != count * sizeof(double) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return in;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Per-iteration figures, reported as medians.
struct Figures {
    std::vector<std::vector<double>> columns;
    void Add(const std::vector<double>& row) {
        columns.resize(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            columns[i].push_back(row[i]);
    }
    double operator[](size_t i) const { return i < columns.size() ? Median(columns[i]) : 0; }
};

// ---- the benchmarks ----

void BM_Boot(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        auto row = InChild(5, [](std::vector<double>& out) {
            Game g;
            bench::FileLog::Start();
            auto t0 = Clock::now();
            if (!g.Start()) return false;
            Span span;
            span.Add(Seconds(t0, Clock::now()));
            span = FramesUntil(g, HomeShown, span);
            std::vector<std::string> files = bench::FileLog::Stop();
            if (!span.ok) return false;
            out = {span.seconds, bench::FileLog::ReadAndParse(files), span.longest,
                   double(span.frames), double(files.size())};
            return true;
        });
        if (row.empty()) {
            state.SkipWithError("the boot did not reach the home screen");
            return;
        }
        f.Add(row);
    }
    state.SetLabel("floor: reading and parsing the files the boot opened");
    state.counters["ratio"] = f[1] > 0 ? f[0] / f[1] : 0;
    state.counters["boot_ms"] = f[0] * 1e3;
    state.counters["floor_ms"] = f[1] * 1e3;
    state.counters["max_frame_ms"] = f[2] * 1e3;
    state.counters["frames"] = f[3];
    state.counters["files"] = f[4];
}

// Every shipped level, loaded once after the boot; gives the densest (most Box2D fixtures).
std::optional<LevelId> densest;

LevelId Densest() {
    if (densest) return *densest;
    std::vector<LevelId> levels = ShippedLevels();
    auto row = InChild(levels.size(), [&](std::vector<double>& out) {
        Game g;
        if (!g.Start() || !FramesUntil(g, HomeShown).ok) return false;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (!LoadLevel(g, levels[i]).ok) return false;
            out[i] = Fixtures();
        }
        return true;
    });
    densest = levels.empty() ? LevelId{} : levels.front();
    size_t best = 0;
    for (size_t i = 1; i < row.size(); ++i)
        if (row[i] > row[best]) best = i;
    if (!row.empty()) densest = levels[best];
    return *densest;
}

void BM_LevelLoad(benchmark::State& state) {
    LevelId level = Densest();
    Figures f;
    for (auto _ : state) {
        auto row = InChild(7, [&](std::vector<double>& out) {
            Game g;
            if (!g.Start() || !FramesUntil(g, HomeShown).ok) return false;
            bench::FileLog::Start();
            Span first = LoadLevel(g, level);
            std::vector<std::string> files = bench::FileLog::Stop();
            if (!first.ok) return false;
            for (int i = 0; i < 30; ++i) // a moment of play before the retry
                g.Frame();
            Span retry = LoadLevel(g, level);
            if (!retry.ok) return false;
            out = {first.seconds,       bench::FileLog::ReadAndParse(files),
                   retry.seconds,       first.longest,
                   retry.longest,       double(files.size()),
                   double(first.frames)};
            return true;
        });
        if (row.empty()) {
            state.SkipWithError("the level did not load");
            return;
        }
        f.Add(row);
    }
    state.SetLabel(level.Name() +
                   "; floors: reading and parsing the files the first load opened (first "
                   "load), the first load (retry)");
    state.counters["first_ratio"] = f[1] > 0 ? f[0] / f[1] : 0;
    state.counters["first_ms"] = f[0] * 1e3;
    state.counters["floor_ms"] = f[1] * 1e3;
    state.counters["retry_ratio"] = f[0] > 0 ? f[2] / f[0] : 0;
    state.counters["retry_ms"] = f[2] * 1e3;
    state.counters["max_frame_ms"] = std::max(f[3], f[4]) * 1e3;
    state.counters["files"] = f[5];
    state.counters["frames"] = f[6];
}

void BM_LevelFrame(benchmark::State& state) {
    LevelId level = Densest();
    constexpr int kWarmUp = 120, kFrames = 600;
    Figures f;
    for (auto _ : state) {
        auto row = InChild(5, [&](std::vector<double>& out) {
            Game g;
            if (!g.Start() || !FramesUntil(g, HomeShown).ok || !LoadLevel(g, level).ok)
                return false;
            for (int i = 0; i < kWarmUp; ++i)
                g.Frame();
            engine::PhysicsWorld* world = engine::PhysicsWorld::Existing();
            if (!world) return false;
            bench::RawWorld raw(*world);
            float dt = engine::Time::FixedDeltaTime();
            double engineSeconds = 0, rawSeconds = 0;
            uint64_t steps = 0;
            for (int i = 0; i < kFrames; ++i) {
                uint64_t before = world->StepCount();
                engineSeconds += g.Frame();
                uint64_t n = world->StepCount() - before;
                steps += n;
                auto t0 = Clock::now();
                raw.Step(dt, int(n));
                rawSeconds += Seconds(t0, Clock::now());
            }
            out = {engineSeconds / kFrames, rawSeconds / kFrames, double(raw.Bodies()),
                   double(raw.Fixtures()), double(steps) / kFrames};
            return true;
        });
        if (row.empty()) {
            state.SkipWithError("the level did not load");
            return;
        }
        f.Add(row);
    }
    state.SetLabel(level.Name() + "; floor: raw Box2D stepping a copy of its bodies");
    state.counters["ratio"] = f[1] > 0 ? f[0] / f[1] : 0;
    state.counters["frame_us"] = f[0] * 1e6;
    state.counters["raw_us"] = f[1] * 1e6;
    state.counters["bodies"] = f[2];
    state.counters["fixtures"] = f[3];
    state.counters["steps_per_frame"] = f[4];
}

BENCHMARK(BM_Boot)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

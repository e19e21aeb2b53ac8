/*
 * Writes a tab-separated line for each finished frame and, on closing, a summary built from totals
 * gathered along the way. StartupDone comes after Open and before the first frame, because it sets
 * the starting values of the engine's counters; BeginFrame and EndFrame then bracket each frame.
 * Those counters are running totals, so a line holds their difference from the values saved at the
 * previous one. The histogram and the short list of slowest frames have fixed sizes, so a long run
 * needs no more memory than a short one. Without an open file these calls do nothing.
 */
#include "app/FrameTimeLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace app {

namespace {
constexpr size_t kBufferSize = 1 << 16;
constexpr double kBucketMs = 0.05;

// Milliseconds since an earlier reading of SDL's performance counter. The tick difference is
// scaled by the counter's frequency, which depends on the platform.
double Since(uint64_t from) {
    return double(SDL_GetPerformanceCounter() - from) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
}
} // namespace

FrameTimeLog::~FrameTimeLog() {
    Close();
}

bool FrameTimeLog::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        engine::Log::Error("cannot write the frame times to ", path);
        return false;
    }
    buffer = std::make_unique<char[]>(kBufferSize);
    // setvbuf has to come before any other operation on the stream. The stream uses this memory
    // until it is closed, so the buffer must outlive the file.
    std::setvbuf(file, buffer.get(), _IOFBF, kBufferSize);
    openedAt = SDL_GetPerformanceCounter();
    std::fprintf(file, "# frame\tms\tdrawn\tsteps\tawakened\tstarted\tdestroyed\tnotes\n");
    return true;
}

// Joins the unread notes with "; " and moves notesSeen up to the engine's total, so each note is
// reported once. The text is always terminated, even when there are no notes.
void FrameTimeLog::TakeNotes(const engine::Engine& engine, char* out, size_t size) {
    out[0] = 0;
    size_t used = 0;
    uint64_t total = engine.GetActivity().notes;
    for (; notesSeen < total; ++notesSeen) {
        const char* text = engine.NoteText(notesSeen);
        int n = std::snprintf(out + used, size - used, "%s%s", used ? "; " : "",
                              *text ? text : "(note lost)");
        // snprintf returns the length it wanted, so a result that reaches the space left means the
        // text was cut. Setting used to size - 1 leaves room for the terminator alone: later notes
        // add nothing but still count as seen.
        if (n < 0 || size_t(n) >= size - used) {
            used = size - 1;
            continue;
        }
        used += size_t(n);
    }
}

void FrameTimeLog::StartupDone(const engine::Engine& engine, double milliseconds) {
    if (!file) return;
    startupMs = milliseconds;
    const engine::Engine::Activity& a = engine.GetActivity();
    char notes[200];
    TakeNotes(engine, notes, sizeof notes);
    std::fprintf(file, "# before the first frame: %.3f ms, awakened %llu; %s\n", milliseconds,
                 (unsigned long long)a.awakened, notes);
    // Takes the counters as they stand after startup, so the first frame isn't charged with the
    // objects woken while the scene was opened.
    lastAwakened = a.awakened;
    lastStarted = a.started;
    lastDestroyed = a.destroyed;
    lastSteps = engine::Time::PhysicsStepCount();
    startGameTime = engine::Time::UnscaledNow();
}

void FrameTimeLog::BeginFrame() {
    if (file) frameStart = SDL_GetPerformanceCounter();
}

void FrameTimeLog::EndFrame(const engine::Engine& engine) {
    if (!file) return;
    // Read before anything else, so the cost of formatting and writing this line stays out of the
    // frame's own time.
    double ms = Since(frameStart);
    const engine::Engine::Activity& a = engine.GetActivity();
    uint64_t steps = engine::Time::PhysicsStepCount();
    auto* render = engine.GetSystem<engine::RenderSystem>();
    bool drawn = render && render->LastStats().drawn;
    char notes[200];
    TakeNotes(engine, notes, sizeof notes);
    unsigned long long frame = engine::Time::FrameCount();
    unsigned long long dSteps = steps - lastSteps, dAwake = a.awakened - lastAwakened,
                       dStart = a.started - lastStarted, dGone = a.destroyed - lastDestroyed;
    std::fprintf(file, "%llu\t%.3f\t%d\t%llu\t%llu\t%llu\t%llu\t%s\n", frame, ms, drawn ? 1 : 0,
                 dSteps, dAwake, dStart, dGone, notes);
    // The last entry is the fastest one kept, so most of the text work is skipped for frames that
    // can't enter the list. Unused entries hold -1, which any measured time beats.
    if (ms > slowest[kSlowest - 1].ms) {
        char what[256];
        std::snprintf(
            what, sizeof what, "%s%llu steps, %llu awakened, %llu started, %llu destroyed%s%s",
            drawn ? "drawn, " : "", dSteps, dAwake, dStart, dGone, *notes ? "; " : "", notes);
        KeepIfSlow(frame, ms, what);
    }
    lastSteps = steps;
    lastAwakened = a.awakened;
    lastStarted = a.started;
    lastDestroyed = a.destroyed;
    ++frames;
    drawnFrames += drawn ? 1 : 0;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
    // A frame of 16.68 ms falls in bucket 333, since 16.68 / 0.05 is 333.6. The min sends long
    // frames to the last bucket instead of past the array.
    ++histogram[std::min(kBuckets - 1, int(ms / kBucketMs))];
}

// One insertion step into a list sorted from slowest to fastest: faster entries shift down and the
// last drops out. The strict comparison keeps the earlier frame ahead on a tie.
void FrameTimeLog::KeepIfSlow(uint64_t frame, double ms, const char* what) {
    int at = kSlowest - 1;
    while (at > 0 && slowest[at - 1].ms < ms) {
        slowest[at] = slowest[at - 1];
        --at;
    }
    slowest[at].frame = frame;
    slowest[at].ms = ms;
    std::snprintf(slowest[at].what, sizeof slowest[at].what, "%s", what);
}

void FrameTimeLog::Close() {
    if (!file) return;
    // Walks the buckets until more than p of the frames have been passed and gives that bucket's
    // upper edge. With 4 frames and p = 0.5, want is 2, so the bucket holding the third fastest
    // frame answers.
    auto percentile = [&](double p) {
        uint64_t want = uint64_t(p * double(frames)), seen = 0;
        for (int i = 0; i < kBuckets; ++i) {
            seen += histogram[i];
            if (seen > want) return (i + 1) * kBucketMs;
        }
        return maxMs;
    };
    double gameSeconds = engine::Time::UnscaledNow() - startGameTime;
    double wallSeconds = Since(openedAt) / 1000.0;
    std::fprintf(
        file, "# summary: %llu frames (%llu drawn) in %.3f s of frame work, %.3f s in all\n",
        (unsigned long long)frames, (unsigned long long)drawnFrames, totalMs / 1000.0, wallSeconds);
    std::fprintf(file, "# game time %.3f s: %.1f game seconds per wall second\n", gameSeconds,
                 wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    if (frames > 0)
        std::fprintf(file,
                     "# frame ms: mean %.3f, median under %.2f, 99%% under %.2f, max %.3f; "
                     "before the first frame %.3f\n",
                     totalMs / double(frames), percentile(0.5), percentile(0.99), maxMs, startupMs);
    int over10 = 0;
    // Starts at bucket 200, because 10 ms / 0.05 ms is 200, and counts all buckets from there up.
    for (int i = int(10.0 / kBucketMs); i < kBuckets; ++i)
        over10 += int(histogram[i]);
    std::fprintf(file, "# frames of 10 ms or more: %d\n# slowest:\n", over10);
    for (const Slow& s : slowest)
        if (s.ms >= 0)
            std::fprintf(file, "#   frame %llu: %.3f ms: %s\n", (unsigned long long)s.frame, s.ms,
                         s.what);
    std::fclose(file);
    // Clearing the pointer makes a second Close, such as the destructor's, return at once. The
    // buffer is released only after fclose has flushed it.
    file = nullptr;
    buffer.reset();
}

} // namespace app

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// --frame-times FILE: one line per frame with its wall time and what it did (physics steps,
// components woken and started, objects destroyed, whether it was drawn, the engine's notes
// such as a scene switch), then a summary with the slowest frames. The file is written through
// a buffer made when it opens, so a frame allocates nothing.
class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // False, with a log line, when the file cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file != nullptr; }

    // The time the program took to open its first scene, before any frame.
    void StartupDone(const engine::Engine& engine, double milliseconds);
    // Around each frame's work (not the wait for the next frame).
    void BeginFrame();
    void EndFrame(const engine::Engine& engine);
    // Writes the summary and closes the file.
    void Close();

    static constexpr int kSlowest = 10;

private:
    struct Slow {
        uint64_t frame = 0;
        double ms = -1;
        char what[256] = {};
    };
    // The notes the engine wrote since the last call, joined, into `out`.
    void TakeNotes(const engine::Engine& engine, char* out, size_t size);
    void KeepIfSlow(uint64_t frame, double ms, const char* what);

    FILE* file = nullptr;
    std::unique_ptr<char[]> buffer;
    uint64_t frameStart = 0;
    uint64_t openedAt = 0;
    uint64_t notesSeen = 0;
    uint64_t lastAwakened = 0, lastStarted = 0, lastDestroyed = 0, lastSteps = 0;
    uint64_t frames = 0, drawnFrames = 0;
    double startupMs = 0, totalMs = 0, maxMs = 0;
    double startGameTime = 0;
    static constexpr int kBuckets = 2000; // 0.05 ms each, up to 100 ms; the last holds the rest
    uint32_t histogram[kBuckets] = {};
    Slow slowest[kSlowest];
};

} // namespace app

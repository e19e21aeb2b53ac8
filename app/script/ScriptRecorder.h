#pragma once

#include "engine/core/EngineSystem.h"

#include <string>
#include <vector>

namespace app {

// Writes what a player does as an automation script a ScriptRunner can replay: presses on UI
// objects as `click`, or `press` and `release` when held or let go elsewhere, keys as `key`, or
// `hold` and `unhold` when held, with `wait` lines for the time between. Presses that hit no UI
// object (the world) are not written. Add it to the engine; it reads each frame's input before
// the event system routes it, so it sees the object the press lands on.
class ScriptRecorder final : public engine::EngineSystem {
public:
    static constexpr int kOrder = -950; // after the input system, before the event system
    // Held no longer than this and let go over the same object: a click (a key tap).
    static constexpr double kTapSeconds = 0.3;

    ScriptRecorder();

    void Input() override;
    int Order() const override { return kOrder; }

    // The script so far, ending with a wait up to now, so a replay runs as long.
    std::string Text() const;
    bool Save(const std::string& file) const;

private:
    struct Entry {
        double time;
        std::string line;
        int frames; // frames the replayed command takes
    };
    struct HeldPointer {
        int id;
        std::string path;
        size_t entry;
        double time;
    };
    struct HeldKey {
        int code;
        size_t entry;
        double time;
    };

    void Add(double time, std::string line, int frames);

    double start;
    std::vector<Entry> entries;
    std::vector<HeldPointer> pointers;
    std::vector<HeldKey> keys;
};

} // namespace app

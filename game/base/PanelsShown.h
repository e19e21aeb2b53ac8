#pragma once

namespace game {

// Which of the panels that hold the level's world buttons are on screen. The panels set their
// own flag as they open and clear it as they close; the world buttons below game/ui read it
// here, so gameplay never includes a panel.
struct PanelsShown {
    enum Kind : unsigned {
        Message = 1u << 0,
        NoInternet = 1u << 1,
        Continue = 1u << 2,
        Rewind = 1u << 3,
        Pause = 1u << 4,
    };
    static constexpr unsigned kAll = Message | NoInternet | Continue | Rewind | Pause;

    static inline unsigned shown = 0;

    static void Set(Kind kind, bool isShown) {
        if (isShown)
            shown |= kind;
        else
            shown &= ~unsigned(kind);
    }
    // True while any panel of `kinds` is on screen.
    static bool Any(unsigned kinds) { return (shown & kinds) != 0; }
    static void Reset() { shown = 0; }
};

} // namespace game

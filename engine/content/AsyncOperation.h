#pragma once

namespace engine {

// A scene loading in the background (SceneManager::LoadSceneAsync). The loading scene polls
// it: progress climbs to 0.9 once the scene is read and stays there while activation is held
// back; setting allowSceneActivation lets the switch happen at the end of that frame, after
// which progress is 1 and IsDone() true. A scene that fails to load is done and Failed(), with
// progress left at 0 and the current scene kept.
class AsyncOperation {
public:
    bool allowSceneActivation = true;

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }

private:
    friend class SceneManager;
    float progress = 0;
    bool done = false;
    bool failed = false;
};

} // namespace engine

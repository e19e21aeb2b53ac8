#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// Makes the clips of some sound banks ahead of need, off the frame: a loading scene carries
// one, so that the scenes after it find their sounds made. Worker threads do the work from
// Awake on; while they are at it each frame waits for them up to `frameBudget` seconds, so
// the banks are ready by the end of the scene even when frames come fast (headless runs).
// The work goes on after the preloader's scene is gone.
class ClipPreloader : public Component {
public:
    std::vector<std::string> banks; // "sounds/sfx.json"
    float frameBudget = 0.001f;

    static void Describe(ComponentTypeBuilder<ClipPreloader>& b);

    void Awake() override;
    void Update() override;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// Makes the clips of some sound banks ahead of need, off the frame: a loading scene carries
// one, so that the scenes after it find their sounds made. Worker threads do the work from
// Awake on; each frame also makes a few of the cheapest clips itself, within `frameBudget`
// seconds, so the banks are ready soon even when frames come fast (headless runs). The work
// goes on after the preloader's scene is gone.
class ClipPreloader : public Component {
public:
    std::vector<std::string> banks; // "sounds/sfx.json"
    float frameBudget = 0.001f;

    static void Describe(ComponentTypeBuilder<ClipPreloader>& b);

    void Awake() override;
    void Update() override;
};

} // namespace engine

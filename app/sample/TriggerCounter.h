#pragma once

#include "engine/core/Component.h"

#include <string>

namespace app {

// Counts what enters and leaves the trigger area on its object, and logs each change; the
// sample scene's check that trigger reports pair up.
class TriggerCounter : public engine::Component {
public:
    int entries = 0;
    int exits = 0;
    int inside = 0;

    static void Describe(engine::ComponentTypeBuilder<TriggerCounter>& b);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace app

#include "app/sample/TriggerCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace app {

void TriggerCounter::Describe(engine::ComponentTypeBuilder<TriggerCounter>& b) {
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, entries, exits);
}

// From zeroed counters, `inside` equals entries minus exits: three entries and one exit leave 2.
// Change both counters together to keep that.
void TriggerCounter::OnTriggerEnter2D(engine::Collider2D& other) {
    ++entries;
    ++inside;
    engine::Log::Debug("ENTER ", other.gameObject->name, " inside=", inside);
}

void TriggerCounter::OnTriggerExit2D(engine::Collider2D& other) {
    ++exits;
    --inside;
    engine::Log::Debug("EXIT ", other.gameObject->name, " inside=", inside);
}

} // namespace app

#include "game/fx/EffectAbstract.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void EffectAbstract::Describe(engine::ComponentTypeBuilder<EffectAbstract>& b) {
    ENGINE_METHODS(b, Deactive);
}

void EffectAbstract::Active(engine::Vector3, engine::Color) {
    Unsupported("Active(position, colour)");
}

void EffectAbstract::Active(engine::Vector3, engine::Vector3) {
    Unsupported("Active(position, direction)");
}

void EffectAbstract::Deactive() {
    gameObject->SetActive(false);
    isUsing = false;
}

void EffectAbstract::Unsupported(const char* overload) const {
    engine::Log::Error("Effect ", gameObject->name, " (", TypeName(), ") cannot play ", overload);
}

} // namespace game

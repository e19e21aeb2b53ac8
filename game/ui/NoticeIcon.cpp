#include "game/ui/NoticeIcon.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace game {

void NoticeIcon::Describe(engine::ComponentTypeBuilder<NoticeIcon>&) {}

void NoticeIcon::Update() {
    transform->SetLocalScale(scale);
    float s = 1 + std::sin(a) / 14;
    scale = {s, s, 1};
    a += engine::Mathf::Pi / 20;
    // Keep the angle small so the pulse stays exact over a long session.
    if (a >= 2 * engine::Mathf::Pi) a -= 2 * engine::Mathf::Pi;
}

} // namespace game

/*
 * Stamps the time of each play and reports busy until half a second has passed; the far-past
 * initial stamp makes an unplayed effect free.
 */
#include "game/fx/BulletImpactEffect.h"

#include "engine/core/Time.h"

namespace game {

void BulletImpactEffect::Describe(engine::ComponentTypeBuilder<BulletImpactEffect>& b) {
    b.Inherit<SmokeEffect>();
    ENGINE_STATE(b, time);
}

void BulletImpactEffect::Active(engine::Vector3 pos) {
    SmokeEffect::Active(pos);
    time = engine::Time::Now();
}

bool BulletImpactEffect::IsUsing() const {
    return engine::Time::Now() - time < kBusySeconds;
}

} // namespace game

/*
 * Holds the one collision query shared by the whole program, null until one is installed.
 */
#include "engine/render/ParticleCollision.h"

namespace engine {

namespace {
ParticleCollision::Query installed = nullptr;
}

void ParticleCollision::SetQuery(Query query) {
    installed = query;
}

ParticleCollision::Query ParticleCollision::GetQuery() {
    return installed;
}

} // namespace engine

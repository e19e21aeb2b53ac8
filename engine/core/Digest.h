#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Engine;

// One hash of every object in the scenes: name, active flag and local transform, in
// hierarchy order. Two runs that did the same thing print the same digest.
uint64_t SceneDigest(const Engine& engine);
std::string DigestText(uint64_t digest);

} // namespace engine

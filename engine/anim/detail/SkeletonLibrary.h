#pragma once

#include <memory>
#include <string>

namespace engine {

class SkeletonData;

// Skeleton files are content assets (Resources, ".json"): each is read once and then shared,
// so a level retried or a second hero with the same skeleton never reads the file again.
class SkeletonLibrary {
public:
    // Makes Resources able to load skeletons; done by the first Load and by describing the
    // skeleton components, so content naming a skeleton always finds the loader.
    static void RegisterLoader();
    // A skeleton by content path ("skeletons/hero.json"); null, logged once per path, when the
    // file is missing or not a skeleton.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
};

} // namespace engine

/*
 * Feeds each input to the skeleton reader and drops the result.
 */
#include "FuzzTarget.h"

#include "engine/anim/detail/SkeletonJson.h"

namespace {

void Run(std::string_view text) {
    engine::SkeletonJson::Parse(text, "skeletons/fuzz.json", "skeletons");
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};

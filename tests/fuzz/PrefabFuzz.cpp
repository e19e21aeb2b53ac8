/*
 * Feeds each input to the prefab reader, after registering the app's component types once.
 */
#include "FuzzTarget.h"

#include "app/RegisterComponents.h"
#include "engine/content/detail/PrefabLoader.h"

namespace {

void Run(std::string_view text) {
    engine::PrefabLoader::FromText(text, "prefabs/Fuzz.json");
}

} // namespace

const fuzz::Harness fuzz::harness{Run, app::RegisterComponents};

/*
 * Feeds each input to the Tiled map reader, after registering the app's component types.
 */
#include "FuzzTarget.h"

#include "app/RegisterComponents.h"
#include "engine/content/detail/TiledMapLoader.h"

namespace {

void Run(std::string_view text) {
    engine::TiledMapLoader::FromText(text, "levels/Fuzz/Level 1.tmj");
}

} // namespace

const fuzz::Harness fuzz::harness{Run, app::RegisterComponents};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

class Home;

// Builds and shows the home screen for the director.
class MenuController : public engine::Component, public engine::FirstWinsSingleton<MenuController> {
public:
    engine::Ref<Home> home;

    static void Describe(engine::ComponentTypeBuilder<MenuController>& b);

    void Start() override;
    void OnDestroy() override;

    void SetUp();
};

} // namespace game

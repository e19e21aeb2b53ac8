#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
}

namespace game {

// Another game of ours, named by the remote configuration: its store page, and a skip that
// shows after two seconds (the back key waits as long).
class NewGamePanel : public Panel, public engine::LastWinsSingleton<NewGamePanel> {
public:
    engine::Ref<engine::GameObject> skipBtn;

    static void Describe(engine::ComponentTypeBuilder<NewGamePanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    // The store page of the game stored under "NewGame".
    void Open();

private:
    engine::Sequence DoActiveSkip();
};

} // namespace game

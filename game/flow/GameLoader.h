#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class MessagePanel2;

// The loading scene: running dots on the label while the main scene loads in the background,
// then "Ready!!!", the bar filling, and the switch to the main scene.
class GameLoader : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<MessagePanel2> messagePanel;
    // The main scene, by its content path.
    std::string scene = "scenes/Main.json";

    static void Describe(engine::ComponentTypeBuilder<GameLoader>& b);

    void Start() override;
    // Starts loading the main scene again.
    void LoadScene();

private:
    engine::Sequence Load();
    engine::Sequence Interface();

    engine::SequenceHandle dots;
    engine::SequenceHandle loadingSequence;
};

} // namespace game

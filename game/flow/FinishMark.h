#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
}

namespace game {

// A small animated marker: shown, then closed by its animator a second later.
class FinishMark : public engine::Component, public engine::LastWinsSingleton<FinishMark> {
public:
    engine::Ref<engine::Animator> ani;

    static void Describe(engine::ComponentTypeBuilder<FinishMark>& b);

    void Start() override;
    void OnDestroy() override;

    void SetUp();
    void Hide();
    void Deactive();

private:
    engine::Sequence DoClose();
    engine::SequenceHandle closing;
    // SetUp before the first frame: the marker must not hide itself after being asked to show.
    bool isShown = false;
};

} // namespace game

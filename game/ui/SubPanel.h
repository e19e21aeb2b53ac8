#pragma once

#include "engine/core/Component.h"

namespace game {

// One of the interchangeable parts of a panel (the variants of a gift offer): the panel sets
// up the part it shows and hides the others.
class SubPanel : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<SubPanel>& b);

    virtual void SetUp() {}
    virtual void SetActive(bool value);
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace game {

class Panel;

// Initialises every panel of the main scene once, before the first frame: the listed ones,
// then the manager's children that carry a panel. One panel failing does not stop the others.
class PanelManager : public engine::Component, public engine::LastWinsSingleton<PanelManager> {
public:
    std::vector<engine::Ref<Panel>> panels;

    static void Describe(engine::ComponentTypeBuilder<PanelManager>& b);

    void Init();
    // Null (logged) for an index out of range.
    Panel* GetPanel(int index) const;

    void Start() override;
    void OnDestroy() override;

private:
    static void InitPanel(Panel& panel);
};

} // namespace game

/*
 * Initialises the game's panels at Start: first those in the list, in list order, then direct
 * children that carry a Panel and are not listed. The latter are appended, so GetPanel reaches
 * them too and the listed panels keep their indices.
 */
#include "game/ui/PanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Panel.h"

#include <exception>

namespace game {

void PanelManager::Describe(engine::ComponentTypeBuilder<PanelManager>& b) {
    // Panels publish their Instance before any other component's first frame reads one.
    b.Priority(-150);
    ENGINE_FIELDS(b, panels);
}

void PanelManager::Start() {
    Init();
}

void PanelManager::OnDestroy() {
    ReleaseInstance(this);
}

void PanelManager::InitPanel(Panel& panel) {
    // A panel that throws is logged and the remaining ones still get their Init.
    try {
        panel.Init();
    } catch (const std::exception& e) {
        engine::Log::Error(panel.gameObject->name, " \n", e.what());
    } catch (...) {
        engine::Log::Error(panel.gameObject->name, " \n", "unknown exception");
    }
}

void PanelManager::Init() {
    ClaimInstance(this);
    for (const auto& ref : panels)
        if (Panel* panel = ref.Get()) InitPanel(*panel);
    // By index: a panel's Init may add objects under the manager.
    for (int i = 0; i < transform->ChildCount(); ++i) {
        Panel* panel = transform->GetChild(i)->gameObject->GetComponent<Panel>();
        if (!panel) continue;
        // Without this check a listed child would be initialised twice and appear under two
        // indices.
        bool listed = false;
        for (const auto& ref : panels)
            listed = listed || ref.Get() == panel;
        if (listed) continue; // initialised above
        panels.emplace_back(panel);
        InitPanel(*panel);
    }
}

Panel* PanelManager::GetPanel(int index) const {
    // Checked while still signed, as -1 would turn into a huge size_t. An index in range can still
    // give null if its reference is empty.
    if (index < 0 || index >= int(panels.size())) {
        engine::Log::Warning("PanelManager: no panel ", index, " of ", panels.size());
        return nullptr;
    }
    return panels[size_t(index)].Get();
}

} // namespace game

/*
 * Checks that a panel manager initialises the panels in its list and those among its children once
 * each, and that one panel throwing does not stop the rest. Both tests build the hierarchy under
 * an inactive holder, then activate it and run a frame, so the manager starts with its panels
 * already in place.
 */
#include "PanelFixture.h"

#include "engine/core/Log.h"
#include "game/ui/PanelManager.h"

using namespace engine;
using game::PanelManager;
using game_ui_test::ProbePanel;

namespace {

class PanelManagerTest : public game_ui_test::PanelFixture {};

TEST_F(PanelManagerTest, InitialisesListedPanelsThenChildrenOnceEach) {
    auto* holder = GameObject::Create("Panels", canvas->transform);
    holder->SetActive(false);
    auto* manager = holder->AddComponent<PanelManager>();
    auto* listed = MakePanel<ProbePanel>("Listed");
    auto* child = MakePanelUnder<ProbePanel>("Child", holder->transform);
    auto* both = MakePanelUnder<ProbePanel>("Both", holder->transform);
    GameObject::Create("Decoration", holder->transform);
    // Both is in the list and also a child, yet must appear once: Listed is 0, Both is 1, and
    // Child is appended as 2.
    manager->panels = {listed, both};
    holder->SetActive(true);
    Frame();

    EXPECT_EQ(PanelManager::Instance.Get(), manager);
    for (ProbePanel* p : {listed, child, both})
        EXPECT_EQ(p->inits, 1) << p->gameObject->name;
    ASSERT_EQ(manager->panels.size(), 3u);
    EXPECT_EQ(manager->GetPanel(2), child);
    EXPECT_EQ(manager->GetPanel(3), nullptr);
    EXPECT_EQ(manager->GetPanel(-1), nullptr);
    EXPECT_NE(child->ani.Get(), nullptr);
    EXPECT_EQ(child->ani->updateMode, AnimatorUpdateMode::UnscaledTime)
        << "panels open over a frozen game";
    EXPECT_EQ(child->_transform, child->transform);
}

TEST_F(PanelManagerTest, OnePanelFailingDoesNotStopTheOthers) {
    auto* holder = GameObject::Create("Panels", canvas->transform);
    holder->SetActive(false);
    holder->AddComponent<PanelManager>();
    auto* before = MakePanelUnder<ProbePanel>("Before", holder->transform);
    auto* broken = MakePanelUnder<ProbePanel>("Broken", holder->transform);
    auto* after = MakePanelUnder<ProbePanel>("After", holder->transform);
    broken->throwOnInit = true;
    // Capture has to begin before activation, since that is when the panels get initialised and
    // the failure logged.
    Log::BeginCapture();
    holder->SetActive(true);
    Frame();
    std::string log = Log::EndCapture();

    EXPECT_EQ(before->inits, 1);
    EXPECT_EQ(after->inits, 1);
    EXPECT_EQ(ProbePanel::Instance.Get(), after);
    EXPECT_NE(log.find("Broken \nbroken layout"), std::string::npos) << log;
}

} // namespace

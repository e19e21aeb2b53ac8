#include "game/services/AdPanel.h"

#include "AdsFixture.h"

namespace game_services_test {
namespace {

using AdPanelTest = AdsFixture;

// The director registers the strip before the strip's own first frame (it starts hidden); a
// second strip never takes over, and hiding the banner hides the strip with it.
TEST_F(AdPanelTest, TheFirstStripRegisteredStaysAndHidesWithTheBanner) {
    auto* first =
        engine::Instantiate(engine::Resources::LoadPrefab("prefabs/ui/AdPanel"), canvas->transform)
            ->GetComponent<game::AdPanel>();
    auto* second =
        engine::Instantiate(engine::Resources::LoadPrefab("prefabs/ui/AdPanel"), canvas->transform)
            ->GetComponent<game::AdPanel>();
    ASSERT_NE(first, nullptr);
    first->Init();
    second->SetActive(true);
    Frames(2);
    EXPECT_EQ(game::AdPanel::Instance.Get(), first);

    first->SetActive(true);
    MakeHub();
    ads->HideBanner();
    EXPECT_FALSE(first->gameObject->ActiveSelf());

    engine::Destroy(first->gameObject);
    Frames(1);
    EXPECT_EQ(game::AdPanel::Instance.Get(), nullptr);
}

} // namespace
} // namespace game_services_test

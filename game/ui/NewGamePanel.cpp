/*
 * Shows a panel that cannot be left at first, and opens a store page on request. SetUp hides the
 * skip button and blocks the back key, and DoActiveSkip releases both. The block is canBack on the
 * shared BackButtonController, so it holds beyond this panel until the sequence lifts it.
 */
#include "game/ui/NewGamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/SafeUrl.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/BackButtonController.h"

namespace game {

namespace {
constexpr float kSkipDelay = 2;
} // namespace

void NewGamePanel::Describe(engine::ComponentTypeBuilder<NewGamePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, skipBtn);
    ENGINE_METHODS(b, SetUp, Open);
}

void NewGamePanel::PostInit() {
    ClaimInstance(this);
}

void NewGamePanel::OnDestroy() {
    ReleaseInstance(this);
}

void NewGamePanel::SetUp() {
    SetShown(skipBtn, false);
    if (BackButtonController* back = BackButtonController::Instance.Get()) back->canBack = false;
    // Needed before Show, which passes it to the back stack and resets it.
    overrideBack = true;
    Show();
    // Reopened after 1.5 seconds, an older countdown would otherwise release the skip half a
    // second later instead of after the full delay.
    StopAllSequences();
    StartSequence(DoActiveSkip());
}

engine::Sequence NewGamePanel::DoActiveSkip() {
    co_await engine::WaitRealSeconds(kSkipDelay);
    if (BackButtonController* back = BackButtonController::Instance.Get()) back->canBack = true;
    SetShown(skipBtn, true);
    FireBaseManager::Log("NewGamePanel_Skipclick");
}

void NewGamePanel::Open() {
    std::string id = PrefInfo::kNewGame.Get();
    // A remote value: only a well-formed store id becomes a link.
    auto page = engine::SafeUrl::StorePage(id);
    // The page is tested first, so a rejected id is never dereferenced; it shares the warning with
    // a failed open.
    if (!page || !engine::Device::Urls().Open(*page))
        engine::Log::Warning("NewGamePanel: no store page for \"", id, "\"");
    FireBaseManager::Log("NewGamePanel_OpenStore");
}

} // namespace game

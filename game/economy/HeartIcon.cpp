/*
 * Keeps a heart counter in step with the wallet through HeartManager's static events. Start
 * subscribes the counter and enters it in the shared `live` list, and OnDestroy undoes both.
 * OnEnable redraws from the wallet's present state, so the counter need not wait for the next
 * change. Presses go out as events, and a listener answers by setting `heard`.
 */
#include "game/economy/HeartIcon.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/economy/HeartManager.h"
#include "game/economy/PlusLabel.h"

#include <cmath>
#include <cstdio>

namespace game {

void HeartIcon::Describe(engine::ComponentTypeBuilder<HeartIcon>& b) {
    ENGINE_FIELDS(b, amountText, timeText, plusText, timePanel, moreIcon);
    ENGINE_METHODS(b, ShowPlusText, OpenShop, OpenHeartShop, SetUp);
}

void HeartIcon::Start() {
    // Keeps a repeated call from adding the handlers twice and listing the counter twice.
    if (subscribed) return;
    subscribed = true;
    live.push_back(this);
    // Tied to this icon: the events drop the handlers when it is destroyed.
    HeartManager::onUpdate.Add([this](int total) { OnUpdate(total); }, this);
    HeartManager::onUpdateTime.Add([this](double s) { OnUpdateTime(s); }, this);
    HeartManager::onAdded.Add([this](int amount) { OnAdded(amount); }, this);
}

void HeartIcon::OnDestroy() {
    // FirstShown dereferences what is in `live`, so a destroyed counter must not stay there.
    std::erase(live, this);
    HeartManager::onUpdate.RemoveOwner(this);
    HeartManager::onUpdateTime.RemoveOwner(this);
    HeartManager::onAdded.RemoveOwner(this);
}

void HeartIcon::OnEnable() {
    isActive = true;
    if (auto* plus = plusText.Get()) plus->SetText("");
    HeartManager* wallet = HeartManager::Instance.Get();
    OnUpdate(wallet ? wallet->currentHeart : 0);
    if (auto* time = timeText.Get()) {
        time->SetText("<size=34>Lives</size>");
        OnUpdateTime(wallet ? wallet->span : 0);
    }
}

void HeartIcon::OnDisable() {
    isActive = false;
}

void HeartIcon::OnUpdate(int total) {
    if (auto* amount = amountText.Get()) amount->SetText(std::to_string(total));
    // Shown at 99 hearts, hidden at 100, where a grant could add nothing.
    if (auto* more = moreIcon.Get()) more->SetActive(total < HeartManager::MAX_HEART);
}

void HeartIcon::OnUpdateTime(double seconds) {
    engine::Text* time = timeText.Get();
    if (!isActive || !time) return;
    HeartManager* wallet = HeartManager::Instance.Get();
    if (wallet && wallet->currentHeart >= HeartManager::MAX_HEART) {
        time->SetText("<size=34>Lives</size>");
        if (auto* panel = timePanel.Get()) panel->SetActive(false);
        return;
    }
    if (auto* panel = timePanel.Get()) panel->SetActive(true);
    long total = seconds > 0 ? long(seconds) : 0;
    char buffer[32];
    // 125.9 seconds was cut to 125 and prints as 02:05. Minutes wrap at 100 to keep two digits, so
    // 6000 seconds prints as 00:00.
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", (total / 60) % 100, total % 60);
    time->SetText(buffer);
}

void HeartIcon::OnAdded(int amount) {
    if (gameObject->ActiveSelf()) ShowPlusText(amount);
}

void HeartIcon::ShowPlusText(int amount) {
    engine::Text* plus = plusText.Get();
    if (!plus || !gameObject->ActiveInHierarchy()) return;
    plus->SetText(PlusLabel(amount, "<sprite=1>"));
    // A change that comes while the label is still popping ends the earlier pop; otherwise two
    // sequences would drive the same scale and colour.
    StopAllSequences();
    popping = StartSequence(PopPlusLabel(plusText, float(M_PI), true));
}

HeartIcon* HeartIcon::FirstShown() {
    for (HeartIcon* counter : live)
        if (counter->gameObject->ActiveInHierarchy()) return counter;
    return nullptr;
}

namespace {
template <typename E> void Ask() {
    E asked;
    // `heard` is read as soon as Raise returns, so a shop has to set it while the event is being
    // delivered.
    engine::EventChannel<E>::Raise(asked);
    if (!asked.heard) engine::Log::Warning("HeartIcon: no shop heard the press");
}
} // namespace

engine::Transform* HeartIcon::Landing(engine::Transform* preferred) {
    if (preferred && preferred->gameObject->ActiveInHierarchy()) return preferred;
    HeartIcon* counter = FirstShown();
    return counter ? counter->transform : nullptr;
}

void HeartIcon::OpenShop() {
    Ask<CoinShopAsked>();
}

void HeartIcon::OpenHeartShop() {
    Ask<HeartShopAsked>();
}

} // namespace game

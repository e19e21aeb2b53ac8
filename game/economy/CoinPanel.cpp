/*
 * Shows a wallet total and animates its changes. From Start on, the counter listens to the
 * wallet's static events: onUpdate sets the number, fits it to its box and pulses the icon, while
 * onAdded pops the plus label. Pulse and label run as separate sequences, each with its own
 * handle, so restarting one leaves the other running. Started counters are also kept in the static
 * list live, which Landing searches for a place where rewards can fly.
 */
#include "game/economy/CoinPanel.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PlusLabel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kPi = 3.14159265f;
} // namespace

void CoinPanel::Describe(engine::ComponentTypeBuilder<CoinPanel>& b) {
    ENGINE_FIELDS(b, coinText, plusText, coinTransform, isPersistant, isGem);
    ENGINE_METHODS(b, OpenShop, ShowPlusText, CoinEffect, Show, Hide, Active, Deactive);
}

void CoinPanel::Start() {
    if (subscribed) return;
    subscribed = true;
    live.push_back(this);
    // Tied to this counter: the events drop the handlers when it is destroyed.
    CoinManager::onUpdate.Add(
        [this](const std::string& coin, const std::string& gem) { UpdateCoin(coin, gem); }, this);
    CoinManager::onAdded.Add([this](int amount) { OnAdded(amount); }, this);
    // The wallet may have announced its totals before this counter subscribed, so they are read
    // once here. Without a wallet the text stays as it is until the next onUpdate.
    if (CoinManager* wallet = CoinManager::Instance.Get())
        UpdateCoin(std::to_string(wallet->currentCoin), std::to_string(wallet->currentGem));
}

void CoinPanel::OnDestroy() {
    // The list holds plain pointers, so a counter left in it would dangle and FirstShown would
    // follow it.
    std::erase(live, this);
    CoinManager::onUpdate.RemoveOwner(this);
    CoinManager::onAdded.RemoveOwner(this);
}

void CoinPanel::OnEnable() {
    if (engine::Text* plus = plusText.Get()) plus->SetText("");
}

void CoinPanel::UpdateCoin(const std::string& amount, const std::string& amountGem) {
    if (engine::Text* text = coinText.Get()) {
        // Set even while the counter is hidden, so the number is right when it shows again; only
        // the pulse needs it on screen.
        text->SetText(isGem ? amountGem : amount);
        FitNumber();
    }
    CoinEffect();
}

void CoinPanel::FitNumber() {
    engine::Text* text = coinText.Get();
    auto* box = text ? text->gameObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!box) return;
    // Taken once, before the first shrink, as the size every later fit starts from.
    if (baseFontSize <= 0) baseFontSize = text->fontSize;
    // Measuring at the full size keeps shrinks from adding up and lets the font grow back for a
    // shorter number. With size 40, room 150 and width 200 the result is 30.
    text->fontSize = baseFontSize;
    float width = text->PreferredSize().x;
    float room = box->Size().x;
    if (room > 0 && width > room) text->fontSize = std::floor(baseFontSize * room / width);
}

void CoinPanel::CoinEffect() {
    if (!gameObject->ActiveInHierarchy() || !coinTransform) return;
    // Two pulses at once would both write the icon's scale.
    StopSequence(pulsing);
    pulsing = StartSequence(DoEffect());
}

engine::Sequence CoinPanel::DoEffect() {
    engine::Ref<engine::Transform> icon = coinTransform;
    // The angle goes from 45 to about 135 degrees in steps of 18, advanced before use: the first
    // scale is sin 63° + 0.34, about 1.23, and the peak at 81° is about 1.33. The icon is checked
    // again each frame because it may be destroyed between them.
    for (float angle = kPi / 4; angle < 3 * kPi / 4;) {
        angle += kPi / 10;
        engine::Transform* t = icon.Get();
        if (!t) co_return;
        float s = std::sin(angle) + 0.34f;
        t->SetLocalScale({s, s, s});
        co_await engine::NextFrame();
    }
    if (engine::Transform* t = icon.Get()) t->SetLocalScale({1, 1, 1});
}

void CoinPanel::OnAdded(int amount) {
    if (gameObject->ActiveSelf()) ShowPlusText(amount);
}

void CoinPanel::ShowPlusText(int amount) {
    engine::Text* plus = plusText.Get();
    if (!plus || !gameObject->ActiveInHierarchy()) return;
    plus->SetText(PlusLabel(amount, "<sprite=0>"));
    // A new pop restarts the label; the icon's pulse keeps going, or it would stay swollen.
    StopSequence(popping);
    popping = StartSequence(PopPlusLabel(plusText, 3 * kPi, false));
}

void CoinPanel::OpenShop() {
    CoinShopAsked asked;
    engine::EventChannel<CoinShopAsked>::Raise(asked);
    // A listener must set heard during Raise itself, as it is read straight afterwards.
    if (!asked.heard) engine::Log::Warning("CoinPanel: no shop heard the press");
}

CoinPanel* CoinPanel::FirstShown(bool gem) {
    // The list is in the order the counters started, so with several on screen the earliest
    // started one wins.
    for (CoinPanel* counter : live)
        if (counter->isGem == gem && counter->gameObject->ActiveInHierarchy()) return counter;
    return nullptr;
}

engine::Transform* CoinPanel::Landing(engine::Transform* preferred, bool gem) {
    if (preferred && preferred->gameObject->ActiveInHierarchy()) return preferred;
    CoinPanel* counter = FirstShown(gem);
    if (!counter) return nullptr;
    // A counter without an icon offers its own transform instead.
    return counter->coinTransform ? counter->coinTransform.Get() : counter->transform;
}

void CoinPanel::Show() {
    if (!isPersistant) gameObject->SetActive(true);
}

void CoinPanel::Hide() {
    if (!isPersistant) gameObject->SetActive(false);
}

void CoinPanel::Active() {
    gameObject->SetActive(true);
}

void CoinPanel::Deactive() {
    gameObject->SetActive(false);
}

} // namespace game

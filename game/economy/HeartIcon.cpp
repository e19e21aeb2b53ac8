#include "game/economy/HeartIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/economy/HeartManager.h"

#include <cmath>
#include <cstdio>

namespace game {

void HeartIcon::Describe(engine::ComponentTypeBuilder<HeartIcon>& b) {
    ENGINE_FIELDS(b, amountText, timeText, plusText, timePanel, moreIcon);
    ENGINE_METHODS(b, ShowPlusText);
}

void HeartIcon::Start() {
    if (subscribed) return;
    subscribed = true;
    // Tied to this icon: the events drop the handlers when it is destroyed.
    HeartManager::onUpdate.Add([this](int total) { OnUpdate(total); }, this);
    HeartManager::onUpdateTime.Add([this](double s) { OnUpdateTime(s); }, this);
    HeartManager::onAdded.Add([this](int amount) { OnAdded(amount); }, this);
}

void HeartIcon::OnDestroy() {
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
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", (total / 60) % 100, total % 60);
    time->SetText(buffer);
}

void HeartIcon::OnAdded(int amount) {
    if (gameObject->ActiveSelf()) ShowPlusText(amount);
}

void HeartIcon::ShowPlusText(int amount) {
    engine::Text* plus = plusText.Get();
    if (!plus || !gameObject->ActiveInHierarchy()) return;
    std::string label = amount > 0 ? "+" : "";
    label += std::to_string(amount);
    label += "<sprite=1>";
    plus->SetText(label);
    StopAllSequences();
    popping = StartSequence(DoShowCoinPS());
}

engine::Sequence HeartIcon::DoShowCoinPS() {
    engine::Ref<engine::Text> label = plusText;
    auto* plus = label.Get();
    if (!plus) co_return;
    engine::Color c = plus->GetColor();
    c.a = 0;
    plus->SetColor(c);
    engine::Transform* t = plus->transform;
    engine::Vector3 target{1, 1, 1};
    t->SetLocalScale({0, 0, 1});
    auto approach = [&](float k) {
        engine::Vector3 s = t->LocalScale();
        t->SetLocalScale(engine::Mathf::Lerp(s, target, k));
    };
    while (c.a < 0.98f) {
        c.a = engine::Mathf::Lerp(c.a, 1, 0.25f);
        approach(0.25f);
        if (!(plus = label.Get())) co_return;
        plus->SetColor(c);
        co_await engine::NextFrame();
    }
    float s = t->LocalScale().x;
    for (float a = 0; a < float(M_PI); a += 0.06981317f) {
        approach(0.25f);
        target.x = target.y = s + std::sin(a) / 10;
        co_await engine::NextFrame();
    }
    target.x = target.y = 1.5f;
    while (c.a > 0.02f) {
        c.a = engine::Mathf::Lerp(c.a, 0, 0.2f);
        if (!(plus = label.Get())) co_return;
        plus->SetColor(c);
        approach(0.25f);
        co_await engine::NextFrame();
    }
    c.a = 0;
    if ((plus = label.Get())) plus->SetColor(c);
    t->SetLocalScale({0, 0, 0});
}

} // namespace game

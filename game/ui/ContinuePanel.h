#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// The last-chance offer when the heroes are out of hearts: watch a rewarded ad for "More
// Heart" hearts, or, once the countdown has run out, restart or give up. Every hero that died
// while it is open is answered when it closes (true: continued by the ad).
class ContinuePanel : public Panel, public engine::LastWinsSingleton<ContinuePanel> {
public:
    ContinuePanel();
    using Callback = std::function<void(bool continued)>;

    engine::Ref<engine::Image> timeImg;
    engine::Ref<engine::GameObject> timeObj;
    engine::Ref<engine::GameObject> heartObj;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> moreHeartText;
    engine::Ref<engine::Button> replayBtn;
    engine::Ref<engine::Image> replayBtnImg;
    std::shared_ptr<const engine::Sprite> replayGreySprite;
    std::shared_ptr<const engine::Sprite> replaySprite;
    engine::Ref<engine::GameObject> noThanksBtn;

    bool isActive = false;
    float timer = 3;
    int last = -1;
    bool result = false;

    static void Describe(engine::ComponentTypeBuilder<ContinuePanel>& b);

    // Opens the offer, or, when it is already open, adds this caller to the ones answered.
    void SetUp(Callback callback);
    // The rewarded ad; when it pays out the panel closes with `result` true.
    void Continue();
    // Shortens the countdown by 1.5 s.
    void Skip();
    void Replay();
    void ToHome();
    // Closes the panel without answering anyone: the level they belong to is gone.
    void Dismiss();

    // Hidden, then every waiting callback runs once with `result`.
    void Deactive() override;
    // The back key neither closes nor answers the offer.
    void OnBack() override {}
    void Awake() override;
    void PostInit() override;
    void Update() override;

    // How many callers wait for an answer.
    size_t PendingCallbacks() const { return callbacks.size(); }

private:
    // Answers the heroes' continue offers; subscribed once.
    void Listen();
    bool listening = false;
    void ShowTime(int seconds);
    // Every waiting callback, once, with `result`.
    void Answer();
    std::vector<Callback> callbacks;
    bool answered = true; // this opening is over (nobody waits for Deactive)
    uint64_t opening = 0; // counts openings, so a late ad answer finds its own
};

} // namespace game

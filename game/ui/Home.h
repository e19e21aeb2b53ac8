#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class ItemList;

// The home screen: the two heroes in the worn skin with their fairies, the Block progress, the
// Play button, skin browsing and the entries to the other modes and features. Not a panel: it
// is a screen of its own, hidden by its "hide" animation.
class Home : public engine::Component, public engine::LastWinsSingleton<Home> {
public:
    // The first play of a run offers no trial before this much play time has passed.
    static constexpr double kTryOfferGap = 60;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> iqPanel;
    // Hero 1 and hero 2, and their fairies.
    std::vector<engine::Ref<engine::SkeletonGraphic>> heroAnims;
    std::vector<engine::Ref<engine::SkeletonGraphic>> fairyAnims;
    // Speech bubbles; the first belongs to the try offer.
    std::vector<engine::Ref<engine::GameObject>> bubbleObjs;
    engine::Ref<engine::GameObject> blurBG;
    engine::Ref<engine::GameObject> handObj;
    engine::Ref<engine::GameObject> handSpinObj;
    engine::Ref<engine::GameObject> blurSpinTut;
    engine::Ref<engine::GameObject> tryBtn;
    engine::Ref<engine::GameObject> spinBtn;
    engine::Ref<engine::GameObject> dailyGiftBtn;
    engine::Ref<engine::GameObject> leftObj;
    engine::Ref<engine::GameObject> rightObj;
    // The skin catalogue; the scene's one when not set.
    engine::Ref<ItemList> itemList;

    // A level start or a selection panel is under way: further presses are ignored.
    bool isStarted = false;
    // The skin shown, -1 before the first showing.
    int skin = -1;
    // The skin shown is the try offer.
    bool isTrial = false;
    // Play time of the last try offer, in seconds.
    double lastTime = 0;
    // Catalogue position while browsing.
    int index = 0;

    static void Describe(engine::ComponentTypeBuilder<Home>& b);

    void OnDestroy() override;

    void PostInit();
    void SetUp();
    void PlayNow();
    // A challenge mode from its progress; the heart shop first with no heart left.
    void PlayChallenge(int challenge);
    void PlayIQMode(int pack = 0);
    void ShowComingSoonIQ();
    // The Block level selection.
    void ShowLevelSelection();
    // What is not built yet (spin, settings) says so.
    void ShowComing();
    // The daily calendar, or the notice when the scene has none.
    void ShowDailyGift();
    // The achievement list.
    void ShowAchievements();
    // The spin wheel, or the "coming" notice in a scene without one.
    void ShowSpin();
    // The skin shop.
    void ShowShop();
    // The list of ad skins.
    void ShowSpecialSkins();
    void OnTry();
    void Left();
    void Right();
    void SetSkin();
    void HideTryButton();
    void OnLanguageChanged();
    void RefreshRandomState();
    void Hide();
    void Show();
    void Active() { Show(); }
    void Deactive();
    // Developer button: forgets every stored value.
    void ClearALl();

private:
    // The level label of the Block progress, or the random-play label.
    void ShowLevelLabel();
    void OpenHeartShop();
    // The try offer, when its time has come.
    void OfferTrial();
    // One step through the catalogue to the next skin that may be worn, at most one lap.
    void Browse(int step);
    bool MayWear(int id) const;
    // The skin ids in catalogue order.
    std::vector<int> SkinIds() const;
    void Dress(size_t hero, int id);
    void PlayHomeAnimations(int id);
    // The language-changed subscription of the level label; 0: none.
    int languageToken = 0;
};

} // namespace game

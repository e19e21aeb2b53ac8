/*
 * Registers the game's UI component types with the engine's ComponentRegistry, from panels,
 * buttons and icons to small controllers. The single function holds no state: each line hands over
 * one type as a template argument. Shown examples such as HeartPanel, HeartIconAd and Home pair
 * this line with a static Describe that lists their fields and methods. At run time many of these
 * types find one another through a static Instance, so a type can be registered and still have no
 * live object, and callers such as Home test for that.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/AchievementNoticeCheck.h"
#include "game/ui/AchievementPanel.h"
#include "game/ui/AchievementRow.h"
#include "game/ui/AdProgressPanel.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/CoinHeartRewardPanel.h"
#include "game/ui/CoinIconAd.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/DailyGiftNotice.h"
#include "game/ui/DailyRewardButton.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/Fader.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/FreePurchaseSkinPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartIconAd.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/Home.h"
#include "game/ui/KeyPanel.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/MenuController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/MessagePanel2.h"
#include "game/ui/ModeButton.h"
#include "game/ui/ModeButtonManager.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/NewGamePanel.h"
#include "game/ui/NoticeIcon.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlayNormalModePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RandomCrateButton.h"
#include "game/ui/RandomCratePanel.h"
#include "game/ui/RandomLevelPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardIcon.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SafeAreaHandler.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/SkinTrialPanel.h"
#include "game/ui/SmallNoticePanel.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/SpecialGift_Coin.h"
#include "game/ui/SpecialGift_FreeSkinPurchase.h"
#include "game/ui/SpecialGift_Heart.h"
#include "game/ui/SpecialGift_TrialSkinVip.h"
#include "game/ui/SpecialSkinButton.h"
#include "game/ui/SpecialSkinIcon.h"
#include "game/ui/SpecialSkinPromotePanel.h"
#include "game/ui/SpinLane.h"
#include "game/ui/SpinNoticeCheck.h"
#include "game/ui/SpinPanel.h"
#include "game/ui/SubPanel.h"
#include "game/ui/TrialExpriredPanel.h"
#include "game/ui/UINoInternetPanel.h"
#include "game/ui/UINotEnoughCoins.h"

namespace game {

// Register takes a type and no name, so whatever name content uses has to come from the type
// itself. A new UI component needs its header among the includes above and one line here. Before
// renaming a class, check the content that refers to it.
void RegisterGameUiComponents() {
    using engine::ComponentRegistry;
    // This first block runs down to ContinuePanel and mixes shared panels with the home, HUD and
    // result screens. The headed groups below hold the rest by feature.
    ComponentRegistry::Register<PanelManager>();
    ComponentRegistry::Register<AdProgressPanel>();
    ComponentRegistry::Register<UINoInternetPanel>();
    ComponentRegistry::Register<BackButtonController>();
    // Home reaches this panel through its Instance for its coming-soon messages, and stays silent
    // when there is none.
    ComponentRegistry::Register<MessagePanel>();
    ComponentRegistry::Register<MessagePanel2>();
    ComponentRegistry::Register<SmallNoticePanel>();
    ComponentRegistry::Register<AchievementPanel>();
    ComponentRegistry::Register<AchievementRow>();
    ComponentRegistry::Register<AchievementNoticeCheck>();
    ComponentRegistry::Register<QuitPanel>();
    ComponentRegistry::Register<SubPanel>();
    ComponentRegistry::Register<SafeAreaHandler>();
    ComponentRegistry::Register<NoticeIcon>();
    ComponentRegistry::Register<Fader>();
    ComponentRegistry::Register<BackGroundManager>();
    // Home and GameUI are the two main screens: Home asks the level director for a level, and
    // GameUI is the display inside it.
    ComponentRegistry::Register<Home>();
    ComponentRegistry::Register<MenuController>();
    ComponentRegistry::Register<GameUI>();
    ComponentRegistry::Register<ResultPanel>();
    ComponentRegistry::Register<FinishEndlessPanel>();
    // HeartPanel looks for this panel after a heart arrives, and calls its UpdateButton only while
    // it is shown.
    ComponentRegistry::Register<ResultPanelFail>();
    ComponentRegistry::Register<RewardPanel>();
    ComponentRegistry::Register<FinishChallengePanel>();
    ComponentRegistry::Register<RandomLevelPanel>();
    ComponentRegistry::Register<RatePanel>();
    // GameUI keeps a reference to this panel, as it does to LevelProgress in a later group.
    ComponentRegistry::Register<KeyPanel>();
    ComponentRegistry::Register<ContinuePanel>();
    // Hearts and coins
    ComponentRegistry::Register<HeartPanel>();
    ComponentRegistry::Register<CoinShopPanel>();
    // HeartPanel passes this notice the number of coins missing. When no instance exists it logs a
    // warning instead.
    ComponentRegistry::Register<UINotEnoughCoins>();
    ComponentRegistry::Register<CoinHeartRewardPanel>();
    ComponentRegistry::Register<HeartIconAd>();
    ComponentRegistry::Register<CoinIconAd>();
    // The daily calendar
    ComponentRegistry::Register<DailyRewardPanel>();
    ComponentRegistry::Register<DailyRewardButton>();
    ComponentRegistry::Register<DailyGiftNotice>();
    // The spin wheel
    ComponentRegistry::Register<SpinPanel>();
    ComponentRegistry::Register<SpinLane>();
    ComponentRegistry::Register<SpinNoticeCheck>();
    // The home screen
    ComponentRegistry::Register<ModeButton>();
    // Home::SetUp refreshes this manager as its last step, if an instance exists.
    ComponentRegistry::Register<ModeButtonManager>();
    ComponentRegistry::Register<LevelButton>();
    // Home opens this panel through its Instance and logs a warning when there is none.
    ComponentRegistry::Register<SelectLevelPanel>();
    ComponentRegistry::Register<LevelChallengePanel>();
    ComponentRegistry::Register<NewChallengePanel>();
    ComponentRegistry::Register<PlayNormalModePanel>();
    ComponentRegistry::Register<NewGamePanel>();
    // The HUD's pause menu and chapter bar
    ComponentRegistry::Register<PausePanel>();
    ComponentRegistry::Register<LevelProgress>();
    // The end of a level
    ComponentRegistry::Register<RewardIcon>();
    // The skin shop
    ComponentRegistry::Register<ShopPanel>();
    // ShopPanel and SpecialSkinPromotePanel in this group are opened from Home, by ShowShop and
    // ShowSpecialSkins.
    ComponentRegistry::Register<ShopButton>();
    ComponentRegistry::Register<SkinTrialPanel>();
    ComponentRegistry::Register<FreePurchaseSkinPanel>();
    ComponentRegistry::Register<TrialExpriredPanel>();
    ComponentRegistry::Register<SpecialSkinPromotePanel>();
    ComponentRegistry::Register<SpecialGiftPanel>();
    ComponentRegistry::Register<RandomCratePanel>();
    ComponentRegistry::Register<RandomCrateButton>();
    ComponentRegistry::Register<SpecialGift_Coin>();
    ComponentRegistry::Register<SpecialGift_Heart>();
    ComponentRegistry::Register<SpecialGift_FreeSkinPurchase>();
    ComponentRegistry::Register<SpecialGift_TrialSkinVip>();
    ComponentRegistry::Register<SpecialSkinButton>();
    ComponentRegistry::Register<SpecialSkinIcon>();
}

} // namespace game

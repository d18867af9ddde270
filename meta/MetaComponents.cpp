/*
 * Registers the component classes of the meta folders with the engine's component registry, in one
 * function made of one Ensure call per class. The calls pass nothing to each other and share no
 * state here. Each class header included above has its matching call below, and the two lists have
 * to be kept in step by hand.
 */
#include "meta/MetaComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "meta/ads/AdvertManager.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/characters/AccessoryCost.h"
#include "meta/characters/AccessoryInformationPopup.h"
#include "meta/characters/AccessoryPanel.h"
#include "meta/characters/CharacterCustomizationPanelUpgraded.h"
#include "meta/characters/CharacterDragAreaHandler.h"
#include "meta/characters/CharacterInformationPopup.h"
#include "meta/characters/CharacterSelectionPanelController.h"
#include "meta/characters/CharacterSelector3dDemo.h"
#include "meta/characters/HoldButton.h"
#include "meta/characters/PanelModelCamera.h"
#include "meta/characters/SampleAccessory.h"
#include "meta/characters/SampleCharacter.h"
#include "meta/characters/UnlockedByButton.h"
#include "meta/characters/UnlockedByButtonForAccessories.h"
#include "meta/characters/UnsavedAccessoryPopup.h"
#include "meta/daily/BehaviourRandomInt.h"
#include "meta/daily/DailyChallengeControllerPanel.h"
#include "meta/daily/DailyChallengeDifficultyObject.h"
#include "meta/daily/DailyEventController.h"
#include "meta/lottery/LuckyDraw.h"
#include "meta/lottery/RaffleAdsDoubledPopup.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/LevelSelectionControllerPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/menu/MainMenuGuiManager.h"
#include "meta/menu/MenuBackground.h"
#include "meta/menu/MenuController.h"
#include "meta/menu/MenuPreviewCamera.h"
#include "meta/menu/MenuToggle.h"
#include "meta/menu/SignIn_Seven.h"
#include "meta/menu/ThreeDMenuController.h"
#include "meta/menu/TrialCharacterPopup.h"
#include "meta/music/Disk.h"
#include "meta/music/MusicSelectAudioEvents.h"
#include "meta/music/MusicSelectPanel.h"
#include "meta/options/CreditsController.h"
#include "meta/options/CycleThroughButton.h"
#include "meta/options/FontManager.h"
#include "meta/options/OptionsControllerPanel.h"
#include "meta/options/OptionsItem.h"
#include "meta/results/DeadPanel.h"
#include "meta/results/ResultsPanel.h"
#include "meta/results/SatiricCommentDatabase.h"
#include "meta/rewards/ADPhysicalPopup.h"
#include "meta/rewards/PhysicalStrength.h"
#include "meta/rewards/WatchAdReward.h"
#include "meta/services/InternetChecker.h"
#include "meta/services/MetaGuiHost.h"
#include "meta/services/NativeShareScript.h"
#include "meta/services/ScreenshotCreator.h"
#include "meta/services/Vibration.h"
#include "meta/services/guankanshipjiemian.h"
#include "meta/shop/Clickshop.h"
#include "meta/shop/ColorButton.h"
#include "meta/shop/ColorPickerForCharacter.h"
#include "meta/shop/ShopControllerPanel.h"
#include "meta/worldmap/LockDestruct.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/RoadBlock.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapPanel.h"

namespace tilehop {

// Has no conditions, so a call goes through the whole list. To add a component, include its header
// and add an Ensure line; forgetting the line still compiles, so the compiler gives no warning of
// the gap. Removing or renaming a class, on the other hand, breaks the build here until its entry
// follows. Naming the classes explicitly also means the list does not lean on static initialisers,
// which a linker may drop from a static library when nothing refers to their object file.
void RegisterMetaComponents() {
    // The entries are grouped roughly by folder, beginning with options and music, but not in the
    // alphabetical order of the includes. Look a class up by name before adding it, as its group
    // may be split.
    engine::ComponentRegistry::Ensure<FontManager>();
    engine::ComponentRegistry::Ensure<OptionsControllerPanel>();
    engine::ComponentRegistry::Ensure<OptionsItem>();
    engine::ComponentRegistry::Ensure<CycleThroughButton>();
    engine::ComponentRegistry::Ensure<CreditsController>();
    engine::ComponentRegistry::Ensure<MusicSelectPanel>();
    engine::ComponentRegistry::Ensure<MusicSelectAudioEvents>();
    engine::ComponentRegistry::Ensure<Disk>();
    // The services folder is split: this host stands apart from the others, which follow the
    // rewards entries. The qualifier names the enclosing namespace, so it makes explicit which
    // class is meant.
    engine::ComponentRegistry::Ensure<tilehop::MetaGuiHost>();
    engine::ComponentRegistry::Ensure<AdvertManager>();
    engine::ComponentRegistry::Ensure<ChuShiHua>();
    engine::ComponentRegistry::Ensure<AnalysisManager>();
    // The other classes from the daily folder are registered near the end of the list.
    engine::ComponentRegistry::Ensure<DailyEventController>();
    engine::ComponentRegistry::Ensure<PhysicalStrength>();
    engine::ComponentRegistry::Ensure<WatchAdReward>();
    engine::ComponentRegistry::Ensure<ADPhysicalPopup>();
    engine::ComponentRegistry::Ensure<NativeShareScript>();
    engine::ComponentRegistry::Ensure<ScreenshotCreator>();
    engine::ComponentRegistry::Ensure<tilehop::Vibration>();
    engine::ComponentRegistry::Ensure<InternetChecker>();
    // The class name is spelled exactly as in its header, lower case throughout; C++ names are
    // case-sensitive, so it cannot be tidied here alone.
    engine::ComponentRegistry::Ensure<guankanshipjiemian>();
    engine::ComponentRegistry::Ensure<MenuController>();
    engine::ComponentRegistry::Ensure<MainMenuGuiManager>();
    engine::ComponentRegistry::Ensure<MainMenuControllerPanel>();
    engine::ComponentRegistry::Ensure<MenuPreviewCamera>();
    engine::ComponentRegistry::Ensure<AuthenticationPanel>();
    engine::ComponentRegistry::Ensure<SignIn_Seven>();
    engine::ComponentRegistry::Ensure<ThreeDMenuController>();
    engine::ComponentRegistry::Ensure<LevelSelectionControllerPanel>();
    engine::ComponentRegistry::Ensure<MenuBackground>();
    engine::ComponentRegistry::Ensure<MenuToggle>();
    engine::ComponentRegistry::Ensure<TrialCharacterPopup>();
    // The characters group runs from here to HoldButton and includes the classes named Sample and
    // Demo, which are registered like the rest.
    engine::ComponentRegistry::Ensure<CharacterSelectionPanelController>();
    engine::ComponentRegistry::Ensure<SampleCharacter>();
    engine::ComponentRegistry::Ensure<CharacterDragAreaHandler>();
    engine::ComponentRegistry::Ensure<CharacterSelector3dDemo>();
    engine::ComponentRegistry::Ensure<UnlockedByButton>();
    engine::ComponentRegistry::Ensure<CharacterInformationPopup>();
    engine::ComponentRegistry::Ensure<CharacterCustomizationPanelUpgraded>();
    engine::ComponentRegistry::Ensure<SampleAccessory>();
    engine::ComponentRegistry::Ensure<AccessoryPanel>();
    // A class of its own beside UnlockedByButton above; registering one does not name the other,
    // so both lines are needed.
    engine::ComponentRegistry::Ensure<UnlockedByButtonForAccessories>();
    engine::ComponentRegistry::Ensure<AccessoryInformationPopup>();
    engine::ComponentRegistry::Ensure<AccessoryCost>();
    engine::ComponentRegistry::Ensure<UnsavedAccessoryPopup>();
    engine::ComponentRegistry::Ensure<PanelModelCamera>();
    engine::ComponentRegistry::Ensure<HoldButton>();
    engine::ComponentRegistry::Ensure<Clickshop>();
    engine::ComponentRegistry::Ensure<ShopControllerPanel>();
    engine::ComponentRegistry::Ensure<ColorButton>();
    engine::ComponentRegistry::Ensure<ColorPickerForCharacter>();
    engine::ComponentRegistry::Ensure<ResultsPanel>();
    engine::ComponentRegistry::Ensure<DeadPanel>();
    engine::ComponentRegistry::Ensure<SatiricCommentDatabase>();
    engine::ComponentRegistry::Ensure<WorldMapController>();
    engine::ComponentRegistry::Ensure<WorldMapPanel>();
    engine::ComponentRegistry::Ensure<PlatformCoin>();
    engine::ComponentRegistry::Ensure<RoadBlock>();
    engine::ComponentRegistry::Ensure<LockDestruct>();
    // The rest of the daily folder, apart from DailyEventController above; the lottery classes
    // close the list.
    engine::ComponentRegistry::Ensure<DailyChallengeControllerPanel>();
    engine::ComponentRegistry::Ensure<DailyChallengeDifficultyObject>();
    engine::ComponentRegistry::Ensure<BehaviourRandomInt>();
    engine::ComponentRegistry::Ensure<LuckyDraw>();
    engine::ComponentRegistry::Ensure<RaffleAdsDoubledPopup>();
}

}  // namespace tilehop

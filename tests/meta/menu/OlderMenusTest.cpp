// The two simple level pickers: pack and level buttons numbered from 1 start that level
// directly; the older menu switches its panels by animator flags and fades its custom screen.
#include <gtest/gtest.h>

#include <string>

#include "../../gameplay/run/GameControllerTestFixture.h"
#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "meta/menu/LevelSelectionControllerPanel.h"
#include "meta/menu/ThreeDMenuController.h"

namespace tilehop {
namespace {

// Runs both level pickers against the game fixture's two level packs. A picked level is recognised
// by the pending scene load and the stage it carries, so no game scene has to be entered. The
// older menu is assembled by hand from bare animators and an image, and its panel switching is
// read from animator flags and its fade from the image's alpha.
class OlderMenusTest : public GameRunFixture {
  protected:
    ThreeDMenuController* NewMenu() {
        engine::GameObject* root = game->world.CreateGameObject("Older Menu");
        auto* menu = root->AddComponent<ThreeDMenuController>();
        menu->buttonPanelAnimator = game->world.CreateGameObject("Buttons")->AddComponent<engine::Animator>();
        menu->levelSelectPanelAnimator = game->world.CreateGameObject("Levels")->AddComponent<engine::Animator>();
        auto* screen = game->world.CreateGameObject("Custom")->AddComponent<engine::Image>();
        // An alpha of 0 means hidden, the state from which the customization button may start a
        // fade. The three different colour values would reveal a fade that touched more than the
        // alpha.
        screen->color = engine::Color(0.2f, 0.3f, 0.4f, 0.0f);
        menu->customScreen = screen;
        game->runner.Step();
        return menu;
    }
    // The stage the pending load carries, or none.
    static const StageData* PendingStage() {
        // Null covers three cases: no load pending, a load of another scene, and a load without
        // data. The returned stage belongs to the pending load.
        const SceneLoader* loader = SceneLoader::Pending();
        if (loader == nullptr || loader->levelToLoad != static_cast<int>(Scenes::Ingame) || !loader->levelData)
            return nullptr;
        return loader->levelData->Get<StageData>(PayloadKeys::kStageData);
    }
};

TEST_F(OlderMenusTest, BothPickersStartTheNumberedLevelOfTheNumberedPack) {
    struct Case {
        int packButton, levelButton;
        bool loads;
    };
    // Buttons count from 1 and the data from 0, so pack 2 with level 3 means indices 1 and 2.
    // Level button 0 would become -1, pack 3 becomes index 2 with only two packs, and level 99
    // becomes index 98; none of these may start a load.
    const Case cases[] = {{1, 1, true}, {2, 3, true}, {2, 0, false}, {3, 1, false}, {1, 99, false}};
    for (bool panel : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(panel ? "panel " : "menu ") + std::to_string(c.packButton) + ":" +
                         std::to_string(c.levelButton));
            // A new world for each case, so that a load left by one cannot be taken for the result
            // of the next.
            NewWorld();
            ASSERT_EQ(PrefabDatabase::Instance()->LevelPackCount(), 2);
            if (panel) {
                auto* picker = game->world.CreateGameObject("Picker")->AddComponent<LevelSelectionControllerPanel>();
                // The pack has to be chosen first: the picker remembers its index, and LoadLevel
                // takes only the level.
                picker->LevelPack(c.packButton);
                EXPECT_EQ(picker->levelPackNumber, c.packButton - 1);
                picker->LoadLevel(c.levelButton);
            } else {
                ThreeDMenuController* menu = NewMenu();
                menu->LevelPack(c.packButton);
                menu->LoadLevel(c.levelButton);
            }
            const StageData* stage = PendingStage();
            ASSERT_EQ(stage != nullptr, c.loads);
            if (!c.loads) continue;
            EXPECT_EQ(stage->levelPackNumber, c.packButton - 1);
            EXPECT_EQ(stage->levelNumber, c.levelButton - 1);
            EXPECT_EQ(stage->levelResource,
                      *PrefabDatabase::Instance()->GetLevelResource(c.packButton - 1, c.levelButton - 1));
        }
    }
}

TEST_F(OlderMenusTest, PanelsSwitchByFlagsAndTheCustomScreenFadesInOnlyFromHidden) {
    NewWorld(50.0);
    ThreeDMenuController* menu = NewMenu();
    EXPECT_EQ(ThreeDMenuController::Instance(), menu);
    engine::Animator* buttons = menu->buttonPanelAnimator.Get();
    engine::Animator* levels = menu->levelSelectPanelAnimator.Get();
    // The first value is "Opened" and the second "Closed". A switch must set one and clear the
    // other, so both are compared together.
    auto flags = [](engine::Animator* a) { return std::make_pair(a->GetBool("Opened"), a->GetBool("Closed")); };

    menu->PlayButton();
    EXPECT_EQ(flags(buttons), std::make_pair(false, true));
    EXPECT_EQ(flags(levels), std::make_pair(true, false));
    menu->BackButton();
    EXPECT_EQ(flags(buttons), std::make_pair(true, false));
    EXPECT_EQ(flags(levels), std::make_pair(false, true));

    engine::Image* screen = menu->customScreen.Get();
    menu->CustomizationButton();
    EXPECT_EQ(flags(buttons), std::make_pair(false, true));
    game->runner.RunSeconds(0.5);
    // Halfway through a fade of about a second. The wide bounds allow for frame steps while still
    // ruling out a jump straight to full.
    EXPECT_GT(screen->color.a, 0.3f);
    EXPECT_LT(screen->color.a, 0.7f);
    EXPECT_FLOAT_EQ(screen->color.r, 0.2f);  // only the alpha changes

    // Visible: the button does nothing, and the fade already running reaches full.
    menu->BackButton();
    menu->CustomizationButton();
    // A working customization button would have closed this panel, so its staying open shows that
    // the press was ignored.
    EXPECT_EQ(flags(buttons), std::make_pair(true, false));
    game->runner.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(screen->color.a, 1.0f);

    // From visible, a fade started directly takes it back out.
    menu->FadeCustomScreenCoroutine();
    game->runner.RunSeconds(1.2);
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
}

}  // namespace
}  // namespace tilehop

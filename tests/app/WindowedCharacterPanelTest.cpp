// The character panel in the window: the carousel's models drawn by the panel's own camera
// under the interface (screenshot), a drag that turns the carousel to the next character, and
// buying and choosing it, whose hat button then opens the accessory panel (screenshot), and
// which is the ball of the next run.

#include "tests/app/MenuNavigation.h"

#if TILEHOP_HAS_WINDOW

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/model/MovableAccessories.h"
#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "meta/characters/CharacterSelectionPanelController.h"
#include "meta/characters/UnlockedByButton.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"

namespace tilehop {

namespace windowedgame {

namespace {

using Panel = CharacterSelectionPanelController;

class WindowedCharacterPanelTest : public MenuWindowFixture {
  protected:
    void ClickOn(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
        MenuWindowFixture::ClickOn(object);
    }
    std::string Shot(const char* name) { return Capture(std::string(name) + ".png", "TILEHOP_CHARACTER_SHOTS"); }
    // A slow drag with the left button, from (x, y) by dx pixels over a number of frames.
    void Drag(int x, int y, int dx, int frames) {
        Push(Click(true, x, y));
        ASSERT_TRUE(game->Step());
        for (int i = 1; i <= frames; ++i) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x + dx * i / frames;
            e.motion.y = y;
            e.motion.xrel = dx / frames;
            Push(e);
            ASSERT_TRUE(game->Step());
        }
        ASSERT_TRUE(StepFor(0.2));
        Push(Click(false, x + dx, y));
        ASSERT_TRUE(game->Step());
    }
};

TEST_F(WindowedCharacterPanelTest, TheCarouselShowsTheModelsTurnsByDragAndTheBoughtCharacterPlaysNext) {
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    Open();
    ASSERT_TRUE(game->StartsInMenu());
    ASSERT_NO_FATAL_FAILURE(PassAgreement(8.0));
    ASSERT_TRUE(StepUntil([] { return Showing("Sing In"); }, 20.0));
    Manager()->OpenPanel(Panel::kId);
    ASSERT_TRUE(StepUntil([] { return Showing(Panel::kId); }, 3.0));
    ASSERT_TRUE(StepFor(1.5));
    auto* panel = dynamic_cast<Panel*>(Manager()->GetLoadedPanelWithId(Panel::kId)->panel.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->selectedCharId, CharacterId::Blob);

    // The middle model stands in the clear strip, drawn over the menu scene.
    const std::string shot = Shot("character-panel");
    ASSERT_FALSE(shot.empty());
    const testpng::Image image = LoadPng(shot);
    const auto [cx, cy] = PixelOf(panel->scrollRectSnap->gameObject());
    const auto modelColour = [](const uint8_t* p) {
        return std::abs(p[0] - 20) + std::abs(p[1] - 26) + std::abs(p[2] - 41) > 60;
    };
    const int yUp = kHeight - cy;
    EXPECT_GT(Count(image, cx - 25, cx + 25, yUp - 25, yUp + 25, modelColour), 200) << shot;

    // A drag to the left turns the carousel to the next character.
    Drag(cx + 40, cy, -130, 12);
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_EQ(panel->selectedCharId, CharacterId::Chloe);
    EXPECT_EQ(panel->selectedCharIndex, 1);
    Shot("character-panel-dragged");

    // Buy with coins and choose it.
    SaveManager* save = SaveManager::Instance();
    save->SetCoinsToAmount(panel->unlockButton->stuff.at(UnlockType::Coin).coinValue);
    ClickOn(panel->unlockButton->softObject.Get());
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_TRUE(save->HasOwnedCharacter(CharacterId::Chloe));
    EXPECT_EQ(save->GetTotalCollectedCoins(), 0);
    ClickOn(panel->selectButtonGameobject.Get());
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_TRUE(panel->usingTextObject->ActiveSelf());
    EXPECT_EQ(save->GetUsedCharacter(), CharacterId::Chloe);

    // Its hats: the accessory panel shows the preview and the hat carousel.
    ASSERT_TRUE(StepFor(1.0));
    ClickOn(panel->accessoryButtonHolder->transform()->Find("Hats")->gameObject());
    ASSERT_TRUE(StepUntil([&] { return Manager()->CurrentPanel() == "Character Customization Controller Panel"; }, 3.0))
        << Manager()->CurrentPanel();
    ASSERT_TRUE(StepFor(1.5));
    Shot("accessory-panel");

    // The next run's ball is the chosen character.
    PrefabDatabase* registry = PrefabDatabase::Instance();
    ASSERT_NE(registry, nullptr);
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kStageData, StageData(*registry->GetLevelResource(0, 1), 0, 1));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
    auto ballCharacter = [] {
        Ball* ball = engine::FindObjectOfType<Ball>();
        auto* dressing = ball ? ball->GetComponent<MovableAccessories>() : nullptr;
        return dressing ? dressing->thisCharacter : CharacterId::None;
    };
    ASSERT_TRUE(StepUntil(
        [&] { return World().ActiveScene().name == "Ingame" && ballCharacter() != CharacterId::None; }, 10.0));
    EXPECT_EQ(ballCharacter(), CharacterId::Chloe);
    engine::Preferences::DeleteKey(AuthenticationPanel::kVerifyKey);
}

}  // namespace

}  // namespace windowedgame

}  // namespace tilehop

#endif

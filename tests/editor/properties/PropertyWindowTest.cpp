// The property panel in the editor scene: which editors a selected kind shows, and what each
// editor writes into the level's records.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../panel/EditorPanelFixture.h"
#include "editor/properties/CheckPointValueProperty.h"
#include "editor/properties/GrowSizeProperty.h"
#include "editor/properties/HorizontalMoveProperty.h"
#include "editor/properties/PickupValueProperty.h"
#include "editor/properties/ProprtyScroll.h"
#include "editor/properties/TypeProperty.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tilehop {

namespace {

// Adds two lookups to the panel fixture: one finds an editor by its component type, the other
// lists the editors that the window currently has switched on.
class PropertyWindowTest : public EditorPanelTest {
  protected:
    template <class T>
    T* Editor() const {
        T* found = world.FindObjectOfType<T>(true);
        // A fatal assertion cannot be used in a function that returns a value, so a missing editor
        // is reported here and still returned as null.
        EXPECT_NE(found, nullptr);
        return found;
    }
    // Walks the window's lists for every kind, not just the selected one. An editor listed under
    // several kinds is met several times, and the set reduces it to one name.
    std::set<std::string> Shown() const {
        std::set<std::string> names;
        for (const auto& [type, elements] : window->activeGameObjectForType) {
            for (const auto& e : elements) {
                if (e.Get() != nullptr && e->gameObject()->ActiveSelf()) names.insert(e->gameObject()->Name());
            }
        }
        return names;
    }
};

TEST_F(PropertyWindowTest, ASelectedKindShowsExactlyTheEditorsThatListIt) {
    PlaceRow({TileType::HorizontalMoving, TileType::VerticalGrowing, TileType::Checkpoint});
    ASSERT_TRUE(Record(1));
    Record(1)->movingTileData = MovingTileData(MovingTileState::Left, MovingTileState::Right);
    // Index 9 lies beyond the row of three, so the last case selects a cell without a tile, which
    // the window treats as the kind "Empty".
    const struct {
        int32_t index;
        const char* type;
        std::set<std::string> shown;
    } cases[] = {
        {1, "HorizontalMoving", {"Type", "Moving States", "Pickup"}},
        {2, "VerticalGrowing", {"Type", "Grow Size", "Pickup"}},
        {3, "Checkpoint", {"Type", "Pickup", "Checkpoint Value"}},
        {9, "Empty", {"Type"}},
    };
    for (const auto& c : cases) {
        Select({Position(c.index, 0, 0)});
        // The whole set is compared, so an editor left on from the previous selection fails the
        // case just as a missing one does.
        EXPECT_EQ(Shown(), c.shown) << c.type;
        EXPECT_EQ(Editor<TypeProperty>()->typeText->text, c.type);
    }
    // The moving tile's editors are filled from it, and filling them writes nothing back.
    Select({Position(1, 0, 0)});
    const auto* moving = Editor<HorizontalMoveProperty>();
    // The dropdown index is the enum value itself, so the options must keep the order of the enum.
    // The second constructor argument appears in tileState and the first in originalState.
    EXPECT_EQ(moving->tileState->Value(), static_cast<int>(MovingTileState::Right));
    EXPECT_EQ(moving->originalState->Value(), static_cast<int>(MovingTileState::Left));
    EXPECT_EQ(Record(1)->movingTileData, MovingTileData(MovingTileState::Left, MovingTileState::Right));
    // An editor for several kinds is tinted by the position of its last kind.
    EXPECT_EQ(Editor<TypeProperty>()->GetComponent<engine::Image>()->color, window->color1);         // 9 kinds
    // Counted from zero, the last of 9 kinds is at position 8 and the last of 6 at position 5;
    // here the even position goes with color1 and the odd one with color2.
    EXPECT_EQ(Editor<PickupValueProperty>()->GetComponent<engine::Image>()->color, window->color2);  // 6 kinds
}

TEST_F(PropertyWindowTest, GrowSizeGoesToEverySelectedTileAndBadTextChangesNothing) {
    PlaceRow({TileType::VerticalGrowing, TileType::VerticalGrowing, TileType::VerticalGrowing});
    GrowSizeProperty* grow = Editor<GrowSizeProperty>();
    // Before anything was selected an edit is dropped.
    grow->tileState->onEndEdit.Invoke("5");
    EXPECT_EQ(Record(1)->growingTileData.growHeight, 0);

    // Three growing tiles and an empty cell, the last growing tile the anchor.
    Select({Position(1, 0, 0), Position(8, 0, 0), Position(2, 0, 0), Position(3, 0, 0)});
    // The field shows the height of the anchor, which has not been set yet.
    EXPECT_EQ(grow->tileState->GetText(), "0");
    // The cases run on the same tiles, so bad text must leave the height of the case before it:
    // "x" keeps the 3, and the last three keep the -2. Surrounding spaces are accepted, while
    // empty text, a number beyond 32 bits and a fraction are refused rather than read as 0, cut
    // off or rounded.
    const struct {
        const char* typed;
        int32_t height;
        bool bad;
    } cases[] = {{"3", 3, false},           {"x", 3, true},   {" -2 ", -2, false}, {"", -2, true},
                 {"99999999999", -2, true}, {"1.5", -2, true}};
    for (const auto& c : cases) {
        // Without clearing, the message caused by "x" would still be found in the following good
        // case.
        log.Clear();
        grow->tileState->onEndEdit.Invoke(c.typed);
        for (int32_t index = 1; index <= 3; ++index)
            EXPECT_EQ(Record(index)->growingTileData.growHeight, c.height) << "\"" << c.typed << "\" at " << index;
        EXPECT_EQ(log.Contains(GrowSizeProperty::kBadInput), c.bad) << "\"" << c.typed << "\"";
        EXPECT_FALSE(Has(editor, 8, 0)) << "the empty cell got a tile";
    }
}

TEST_F(PropertyWindowTest, PickupGoesToTheSelectionOnlyWhenChosen) {
    PlaceRow({TileType::Basic, TileType::Basic, TileType::Checkpoint});
    // Written straight into the record, and on the tile that is selected last below, so the
    // dropdown has a Coin to show for the anchor.
    Record(2)->pickupData.type = PickupType::Coin;
    // Showing the anchor's Coin is no choice: the other selected tiles keep their pickup.
    Select({Position(1, 0, 0), Position(3, 0, 0), Position(2, 0, 0)});
    PickupValueProperty* pickup = Editor<PickupValueProperty>();
    EXPECT_EQ(pickup->pickups->Value(), static_cast<int>(PickupType::Coin));
    EXPECT_EQ(Record(1)->pickupData.type, PickupType::Empty);
    EXPECT_EQ(Record(3)->pickupData.type, PickupType::Empty);

    // Point differs from the Coin on display, so this is a change made through the dropdown, and
    // it must reach all three tiles, the checkpoint included.
    pickup->pickups->SetValue(static_cast<int>(PickupType::Point));
    for (int32_t index = 1; index <= 3; ++index) EXPECT_EQ(Record(index)->pickupData.type, PickupType::Point) << index;

    // The checkpoint value goes to the anchor only, and only as a whole number.
    Select({Position(1, 0, 0), Position(2, 0, 0), Position(3, 0, 0)});
    CheckPointValueProperty* checkpoint = Editor<CheckPointValueProperty>();
    checkpoint->tileState->onEndEdit.Invoke("4");
    checkpoint->tileState->onEndEdit.Invoke("four");
    // Tile 3 was selected last and is therefore the anchor. The later "four" is refused and leaves
    // the 4 in place.
    EXPECT_EQ(Record(3)->checkpointData.checkpointValue, 4);
    EXPECT_EQ(Record(1)->checkpointData.checkpointValue, 0);
    EXPECT_EQ(Record(2)->checkpointData.checkpointValue, 0);
}

TEST_F(PropertyWindowTest, DividerSplitsTheScreenBetweenTheGridCameraAndThePanel) {
    // The screen size is static state shared with other tests, so the old size is kept and set
    // again on the last line.
    const int oldWidth = engine::Screen::Width(), oldHeight = engine::Screen::Height();
    engine::Screen::SetSize(1000, 600);
    engine::GameObject* camObject = world.CreateGameObject("Grid Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    mainGui->moduleCams.emplace_back(SelectedModule::Editor2D, cam);
    ProprtyScroll* divider = world.FindObjectOfType<ProprtyScroll>();
    ASSERT_NE(divider, nullptr);
    divider->cam = cam;
    // Rectangle sizes are in canvas units while the divider is moved in pixels, so the expected
    // values are divided by this factor. At a factor of 2, a panel 400 pixels wide would measure
    // 200 units. A factor of zero would make the division meaningless, hence the check.
    const float scale = divider->scaleFactor;
    ASSERT_GT(scale, 0.0f);
    divider->MoveTo(600.0f);
    // The z of a camera rectangle is its width as a fraction of the screen: 600 of 1000 pixels
    // gives 0.6, and the remaining 400 pixels go to the panel.
    EXPECT_FLOAT_EQ(cam->rect.z, 0.6f);
    EXPECT_NEAR(divider->property->SizeDelta().x, 400.0f / scale, 0.01f);
    EXPECT_NEAR(divider->rect->AnchoredPosition().x, 600.0f / scale, 0.01f);
    engine::Screen::SetSize(oldWidth, oldHeight);
}

}  // namespace

}  // namespace tilehop

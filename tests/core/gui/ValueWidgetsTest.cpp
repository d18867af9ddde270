// Toggle groups from plain buttons, currency and percentage texts, the texture wobble, the
// list stretched to the screen.
#include "GuiTestFixture.h"
#include "core/gui/widgets/CurrencyDisplay.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "core/gui/widgets/PercentEffect.h"
#include "core/gui/widgets/PercentProgress.h"
#include "core/gui/widgets/ScrollListTouchyToEdge.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/save/SaveManager.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::MyToggle;
using tilehop::MyToggleGroup;

// Builds small scenes by hand in the fixture's world, drives one widget per test and reads the
// outcome back from the Text, Image, Material or RectTransform it writes to. Toggles are pressed
// through their buttons, percentages are set directly, and the texture wobble is left to run on
// game time. The two currency tests share a stricter order: point the persistent data path at a
// temporary directory, create the save manager, change amounts, then destroy the manager and reset
// the paths so that the next test starts without either.
TEST_F(GuiTest, ToggleGroupSelectsOneAndRecoloursTheOthers) {
    auto* group = world.CreateGameObject("Group")->AddComponent<MyToggleGroup>();
    const engine::Color on{1, 0, 0, 1}, off{0, 0, 1, 1};
    std::vector<MyToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = world.CreateGameObject("T" + std::to_string(i));
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* t = go->AddComponent<MyToggle>();
        t->selected = on;
        t->normal = off;
        group->Add(t);
        toggles.push_back(t);
    }
    auto color = [](MyToggle* t) { return t->gameObject()->GetComponent<engine::Image>()->GetColor(); };
    // An index of -1 means that nothing is selected; adding toggles to the group selects none of
    // them.
    EXPECT_EQ(group->SelectionIndex(), -1);
    toggles[1]->btn->Press();
    EXPECT_EQ(group->GetSelected(), toggles[1]);
    EXPECT_EQ(group->SelectionIndex(), 1);
    toggles[2]->btn->Press();
    EXPECT_FALSE(toggles[1]->isOn);
    // The toggle that loses the selection has to be repainted by the group, since nobody pressed
    // its own button this time.
    EXPECT_EQ(color(toggles[1]), off);
    EXPECT_EQ(color(toggles[0]), off);
    EXPECT_EQ(color(toggles[2]), on);
    toggles[2]->btn->Press();  // selecting the selected one again keeps it
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group->SelectionIndex(), 2);
    // Clear does more than deselect: it also empties the group's list of toggles.
    group->Clear();
    EXPECT_EQ(group->SelectionIndex(), -1);
    EXPECT_TRUE(group->toggles.empty());
}

// An exact half goes to the even neighbour: 0.125 is 12.5 percent and shows 12%, while 0.135 is
// 13.5 percent and shows 14%. Rounding halves up would give 13% for the first and 1% for 0.005.
TEST_F(GuiTest, PercentProgressRoundsHalfToEven) {
    auto* text = world.CreateGameObject("Percent")->AddComponent<engine::Text>();
    auto* p = text->gameObject()->AddComponent<tilehop::PercentProgress>();
    p->percentageText = text;
    const std::pair<float, const char*> floats[] = {
        {0.999f, "100%"}, {0.005f, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}};
    for (auto [value, shown] : floats) {
        p->SetProgress(value);
        EXPECT_EQ(text->text, shown) << value;
    }
    // Index and length are divided as fractions, so 1 of 8 gives 12.5 and shows 12%; integer
    // division would show 0%. A length of 0 shows 0% instead of dividing by it.
    const std::tuple<int, int, const char*> tiles[] = {{37, 100, "37%"}, {1, 8, "12%"}, {5, 0, "0%"}, {3, 3, "100%"}};
    for (auto [index, length, shown] : tiles) {
        p->SetProgress(index, length);
        EXPECT_EQ(text->text, shown) << index << "/" << length;
    }
    p->SetColor(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(text->GetColor(), engine::Color(0, 1, 0, 1));
}

TEST_F(GuiTest, CurrencyDisplayFollowsTheSave) {
    testutil::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    engine::GameObject* go = world.CreateGameObject("Coins");
    // The object stays inactive while it is put together, so the SetActive(true) below is the
    // moment at which the display is enabled.
    go->SetActive(false);
    go->AddComponent<engine::Text>()->text = "?";
    auto* coins = go->AddComponent<tilehop::CurrencyDisplay>();
    // Guards the premise of the test: with a manager left over from elsewhere, the display would
    // not be enabled ahead of it. CurrentInstance looks without creating one, whereas Instance
    // below brings it into being.
    ASSERT_EQ(SaveManager::CurrentInstance(), nullptr);
    go->SetActive(true);  // enabled before the save manager exists
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    save->SetCoinsToAmount(12);
    // No frame runs between the change and this check, so the new text has to arrive through the
    // event itself.
    EXPECT_EQ(coins->text->text, "12") << "the currency event";
    // Set before the diamond display exists, so the 3 it shows must be read on enabling and cannot
    // come from a change event.
    save->SetDiamonds(3);
    auto* diamonds = world.CreateGameObject("Diamonds")->AddComponent<engine::Text>();
    diamonds->gameObject()->SetActive(false);
    // The currency is chosen while the object is inactive, because enabling already reads the
    // amount.
    diamonds->gameObject()->AddComponent<tilehop::CurrencyDisplay>()->currency =
        tilehop::CurrencyDisplay::CurrencyType::Diamond;
    diamonds->gameObject()->SetActive(true);
    EXPECT_EQ(diamonds->text, "3") << "at once while the save manager exists";
    go->SetActive(false);
    save->SetCoinsToAmount(40);
    EXPECT_EQ(coins->text->text, "12") << "stops listening when disabled";
    // The manager goes first, while its data path still points at the temporary directory, and the
    // paths are reset afterwards. A surviving manager would also break the check for a null
    // instance at the start of this test.
    world.DestroyImmediate(save->gameObject());
    engine::Application::ResetPathsForTests();
}

TEST_F(GuiTest, CurrencyDisplayEnabledBeforeTheSaveManagerShowsTheValueOneFrameLater) {
    testutil::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.Path());
    auto* text = world.CreateGameObject("Coins")->AddComponent<engine::Text>();
    // The object is already active here, so the display is enabled at once, with no save manager
    // to read from.
    text->gameObject()->AddComponent<tilehop::CurrencyDisplay>();
    EXPECT_EQ(text->text, "");
    SaveManager* save = SaveManager::Instance();
    save->SetCoinsToAmount(7);
    // Wipes whatever the change event wrote, so the 7 after a single step must come from the
    // display's own delayed read.
    text->text.clear();
    run.Step();
    EXPECT_EQ(text->text, "7");
    world.DestroyImmediate(save->gameObject());
    engine::Application::ResetPathsForTests();
}

TEST_F(GuiTest, PercentEffectCirclesTheTextureOnItsOwnMaterial) {
    engine::GameObject* go = world.CreateGameObject("Wobble");
    auto* image = go->AddComponent<engine::Image>();
    auto* effect = go->AddComponent<tilehop::PercentEffect>();
    auto shared = std::make_shared<engine::Material>("UI/Default");
    effect->effectMaterial = shared;
    effect->origin = {0.5f, 0.25f};
    effect->circle = 0.1f;
    effect->speed = 2.0f;
    effect->radius = 0.3f;
    run.RunSeconds(0.5);
    ASSERT_NE(effect->material, nullptr);
    // The effect writes its values into a copy; writing to the shared material would alter
    // everything else drawn with it.
    EXPECT_NE(effect->material.get(), shared.get()) << "its own copy";
    EXPECT_EQ(image->material.get(), effect->material.get());
    // The offset is origin + (cos, sin)(t * speed) * circle. At t = 0.5 the angle is 1 radian,
    // which gives about (0.554, 0.334). The clock is read back instead of assumed, so the expected
    // angle matches the time actually reached.
    const float t = engine::Time::GameTime();
    EXPECT_NEAR(effect->offset.x, 0.5f + std::cos(t * 2.0f) * 0.1f, 1e-5f);
    EXPECT_NEAR(effect->offset.y, 0.25f + std::sin(t * 2.0f) * 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(effect->material->GetFloat("_Radius"), 0.3f);
}

TEST_F(GuiTest, ListStretchesToTheScreenWidthAndItsParentsHeight) {
    auto* parent = engine::RectTransform::Of(world.CreateGameObject("Parent"));
    // The two sizes have different sources: the height of 420 is taken from this parent, while its
    // width of 300 is ignored in favour of the screen's.
    parent->SetSizeDelta({300, 420});
    engine::GameObject* list = world.CreateGameObject("List");
    list->transform()->SetParent(parent->transform(), false);
    auto* touchy = list->AddComponent<tilehop::ScrollListTouchyToEdge>();
    touchy->DO();
    auto* r = list->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(r->Width(), static_cast<float>(engine::Screen::Width()));
    EXPECT_FLOAT_EQ(r->Height(), 420.0f);
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

// The developer scenes: the accessory test's impulse interval and scaled ranges, and the costume
// drop-downs' options and choices.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "characters/model/IPlayingBall.h"
#include "characters/panels/AccessoriesTest.h"
#include "characters/panels/CostumeChooser.h"
#include "characters/panels/CostumeUI.h"
#include "engine/template/Templates.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/run/RunComponents.h"

namespace tilehop::charactertest {

namespace {

// Registers the run component types on top of the character fixture, before any test here loads a
// scene or makes a character from its prefab.
class TestScenesTest : public CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        RegisterRunComponents();
    }
};

TEST_F(TestScenesTest, TheAccessoryTestWearsItsTemplatesAndSpringsFirstAtOnceThenEveryInterval) {
    Alignment(CharacterId::None, {});
    engine::GameObject* scene = world.CreateGameObject("Test");
    // Kept inactive until all paths are set, so that the component's start finds the character and
    // the three templates.
    scene->SetActive(false);
    auto* test = scene->AddComponent<AccessoriesTest>();
    test->characterPrefab.SetPath("Prefabs/Balls/Cat");
    test->head.SetPath("Accessories/Head/Crown");
    test->rightHand.SetPath("Accessories/Hand/Boxing");
    test->leftHand.SetPath("Accessories/Hand/Boxing");
    scene->SetActive(true);
    // Frames: the test's Start makes the model, the model dresses itself from the save, then
    // the test puts its templates on and springs at once; then every 3 s of game time.
    std::vector<int> impulses;
    // Seven seconds at 60 frames a second are 420 frames. With the first impulse at frame 2 and
    // about 181 frames between them, the next fall near 183 and 364, and a fourth near 545 would
    // lie outside the loop.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        MovableAccessories* acc = test->accessories.Get();
        // A model that does not exist yet, or has no spots yet, counts as resting. An impulse in
        // the very frame that fills the list is therefore still recorded.
        const bool wasResting = acc == nullptr || acc->accessoriesList.empty() ||
                                acc->accessoriesList[0].moveType == AccessoriesMoveType::none;
        run.Step();
        // Fetched again because the step may have created the model.
        acc = test->accessories.Get();
        // Records only the change from rest to movement, so a spring lasting many frames counts
        // once. The head spot at index 0 stands for all spots, and it must be back at rest before
        // the next impulse to be counted again.
        if (wasResting && acc != nullptr && !acc->accessoriesList.empty() &&
            acc->accessoriesList[0].moveType != AccessoriesMoveType::none) {
            impulses.push_back(frame);
        }
    }
    MovableAccessories* acc = test->accessories.Get();
    ASSERT_NE(acc, nullptr);
    ASSERT_NE(acc->headSpot.instancedObject.Get(), nullptr) << "worn although the cat is not owned";
    EXPECT_NE(acc->handLeftSpot.instancedObject.Get(), nullptr);
    EXPECT_EQ(acc->faceSpot.instancedObject.Get(), nullptr);
    EXPECT_FALSE(test->ball->GetComponent<IPlayingBall>()->Enabled());
    // The cat's head spot springs 0.04 to 0.08 high; the test doubles it.
    EXPECT_FLOAT_EQ(acc->headSpot.YRange.y, 0.16f);

    ASSERT_EQ(impulses.size(), 3u);
    EXPECT_EQ(impulses[0], 2) << "in the first frame after the templates went on";
    // Three seconds are 180 frames, and the interval is expected one frame later. The tolerance
    // accepts 180 to 182.
    EXPECT_NEAR(impulses[1] - impulses[0], 181, 1);
    EXPECT_NEAR(impulses[2] - impulses[1], 181, 1);
}

TEST_F(TestScenesTest, TheShippedAccessorySceneDressesItsCharacter) {
    ASSERT_TRUE(engine::Templates::LoadSceneFile(world, "Accessories Test"));
    // Three steps are enough because the test above sees the first impulse in its third step,
    // after the templates went on.
    run.RunFrames(3);
    auto* test = world.FindObjectOfType<AccessoriesTest>();
    ASSERT_NE(test, nullptr);
    MovableAccessories* acc = test->accessories.Get();
    ASSERT_NE(acc, nullptr);
    EXPECT_NE(acc->headSpot.instancedObject.Get(), nullptr);
    EXPECT_NE(acc->handRightSpot.instancedObject.Get(), nullptr);
}

TEST_F(TestScenesTest, CostumeListsStartWithNoneAndChoosingItEmptiesTheChoice) {
    engine::RegisterUiComponents();
    auto* chooser = world.CreateGameObject("Chooser")->AddComponent<CostumeChooser>();
    chooser->headPrefabs = {engine::TemplateRef("Accessories/Head/Crown"),
                            engine::TemplateRef("Accessories/Head/Chef")};
    // Made while the first chooser exists, to check below that Instance still gives the first one
    // after a step.
    auto* again = world.CreateGameObject("Second chooser")->AddComponent<CostumeChooser>();
    (void)again;
    engine::GameObject* ui = world.CreateGameObject("Costume UI");
    ui->SetActive(false);
    auto* costume = ui->AddComponent<CostumeUI>();
    auto* head = world.CreateGameObject("Head")->AddComponent<engine::Dropdown>();
    // Only the head drop-down is connected. The face list must be built all the same, and holds
    // just "NONE" as the chooser offers no face templates.
    costume->head = head;
    ui->SetActive(true);
    run.Step();
    EXPECT_EQ(CostumeChooser::Instance(), chooser) << "a later chooser removes itself";
    EXPECT_EQ(costume->headList, (std::vector<std::string>{"NONE", "Crown", "Chef"}));
    EXPECT_EQ(costume->faceList, std::vector<std::string>{"NONE"});
    ASSERT_EQ(head->options.size(), 3u);
    EXPECT_EQ(head->options[2].text, "Chef");

    // Choices are shifted by one because "NONE" takes index 0: choice 2 is headPrefabs[1], the
    // Chef, and choice 0 clears the field.
    costume->HeadChange(2);
    EXPECT_EQ(chooser->head.Path(), "Accessories/Head/Chef");
    costume->HeadChange(0);
    EXPECT_TRUE(chooser->head.Empty());
}

TEST_F(TestScenesTest, TheShippedCostumeSceneOffersEveryTemplateOfItsChooserInFourDropDowns) {
    engine::RegisterUiComponents();
    ASSERT_TRUE(engine::Templates::LoadSceneFile(world, "Costume UI"));
    run.RunFrames(2);
    CostumeChooser* chooser = CostumeChooser::Instance();
    auto* costume = world.FindObjectOfType<CostumeUI>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(costume, nullptr);
    // offered and chosen are references into the chooser, so a row shows the choice as it is after
    // SetValue. Copies would keep the value from before the pick.
    struct Row {
        const char* name;
        engine::Dropdown* dropdown;
        const std::vector<engine::TemplateRef>& offered;
        const engine::TemplateRef& chosen;
    };
    const Row rows[] = {{"head", costume->head.Get(), chooser->headPrefabs, chooser->head},
                        {"face", costume->face.Get(), chooser->facePrefabs, chooser->face},
                        {"left hand", costume->leftHand.Get(), chooser->leftHandPrefabs, chooser->leftHand},
                        {"right hand", costume->rightHand.Get(), chooser->rightHandPrefabs, chooser->rightHand}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.dropdown, nullptr);
        // An empty list would let the loop below check nothing and would make back() invalid.
        ASSERT_FALSE(row.offered.empty());
        ASSERT_EQ(row.dropdown->options.size(), row.offered.size() + 1);
        EXPECT_EQ(row.dropdown->options[0].text, CostumeUI::kNone);
        for (size_t k = 0; k < row.offered.size(); ++k) {
            // The name is read through this pointer on the next line, so a template that fails to
            // load stops the test here with its path.
            ASSERT_NE(row.offered[k].Get(), nullptr) << row.offered[k].Path();
            EXPECT_EQ(row.dropdown->options[k + 1].text, row.offered[k].Get()->Name());
        }
        // Picking in the list (as a click on a row does) stores that template; "NONE" empties it.
        const int last = static_cast<int>(row.offered.size());
        // With three templates the options run from 0 to 3, so the value equal to the template
        // count picks the last one. Going through SetValue instead of HeadChange also tests that
        // each drop-down is connected to its own field.
        row.dropdown->SetValue(last);
        EXPECT_EQ(row.chosen.Path(), row.offered.back().Path());
        row.dropdown->SetValue(0);
        EXPECT_TRUE(row.chosen.Empty());
    }
}

}  // namespace

}  // namespace tilehop::charactertest

// The world map scene headless, over level packs of 3 and 5 levels: the platforms and their
// labels, the lock bursts, taps through the event system, the camera drag, the road blocks
// and Play with its stamina rule and the payload of the level it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../gameplay/run/GameControllerTestFixture.h"
#include "../../gameplay/run/ShownLatinTexts.h"
#include "core/boot/GameScenes.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiCamera.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/save/records/LevelProgressSave.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/rewards/PhysicalStrength.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapPanel.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

namespace {

// One save record to write before the map opens. The percent is a fraction, so 1.0 is a complete
// level and 0.125 shows as 12 %. With notShown set, the level counts as unlocked but not yet
// presented, which is what schedules its lock burst.
struct Progress {
    int pack, level;
    bool finished;
    float percent;
    bool notShown = false;
};

// Tests name a level by pack and level, the map by one running platform index. The first pack has
// 3 levels, so the index is pack * 3 + level: pack 1 level 2 is platform 5, and the last one, pack
// 1 level 4, is platform 7.
class WorldMapTest : public GameRunFixture {
  protected:
    void TearDown() override {
        // The time scale is static and would carry over into the next test, so it is put back to
        // normal speed here.
        engine::Time::SetTimeScale(1.0f);
        GameRunFixture::TearDown();
    }
    // A fresh world on the map scene with packs of 3 and 5 levels and the given progress;
    // returns once the map has been shown.
    void OpenMap(const std::vector<Progress>& progress, int stamina = 20) {
        NewWorld(30.0);
        // Cleared before the scene loads, so that later counts include what the opening of the map
        // itself reports.
        AnalysisManager::ClearRecordedEvents();
        PrefabDatabase* registry = PrefabDatabase::Instance();
        // The ASSERT macros leave the function with a plain return, which is why this helper has
        // to return void.
        ASSERT_NE(registry, nullptr);
        ASSERT_EQ(registry->LevelPackCount(), 2);
        // Taken by reference, so the padding changes the registry the map reads. Starting from 3
        // levels, the loop appends copies of entries 0 and 1 (3 % 3 and 4 % 3) and stops at 5.
        auto& second = registry->levelPacks[1].levelResources;
        while (second.size() < 5) second.push_back(second[second.size() % 3]);
        SaveManager* save = SaveManager::Instance();
        // The records have to be in place before the scene loads, since the map's first pass works
        // from them. Levels that aren't listed keep what the save gives for an unplayed level.
        for (const Progress& p : progress) {
            auto record = save->GetLevelProgress(p.pack, p.level);
            record->finished = p.finished;
            record->percent = p.percent;
            record->unlockedAndNotShown = p.notShown;
        }
        PhysicalStrength::Instance()->PhysicalValues = stamina;
        game->world.LoadScene(GameScenes::kWorldMapName);
        // The condition looks the map up again on each poll, because the object doesn't exist
        // until the scene has loaded.
        ASSERT_TRUE(RunUntil([] { return Map() != nullptr && Map()->Enabled(); }, 120));
    }
    // Looked up anew on each call: every OpenMap makes another world, so a pointer from before it
    // must not be used afterwards.
    static WorldMapController* Map() { return engine::World::Current().FindObjectOfType<WorldMapController>(); }
    static WorldMapPanel* Panel() { return engine::World::Current().FindObjectOfType<WorldMapPanel>(); }
    // Takes the running index, not a level number within a pack. An index outside the list throws
    // from at() instead of reading past the end.
    PlatformCoin& PlatformAt(int index) {
        PlatformCoin* p = Map()->platforms.at(static_cast<size_t>(index)).Get();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static int CountEvents(const std::string& id) {
        int n = 0;
        for (const auto& e : AnalysisManager::RecordedEvents()) n += e.eventId == id ? 1 : 0;
        return n;
    }
    // Gives null while there is no manager, while another popup or none is on top, and while the
    // popup or its panel isn't there yet. That makes it fit for polling through RunUntil after a
    // press that opens a message.
    static GenericMessagePopup* OpenPopup() {
        auto* gui = Varel::GuiManager::GuiPanelManager::Instance();
        if (gui == nullptr || gui->GetTopPopup() != "GenericPopup") return nullptr;
        auto* data = gui->GetLoadedPopupWithId("GenericPopup");
        return data != nullptr ? dynamic_cast<GenericMessagePopup*>(data->panel.Get()) : nullptr;
    }
    // Every level finished: nothing is locked and no road block stands.
    static std::vector<Progress> AllFinished() {
        std::vector<Progress> all;
        for (int level = 0; level < 3; ++level) all.push_back({0, level, true, 1.0f});
        for (int level = 0; level < 5; ++level) all.push_back({1, level, true, 1.0f});
        return all;
    }
};

TEST_F(WorldMapTest, PlatformsShowTheirNumbersLocksAndProgressAndReportOnlyUnfinishedUnlockedLevels) {
    // Two complete levels and a third at one eighth unlock the whole first pack. Because level 2
    // isn't finished, the second pack stays locked.
    OpenMap({{0, 0, true, 1.0f}, {0, 1, true, 1.0f}, {0, 2, false, 0.125f}});
    WorldMapController* map = Map();
    ASSERT_EQ(map->platforms.size(), 8u);
    struct Row {
        int pack, level;
        bool locked;
        std::string label;
    };
    // The first level shows the tutorial's name although it is complete. 0.125 is 12.5 percent and
    // has to appear as 12, not 13. Locked platforms have an empty label whose object is also
    // switched off.
    const Row rows[] = {{0, 0, false, GuiText::UpperLocalized("WorldMap.Tutorial")},
                        {0, 1, false, "100 %"},
                        {0, 2, false, "12 %"},
                        {1, 0, true, ""},
                        {1, 4, true, ""}};
    for (int n = 0; n < 8; ++n) {
        PlatformCoin& p = PlatformAt(n);
        EXPECT_EQ(p.gameObject()->Name(), "Platform " + std::to_string(n));
        EXPECT_EQ(p.levelIndexText->text, std::to_string(n));
    }
    for (const Row& row : rows) {
        // For example, the row for pack 1 level 4 gives 1 * 3 + 4 = 7, the last of the eight
        // platforms.
        const int n = row.pack * 3 + row.level;
        SCOPED_TRACE(n);
        PlatformCoin& p = PlatformAt(n);
        EXPECT_EQ(p.levelPackNumber, row.pack);
        EXPECT_EQ(p.levelNumber, row.level);
        EXPECT_EQ(p.locked, row.locked);
        EXPECT_EQ(p.lockObject->ActiveSelf(), row.locked);
        EXPECT_EQ(p.percentText->text, row.label);
        EXPECT_EQ(p.percentText->gameObject()->ActiveSelf(), !row.locked);
    }
    // The finished level is painted in the gradient's end colour.
    EXPECT_EQ(PlatformAt(1).percentText->color, PlatformAt(1).grad.back());
    // One pass: only the unlocked level under 100 % reports itself.
    EXPECT_EQ(CountEvents("LevelPopulationDistribution"), 1);
    // The path runs through every platform.
    ASSERT_NE(map->splineForPath.Get(), nullptr);
    EXPECT_EQ(map->splineForPath->ControlPointCount(), 8);
}

TEST_F(WorldMapTest, LabelsAreSeenAtTheirOwnPlatformsThroughTheMapsCameraOverTheMenus) {
    OpenMap(AllFinished());
    WorldMapController* map = Map();
    // The menu's own main camera, active before the map's (the map's comes on as it opens).
    engine::GameObject* menuObject = engine::World::Current().CreateGameObject("Main Camera");
    menuObject->SetTag("MainCamera");
    menuObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    menuObject->AddComponent<engine::Camera>()->clearFlags = engine::CameraClearFlags::Nothing;
    engine::GameObject* mapCamera = map->camera->gameObject();
    // Switching the map's camera off and on makes it the later of the two to become active, after
    // the menu camera created above. Without this the menu's camera would be the newer one and the
    // order under test would be reversed.
    mapCamera->SetActive(false);
    mapCamera->SetActive(true);
    game->runner.RunFrames(1);

    // Finds the platform whose projected position lies closest to a screen point. Squared
    // distances are enough for a comparison. Platforms with z at or below 0 lie behind the camera
    // and are passed over; if none is in front, the result is -1, which matches no platform.
    auto nearestPlatform = [&](const engine::Camera& cam, const engine::Vector3& screen) {
        int best = -1;
        float bestDistance = 0.0f;
        for (int n = 0; n < static_cast<int>(map->platforms.size()); ++n) {
            const engine::Vector3 p = cam.WorldToScreenPoint(PlatformAt(n).transform()->Position());
            const float d = (p.x - screen.x) * (p.x - screen.x) + (p.y - screen.y) * (p.y - screen.y);
            if (p.z > 0.0f && (best < 0 || d < bestDistance)) best = n, bestDistance = d;
        }
        return best;
    };
    for (int n = 0; n < static_cast<int>(map->platforms.size()); ++n) {
        SCOPED_TRACE(n);
        PlatformCoin& platform = PlatformAt(n);
        // The percent label hangs over its own platform, wherever the map laid it.
        const engine::Transform* labelRoot = platform.LabelRoot();
        ASSERT_NE(labelRoot, nullptr);
        const engine::Vector3 over = labelRoot->Position(), at = platform.transform()->Position();
        EXPECT_NEAR(over.x, at.x, 1e-3f);
        EXPECT_NEAR(over.z, at.z, 1e-3f);
        EXPECT_GT(over.y, at.y);
        for (engine::TextMesh* label : {platform.levelIndexText.Get(), platform.percentText.Get()}) {
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->text);
            // The camera is asked for by the label's layer, not taken from the map, because the
            // menu's camera carries the MainCamera tag too and could be chosen instead.
            engine::Camera* cam = engine::Camera::MainFor(label->gameObject()->Layer());
            ASSERT_EQ(cam, map->camera.Get()) << "the texts go through the camera drawn on top";
            const engine::Vector3 screen = cam->WorldToScreenPoint(label->transform()->Position());
            // A point behind the camera has no meaningful screen position, so such labels skip the
            // screen checks; the checks on world positions above still cover their platform.
            if (screen.z <= 0.0f) continue;
            // The number has to be nearest to its own platform. The percent label gets the weaker
            // check below, as its height shifts it up the screen.
            if (label == platform.levelIndexText.Get()) {
                EXPECT_EQ(nearestPlatform(*cam, screen), n);
            } else {
                // Raised over its platform, the label shows above it on the screen (where a
                // farther platform may lie nearer).
                const engine::Vector3 base = cam->WorldToScreenPoint(at);
                EXPECT_GT(screen.y, base.y);
            }
        }
    }
    engine::Destroy(menuObject);
}

TEST_F(WorldMapTest, NewlyUnlockedLocksBurstHalfASecondApartOnceAndTheCameraGoesToEach) {
    // Platforms 1, 2 and 3 carry the not-yet-shown flag. Platform 0 is finished without it and so
    // must not burst.
    OpenMap({{0, 0, true, 1.0f}, {0, 1, true, 1.0f, true}, {0, 2, true, 1.0f, true}, {1, 0, false, 0.0f, true}});
    // The first burst is due after 1 second and each further one 0.5 later, giving 1.0, 1.5 and
    // 2.0. A negative time means that no burst is scheduled.
    EXPECT_FLOAT_EQ(PlatformAt(1).ScheduledBurst(), 1.0f);
    EXPECT_FLOAT_EQ(PlatformAt(2).ScheduledBurst(), 1.5f);
    EXPECT_FLOAT_EQ(PlatformAt(3).ScheduledBurst(), 2.0f);
    EXPECT_LT(PlatformAt(4).ScheduledBurst(), 0.0f);

    std::vector<int> order;
    // OnBoom is shared by the whole class and the handler writes to a local vector, so it has to
    // be removed through its token before this test ends.
    const auto token =
        PlatformCoin::OnBoom.Add([&](PlatformCoin& p) { order.push_back(p.levelPackNumber * 3 + p.levelNumber); });
    // Long enough to pass the last burst at 2.0 seconds.
    game->runner.RunSeconds(2.5);
    PlatformCoin::OnBoom.Remove(token);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The camera ends at the last platform that burst, 4 units short of the spline position
    // nearest to it.
    EXPECT_FLOAT_EQ(Map()->positionOnSpline,
                    Map()->NearestCameraDistance(PlatformAt(3).transform()->Position()) - 4.0f);

    // The next showing finds nothing new to burst.
    Map()->UpdateAllPlatforms();
    // The opening pass has used up the not-yet-shown flags, so a second pass over the same save
    // schedules nothing.
    for (int n = 0; n < 8; ++n) EXPECT_LT(PlatformAt(n).ScheduledBurst(), 0.0f) << n;
}

TEST_F(WorldMapTest, AClickOverAPlatformSelectsItAndALockedOneExplainsItself) {
    // Finishing the first level unlocks platform 1. Platform 2 stays locked because level 1 isn't
    // finished, which gives one platform of each kind to click.
    OpenMap({{0, 0, true, 1.0f}});
    WorldMapController* map = Map();
    // The click points are projected through the map's camera, so it is first moved to 6 units
    // before platform 1 and updated; otherwise the platforms might lie outside the view.
    map->positionOnSpline = map->NearestCameraDistance(PlatformAt(1).transform()->Position()) - 6.0f;
    map->UpdateCamera(false);
    auto click = [&](int n) {
        const engine::Vector3 s = map->camera->WorldToScreenPoint(PlatformAt(n).transform()->Position());
        // The click is scripted for the next frame, since the current one has already begun. Four
        // frames then cover the click and its handling.
        game->runner.Script().ClickAtFrame(engine::Time::FrameCount() + 1, {s.x, s.y});
        game->runner.RunFrames(4);
    };
    click(1);
    EXPECT_EQ(map->SelectedPlatform(), &PlatformAt(1));
    EXPECT_TRUE(PlatformAt(1).selected);
    EXPECT_FALSE(PlatformAt(0).selected);
    EXPECT_TRUE(PlatformAt(1).selectedGlow->ActiveSelf());
    ASSERT_NE(map->blob.Get(), nullptr);
    // The blob is re-parented to the selected platform, so it moves along with it.
    EXPECT_EQ(map->blob->transform()->Parent(), PlatformAt(1).transform());

    click(2);  // locked: the message, and no taps until it is closed
    // A click on a locked platform opens the message but leaves the earlier selection in place.
    EXPECT_EQ(map->SelectedPlatform(), &PlatformAt(1));
    ASSERT_TRUE(RunUntil([] { return OpenPopup() != nullptr; }, 30));
    EXPECT_EQ(OpenPopup()->data->header, GuiText::UpperLocalized("Popup.Generic.LevelLocked"));
    // The map, its stamina and the message with its button, all in the game's Chinese.
    EXPECT_EQ(ShownLatinTexts(*Panel()->gameObject()), std::vector<std::string>{});
    EXPECT_EQ(ShownLatinTexts(*OpenPopup()->gameObject()), std::vector<std::string>{});
    EXPECT_FALSE(PlatformCoin::interactable);
    // Calls the close handler directly instead of pressing a button. The flag it restores is
    // static, so it blocks or frees the taps of all platforms together.
    OpenPopup()->data->OnClosePress();
    EXPECT_TRUE(PlatformCoin::interactable);
}

TEST_F(WorldMapTest, DragHasNoLowerBoundUntilTheRunOutWhichStaysWithinTheSplines) {
    OpenMap({{0, 0, true, 1.0f}});
    WorldMapController* map = Map();
    map->OnBeginDrag();
    map->positionOnSpline = 1.0f;
    map->OnScroll(-100.0f);
    // A scroll moves the position by its delta times dragSens. The expected value is not clamped,
    // so a drag may go past the start of the spline.
    EXPECT_FLOAT_EQ(map->positionOnSpline, 1.0f - 100.0f * map->dragSens);
    // Releasing starts the run-out, and that is where the limit applies: moving backwards it comes
    // to rest at exactly 0.
    map->OnEndDrag(-50.0f);
    game->runner.RunFrames(60);
    EXPECT_FLOAT_EQ(map->positionOnSpline, 0.0f);

    // A release far too strong for the path shows the upper limit, which is the smaller of the
    // platform spline's length and maxPositionOnSpline.
    map->OnEndDrag(100000.0f);
    game->runner.RunFrames(120);
    const float length = map->splineForPaltformCoins->GetSpline().Length();
    EXPECT_FLOAT_EQ(map->positionOnSpline, std::min(length, map->maxPositionOnSpline));
}

TEST_F(WorldMapTest, PlayTakesStaminaOnlyFromPackOneLevelTwoOn) {
    struct Case {
        int pack, level, cost;
    };
    // Pack 1 level 1 is the last free level here and level 2 the first to cost a point, so the two
    // sit on either side of the rule. Each case opens a new map with 7 points, which leaves 6
    // after a paid start.
    for (const Case c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{1, 2, 1}, Case{1, 4, 1}}) {
        SCOPED_TRACE(std::to_string(c.pack) + ":" + std::to_string(c.level));
        OpenMap(AllFinished(), 7);
        Map()->PlatformClicked(PlatformAt(c.pack * 3 + c.level));
        Panel()->Play();
        EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 7 - c.cost);
        // The save holds the amount as text and has to agree with the live value, also for a free
        // start: "7" there and "6" after a paid one.
        EXPECT_EQ(SaveManager::Instance()->GetSignIn(PhysicalStrength::kValuesKey), std::to_string(7 - c.cost));
    }
    // No stamina: nothing happens.
    OpenMap(AllFinished(), 0);
    // Platform 5 is pack 1 level 2, which costs a point. With none left the amount must stay at 0,
    // and a second is longer than Play's delay, so a scene load would have shown by then.
    Map()->PlatformClicked(PlatformAt(5));
    Panel()->Play();
    game->runner.RunSeconds(1.0);
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 0);
}

TEST_F(WorldMapTest, PlayLoadsTheStageOrTheTutorialAfterSixTenthsOfASecond) {
    struct Case {
        int pack, level;
        bool tutorial;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "stage");
        OpenMap(AllFinished());
        Map()->PlatformClicked(PlatformAt(c.pack * 3 + c.level));
        // Cleared after the selection, so that the count below belongs to Play alone.
        AnalysisManager::ClearRecordedEvents();
        Panel()->Play();
        // Half a second is still inside the 0.6 second delay: no scene is pending yet, but the
        // start has already been reported.
        game->runner.RunSeconds(0.5);
        EXPECT_EQ(SceneLoader::Pending(), nullptr);
        EXPECT_EQ(CountEvents(c.tutorial ? "StartToExplain" : "NumberOfEntrants,Times"), 1);
        ASSERT_TRUE(RunUntil([] { return GameController::Instance() != nullptr; }, 200));
        GameController& run = Controller();
        EXPECT_EQ(run.IsTutorial(), c.tutorial);
        // The tutorial carries no stage data. For a stage the pack and level are read from it only
        // after this check.
        EXPECT_EQ(run.stageData.has_value(), !c.tutorial);
        if (!c.tutorial) {
            EXPECT_EQ(run.stageData->levelPackNumber, c.pack);
            EXPECT_EQ(run.stageData->levelNumber, c.level);
        }
        // Both start at -1, so a call that left them unwritten couldn't pass for pack 0 level 0.
        int32_t pack = -1, level = -1;
        SaveManager::Instance()->GetLastPlayedStage(pack, level);
        EXPECT_EQ(pack, c.pack);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(WorldMapTest, ABlockedRoadRefusesPlayWithTheDisplayedBlockersReasonAndKeepsTheStaminaPoint) {
    // A single point is just enough for one start. Level 1 of the second pack is at 30 percent, so
    // the condition of the block placed before level 2 isn't met.
    OpenMap({{0, 0, true, 1.0f}, {0, 1, true, 1.0f}, {0, 2, true, 1.0f}, {1, 0, true, 1.0f}, {1, 1, false, 0.3f}}, 1);
    WorldMapController* map = Map();
    // A second road block, before pack 1 level 2, whose level before is not finished yet.
    UnlockBlockerCondition blocker;
    blocker.packNumber = 1;
    blocker.levelNumber = 2;
    blocker.unlockConditions = {"MoreCoinThan"};
    map->unlockBlockers.push_back(blocker);
    // The pass picks the blocker to display and keeps its index in locking. The index is negative
    // while there is none, so it is checked before it is used on the list.
    map->SetupUnlockBlockers();
    ASSERT_GE(map->locking, 0);
    EXPECT_EQ(map->unlockBlockers[static_cast<size_t>(map->locking)].levelNumber, 2);

    map->PlatformClicked(PlatformAt(5));
    Panel()->Play();
    // Play takes the point before the road refuses the start and doesn't give it back: 1 - 1 = 0.
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 0);
    ASSERT_TRUE(RunUntil([] { return OpenPopup() != nullptr; }, 30));
    EXPECT_EQ(OpenPopup()->data->header, "THE ROAD IS BLOCKED");
    EXPECT_EQ(OpenPopup()->data->message, (std::vector<std::string>{WorldMapController::kBlockedNotMet}));
    // Longer than the 0.6 seconds after which a start would load its scene, so the refusal is seen
    // to hold.
    game->runner.RunSeconds(1.0);
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
}

TEST_F(WorldMapTest, BeforeAnyBlockerWasDisplayedTheRefusalGivesTheLevelsOwnReason) {
    OpenMap({{0, 0, true, 1.0f}, {0, 1, true, 1.0f}, {0, 2, true, 1.0f}, {1, 0, true, 1.0f}});
    WorldMapController* map = Map();
    UnlockBlockerCondition blocker;
    blocker.packNumber = 1;
    blocker.levelNumber = 2;
    blocker.unlockConditions = {"MoreCoinThan"};
    // Replaces the scene's own blockers, so the refusal can come from no other block. OpenMap's
    // default of 20 points rules out a refusal for lack of stamina.
    map->unlockBlockers = {blocker};
    map->locking = -1;  // no pass has displayed a blocker yet
    map->PlatformClicked(PlatformAt(5));
    Panel()->Play();
    ASSERT_TRUE(RunUntil([] { return OpenPopup() != nullptr; }, 30));
    EXPECT_EQ(OpenPopup()->data->message, (std::vector<std::string>{WorldMapController::kBlockedNotMet}));
}

TEST_F(WorldMapTest, RoadBlocksOpenOnePerPassInStageOrder) {
    OpenMap({{0, 0, true, 1.0f}});
    WorldMapController* map = Map();
    UnlockBlockerCondition later, earlier;
    later.packNumber = 1;
    later.levelNumber = 3;
    earlier.packNumber = 1;
    earlier.levelNumber = 1;  // neither has a condition: each opens on its first pass
    // Given in the wrong order on purpose: the pass sorts by stage, so level 1 is found at index 0
    // afterwards.
    map->unlockBlockers = {later, earlier};
    map->SetupUnlockBlockers();
    EXPECT_EQ(map->unlockBlockers[0].levelNumber, 1);
    // The first pass opens level 1 and merely displays level 3. The second moves level 1 from
    // isNow to isAlready and opens level 3, whose completion is then in the save.
    EXPECT_TRUE(map->unlockBlockers[0].isNow);
    EXPECT_TRUE(map->unlockBlockers[1].isDisplay);
    EXPECT_FALSE(map->unlockBlockers[1].isNow);
    map->SetupUnlockBlockers();
    EXPECT_TRUE(map->unlockBlockers[0].isAlready);
    EXPECT_TRUE(map->unlockBlockers[1].isNow);
    EXPECT_TRUE(SaveManager::Instance()->IsUnlockBlockerConditionCompleted(1, 3));
}

TEST_F(WorldMapTest, ShowingTheMapClearsNoGuiCameraAndPushesTheMapsLookClosingRestoresBoth) {
    OpenMap({{0, 0, true, 1.0f}});
    engine::World& world = engine::World::Current();
    // The scene's GUI camera, a popup camera, and the look of the rest of the menu.
    engine::GameObject* guiObject = world.CreateGameObject("Gui Camera");
    auto* gui = guiObject->AddComponent<engine::Camera>();
    gui->clearFlags = engine::CameraClearFlags::SolidColor;
    guiObject->AddComponent<Varel::GuiManager::GuiCamera>();
    auto* popup = world.CreateGameObject("Popup Camera")->AddComponent<engine::Camera>();
    engine::GameObject* normalObject = world.CreateGameObject("Menu Camera");
    normalObject->AddComponent<engine::Camera>()->clearFlags = engine::CameraClearFlags::Nothing;
    // Switched off while the effect is added and coloured, so that it becomes active with its
    // colour already set.
    normalObject->SetActive(false);
    auto* normal = normalObject->AddComponent<PostRenderEffect>();
    normal->ambientColor = engine::Color{0.5f, 0.1f, 0.1f, 1.0f};
    normalObject->SetActive(true);
    PostRenderEffect* mapLook = PostRenderEffect::WorldmapEffect();
    ASSERT_NE(mapLook, nullptr) << "the map's camera carries the world map's effect";
    const int ambient = engine::Shader::PropertyToID("_Ambient");

    WorldMapPanel* panel = Panel();
    panel->popupCam = popup;
    // The handlers a shown map has on its panel's close lists; none piles up on a later showing.
    const size_t shownPre = panel->onPreWillClosedAction.ListenerCount();
    // The counts are taken while the map is shown. Each closing has to drop exactly one handler
    // from each list and each showing has to add one back, in both rounds.
    const size_t shownPost = panel->onPostWillClosedAction.ListenerCount();
    ASSERT_GE(shownPre, 1u);
    ASSERT_GE(shownPost, 1u);
    // Round 0 closes while the opening still runs (its post-close list is then never reached);
    // round 1 closes a fully opened map.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            // Waits for the opening animation to end, so this round takes the path of a completely
            // opened map.
            ASSERT_TRUE(RunUntil([&] { return !panel->runningAnimation; }, 60));
            game->runner.RunFrames(2);
        }
        panel->Close();
        game->runner.RunFrames(1);
        EXPECT_FALSE(PlatformCoin::interactable) << "no taps once the closing has begun";
        if (round == 1) {
            EXPECT_TRUE(Map()->camera->gameObject()->ActiveSelf()) << "the map stays until the closing has ended";
            EXPECT_EQ(gui->clearFlags, engine::CameraClearFlags::Nothing);
        }
        // The panel's object going inactive marks the end of the closing; what was changed for the
        // map is checked after that.
        ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->ActiveSelf(); }, 60));
        EXPECT_FALSE(WorldMapController::active);
        EXPECT_EQ(gui->clearFlags, engine::CameraClearFlags::SolidColor);
        EXPECT_EQ(popup->clearFlags, engine::CameraClearFlags::Depth);
        EXPECT_FALSE(Map()->camera->gameObject()->ActiveSelf());
        // The look is read from the global shader colour, which has to return to the menu's own
        // ambient colour and, on reopening, to the map's.
        EXPECT_EQ(engine::ShaderGlobals::GetColor(ambient), normal->ambientColor);
        EXPECT_EQ(panel->onPreWillClosedAction.ListenerCount(), shownPre - 1);
        EXPECT_EQ(panel->onPostWillClosedAction.ListenerCount(), shownPost - 1);

        // Shown again as the panel manager shows a panel.
        panel->gameObject()->SetActive(true);
        panel->OnOpened(nullptr);
        // The showing takes some frames to complete, so the flag is awaited before the cameras and
        // the look are compared.
        ASSERT_TRUE(RunUntil([] { return WorldMapController::active; }, 60));
        EXPECT_EQ(gui->clearFlags, engine::CameraClearFlags::Nothing);
        EXPECT_EQ(popup->clearFlags, engine::CameraClearFlags::Nothing);
        EXPECT_EQ(engine::ShaderGlobals::GetColor(ambient), mapLook->ambientColor);
        EXPECT_EQ(panel->onPreWillClosedAction.ListenerCount(), shownPre);
        EXPECT_EQ(panel->onPostWillClosedAction.ListenerCount(), shownPost);
    }
}

}  // namespace

}  // namespace tilehop

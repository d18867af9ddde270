/*
 * Exercises the environment manager from stored file to live scene: reading item records, refusing
 * bad or duplicate ones, choosing detail folders, laying ground plates, batching static items and
 * cleaning up. The fixture writes small templates and save files, then wires a manager with a
 * static and a non-static root. Initialize sets the mode, theme, height and background that later
 * calls depend on, so ground can only be laid after it. Destruction takes effect in a world step,
 * which is why tests step before they look for removed objects. The last group drops the fixture
 * where it checks the shipped templates and levels instead.
 */
#include "visuals/environment/EnvironmentManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "core/config/ConfigDatabase.h"
#include "core/save/FileManager.h"
#include "engine/io/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Templates.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/IBatchableMesh.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "gameplay/run/GameController.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineComponent.h"
#include "visuals/VisualsComponents.h"
#include "visuals/batching/BatchPosition.h"
#include "visuals/batching/Batchable.h"
#include "visuals/environment/BG.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using engine::Vector3;
using Json = nlohmann::ordered_json;

// Describes an item with a cube mesh, the shared stone material and a batching tag. The static
// flag is the part that matters to most tests: in a run it decides which root the item goes under
// and whether it is merged.
Json ItemTemplate(const std::string& name, bool isStatic) {
    return Json{
        {"name", name},
        {"components", Json::array({Json{{"type", "EnvironmentItem"}, {"fields", {{"isStatic", isStatic}}}},
                                    Json{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"asset", "Builtin/Cube"}}}}}},
                                    Json{{"type", "MeshRenderer"},
                                         {"fields", {{"materials", Json::array({Json{{"asset", "Test/Stone"}}})}}}},
                                    Json{{"type", "Batchable"}, {"fields", {{"batchingTag", "env"}}}}})}};
}

// Keeps the remaining record values fixed, so that a test varies only the path, the position and
// the scale.
EnvironmentItemData Item(const std::string& type, Vector3 position, Vector3 scale = {1, 1, 1}) {
    return EnvironmentItemData(type, position, scale, 1.0f, engine::Quaternion{});
}

class EnvironmentManagerTest : public VisualsTest {
  protected:
    // Templates and the material are written before any object that loads them exists. The theme
    // entry must be in place before PopulateDictionaries is called, as the lookups are built from
    // it. Both roots are children of the manager object, so they live and move between scenes
    // together with it.
    void SetUp() override {
        VisualsTest::SetUp();
        WriteResource("Test/Stone.json", R"({"shader": "Lit"})");
        WriteTemplate("Env/Rock", ItemTemplate("Rock", true));
        WriteTemplate("Env/Medium/Rock", ItemTemplate("Rock Medium", true));
        WriteTemplate("Env/Tree", ItemTemplate("Tree", false));
        // A 4 x 4 ground plate.
        WriteTemplate(
            "Test/Ground",
            Json{{"name", "Ground"},
                 {"scale", {4, 1, 4}},
                 {"components",
                  Json::array({Json{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"asset", "Builtin/Plane"}}}}}},
                               Json{{"type", "MeshRenderer"}}})}});
        WriteTemplate(
            "Test/Background",
            Json{{"name", "Background"},
                 {"components", Json::array({Json{{"type", "Background"}, {"fields", {{"ground", "Test/Ground"}}}}})}});

        world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
        quality = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        auto* prefabs = world.CreateGameObject("Prefabs")->AddComponent<PrefabDatabase>();
        ThemeData themeData;
        themeData.background = engine::TemplateRef("Test/Background");
        prefabs->themeEntries = {themeData};
        prefabs->PopulateDictionaries();

        engine::GameObject* go = world.CreateGameObject("Environment Manager");
        staticRoot = world.CreateGameObject("Static")->transform();
        nonStaticRoot = world.CreateGameObject("Dynamic")->transform();
        staticRoot->SetParent(go->transform());
        nonStaticRoot->SetParent(go->transform());
        manager = go->AddComponent<EnvironmentManager>();
        manager->staticEnvironmentRoot = staticRoot;
        manager->nonStaticEnvironmentRoot = nonStaticRoot;
    }

    // Takes the same route as real data: serialise, compress, then write below
    // EnvironmentSaveFiles in the fixture's data folder. The document always says Laboratory,
    // whatever theme a test later loads it with. A failed ASSERT returns from this helper only, so
    // the calling test still runs on.
    void StoreEnvironment(const std::string& name, const std::vector<EnvironmentItemData>& items) {
        LevelEnvironmentData doc(ThemeId::Laboratory);
        *doc.environmentItemDataList = items;
        const auto bytes = FileManager::Compress(LevelEnvironmentData::Serialize(doc));
        ASSERT_TRUE(bytes);
        const std::string path = data / ("EnvironmentSaveFiles/" + name + ".bytes");
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path)));
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(path, *bytes));
    }

    // The manager's list holds handles, and one can outlive its item, so dead handles are skipped.
    // The order of the list is kept, which lets tests address items by index.
    std::vector<EnvironmentItem*> LiveItems() const {
        std::vector<EnvironmentItem*> out;
        for (const auto& h : manager->EnvironmentItems()) {
            if (h) out.push_back(h.Get());
        }
        return out;
    }

    QualityManager* quality = nullptr;
    EnvironmentManager* manager = nullptr;
    engine::Transform* staticRoot = nullptr;
    engine::Transform* nonStaticRoot = nullptr;
};

// Five records go in and three items come out. The missing template is refused, and the rock at x
// 1.4 lies closer than 1.5 to the first one and is dropped as a duplicate. The rock at z 1.5 is
// exactly at the limit and stays. The survivors keep the order of the file.
TEST_F(EnvironmentManagerTest, LoadsTheItemsOfAStoredFileAndRemovesThemAgain) {
    StoreEnvironment("Environment_Level 1", {
                                                Item("Env/Rock", {0, 0, 0}, {2, 2, 2}),
                                                Item("Env/Tree", {5, 1, 0}),
                                                Item("Env/Missing", {9, 0, 0}),
                                                Item("Env/Rock", {1.4f, 0, 0}),  // duplicate of the first
                                                Item("Env/Rock", {0, 0, 1.5f}),
                                            });
    manager->LoadEnvironment("Environment_Level 1", ThemeId::Laboratory, 2);

    EXPECT_EQ(manager->environmentName, std::optional<std::string>("Environment_Level 1"));
    EXPECT_FLOAT_EQ(manager->groundPositionY, 1.8f);  // 1 x 2 - 0.2
    const std::vector<EnvironmentItem*> items = LiveItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->data.resourcePath, "Env/Rock");
    EXPECT_EQ(items[0]->transform()->Position(), (Vector3{0, 1.8f, 0}));
    EXPECT_EQ(items[0]->transform()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(items[0]->transform()->Parent(), staticRoot);
    EXPECT_EQ(items[1]->transform()->Parent(), nonStaticRoot);
    // The stored height is relative to the ground: 1 + 1.8 = 2.8.
    EXPECT_EQ(items[1]->transform()->Position(), (Vector3{5, 2.8f, 0}));
    EXPECT_EQ(items[2]->transform()->Position(), (Vector3{0, 1.8f, 1.5f}));
    // The first message says that a prefab is missing, the second that a faulty duplicate element
    // was not loaded. The Hungarian text is matched literally, so rewording it in the manager
    // breaks this test.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Hiányzó prefab: Env/Missing"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Hibás duplikált elem nem lett betöltve: Env/Rock"));
    // Static items were handed to the batching; the non-static one was not.
    EXPECT_TRUE(items[0]->GetComponent<Batchable>()->IsBatched());
    EXPECT_FALSE(items[1]->GetComponent<Batchable>()->IsBatched());

    Background* background = manager->GetBackground();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->Ground(), nullptr);
    // The background's own plate serves as the pattern for ground pieces. It is parked far along z
    // at a marker position but still gets the ground height.
    EXPECT_EQ(background->Ground()->transform()->Position().z, EnvironmentManager::invalidPosition);
    EXPECT_FLOAT_EQ(background->Ground()->transform()->Position().y, 1.8f);

    // Handles are taken before the removal because they turn false once their object is gone,
    // whereas raw pointers would dangle. The step lets the destruction take effect before the
    // handles are tested.
    engine::Handle<engine::GameObject> backgroundObject = background->gameObject();
    engine::Handle<engine::GameObject> firstItem = items[0]->gameObject();
    manager->RemoveAllEnvironmentItem();
    world.Step(1.0 / 60);
    EXPECT_FALSE(backgroundObject);
    EXPECT_FALSE(firstItem);
    EXPECT_EQ(manager->GetBackground(), nullptr);
    EXPECT_TRUE(manager->EnvironmentItems().empty());
    EXPECT_EQ(staticRoot->ChildCount() + nonStaticRoot->ChildCount(), 0u);
    EXPECT_EQ(manager->environmentName, std::optional<std::string>("Environment_Level 1"));  // kept
}

// Covers a file that does not exist and one whose bytes were never compressed. In both cases the
// load still records the name and creates the background, and only the items are absent.
TEST_F(EnvironmentManagerTest, MissingOrBrokenFileLeavesTheEnvironmentEmpty) {
    WriteResource("EnvironmentSaveFiles/Broken.bytes", "{ not json");
    for (const std::string name : {"Nowhere", "Broken"}) {
        manager->LoadEnvironment(name, ThemeId::Laboratory, 0);
        EXPECT_TRUE(manager->EnvironmentItems().empty()) << name;
        EXPECT_EQ(manager->environmentName, std::optional<std::string>(name));
        EXPECT_NE(manager->GetBackground(), nullptr) << name;
        // Lets the background replaced by the next load really disappear, so that the count after
        // the loop sees live ones only.
        world.Step(1.0 / 60);
    }
    // A new initialisation replaced the first background instead of leaving it behind.
    EXPECT_EQ(world.FindObjectsOfType<Background>().size(), 1u);
}

// The preset's value is an index into the theme's folder list. With index 1 the stored path
// Env/Rock is loaded from Env/Medium/Rock, which the object's name reveals, while the item's data
// keeps the path from the file. Saving the document again therefore does not tie it to one quality
// level.
TEST_F(EnvironmentManagerTest, QualityPresetChoosesTheLevelOfDetailFolder) {
    EnvironmentManager::EnvironmentLodLevel lod;
    lod.theme = ThemeId::Laboratory;
    lod.lodLevels = {"Env", "Env/Medium", "Env/Low"};
    manager->environmentLodLevels = {lod};
    quality->highPreset.environmentLOD = 1;  // a fresh save chooses High
    StoreEnvironment("Lod", {Item("Env/Rock", {0, 0, 0})});
    manager->LoadEnvironment("Lod", ThemeId::Laboratory, 0);

    EXPECT_EQ(manager->loadLevel, 1);
    const std::vector<EnvironmentItem*> items = LiveItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->gameObject()->Name(), "Rock Medium(Clone)");
    EXPECT_EQ(items[0]->data.resourcePath, "Env/Rock");  // the identity stays the plain path

    struct Case {
        int level;
        std::string path, expected;
    };
    // Level 0 maps the folder to itself. Level 5 is past the end of the three-entry list and falls
    // back to the last entry, Env/Low. A path outside the base folder is returned unchanged at any
    // level tried here.
    const Case cases[] = {{0, "Env/Rock", "Env/Rock"},
                          {2, "Env/Rock", "Env/Low/Rock"},
                          {5, "Env/Rock", "Env/Low/Rock"},
                          {1, "Other/Rock", "Other/Rock"}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->GetResourcesPathWithLodLevel(c.level, c.path), c.expected) << c.level << " " << c.path;
    }
    // The lookup uses the theme of the latest Initialize, so the same path that was redirected for
    // Laboratory now comes back as it went in.
    manager->Initialize(false, ThemeId::Jungle, 0, std::nullopt);  // a theme without a list
    EXPECT_EQ(manager->GetResourcesPathWithLodLevel(2, "Env/Rock"), "Env/Rock");
}

// Plates sit on a fixed grid of 4 x 4 cells, and each cell that the spline's range touches gets
// one. For x from 0 to 10 these are the cells starting at -4, 0, 4 and 8, with centres -2, 2, 6
// and 10. In z the range is the single value 0, a cell border, so the cells on both sides count.
// That makes 4 x 2 = 8 plates.
TEST_F(EnvironmentManagerTest, GroundCoversTheSplineHandlesOncePerCell) {
    platform::Spline spline;
    spline.Append(platform::SplineControlPoint(Vector3{0, 0, 0}, Vector3{}, Vector3{}));
    spline.Append(platform::SplineControlPoint(Vector3{10, 0, 0}, Vector3{}, Vector3{}));

    manager->CreateGround(spline);  // no background yet: nothing to lay
    EXPECT_TRUE(manager->Grounds().empty());

    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    // The template's scale of 4 on a flat plane gives this size, which is also the width of a grid
    // cell. The height is 0 because a plane has no thickness.
    ASSERT_EQ(manager->GetBackground()->groundSize, (Vector3{4, 0, 4}));
    manager->CreateGround(spline);
    std::vector<Vector3> centres;
    for (const auto& g : manager->Grounds()) centres.push_back(g.groundObject->transform()->Position());
    // Initialize was given 0 as its height step, and the ground lies 0.2 below that. The expected
    // list runs through x first and then z, so it also fixes the order in which plates are laid.
    const float y = -0.2f;
    const std::vector<Vector3> expected{{-2, y, -2}, {2, y, -2}, {6, y, -2}, {10, y, -2},
                                        {-2, y, 2},  {2, y, 2},  {6, y, 2},  {10, y, 2}};
    EXPECT_EQ(centres, expected);

    log.Clear();
    // Laying the same stretch again creates nothing. Each of the eight cells raises its use count
    // to 2 and logs one message saying that there is already floor here. The count is what later
    // lets a shared plate survive the release of one of its users.
    manager->CreateGround(spline);
    EXPECT_EQ(manager->Grounds().size(), 8u);
    for (const auto& g : manager->Grounds()) EXPECT_EQ(g.groundCreaterCalled, 2);
    size_t repeats = 0;
    for (const auto& e : log.Entries()) repeats += e.message.find("Itt már van padló: ") != std::string::npos;
    EXPECT_EQ(repeats, 8u);

    platform::Spline single;
    single.Append(platform::SplineControlPoint(Vector3{0, 0, 0}, Vector3{}, Vector3{}));
    // Removing the environment also takes the background away, and without it no ground can be
    // laid, so Initialize has to run again before the next CreateGround.
    manager->RemoveAllEnvironmentItem();
    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    manager->CreateGround(single);
    EXPECT_EQ(manager->Grounds().size(), 4u);   // 2 x 2 around the origin
    manager->CreateGround(platform::Spline{});  // no points: nothing
    EXPECT_EQ(manager->Grounds().size(), 4u);
}

// Loads 45 items through the coroutine, in portions of 20 per frame. The records lie 2 apart,
// above the duplicate limit of 1.5, so none is dropped and the counts stay exact. Initialize comes
// first because this form of LoadEnvironment takes no theme or height.
TEST_F(EnvironmentManagerTest, SegmentRoutineCreatesTwentyItemsAFrameMovedToTheSplineStart) {
    std::vector<EnvironmentItemData> records;
    for (int i = 0; i < 45; ++i) records.push_back(Item("Env/Rock", {static_cast<float>(2 * i), 0, 0}));
    StoreEnvironment("Segment", records);
    manager->Initialize(false, ThemeId::Laboratory, 1, std::nullopt);

    engine::GameObject* splineObject = world.CreateGameObject("Spline");
    auto* track = splineObject->AddComponent<platform::SplineComponent>();
    auto* gameSpline = splineObject->AddComponent<GameSpline>();
    // The second vector is the handle relative to the point: (100, 5, 50) + (-1, 0, -2) = (99, 5,
    // 48). Items are shifted to this handle and not to the point itself.
    track->GetSpline().Append(platform::SplineControlPoint(Vector3{100, 5, 50}, Vector3{-1, 0, -2}, Vector3{}));

    std::vector<size_t> perFrame;
    std::vector<size_t> mergedPerFrame;
    // Counts the live items that are already part of a batch, so that merging can be followed
    // frame by frame next to creation.
    const auto merged = [&] {
        size_t n = 0;
        for (EnvironmentItem* item : LiveItems()) n += item->GetComponent<Batchable>()->IsBatched() ? 1 : 0;
        return n;
    };
    std::optional<size_t> delivered;
    bool failed = false;
    manager->StartCoroutine(manager->LoadEnvironment(
        std::string("Segment"), gameSpline,
        [&](const EnvironmentManager::ItemList& items) { delivered = items.size(); }, [&] { failed = true; }));
    // StartCoroutine runs the routine up to its first pause at once, so the first 20 items exist
    // before any world step. The samples after each step then give 40 and 45, and the last one
    // shows that nothing more is added.
    perFrame.push_back(manager->EnvironmentItems().size());
    mergedPerFrame.push_back(merged());
    for (int f = 0; f < 3; ++f) {
        world.Step(1.0 / 60);
        perFrame.push_back(manager->EnvironmentItems().size());
        mergedPerFrame.push_back(merged());
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{20, 40, 45, 45}));
    // One merge of the static root, after the last item.
    EXPECT_EQ(mergedPerFrame, (std::vector<size_t>{0, 0, 45, 45}));
    EXPECT_EQ(delivered, std::optional<size_t>(45));
    EXPECT_FALSE(failed);
    // The in-handle of the first point is at (99, 5, 48); the ground offset is 0.8.
    EXPECT_EQ(manager->EnvironmentItems()[1]->transform()->Position(), (Vector3{101, 0.8f, 48}));

    bool noName = false, noFile = false;
    // Both failures are reported while StartCoroutine is still running, so no step is needed. They
    // also show that the spline and the success callback may be null when there is nothing to
    // load.
    manager->StartCoroutine(manager->LoadEnvironment(std::nullopt, nullptr, nullptr, [&] { noName = true; }));
    manager->StartCoroutine(manager->LoadEnvironment(std::string("Nowhere"), nullptr, nullptr, [&] { noFile = true; }));
    EXPECT_TRUE(noName);
    EXPECT_TRUE(noFile);
}

// The manager and its items survive a scene change, but the batches belong to the scene and go
// with it. Static items must therefore be merged anew after each load, or they would stay
// invisible: their own renderers are off while they are merged.
TEST_F(EnvironmentManagerTest, KeptStaticItemsRejoinTheBatchesOfEachNewScene) {
    world.Scenes().Register(3, "Game");
    world.DontDestroyOnLoad(manager->gameObject());
    StoreEnvironment("Kept", {Item("Env/Rock", {0, 0, 0}), Item("Env/Tree", {5, 0, 0})});
    manager->LoadEnvironment("Kept", ThemeId::Laboratory, 0);
    const std::vector<EnvironmentItem*> items = LiveItems();
    ASSERT_EQ(items.size(), 2u);
    Batchable* rock = items[0]->gameObject()->GetComponent<Batchable>();
    Batchable* tree = items[1]->gameObject()->GetComponent<Batchable>();
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(rock->IsBatched());

    // Runs twice, because rejoining after the first load does not prove that it happens again
    // after the next one.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        // LoadScene only queues the change; ApplyPendingSceneLoad carries it out here, without a
        // world step in between.
        world.LoadScene("Game");
        world.ApplyPendingSceneLoad();
        ASSERT_NE(rock->Tree(), nullptr) << "merged into the new scene's batches";
        // Comparing scene handles makes sure that the batch was built in the newly loaded scene
        // and is not a leftover of the previous one.
        EXPECT_EQ(rock->Tree()->gameObject()->SceneHandle(), world.ActiveScene().handle);
        EXPECT_FALSE(rock->Renderer()->Enabled());
    }
    EXPECT_FALSE(tree->IsBatched()) << "a non-static item is not merged";
    EXPECT_EQ(LiveItems().size(), 2u);
}

// Covers untidy folder lists and the exact matching of the base folder. Of two lists for one theme
// the first wins; the second has a different folder at index 1, so using it would change the
// expected paths. Extra slashes are removed, turning /Env//Low/ into Env/Low, and an empty list is
// reported.
TEST_F(EnvironmentManagerTest, LevelOfDetailReplacesOnlyTheLeadingFolder) {
    EnvironmentManager::EnvironmentLodLevel lab{ThemeId::Laboratory, {"Env", "/Env//Low/"}};
    EnvironmentManager::EnvironmentLodLevel again{ThemeId::Laboratory, {"Env", "Env/Other"}};
    EnvironmentManager::EnvironmentLodLevel jungle{ThemeId::Jungle, {}};
    manager->environmentLodLevels = {lab, again, jungle};
    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the first is used"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "is read as \"Env/Low\""));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "of Jungle is empty"));

    struct Case {
        std::string path, expected;
    };
    // Only a whole leading folder is replaced. A second Env later in the path stays, Envy is a
    // different folder, Other/Env does not begin with the base, and a bare Env has no item after
    // the folder to redirect.
    const Case cases[] = {{"Env/Rock", "Env/Low/Rock"},
                          {"Env/Env Rock", "Env/Low/Env Rock"},
                          {"Envy/Rock", "Envy/Rock"},
                          {"Other/Env/Rock", "Other/Env/Rock"},
                          {"Env", "Env"},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(manager->GetResourcesPathWithLodLevel(1, c.path), c.expected) << c.path;
    // Jungle is listed but has no folders, which has the same effect as having no list: the path
    // passes through unchanged.
    manager->Initialize(false, ThemeId::Jungle, 0, std::nullopt);
    EXPECT_EQ(manager->GetResourcesPathWithLodLevel(1, "Env/Rock"), "Env/Rock");
}

// Follows items from creation to the document in editor mode. Paths that could climb out of a
// folder or name one item in two ways are refused, and what remains is written back with heights
// relative to the ground and scales relative to the template.
TEST_F(EnvironmentManagerTest, ItemsOfFilesAreCheckedAndTheDocumentIsMadeFromTheLiveOnes) {
    WriteTemplate(
        "Env/Flat",
        Json{{"name", "Flat"}, {"scale", {0, 1, 1}}, {"components", Json::array({Json{{"type", "EnvironmentItem"}}})}});
    manager->Initialize(true, ThemeId::Office, 1, std::string("Editing"));
    for (const char* bad : {"../Env/Rock", "Env/../Rock", "/Env/Rock", "Env//Rock", "Env\\Rock", "Env/."}) {
        // Cleared for each path, so that a message logged for an earlier one cannot satisfy the
        // check.
        log.Clear();
        EXPECT_EQ(manager->CreateEnvironmentItem(Item(bad, {0, 0, 0})), nullptr) << bad;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Refused environment item")) << bad;
    }

    EnvironmentItem* first = manager->CreateEnvironmentItem(Item("Env/Rock", {0, 0, 0}, {3, 3, 3}));
    ASSERT_NE(first, nullptr);
    // An item destroyed this frame no longer blocks one at its place.
    manager->RemoveEnvironmentItem(first);
    // Only 0.5 away from the removed rock, which is inside the duplicate limit of 1.5. It is
    // accepted in the same frame because the removed item no longer takes part in the comparison.
    EnvironmentItem* second = manager->CreateEnvironmentItem(Item("Env/Rock", {0.5f, 0, 0}, {2, 2, 2}));
    ASSERT_NE(second, nullptr);
    // The template's width is 0, so dividing the item's width of 2 by it gives no usable ratio.
    // The document then falls back to 1 and logs a warning.
    ASSERT_NE(manager->CreateEnvironmentItem(Item("Env/Flat", {9, 0, 0}, {2, 1, 1})), nullptr);

    log.Clear();
    const LevelEnvironmentData doc = manager->UpdateEnvironmentData();
    EXPECT_EQ(doc.themeId, ThemeId::Office);
    ASSERT_EQ(doc.environmentItemDataList->size(), 2u);
    const EnvironmentItemData& rock = (*doc.environmentItemDataList)[0];
    EXPECT_EQ(rock.environmentType, std::optional<std::string>("Env/Rock"));
    EXPECT_EQ(rock.position, (Vector3{0.5f, 0, 0}));  // measured from the ground at 0.8
    // The item's scale of 2 divided by the template's scale of 1.
    EXPECT_EQ(rock.scaleMultiplier, 2.0f);
    const EnvironmentItemData& flat = (*doc.environmentItemDataList)[1];
    EXPECT_EQ(flat.scaleMultiplier, 1.0f) << "a template of no width gives no ratio";
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no scale of its own for Env/Flat"));
    EXPECT_EQ(manager->EnvironmentItems().size(), 2u) << "the destroyed item left the list";
    // Reading the saved text back must give an equal document, so no field may be lost or rounded
    // on the way.
    EXPECT_EQ(LevelEnvironmentData::Deserialize(LevelEnvironmentData::Serialize(doc)), doc);
}

// Goes through the conditions under which no ground is laid: no background yet, no control points,
// too many pieces, an infinite range and a plate without width. The log is cleared between most
// steps so that each message is tied to its own call.
TEST_F(EnvironmentManagerTest, GroundIsLaidOnlyFromAUsablePlateAndWithinItsCap) {
    platform::Spline spline;
    spline.Append(platform::SplineControlPoint(Vector3{0, 0, 0}, Vector3{}, Vector3{}));
    spline.Append(platform::SplineControlPoint(Vector3{10, 0, 0}, Vector3{}, Vector3{}));
    manager->CreateGround(spline);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no ground template"));

    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    log.Clear();
    manager->CreateGround(platform::Spline{});
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no control points"));
    log.Clear();
    // With plates 4 wide this range needs about 250,000 cells along each side, far over the cap of
    // 4096. The request is refused as a whole; no partial ground is left.
    manager->CreateGround(Vector3{0, 0, 0}, Vector3{1e6f, 0, 1e6f});
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "needs more than 4096 pieces"));
    manager->CreateGround(Vector3{0, 0, 0}, Vector3{INFINITY, 0, 0});
    EXPECT_TRUE(manager->Grounds().empty());

    // Overwrites the measured size. With a width of 0 the number of cells along x cannot be worked
    // out, so nothing may be laid.
    manager->GetBackground()->groundSize = Vector3{0, 0, 4};
    log.Clear();
    manager->CreateGround(spline);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "the ground piece has no size"));
    EXPECT_TRUE(manager->Grounds().empty());
}

// Each stretch needs 8 plates, and both touch the cell from x 8 to 12, in two rows. Together that
// is 8 + 8 - 2 = 14 plates, the shared two with a use count of 2. Releasing the first stretch
// destroys the six plates used by it alone and lowers the shared ones to 1.
TEST_F(EnvironmentManagerTest, GroundOfAPassedSegmentIsReleasedButSharedPiecesStay) {
    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    platform::Spline first, second;
    first.Append(platform::SplineControlPoint(Vector3{0, 0, 0}, Vector3{}, Vector3{}));
    first.Append(platform::SplineControlPoint(Vector3{10, 0, 0}, Vector3{}, Vector3{}));
    second.Append(platform::SplineControlPoint(Vector3{10, 0, 0}, Vector3{}, Vector3{}));
    second.Append(platform::SplineControlPoint(Vector3{20, 0, 0}, Vector3{}, Vector3{}));
    manager->CreateGround(first);   // x -2 .. 10
    manager->CreateGround(second);  // x 10 .. 22: 10 shared
    ASSERT_EQ(manager->Grounds().size(), 14u);

    manager->ReleaseGround(first);
    world.Step(1.0 / 60);
    std::vector<std::pair<float, int>> left;
    for (const auto& g : manager->Grounds()) {
        ASSERT_TRUE(g.groundObject);
        // Looks at one of the two rows only, since both hold the same x values. The total count
        // after the loop covers the other row.
        if (g.groundObject->transform()->Position().z < 0) {
            left.emplace_back(g.groundObject->transform()->Position().x, g.groundCreaterCalled);
        }
    }
    EXPECT_EQ(left, (std::vector<std::pair<float, int>>{{10, 1}, {14, 1}, {18, 1}, {22, 1}}));
    EXPECT_EQ(manager->Grounds().size(), 8u);
    EXPECT_EQ(nonStaticRoot->ChildCount(), 8u + 2u);  // the pieces, the background and its parked plate
}

// The background takes x and z from the ball and its height from the camera: ball (30, 2, -4) and
// camera height 12 give (30, 12, -4). Until both exist it stays where it was put.
TEST_F(EnvironmentManagerTest, BackgroundTravelsWithTheBall) {
    manager->Initialize(false, ThemeId::Laboratory, 0, std::nullopt);
    Background* background = manager->GetBackground();
    ASSERT_NE(background, nullptr);
    background->transform()->SetPosition(Vector3{1, 7, 1});
    world.Step(1.0 / 60);  // no camera and no ball: it stays
    EXPECT_EQ(background->transform()->Position(), (Vector3{1, 7, 1}));

    engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition(Vector3{0, 12, -5});
    auto* game = world.CreateGameObject("Game")->AddComponent<GameController>();
    auto* balls = world.CreateGameObject("Balls")->AddComponent<BallController>();
    // The ball is wired in through the game controller and its ball controller, so both links are
    // needed before the step.
    game->ballController = balls;
    engine::GameObject* ballObject = world.CreateGameObject("Ball");
    balls->ball = ballObject->AddComponent<Ball>();
    ballObject->transform()->SetPosition(Vector3{30, 2, -4});
    world.Step(1.0 / 60);
    EXPECT_EQ(background->transform()->Position(), (Vector3{30, 12, -4}));

    engine::GameObject* follower = world.CreateGameObject("Follower");
    follower->AddComponent<BG>();
    follower->transform()->SetPosition(Vector3{0, -3, 0});
    background->followCameraHeight = false;
    ballObject->transform()->SetPosition(Vector3{40, 3, 5});
    world.Step(1.0 / 60);
    EXPECT_EQ(background->transform()->Position(), (Vector3{40, 12, 5}));
    EXPECT_EQ(follower->transform()->Position(), (Vector3{40, -3, 5})) << "a follower keeps its own height";
}

// In the editor even static items go under the non-static root and stay unmerged, so that each can
// still be moved and edited by itself. This form of the load also lays the ground along the spline
// and hands back the document it read.
TEST_F(EnvironmentManagerTest, EditorLoadLaysTheGroundAndKeepsEveryItemUnmerged) {
    StoreEnvironment("Editing", {Item("Env/Rock", {0, 0, 0}), Item("Env/Tree", {5, 0, 0})});
    engine::GameObject* splineObject = world.CreateGameObject("Spline");
    auto* track = splineObject->AddComponent<platform::SplineComponent>();
    auto* gameSpline = splineObject->AddComponent<GameSpline>();
    track->GetSpline().Append(platform::SplineControlPoint(Vector3{0, 0, 0}, Vector3{}, Vector3{}));
    track->GetSpline().Append(platform::SplineControlPoint(Vector3{10, 0, 0}, Vector3{}, Vector3{}));
    track->GetSpline().Recompute();

    std::optional<LevelEnvironmentData> document;
    manager->LoadEnvironment("Editing", ThemeId::Jungle, 0, gameSpline, document);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->environmentItemDataList->size(), 2u);
    EXPECT_TRUE(manager->IsEditor());
    // The spline runs from x 0 to 10, which needs 4 x 2 plates of size 4.
    EXPECT_EQ(manager->Grounds().size(), 8u);
    const std::vector<EnvironmentItem*> items = LiveItems();
    ASSERT_EQ(items.size(), 2u);
    for (EnvironmentItem* item : items) {
        EXPECT_EQ(item->transform()->Parent(), nonStaticRoot);
        EXPECT_FALSE(item->GetComponent<Batchable>()->IsBatched());
    }

    // An item made by the editor itself joins the list once.
    engine::GameObject* placed = world.Instantiate(*engine::Templates::Load("Env/Rock"));
    auto* extra = placed->GetComponent<EnvironmentItem>();
    // The object was instantiated directly and not by the manager, so its path has to be filled in
    // by hand; it is the item's identity in the saved document.
    extra->data.resourcePath = "Env/Rock";
    manager->AddEnvironmentItem(extra);
    // The repeated call must not add a second entry: two loaded items plus this one make 3. Unlike
    // the loaded items, this one goes under the static root.
    manager->AddEnvironmentItem(extra);
    EXPECT_EQ(LiveItems().size(), 3u);
    EXPECT_EQ(extra->transform()->Parent(), staticRoot);
    EXPECT_TRUE(extra->IsEditor());

    // The document still holds the result of the earlier load, so this also shows that a failed
    // load empties it and does not leave old data behind.
    manager->LoadEnvironment("Nowhere", ThemeId::Jungle, 0, gameSpline, document);
    EXPECT_FALSE(document.has_value());
}

TEST_F(EnvironmentManagerTest, InstanceFindsTheSceneManagerAndNeverCreatesOne) {
    EXPECT_EQ(EnvironmentManager::Instance(), manager);
    // DestroyImmediate takes effect at once, so Instance must already return null without a step
    // in between.
    world.DestroyImmediate(manager->gameObject());
    EXPECT_EQ(EnvironmentManager::Instance(), nullptr);
}

}  // namespace

namespace {

// The shipped manager template and theme backgrounds load without errors and give a ground
// piece with a size.
TEST(EnvironmentManagerTemplateTest, ShippedManagerAndBackgroundsLoad) {
    // Works without the fixture, so none of its small templates are present. The component types
    // are registered before the first load, because templates refer to their components by type
    // name.
    engine::World world;
    engine::LogCapture log;
    RegisterVisualsComponents();
    engine::GameObject* t = engine::Templates::Load(EnvironmentManager::kTemplateResource);
    ASSERT_NE(t, nullptr);
    engine::GameObject* copy = world.Instantiate(*t);
    auto* manager = copy->GetComponent<EnvironmentManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->staticEnvironmentRoot);
    ASSERT_TRUE(manager->nonStaticEnvironmentRoot);
    EXPECT_NE(manager->staticEnvironmentRoot.Get(), manager->nonStaticEnvironmentRoot.Get());
    for (const char* theme : {"Laboratory", "Jungle", "Computer", "Office", "Kidsroom"}) {
        engine::GameObject* bgTemplate =
            engine::Templates::Load(std::string("Visuals/Backgrounds/") + theme + " Background");
        ASSERT_NE(bgTemplate, nullptr) << theme;
        auto* bg = world.Instantiate(*bgTemplate)->GetComponent<Background>();
        ASSERT_NE(bg, nullptr) << theme;
        // The ground plate and its size only become available through Initialize, so it has to run
        // before the checks below.
        bg->Initialize(false);
        ASSERT_NE(bg->Ground(), nullptr) << theme;
        EXPECT_GT(bg->groundSize.x, 0.0f) << theme;
        EXPECT_GT(bg->groundSize.z, 0.0f) << theme;
        EXPECT_TRUE(bg->flarePosObject) << theme;
    }
    // The capture was started before the first load, so a warning from the manager or from a
    // single theme is enough to fail the test.
    EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u);
}

// Every checked-in level and segment names an environment file of its theme whose items all
// load: templates found, none that the duplicate test would drop.
TEST(EnvironmentManagerTemplateTest, EveryCheckedInLevelHasAnEnvironmentThatLoadsCleanly) {
    engine::World world;
    engine::LogCapture log;
    RegisterVisualsComponents();
    const std::vector<std::string> levels = engine::Resources::List("LevelSaveFiles");
    // Guards against a listing that comes back empty, with which the loop would check nothing and
    // the test would pass.
    ASSERT_GE(levels.size(), 20u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        std::shared_ptr<LevelData> level = SerializedLevelDataManager::LoadLevelData(
            name, FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::LevelSave);
        ASSERT_TRUE(level);
        // The environment's name is derived from the level's own name, so renaming a level means
        // renaming its environment file as well.
        ASSERT_EQ(level->environmentName, std::optional<std::string>("Environment_" + name));
        const std::optional<std::string> text =
            FileManager::Load(*level->environmentName, FileManager::DirectoryType::ResourcesDirectory,
                              FileManager::FileType::EnvironmentSave);
        ASSERT_TRUE(text);
        const std::optional<LevelEnvironmentData> doc = LevelEnvironmentData::Deserialize(*text);
        ASSERT_TRUE(doc && doc->environmentItemDataList);
        EXPECT_EQ(doc->themeId, level->themeId);
        EXPECT_GE(doc->environmentItemDataList->size(), 5u);
        const std::string folder = std::string("Environment/") + std::string(ThemeIdName(level->themeId)) + "/";
        const auto& items = *doc->environmentItemDataList;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string type = items[i].environmentType.value_or("");
            // A result of 0 means that the path begins with the theme's folder, so a level cannot
            // borrow items from another theme.
            EXPECT_EQ(type.rfind(folder, 0), 0u) << type;
            engine::GameObject* t = engine::Templates::Load(type);
            ASSERT_TRUE(t != nullptr && t->GetComponent<EnvironmentItem>() != nullptr) << type;
            // Compares each item with the earlier ones only, so every pair is measured once. The
            // limit of 1.5 is the one below which the manager drops a duplicate, but here it is
            // applied to all pairs, whatever their types.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_GE(Vector3::Distance(items[i].position, items[j].position), 1.5f) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u);
}

// In the editor an item overlapped by another shows the error material until the last one
// leaves; outside the editor items neither tint nor take part in overlaps.
TEST_F(EnvironmentManagerTest, EditorItemsShowTheErrorMaterialWhileOverlapped) {
    // The sphere sits on the root and the mesh on a child, so the error material has to reach
    // renderers below the item as well.
    WriteTemplate("Env/Ball",
                  Json{{"name", "Ball"},
                       {"components", Json::array({Json{{"type", "EnvironmentItem"}},
                                                   Json{{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}}})},
                       {"children", Json::array({ItemTemplate("Ball Mesh", true)})}});
    const auto error = std::make_shared<engine::Material>("Lit");
    manager->editorErrorMaterial = error;
    ASSERT_NE(manager->GetEnvironmentPrefabData("Env/Ball"), nullptr);
    EXPECT_EQ(manager->GetEnvironmentPrefabData("Env/Ball")->radius, 0.5f);
    // Without a sphere in the template the radius falls back to 1, which the overlap distances
    // below rely on.
    EXPECT_EQ(manager->GetEnvironmentPrefabData("Env/Rock")->radius, 1.0f);  // no sphere of its own

    manager->Initialize(true, ThemeId::Office, 1, std::string("Editing"));
    EnvironmentItem* rock = manager->CreateEnvironmentItem(Item("Env/Rock", {0, 0, 0}));
    EnvironmentItem* ball = manager->CreateEnvironmentItem(Item("Env/Ball", {3, 0, 0}));
    EnvironmentItem* tree = manager->CreateEnvironmentItem(Item("Env/Tree", {20, 0, 0}));
    ASSERT_TRUE(rock && ball && tree);
    // Takes the first renderer found on the item or below it, so it works for the rock as well as
    // for the ball with its child mesh.
    const auto shown = [](EnvironmentItem* item) {
        return item->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()[0]->SharedMaterial();
    };
    // One value serves as the reference for all three items, because their templates name the same
    // stone material.
    const auto original = shown(rock);
    world.Step(1.0 / 60);
    EXPECT_FALSE(rock->IsCollision());
    EXPECT_EQ(shown(rock), original);

    // The ball (radius 0.5) moves into the rock (radius 1), then leaves again.
    ball->SetPosition(Vector3{1.2f, 0.8f, 0});
    // The centres are 1.2 apart at the same height and the radii add up to 0.5 + 1 = 1.5, so the
    // two overlap. At the starting distance of 3 and the later one of 5 they do not. Overlaps are
    // noticed during the step, so it must come before the checks.
    world.Step(1.0 / 60);
    EXPECT_TRUE(rock->IsCollision());
    EXPECT_TRUE(ball->IsCollision());
    EXPECT_EQ(shown(rock), error);
    EXPECT_EQ(shown(ball), error);
    EXPECT_EQ(shown(tree), original);
    ball->SetPosition(Vector3{5, 0.8f, 0});
    world.Step(1.0 / 60);
    EXPECT_FALSE(rock->IsCollision());
    EXPECT_EQ(shown(rock), original);
    EXPECT_EQ(shown(ball), original);

    // A run's items have no overlap volume.
    manager->Initialize(false, ThemeId::Office, 1, std::string("Run"));
    // Stands exactly where the editor's rock stood and is still accepted, so items from before the
    // new Initialize no longer count as duplicates.
    EnvironmentItem* runRock = manager->CreateEnvironmentItem(Item("Env/Rock", {0, 0, 0}));
    ASSERT_NE(runRock, nullptr);
    EXPECT_EQ(runRock->GetComponent<engine::SphereCollider>(), nullptr);
}

}  // namespace

}  // namespace tilehop

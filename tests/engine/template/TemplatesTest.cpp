/*
 * Checks how JSON descriptions become object trees, from template files, from parsed JSON and from
 * a scene file. The fixture writes its files into a temporary directory and makes that the
 * application's data path, so the loader finds them by names such as "Tiles/Tile". Small
 * components expose their members through Reflect, and the tests compare those members and the
 * captured log with what the JSON said. Each test creates its World before it loads anything,
 * because the template cache belongs to the world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "../scene/TestComponents.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

using namespace engine;
using enginetest::Linker;
using enginetest::Marker;
namespace fs = std::filesystem;

namespace {

class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
  public:
    TemplateRef prefab;
    Color tint = Color::White();
    Quaternion turn;
    // The names given here are the keys of the JSON "fields" object. A key that is absent leaves
    // the member at its initial value.
    void Reflect(FieldVisitor& v) override {
        v.Field("prefab", prefab);
        v.Field("tint", tint);
        v.Field("turn", turn);
    }

  protected:
    // Records what the tree looks like at this moment. In the Demo scene the Linker sits on a
    // child, so the flag becomes true only if children and their components are built before Awake
    // runs.
    void Awake() override { awakeSawLinker = gameObject()->GetComponentInChildren<Linker>(true) != nullptr; }

  public:
    bool awakeSawLinker = false;
};

// Numbers of every field kind, for the range checks of the reader.
class Counter : public Component {
    // The defaults are all non-zero, so a field that kept its default can be told from one that
    // was cleared or wrapped to zero.
    ENGINE_COMPONENT(Counter)
  public:
    int32_t count = 7;
    uint8_t small = 3;
    int64_t wide = 5;
    float scale = 2.0f;
    Vector3 at{1, 1, 1};
    enginetest::Mood mood = enginetest::Mood::Angry;
    void Reflect(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("small", small);
        v.Field("wide", wide);
        v.Field("scale", scale);
        v.Field("at", at);
        v.Field("mood", mood);
    }
};

// Covers the accepted spellings in one tree: vectors as arrays or as x/y/z objects, enums by name,
// and references by object path. The path "Model" fills a component reference, and "colour" is a
// key that the Linker does not know.
const char* kTile = R"({
  "name": "Tile", "layer": 2, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"type": "Linker", "fields": {
        "speed": 3.5, "label": "spiky", "mood": "Angry",
        "path": [{"at": [1, 0, 0], "wait": 0.5}, {"at": {"x": 2, "y": 0, "z": 0}}],
        "target": "Model/Tip", "marker": "Model", "others": ["", "Model/Tip"],
        "colour": 3}}
  ],
  "children": [
    {"name": "Model", "active": false, "components": [{"type": "Marker"}],
     "children": [{"name": "Tip", "scale": [2, 2, 2]}]}
  ]
})";

// This is well-formed JSON with wrong content, so parsing succeeds and each mistake has to be
// caught while the object is built.
const char* kBroken = R"({
  "name": "Broken",
  "wings": 2,
  "components": [
    {"type": "NoSuchThing"},
    {"type": "Linker", "fields": {"speed": "fast", "mood": "Sleepy", "target": "Missing", "path": 4}}
  ]
})";

struct TemplatesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Anything left under that name by an aborted run is removed first.
        dir = fs::temp_directory_path() / ("engine_templates_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Tiles");
        fs::create_directories(dir / "Scenes");
        Write("Tiles/Tile.json", kTile);
        Write("Tiles/Broken.json", kBroken);
        // The quaternion has length 2 on purpose, to show that reading it normalises it.
        Write("Tiles/Spawner.json", R"({"name": "Spawner", "components": [{"type": "Spawner",
            "fields": {"prefab": "Tiles/Tile", "tint": [1, 0, 0], "turn": [0, 0, 0, 2]}}]})");
        // A scene file is an array of root objects, where a template file is a single object.
        Write("Scenes/Demo.json", R"([{"name": "SceneRoot", "components": [{"type": "Spawner"}],
            "children": [{"name": "Kid", "components": [{"type": "Linker", "fields": {"target": ""}}]}]},
            {"name": "Second"}])");
        Application::SetDataPath(dir.string());
    }
    void TearDown() override {
        // The data path outlives the fixture, so it is reset before the directory it names is
        // deleted.
        Application::ResetPathsForTests();
        fs::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it. It does not create directories, which is why SetUp makes them first.
    void Write(const std::string& rel, const char* text) { std::ofstream(dir / rel) << text; }
};

}  // namespace

TEST_F(TemplatesTest, LoadsFieldsAndResolvesPathsThenInstantiateRemaps) {
    World w;
    LogCapture log;
    GameObject* t = Templates::Load("Tiles/Tile");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_EQ(Templates::Load("Tiles/Tile"), t);  // cached
    EXPECT_EQ(w.Find("Tile"), nullptr);           // templates are not in a scene
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "unknown field 'colour'"));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    GameObject* go = w.Instantiate(*t);
    EXPECT_EQ(go->Name(), "Tile(Clone)");
    EXPECT_EQ(go->Layer(), 2);
    EXPECT_EQ(go->transform()->LocalPosition(), (Vector3{1, 2, 3}));
    // The angle has been through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(go->transform()->EulerAngles().y, 90.0f, 1e-3f);
    auto* link = go->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->speed, 3.5f);
    EXPECT_EQ(link->label, "spiky");
    EXPECT_EQ(link->mood, enginetest::Mood::Angry);
    ASSERT_EQ(link->path.size(), 2u);
    EXPECT_EQ(link->path[1].at, (Vector3{2, 0, 0}));
    Transform* tip = go->transform()->Find("Model/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->LocalScale(), (Vector3{2, 2, 2}));
    // The reference must lead to the clone's own Tip. Without remapping it would still point into
    // the template, and changes made through it would reach the shared original.
    EXPECT_EQ(link->target.Get(), tip->gameObject());
    EXPECT_EQ(link->marker.Get(), go->transform()->Find("Model")->gameObject()->GetComponent<Marker>());
    ASSERT_EQ(link->others.size(), 2u);
    // An empty path means the object at the root of the description, here the clone itself and not
    // a null reference.
    EXPECT_EQ(link->others[0].Get(), go);
    EXPECT_FALSE(go->transform()->Find("Model")->gameObject()->ActiveSelf());
}

TEST_F(TemplatesTest, BadInputKeepsDefaultsAndIsLogged) {
    World w;
    LogCapture log;
    GameObject* b = Templates::Load("Tiles/Broken");
    ASSERT_NE(b, nullptr);
    auto* link = b->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    // These are the Linker's own defaults: a field that fails to read is left alone, and the
    // object is still built around it.
    EXPECT_EQ(link->speed, 1.0f);
    EXPECT_EQ(link->mood, enginetest::Mood::Calm);
    EXPECT_FALSE(link->target);
    EXPECT_TRUE(link->path.empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "unknown key 'wings'"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "'speed' is not a number"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "'mood' is not a known enum name"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"Missing\" names no fitting object"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "'path' is not an array"));

    // Cleared so that the count below covers just the two failed loads.
    log.Clear();
    EXPECT_EQ(Templates::Load("Tiles/Nope"), nullptr);
    EXPECT_EQ(Templates::Load("../outside"), nullptr);  // refused by the resource layer
    EXPECT_GE(log.Count(LogSeverity::Error), 2u);
}

// A number beyond what its field holds keeps the default and is logged; it once wrapped (an
// integer above the signed range, one too large for a narrower field), became infinite (a
// float) or was undefined to convert (a huge float for an integer field).
TEST_F(TemplatesTest, NumbersBeyondTheirFieldsRangeKeepTheDefault) {
    struct Case {
        const char* fields;
        const char* field;
    };
    // Each value misses its field's range or kind. 4294967297 is 2^32 + 1 and would wrap to 1 in
    // 32 bits, 256 would wrap to 0 in a uint8_t, and 18446744073709551615 would become -1 as an
    // int64_t. 2.5 is in range but not whole. One bad element in "at" rejects the whole vector.
    // The mood 4294967296 would wrap to 0, which is Calm, so the default Angry shows that it was
    // refused.
    const Case cases[] = {
        {R"({"count": 4294967297})", "count"}, {R"({"count": -2147483649})", "count"},
        {R"({"small": 256})", "small"},        {R"({"wide": 18446744073709551615})", "wide"},
        {R"({"wide": 1.3303e+44})", "wide"},   {R"({"wide": 2.5})", "wide"},
        {R"({"scale": 1e300})", "scale"},      {R"({"at": [1e39, 0, 0]})", "at"},
        {R"({"mood": 4294967296})", "mood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        World w;
        LogCapture log;
        const auto json = nlohmann::ordered_json::parse(
            std::string(R"({"components": [{"type": "Counter", "fields": )") + c.fields + "}]}");
        GameObject* go = Templates::BuildFromJson(json, "counter");
        ASSERT_NE(go, nullptr);
        const Counter* counter = go->GetComponent<Counter>();
        ASSERT_NE(counter, nullptr);
        // All the fields are compared in every case, so a bad value that spills into a
        // neighbouring field is noticed too.
        EXPECT_EQ(counter->count, 7);
        EXPECT_EQ(counter->small, 3);
        EXPECT_EQ(counter->wide, 5);
        EXPECT_EQ(counter->scale, 2.0f);
        EXPECT_EQ(counter->at, (Vector3{1, 1, 1}));
        EXPECT_EQ(counter->mood, enginetest::Mood::Angry);
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "'" + std::string(c.field) + "' is not")) << c.field;
    }
    // The ends of the ranges still read.
    World w;
    // The integers are the exact limits of their types, and -3.4e38 lies just inside the float
    // range of about ±3.4028e38. An off-by-one in the range checks would refuse them.
    const auto json = nlohmann::ordered_json::parse(
        R"({"components": [{"type": "Counter", "fields": {"count": -2147483648, "small": 255,
            "wide": -9223372036854775808, "scale": -3.4e38, "mood": 0}}]})");
    const Counter* counter = Templates::BuildFromJson(json, "counter")->GetComponent<Counter>();
    EXPECT_EQ(counter->count, INT32_MIN);
    EXPECT_EQ(counter->small, 255);
    EXPECT_EQ(counter->wide, INT64_MIN);
    EXPECT_FLOAT_EQ(counter->scale, -3.4e38f);
    EXPECT_EQ(counter->mood, enginetest::Mood::Calm);
}

TEST_F(TemplatesTest, TemplateReferencesLoadLazilyAndJsonRoundTrips) {
    World w;
    GameObject* s = Templates::Instantiate("Tiles/Spawner");
    ASSERT_NE(s, nullptr);
    auto* sp = s->GetComponent<Spawner>();
    EXPECT_EQ(sp->tint, (Color{1, 0, 0, 1}));
    // (0, 0, 0, 2) divided by its length of 2 gives w = 1.
    EXPECT_FLOAT_EQ(sp->turn.w, 1.0f);  // normalised
    // Building the Spawner only stores the name of its prefab. The tile is loaded by the Get call
    // below, which must return the same object as a direct Load.
    EXPECT_EQ(w.TemplateCache().count("Tiles/Tile"), 0u);
    GameObject* tile = sp->prefab.Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile, Templates::Load("Tiles/Tile"));

    // Written back and rebuilt, the tree keeps its fields and its internal references.
    const auto json = Templates::ToJson(*tile);
    GameObject* again = Templates::BuildFromJson(json, "roundtrip");
    auto* a = again->GetComponent<Linker>();
    auto* o = tile->GetComponent<Linker>();
    EXPECT_EQ(a->speed, o->speed);
    EXPECT_EQ(a->mood, o->mood);
    EXPECT_EQ(a->path.size(), o->path.size());
    // The rebuilt reference has to find the Tip of the new tree, not that of the tile it was
    // written from.
    EXPECT_EQ(a->target.Get(), again->transform()->Find("Model/Tip")->gameObject());
    // Writing the rebuilt tree must give the same JSON again, which also covers the fields not
    // compared one by one above.
    EXPECT_EQ(Templates::ToJson(*again), json);
}

TEST_F(TemplatesTest, SceneFileObjectsComeBeforeTheBuilder) {
    World w;
    std::vector<std::string> seen;
    // The builder notes whether the file's objects exist when it runs. The scene name "Demo" ties
    // this registration to Scenes/Demo.json.
    w.Scenes().Register(2, "Demo",
                        [&](World& world) { seen.push_back(world.Find("SceneRoot") ? "root-found" : "root-missing"); });
    w.LoadScene(2);
    // LoadScene only queues the change; the objects and the builder's entry appear once it is
    // applied. Exactly one entry is expected, so the builder must also run just once.
    w.ApplyPendingSceneLoad();
    EXPECT_EQ(seen, (std::vector<std::string>{"root-found"}));
    GameObject* root = w.Find("SceneRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "SceneRoot");                        // no "(Clone)" for scene objects
    EXPECT_TRUE(root->GetComponent<Spawner>()->awakeSawLinker);  // the whole tree exists at Awake
    EXPECT_NE(w.Find("Second"), nullptr);
    // Paths are relative to the root object of the description, "" being the root itself.
    EXPECT_EQ(root->transform()->Find("Kid")->gameObject()->GetComponent<Linker>()->target.Get(), root);
}

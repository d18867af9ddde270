/*
 * Writes module templates as JSON files into a temporary resources folder, has a level editor
 * loader instantiate them, and checks the result. The fixture points the engine's resource lookup
 * at that folder, MakeLoader hands the loader its template paths, and the test reads back the
 * loader's children, its module map and the captured log. A missing template and a repeated module
 * are part of the input, so both the objects made and the messages logged are compared.
 */
#include "editor/modules/LevelEditorLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../engine/io/TempDir.h"
#include "editor/modules/CameraWindow.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

namespace {

// Module templates written to a resources overlay of the test's own.
class LevelEditorLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetOverlayRoots({resources.Path()});
        std::filesystem::create_directories(resources.Path() + "/LoaderTest");
        // A module whose window sits on a child; a second one of the same module; an object
        // without any window.
        Write("Grid", R"({"name": "Grid", "children": [{"name": "Cam", "components": [
                          {"type": "CameraWindow", "fields": {"layer": 2, "module": "Editor2D"}}]}]})");
        Write("Grid Again", R"({"name": "Grid Again", "components": [
                          {"type": "CameraWindow", "fields": {"module": "Editor2D"}}]})");
        Write("Spline View", R"({"name": "Spline View", "components": [
                          {"type": "CameraWindow", "fields": {"layer": 0, "module": "Curvy"}}]})");
        Write("Helpers", R"({"name": "Helpers"})");
    }
    // The overlay roots are static state that outlives the fixture, so they are cleared before the
    // temporary folder goes away.
    void TearDown() override { engine::Resources::SetOverlayRoots({}); }

    void Write(const std::string& name, const std::string& json) {
        std::ofstream(resources.Path() + "/LoaderTest/" + name + ".json") << json;
    }
    LevelEditorLoader* MakeLoader(const std::vector<std::string>& templates) {
        engine::GameObject* go = world.CreateGameObject("Loader");
        // The object stays inactive until the template list is filled, so the loader finds the
        // complete list when it is activated.
        go->SetActive(false);
        auto* loader = go->AddComponent<LevelEditorLoader>();
        for (const std::string& t : templates) {
            engine::TemplateRef ref;
            ref.SetPath("LoaderTest/" + t);
            loader->preLoadaedPrefabs.push_back(ref);
        }
        go->SetActive(true);
        return loader;
    }

    // Members are destroyed in reverse order: the world goes first, while the log capture and the
    // folder still exist.
    testutil::TempDir resources;
    engine::LogCapture log;
    engine::World world;
};

TEST_F(LevelEditorLoaderTest, MakesEveryModuleInOrderAndRecordsTheFirstOfEachModule) {
    LevelEditorLoader* loader = MakeLoader({"Grid", "Missing", "Helpers", "Grid Again", "Spline View"});
    EXPECT_EQ(LevelEditorLoader::Instance(), loader);

    engine::Transform* under = loader->transform();
    ASSERT_EQ(under->ChildCount(), 4u);
    const char* names[] = {"Grid", "Helpers", "Grid Again", "Spline View"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(under->GetChild(i)->gameObject()->Name(), names[i]);

    // Four objects give two entries, because Helpers has no window and Grid Again repeats
    // Editor2D.
    ASSERT_EQ(loader->modules.size(), 2u);
    // The recorded object is the root of the template, not the child "Cam" that carries the
    // window.
    EXPECT_EQ(loader->modules.at(SelectedModule::Editor2D).Get(), under->GetChild(0)->gameObject());
    EXPECT_EQ(loader->modules.at(SelectedModule::Curvy).Get(), under->GetChild(3)->gameObject());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "LoaderTest/Missing"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Grid Again"));
}

}  // namespace

}  // namespace tilehop

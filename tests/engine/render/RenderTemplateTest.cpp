/*
 * Writes a material and a template as JSON into a temporary data directory, instantiates the
 * template twice and checks the copies' components. Component types are registered and the data
 * path is set first, because the template refers to its components by type name and to its
 * material by a path in that directory. No error or warning may be logged on the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "tests/engine/io/TempDir.h"

using namespace engine;

TEST(RenderTemplateTest, TemplatesNameMeshesMaterialsAndAnimatorStates) {
    RegisterRenderComponents();
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Materials");
    std::ofstream(dir / "Materials/Coin.json") << R"({"shader": "Lit", "colors": {"_Color": [1, 0.8, 0, 1]}})";
    std::ofstream(dir / "Coin.json") << R"({"name": "Coin", "layer": 3, "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cylinder"}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/Coin"}, {"asset": ""}]}},
        {"type": "Camera", "fields": {"clearFlags": "SolidColor", "cullingMask": 8, "depth": 2}},
        {"type": "Animator", "fields": {"controller": {"states": [{"name": "Spin", "length": 2, "loop": true}],
                                                        "transitions": [{"trigger": "Activate", "to": "Spin"}]}}}]})";
    {
        // The world and the log capture live in this inner block, so both are gone before the data
        // path is reset.
        World w;
        LogCapture log;
        GameObject* tpl = Templates::Load("Coin");
        ASSERT_NE(tpl, nullptr);
        GameObject* a = Instantiate(*tpl);
        GameObject* b = Instantiate(*tpl);
        EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
        EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
        auto* ra = a->GetComponent<MeshRenderer>();
        ASSERT_EQ(ra->MaterialCount(), 2u);
        ASSERT_TRUE(ra->SharedMaterial());
        EXPECT_EQ(ra->SharedMaterial()->color(), (Color{1, 0.8f, 0, 1}));
        // The second slot is null, yet it still counts in MaterialCount().
        EXPECT_EQ(ra->SharedMaterialAt(1), nullptr);
        // This compares pointers: both copies refer to one Material object, not to two equal ones.
        EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), ra->SharedMaterial());
        ASSERT_TRUE(a->GetComponent<MeshFilter>()->SharedMesh());
        EXPECT_EQ(a->GetComponent<MeshFilter>()->SharedMesh()->Name(), "Cylinder");
        auto* cam = a->GetComponent<Camera>();
        EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
        // The mask is a bit per layer: 8 is 1 << 3, which matches the template's layer 3.
        EXPECT_EQ(cam->cullingMask, 8u);
        EXPECT_TRUE(cam->SeesLayer(3));
        // No trigger was set and the world was not stepped, so the animator enters its single
        // state by itself.
        EXPECT_EQ(a->GetComponent<Animator>()->CurrentStateName(), "Spin");
    }
    Application::ResetPathsForTests();
}

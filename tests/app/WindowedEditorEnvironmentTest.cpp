// The environment generator in the game's window on a private Xvfb display: decorations
// generated along two assistant splines beside the level's track show in the editor's 3D
// preview. Skipped when Xvfb is not installed. TILEHOP_EDITOR_SHOTS=<folder> keeps copies of
// the pictures.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowedEditorFixture.h"
#include "editor/core/LevelEditorController.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "gameplay/level/GameSpline.h"
#include "platform/spline/SplineComponent.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;

class WindowedEditorEnvironmentTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    testpng::Image Shot(const std::string& name) {
        const std::string path = saves.Path() + "/" + name;
        EXPECT_TRUE(engine::Screenshot::Capture(path));
        if (const char* keep = std::getenv("TILEHOP_EDITOR_SHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        return LoadPng(path);
    }

    // A copy of the track moved sideways by `offset` (along the track's right), sampled in 40
    // points.
    static engine::Handle<GameSpline> Beside(const platform::Spline& track, float offset) {
        engine::GameObject* go = engine::World::Current().CreateGameObject("Assistant");
        auto* curve = go->AddComponent<platform::SplineComponent>();
        auto* spline = go->AddComponent<GameSpline>();
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            const engine::Vector3 tangent = track.GetTangentAtRelative(t);
            const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::Up(), tangent).Normalized();
            curve->GetSpline().Append(platform::SplineControlPoint(track.GetPointAtRelative(t) + right * offset));
        }
        curve->Refresh();
        return engine::Handle<GameSpline>(spline);
    }
};

TEST_F(WindowedEditorEnvironmentTest, GeneratedDecorationsShowInThePreview) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", kW, kH));
    LevelEditorEnvironmentController* controller = LevelEditorEnvironmentController::Instance();
    EnvironmentManager* manager = EnvironmentManager::Instance();
    const LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(StepUntil([controller] { return !controller->IsBusy(); }, 5.0));
    ASSERT_TRUE(StepFor(1.2));  // the control panel's file buttons are back (a second after the first level)

    // A bare track first: the level's own environment cleared.
    controller->StartCoroutine(controller->RemoveAllEnvironmentItem());
    ASSERT_TRUE(StepFor(0.3));
    ASSERT_TRUE(manager->EnvironmentItems().empty());
    const testpng::Image bare = Shot("environment_bare.png");

    // The level's layer 0 track in the preview, and a decoration row on each side of it.
    const platform::SplineComponent* track = nullptr;
    for (GameSpline* spline : engine::World::Current().FindObjectsOfType<GameSpline>()) {
        if (spline->TrackSpline() != nullptr && spline->TrackSpline()->GetSpline().ControlPointCount() > 1) {
            track = spline->TrackSpline();
            break;
        }
    }
    ASSERT_NE(track, nullptr);
    const auto left = Beside(track->GetSpline(), -3.5f);
    const auto right = Beside(track->GetSpline(), 3.5f);
    const auto far = Beside(track->GetSpline(), 7.5f);
    controller->data.mainAssistantSplines = {left};
    controller->data.assistantSplinesLayers = {LevelEditorEnvironmentController::Splines{{right, left, far}}};
    controller->StartCoroutine(controller->GenerateEnvironment());
    ASSERT_TRUE(StepUntil([controller] { return controller->IsBusy(); }, 1.0));
    ASSERT_TRUE(StepUntil([controller] { return !controller->IsBusy(); }, 10.0));
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_GT(manager->EnvironmentItems().size(), 20u);
    const testpng::Image decorated = Shot("environment_generated.png");

    ASSERT_EQ(decorated.width, kW);
    ASSERT_EQ(bare.width, kW);
    // The preview changed where the decorations stand; the 2D grid did not.
    const auto changed = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < kW; ++x) {
                const uint8_t* a = bare.At(x, y);
                const uint8_t* b = decorated.At(x, y);
                n += (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) > 60 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(changed(0, kH / 2), 2000) << "no decorations in the preview";
    EXPECT_LT(changed(kH / 2, kH), 200) << "the 2D grid changed";
}

}  // namespace

}  // namespace tilehop
#endif

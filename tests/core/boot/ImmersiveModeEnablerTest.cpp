// The full-screen component asks the window's display mode once per instance it creates (the
// second instance asks, then goes) and again on each regained focus while not paused; without
// a display mode service nothing is asked and the single instance still holds.
#include <gtest/gtest.h>

#include <memory>

#include "core/boot/DisplayModeService.h"
#include "core/boot/ImmersiveModeEnabler.h"
#include "engine/scene/World.h"
#include "platform/display/DisplayMode.h"

namespace tilehop {
namespace {

class ImmersiveModeEnablerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::NullDisplayMode>();
        mode = owned.get();
        world.CreateGameObject("Display Mode")->AddComponent<DisplayModeService>()->SetMode(std::move(owned));
    }
    ImmersiveModeEnabler* AddEnabler() {
        return world.CreateGameObject("Immersive")->AddComponent<ImmersiveModeEnabler>();
    }

    engine::World world;
    platform::NullDisplayMode* mode = nullptr;
};

TEST_F(ImmersiveModeEnablerTest, EachInstanceAsksOnceAndOnlyTheFirstStays) {
    AddEnabler();
    EXPECT_EQ(mode->entered, 1);
    EXPECT_TRUE(ImmersiveModeEnabler::created);
    AddEnabler();
    world.Step(0.0);
    EXPECT_EQ(mode->entered, 2);
    EXPECT_EQ(world.FindObjectsOfType<ImmersiveModeEnabler>().size(), 1u);
    EXPECT_EQ(mode->reapplied, 0);
}

TEST_F(ImmersiveModeEnablerTest, RegainedFocusReappliesUnlessPaused) {
    AddEnabler();
    struct Step {
        bool pause;
        bool focus;
        int reapplied;
    };
    const Step steps[] = {
        {false, false, 0},  // losing focus asks nothing
        {false, true, 1},   // regained
        {true, true, 1},    // paused: not applied
        {false, true, 2},   // resumed and regained
    };
    for (const Step& step : steps) {
        world.SendApplicationPause(step.pause);
        world.SendApplicationFocus(step.focus);
        EXPECT_EQ(mode->reapplied, step.reapplied) << "pause " << step.pause << " focus " << step.focus;
    }
    EXPECT_EQ(mode->entered, 1);
}

TEST(ImmersiveModeEnablerHeadlessTest, WithoutAServiceNothingIsAskedAndOneInstanceStays) {
    engine::World world;
    world.CreateGameObject("Immersive")->AddComponent<ImmersiveModeEnabler>();
    world.CreateGameObject("Immersive")->AddComponent<ImmersiveModeEnabler>();
    world.SendApplicationFocus(true);
    world.Step(0.0);
    EXPECT_EQ(world.FindObjectsOfType<ImmersiveModeEnabler>().size(), 1u);
}

}  // namespace
}  // namespace tilehop

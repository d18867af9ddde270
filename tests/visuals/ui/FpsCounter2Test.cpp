#include <string>

#include "WidgetsFixture.h"
#include "engine/ui/Text.h"
#include "visuals/ui/FpsCounter2.h"

namespace tilehop {
namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92f, 0.016f, 1};
const engine::Color kGreen{0, 1, 0, 1};

class FpsCounter2Test : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        fps = Element("Fps", {200, 30})->AddComponent<engine::Text>();
        min = Element("Min", {200, 30})->AddComponent<engine::Text>();
        counter = world.CreateGameObject("Counter")->AddComponent<FpsCounter2>();
        counter->fpsText = fps;
        counter->minText = min;
        Frames(1);  // Start
    }
    engine::Text* fps = nullptr;
    engine::Text* min = nullptr;
    FpsCounter2* counter = nullptr;
};

TEST_F(FpsCounter2Test, ShowsTheRateWithTwoDecimalsColouredByBand) {
    struct Case {
        float frameTime;
        const char* fpsText;
        engine::Color color;
    };
    const Case cases[] = {
        {1.0f / 45.0f, "FPS: 45.00", kYellow},  {1.0f / 25.0f, "FPS: 25.00", kRed},
        {1.0f / 64.0f, "FPS: 64.00", kGreen},   {1.0f / 32.0f, "FPS: 32.00", kYellow},
        {1.0f / 144.0f, "FPS: 144.00", kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fpsText);
        counter->Tick(c.frameTime);
        EXPECT_EQ(fps->text, c.fpsText);
        EXPECT_EQ(fps->color, c.color);
    }
    // The band edges belong to the band above.
    EXPECT_EQ(FpsCounter2::ColorFor(29.99f), kRed);
    EXPECT_EQ(FpsCounter2::ColorFor(30.0f), kYellow);
    EXPECT_EQ(FpsCounter2::ColorFor(59.99f), kYellow);
    EXPECT_EQ(FpsCounter2::ColorFor(60.0f), kGreen);
}

TEST_F(FpsCounter2Test, MinimumHoldsForTheIntervalThenRestartsFromTheCurrentRate) {
    // Started with a second to go and 120 as the minimum, then the first 1/64 s frame.
    EXPECT_FLOAT_EQ(counter->timeLeft, 1.0f - 1.0f / 64.0f);
    EXPECT_EQ(min->text, "min: 64.00");
    counter->Tick(0.025f);  // 40 fps
    EXPECT_EQ(min->text, "min: 40.00");
    EXPECT_EQ(min->color, kYellow);
    counter->Tick(0.01f);  // 100 fps: the minimum stays
    EXPECT_EQ(fps->text, "FPS: 100.00");
    EXPECT_EQ(min->text, "min: 40.00");
    // Run the interval out at 100 fps: the frame that ends it still shows the old minimum,
    // the next one the restarted one.
    while (counter->timeLeft - 0.01f > 0.0f) counter->Tick(0.01f);
    EXPECT_EQ(min->text, "min: 40.00");
    counter->Tick(0.01f);
    EXPECT_EQ(counter->timeLeft, 1.0f);
    counter->Tick(0.01f);
    EXPECT_EQ(min->text, "min: 100.00");
    EXPECT_EQ(min->color, kGreen);
}

TEST_F(FpsCounter2Test, AFrameOfNoTimeChangesNothing) {
    counter->Tick(0.02f);
    const std::string shown = fps->text;
    const float timeLeft = counter->timeLeft;
    counter->Tick(0.0f);
    counter->Tick(-0.01f);
    EXPECT_EQ(fps->text, shown);
    EXPECT_EQ(counter->timeLeft, timeLeft);
    EXPECT_EQ(counter->minFps, 50.0f);
    // Paused game: the running counter sees frames of no time.
    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    EXPECT_EQ(fps->text, shown);
}

}  // namespace
}  // namespace tilehop

/*
 * Runs QualityHardwareDetection in a fixture world and checks the first start, the comparison of
 * single filters and the inspection of whole hardware filters. StartDetection adds the component
 * and steps the world once; the outcome is then read from the save, the stored preference, the
 * frame rate, the log and the announced list, which the handler added by MakeManager fills. A
 * manager has to exist before StartDetection for a preset to be applied. Preferences, screen and
 * graphics device are static state, so the fixture resets them around the tests.
 */
#include "visuals/quality/QualityHardwareDetection.h"

#include <gtest/gtest.h>

#include <vector>

#include "../VisualsTestFixture.h"
#include "core/save/SaveManager.h"
#include "engine/core/GraphicsDevice.h"
#include "engine/input/Screen.h"
#include "engine/io/Preferences.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

constexpr const char* kKey = QualityHardwareDetection::kFirstPlayKey;

class QualityHardwareDetectionTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        engine::Preferences::Reset();
        engine::Screen::Reset();
    }
    // The graphics device is reset too, because FiltersCompareTheDeviceValues replaces its name
    // and that name would otherwise carry over into later tests.
    void TearDown() override {
        engine::GraphicsDevice::Reset();
        engine::Preferences::Reset();
        VisualsTest::TearDown();
    }
    // Gives each record the preset of its own slot, and High a frame rate of 50 that can be read
    // back from the world. The handler captures the fixture and appends the preset of each
    // announced record, in order.
    QualityManager* MakeManager() {
        auto* q = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        q->lowPreset.preset = QualityPreset::Low;
        q->mediumPreset.preset = QualityPreset::Medium;
        q->highPreset.preset = QualityPreset::High;
        q->highPreset.targetFPS = 50;
        q->onQualityChanged.Add([this](const QualitySettingsData& s) { announced.push_back(s.preset); });
        return q;
    }
    // The component does its detection within the one frame stepped here, so results can be
    // checked on return. Each call makes a new object, so a second call in one test acts as a
    // later start.
    QualityHardwareDetection* StartDetection() {
        auto* d = world.CreateGameObject("Detection")->AddComponent<QualityHardwareDetection>();
        world.Step(0.016);
        return d;
    }

    std::vector<QualityPreset> announced;
};

TEST_F(QualityHardwareDetectionTest, TheFirstStartAppliesHighOnceAndRemembersIt) {
    MakeManager();
    // A fresh save already holds High, so Low is stored first; a High found afterwards must come
    // from the detection.
    SaveManager::Instance()->SetQualityPreset(QualityPreset::Low);
    QualityHardwareDetection* d = StartDetection();
    EXPECT_EQ(QualityHardwareDetection::Instance(), d);
    EXPECT_EQ(announced, std::vector<QualityPreset>{QualityPreset::High});
    EXPECT_EQ(SaveManager::Instance()->GetQualityPreset(), QualityPreset::High);
    EXPECT_EQ(world.TargetFrameRate(), 50);
    EXPECT_EQ(engine::Preferences::GetInt(kKey), 1);
    // Reset drops the values held in memory, so the 1 read next must come from disk.
    engine::Preferences::Reset();
    EXPECT_EQ(engine::Preferences::GetInt(kKey), 1) << "kept on disk";

    // A later start leaves the player's choice alone.
    SaveManager::Instance()->SetQualityPreset(QualityPreset::Low);
    announced.clear();
    StartDetection();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(SaveManager::Instance()->GetQualityPreset(), QualityPreset::Low);
}

TEST_F(QualityHardwareDetectionTest, WithoutAManagerNothingIsAppliedNorStored) {
    StartDetection();
    // The key has to stay unset here: storing it would use up the first start, and the manager
    // made below would get no preset.
    EXPECT_FALSE(engine::Preferences::HasKey(kKey));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no quality manager"));
    // The next start with a manager still counts as the first.
    MakeManager();
    StartDetection();
    EXPECT_EQ(announced, std::vector<QualityPreset>{QualityPreset::High});
    EXPECT_EQ(engine::Preferences::GetInt(kKey), 1);
}

Filter MakeFilter(DeviceInfo info, IntFilterOperation op, int32_t value, std::vector<std::string> strings = {}) {
    Filter f;
    f.info = info;
    f.intFilterOperation = op;
    f.intFilter = value;
    f.stringFilters = std::move(strings);
    return f;
}

TEST_F(QualityHardwareDetectionTest, FiltersCompareTheDeviceValues) {
    // The first number in the name is 76. A limit of 76 passes and 75 fails, which shows that the
    // later 12 is not compared, as 12 would pass both.
    engine::GraphicsDevice::Set("Mali-G76 MP12", "OpenGLCore", "OpenGL 3.3");
    // The resolution is compared as a pixel count: 1920 x 1080 gives 2073600, less than the
    // 3686400 of 2560 x 1440.
    engine::Screen::SetDisplaySize(1920, 1080);
    using enum IntFilterOperation;
    struct Case {
        Filter filter;
        bool passes;
    };
    const Case cases[] = {
        {MakeFilter(DeviceInfo::systemMemorySize, equal, 4096), true},
        {MakeFilter(DeviceInfo::systemMemorySize, equal, 4095), false},
        {MakeFilter(DeviceInfo::systemMemorySize, lessThanTheOrEqual, 4096), true},
        {MakeFilter(DeviceInfo::systemMemorySize, biggerThanTheOrEqual, 4097), false},
        {MakeFilter(DeviceInfo::systemMemorySize, biggerThanTheOrEqual, -1), true},  // negative: always
        {MakeFilter(DeviceInfo::processorCount, lessThanTheOrEqual, 4), false},
        {MakeFilter(DeviceInfo::processorFrequency, biggerThanTheOrEqual, 2000), true},
        {MakeFilter(DeviceInfo::screenResolution, equal, 1920 * 1080), true},
        {MakeFilter(DeviceInfo::screenResolution, biggerThanTheOrEqual, 2560 * 1440), false},
        // The name: every text (case ignored), then its first number.
        {MakeFilter(DeviceInfo::graphicsDeviceName, lessThanTheOrEqual, 76, {"mali", "G7"}), true},
        {MakeFilter(DeviceInfo::graphicsDeviceName, lessThanTheOrEqual, 75, {"mali"}), false},
        {MakeFilter(DeviceInfo::graphicsDeviceName, equal, -1, {"adreno"}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityHardwareDetection::FilterPasses(c.filter), c.passes)
            << QualityHardwareDetection::FilterText(c.filter);
    }

    // A name without a number (or one too long to parse) is logged and only its texts count.
    for (const char* name : {"Software Rasterizer", "GPU 99999999999999999999999"}) {
        engine::GraphicsDevice::Set(name, "OpenGLCore", "");
        log.Clear();
        // Neither name yields a number to compare with 3. The filter has no texts either, so it
        // passes, with one logged exception.
        EXPECT_TRUE(QualityHardwareDetection::FilterPasses(MakeFilter(DeviceInfo::graphicsDeviceName, equal, 3)))
            << name;
        EXPECT_EQ(log.Count(engine::LogSeverity::Exception), 1u) << name;
    }
}

TEST_F(QualityHardwareDetectionTest, InspectionTakesTheFirstMatchAskingForLessAndLogsEveryMatch) {
    using enum IntFilterOperation;
    QualityHardwareDetection* d = StartDetection();
    DetectionData data;
    data.quality = QualityPreset::Medium;
    HardwareFilter none;  // no filters: never matches
    HardwareFilter failing{{MakeFilter(DeviceInfo::processorCount, equal, 2)}};
    // Both filters pass on the test device: it has 8 processors, and its 4096 of memory is within
    // 8192.
    HardwareFilter matching{{MakeFilter(DeviceInfo::processorCount, equal, 8),
                             MakeFilter(DeviceInfo::systemMemorySize, lessThanTheOrEqual, 8192)}};
    // The match stands last, so the result also shows that an empty or failing entry does not end
    // the search.
    data.hardwareFilters = {none, failing, matching};

    log.Clear();
    EXPECT_EQ(d->HardwareInspection(QualityPreset::High, data), QualityPreset::Medium);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning,
                             "HardwareDetection [hardwareFilter:info:processorCount;intFilter:8;intFilter:8192]"));
    log.Clear();
    // Medium would be a step up from Low, so Low is returned, yet the match is still logged.
    EXPECT_EQ(d->HardwareInspection(QualityPreset::Low, data), QualityPreset::Low) << "never raises the quality";
    EXPECT_TRUE(log.Contains("HardwareDetection [hardwareFilter:"));
    EXPECT_EQ(d->CalculateQualityLevel(), QualityPreset::High);

    EXPECT_EQ(QualityHardwareDetection::HardwareFilterText(none), "HardwareFilter");
    EXPECT_EQ(
        QualityHardwareDetection::FilterText(MakeFilter(DeviceInfo::graphicsDeviceName, equal, 5, {"adreno", "x"})),
        "info:graphicsDeviceName;intFilter:5;stringFilters[0]:adreno");

    log.Clear();
    d->LogAllDeviceData();
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 10u);
    EXPECT_TRUE(log.Contains(engine::GraphicsDevice::kNullName));
}

}  // namespace

}  // namespace tilehop

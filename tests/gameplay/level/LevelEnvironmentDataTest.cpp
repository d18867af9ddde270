/*
 * Checks the JSON text form of a level's scenery: the exact text written, what the reader accepts
 * or replaces with defaults, and which texts it refuses outright. Tests build a document in
 * memory, write it with Serialize or SerializeCompact, and compare the text or what Deserialize
 * makes of it. A refused text gives no document and an error in the captured log, while a value
 * that cannot be used costs just its own field. The fixture also controls debug mode, because that
 * decides how an unknown theme name is treated.
 */
#include "gameplay/level/LevelEnvironmentData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "core/util/DebugMode.h"
#include "core/util/JsonHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

using engine::LogSeverity;
using engine::Quaternion;
using engine::Vector3;

// Debug mode and the data path are reached through static calls and outlive a single test. SetUp
// therefore starts with debug off, and TearDown resets both so that nothing carries over into
// other tests.
class LevelEnvironmentDataTest : public ::testing::Test {
  protected:
    void SetUp() override { UseDebug(false); }
    void TearDown() override {
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }
    // Order matters: the data path must point at the temporary folder and the files must be
    // written before the reset, so that the mode is next worked out from the new files. A failed
    // ASSERT here leaves this helper but does not stop the test that called it.
    void UseDebug(bool on) {
        engine::Application::SetDataPath(dir.Path());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "logMode.txt", "4"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "debugMode.txt", on ? "1" : "0"));
        Varel::DebugMode::ResetForTests();
    }

    testutil::TempDir dir;
    engine::LogCapture log;
};

// The folder of this source file, where the golden texts lie.
std::string SourceDir() { return std::string(TILEHOP_SOURCE_DIR) + "/tests/gameplay/level"; }

LevelEnvironmentData Sample() {
    // Building with a theme also creates an empty item list, which the push_back calls need; a
    // default-built document has no list at all.
    LevelEnvironmentData doc(ThemeId::Jungle);
    doc.environmentItemDataList->push_back(EnvironmentItemData("Environment/Tree", Vector3(1.0f, -2.5f, 0.1f),
                                                               Vector3(2.0f, 2.0f, 2.0f), 0.5f,
                                                               Quaternion(0, 0.7071068f, 0, 0.7071068f)));
    // These values strain the number format: a very large one, a very small one, and a negative
    // zero, whose sign is easily lost.
    doc.environmentItemDataList->push_back(EnvironmentItemData("Environment/Rock", Vector3(1e20f, 7.038531e-26f, -0.0f),
                                                               Vector3(1, 1, 1), 3.0f, Quaternion()));
    // One name is null inside the list, and assistantSplines is left unset, so the sample covers
    // both a null entry and a missing list.
    doc.mainSplineClones = LevelEnvironmentData::NameList{std::string("Clone 0"), std::nullopt};
    return doc;
}

}  // namespace

TEST_F(LevelEnvironmentDataTest, CompactTextHasTheFixedShapeAndWholeNumbersKeepAFraction) {
    LevelEnvironmentData doc(ThemeId::Office);
    doc.environmentItemDataList->push_back(
        EnvironmentItemData("Env/A", Vector3(1, 0.1f, -3), Vector3(1, 1, 1), 1.5f, Quaternion()));
    EXPECT_EQ(LevelEnvironmentData::SerializeCompact(doc),
              R"({"themeId":"Office","environmentItemDataList":[{"environmentType":"Env/A",)"
              R"("position":{"x":1.0,"y":0.1,"z":-3.0},"localScale":{"x":1.0,"y":1.0,"z":1.0},)"
              R"("scaleMultiplier":1.5,"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}],)"
              R"("mainSplineClones":null,"assistantSplines":null})");
    EXPECT_EQ(LevelEnvironmentData::Serialize(doc),
              Varel::JsonHelper::FormatJson(LevelEnvironmentData::SerializeCompact(doc)));
    EXPECT_EQ(
        LevelEnvironmentData::SerializeCompact(LevelEnvironmentData()),
        R"({"themeId":"Laboratory","environmentItemDataList":null,"mainSplineClones":null,"assistantSplines":null})");
}

TEST_F(LevelEnvironmentDataTest, WriteReadWriteIsExactForEveryFloat) {
    LevelEnvironmentData doc = Sample();
    std::string first = LevelEnvironmentData::Serialize(doc);
    auto back = LevelEnvironmentData::Deserialize(first);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(LevelEnvironmentData::Serialize(*back), first);
    // Bit-exact, including a value that a plain double-to-float cast reads back wrong.
    const auto& rock = (*back->environmentItemDataList)[1];
    // Bits are compared because == treats -0.0f and 0.0f as equal and would not notice a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(rock.position.y), std::bit_cast<uint32_t>(7.038531e-26f));
    EXPECT_EQ(std::bit_cast<uint32_t>(rock.position.z), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(back->themeId, ThemeId::Jungle);
    EXPECT_EQ(back->mainSplineClones, doc.mainSplineClones);
    EXPECT_FALSE(back->assistantSplines.has_value());
    EXPECT_EQ(back->environmentItemDataList, doc.environmentItemDataList);
}

TEST_F(LevelEnvironmentDataTest, ReaderKeepsDefaultsForWhatIsMissingOrDoesNotConvert) {
    auto doc = LevelEnvironmentData::Deserialize(
        R"({"themeId":2,"environmentItemDataList":[{"environmentType":"../x","position":{"x":"1","y":2},)"
        R"("scaleMultiplier":null,"rotation":[1]},7],"assistantSplines":["a",null,3],"Other":1})");
    ASSERT_TRUE(doc.has_value());
    // A theme may also be given as a number; 2 reads as Computer.
    EXPECT_EQ(doc->themeId, ThemeId::Computer);
    // The second list element, 7, is not an object and is dropped, so one item remains.
    ASSERT_EQ(doc->environmentItemDataList->size(), 1u);
    const auto& item = (*doc->environmentItemDataList)[0];
    EXPECT_EQ(item.environmentType, "../x") << "names are kept as text; loaders check them";
    // The x value is a string and is not converted, so x stays 0, while y in the same object is
    // still read.
    EXPECT_EQ(item.position, Vector3(0, 2, 0));
    EXPECT_EQ(item.scaleMultiplier, 0.0f);
    EXPECT_EQ(item.rotation, Quaternion());
    // Entries that are not strings become null and keep their place, unlike bad items, so the
    // later names do not change index.
    EXPECT_EQ(doc->assistantSplines, (LevelEnvironmentData::NameList{std::string("a"), std::nullopt, std::nullopt}));
    EXPECT_FALSE(doc->mainSplineClones.has_value());
    EXPECT_GT(log.Count(LogSeverity::Warning), 0u);

    auto bare = LevelEnvironmentData::Deserialize("{}");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(*bare, LevelEnvironmentData());
}

TEST_F(LevelEnvironmentDataTest, BrokenTextGivesNoDocument) {
    // Valid JSON is not enough: the top level must be an object, which rules out [] and null, and
    // nothing may follow it, which rules out {}{}.
    for (const char* text : {"", "   ", "{", "[]", "null", "{\"themeId\":}", "{}{}"}) {
        log.Clear();
        EXPECT_FALSE(LevelEnvironmentData::Deserialize(text).has_value()) << text;
        EXPECT_GT(log.Count(LogSeverity::Error), 0u) << text;
    }
    // With debug on, an unknown theme name refuses the whole document. With debug off the same
    // name is read as Laboratory with a warning.
    UseDebug(true);
    EXPECT_FALSE(LevelEnvironmentData::Deserialize(R"({"themeId":"Moon"})").has_value());
    EXPECT_TRUE(LevelEnvironmentData::Deserialize(R"({"themeId":"Jungle"})").has_value());
}

// The stored text of a small document, byte for byte, and back.
TEST_F(LevelEnvironmentDataTest, SmallDocumentMatchesTheGoldenFileAndRoundTrips) {
    LevelEnvironmentData doc(ThemeId::Kidsroom);
    doc.environmentItemDataList->push_back(EnvironmentItemData("Environment/Kidsroom/Block, Red",
                                                               Vector3(12.0f, 0.5f, -3.25f), Vector3(2, 2, 2), 1.0f,
                                                               Quaternion(0, 0.38268343f, 0, 0.9238795f)));
    doc.environmentItemDataList->push_back(
        EnvironmentItemData("Environment/Kidsroom/Ball", Vector3(-4, 0, 7), Vector3(1, 1, 1), 0.5f, Quaternion()));
    // An empty list has to stay distinct from a missing one, and the quotes in the next name have
    // to be escaped and read back.
    doc.mainSplineClones = LevelEnvironmentData::NameList{};
    doc.assistantSplines = LevelEnvironmentData::NameList{std::string("Assistant \"1\""), std::nullopt};

    const std::string golden = SourceDir() + "/golden/small_environment.json";
    const std::optional<std::string> expected = engine::FileSystem::ReadAllText(golden);
    ASSERT_TRUE(expected.has_value()) << golden;
    const std::string text = LevelEnvironmentData::Serialize(doc);
    EXPECT_EQ(text, *expected);
    const std::optional<LevelEnvironmentData> back = LevelEnvironmentData::Deserialize(*expected);
    ASSERT_TRUE(back.has_value());
    // Writing again gives the same text because the path read from the file no longer contains the
    // space that formatting removes.
    EXPECT_EQ(LevelEnvironmentData::Serialize(*back), *expected);
    // Only the ", " of the path was joined on the way.
    (*doc.environmentItemDataList)[0].environmentType = "Environment/Kidsroom/Block,Red";
    EXPECT_EQ(*back, doc);
}

TEST_F(LevelEnvironmentDataTest, ReaderRefusesHugeOrDeepTextsAndNonFiniteNumbers) {
    std::string deep = "{\"themeId\":\"Jungle\",\"x\":";
    // The outer object counts as one level. If the limit were 10, deep would reach 11 and be
    // refused, while shallow, with one bracket fewer, would reach exactly 10 and be accepted.
    for (int i = 0; i < LevelEnvironmentData::kMaxDepth; ++i) deep += "[";
    std::string shallow = deep.substr(0, deep.size() - 1);
    for (int i = 0; i < LevelEnvironmentData::kMaxDepth - 1; ++i) shallow += "]";
    shallow += "}";
    EXPECT_TRUE(LevelEnvironmentData::Deserialize(shallow).has_value());
    log.Clear();
    // This text is also left unclosed, yet the logged error is about depth, so the depth limit is
    // reported ahead of the syntax.
    EXPECT_FALSE(LevelEnvironmentData::Deserialize(deep + "]").has_value());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "nests deeper"));
    // Brackets inside strings do not count.
    EXPECT_TRUE(LevelEnvironmentData::Deserialize("{\"a\":\"" + std::string(100, '[') + "\"}").has_value());

    std::string huge = "{\"themeId\":\"Jungle\",\"pad\":\"";
    // The padding alone is as long as the limit, so the text around it takes the document over.
    huge.append(LevelEnvironmentData::kMaxTextBytes, 'x');
    huge += "\"}";
    log.Clear();
    EXPECT_FALSE(LevelEnvironmentData::Deserialize(huge).has_value());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "longer than"));

    // A number beyond a double does not parse; one beyond a float leaves its field alone.
    EXPECT_FALSE(LevelEnvironmentData::Deserialize(R"({"environmentItemDataList":[{"scaleMultiplier":-1e400}]})"));
    log.Clear();
    // 1e39 fits a double but exceeds the largest float, about 3.4e38. So x and y keep their
    // default 0, z is still read as 3, and the document survives.
    auto doc = LevelEnvironmentData::Deserialize(
        R"({"themeId":"Moon","environmentItemDataList":[{"environmentType":"E/A","position":{"x":1e39,"y":-1e39,"z":3},)"
        R"("localScale":{"x":1,"y":1,"z":1},"scaleMultiplier":1e300}]})");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->themeId, ThemeId::Laboratory);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "read as Laboratory"));
    const EnvironmentItemData& item = doc->environmentItemDataList->at(0);
    EXPECT_EQ(item.position, Vector3(0, 0, 3));
    EXPECT_EQ(item.scaleMultiplier, 0.0f);
    EXPECT_TRUE(std::isfinite(item.scaleMultiplier));

    // Writing never puts a non-finite number into the text.
    LevelEnvironmentData bad(ThemeId::Jungle);
    // JSON has no notation for NaN or infinity, so the writer puts 0.0 in their place, and the
    // last check confirms that the result can be read.
    bad.environmentItemDataList->push_back(
        EnvironmentItemData("E/A", Vector3(NAN, 1, 1), Vector3(1, 1, 1), INFINITY, Quaternion()));
    const std::string text = LevelEnvironmentData::SerializeCompact(bad);
    EXPECT_NE(text.find(R"("position":{"x":0.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("scaleMultiplier":0.0,)"), std::string::npos) << text;
    EXPECT_TRUE(LevelEnvironmentData::Deserialize(text).has_value());
}

}  // namespace tilehop

/*
 * Checks how a font resource name leads to a font file: a .ttf is used directly, while a .json
 * lists system fonts to look for. A list without a match still gives a font, but a malformed or
 * missing resource gives null and an error.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "tests/engine/io/TempDir.h"

using namespace engine;

TEST(FontTest, ResourcesNameAFontFileOrSystemFonts) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    std::filesystem::create_directories(dir / "Fonts");
    std::ofstream(dir / "Fonts/Own.ttf") << "not parsed here";
    // The first entry is refused, the second does not exist and the third may match, so one bad
    // entry must not end the search.
    std::ofstream(dir / "Fonts/Sans.json") << R"({"system": ["../../etc/passwd", "none/such.ttf",
                                                 "truetype/dejavu/DejaVuSans.ttf"]})";
    std::ofstream(dir / "Fonts/Absent.json") << R"({"system": ["none/such.ttf"]})";
    std::ofstream(dir / "Fonts/Bad.json") << R"({"system": "truetype/dejavu/DejaVuSans.ttf"})";

    auto own = Font::LoadAsset("Fonts/Own");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Name(), "Own");
    EXPECT_EQ(own->File(), dir / "Fonts/Own.ttf");

    LogCapture log;
    auto sans = Font::LoadAsset("Fonts/Sans");
    ASSERT_TRUE(sans);
    // The machine may lack this font, so the path is compared only where the file exists.
    if (std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
        EXPECT_EQ(sans->File(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "unsafe font path")) << "a path out of the font folders is refused";

    auto absent = Font::LoadAsset("Fonts/Absent");
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->File().empty()) << "drawn with the standard font";
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "Absent"));

    log.Clear();
    EXPECT_EQ(Font::LoadAsset("Fonts/Bad"), nullptr);
    EXPECT_EQ(Font::LoadAsset("Fonts/Missing"), nullptr);
    EXPECT_EQ(Font::LoadAsset("/usr/share/fonts/x"), nullptr);
    // One error for each of the three failed loads.
    EXPECT_EQ(log.Count(LogSeverity::Error), 3u);
    Application::ResetPathsForTests();
}

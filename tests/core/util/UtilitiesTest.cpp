/*
 * Pins down small helpers for ordinals, rich text colours, lists, enumeration and localisation by
 * comparing their results with literal values. The number and text tests call pure functions,
 * several of them through a table of cases whose input is printed when a row fails. The list tests
 * check the vector after the call, since RemoveRange changes its argument in place. The
 * localisation test alone needs a World, because Localize is handed nothing but a key and finds
 * its provider among the loaded scene objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/util/Extension.h"
#include "core/util/Extensions.h"
#include "core/util/Helper.h"
#include "core/util/ILocalization.h"
#include "core/util/NumberToOrdinal.h"
#include "core/util/RichTextUtils.h"
#include "core/util/StringExtensions.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

// Puts brackets around the key, so that a translated text can be told apart from the bare key that
// Localize returns when it finds no provider.
class BracketLocalization : public engine::Component, public ILocalization {
    ENGINE_COMPONENT(BracketLocalization)
  public:
    std::string Localize(const std::string& key) const override { return "[" + key + "]"; }
    std::string CurrentLanguageCode() const override { return "xx"; }
};

TEST(NumberToOrdinalTest, EnglishSuffixes) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // The last digit picks the suffix unless the last two are 11, 12 or 13: 122 gives "nd" but 112
    // gives "th". Negative numbers come back as plain digits, and INT64_MIN is included because
    // its positive counterpart does not fit in int64_t.
    for (const Case& c : {Case{1, "1st"},
                          {2, "2nd"},
                          {3, "3rd"},
                          {4, "4th"},
                          {11, "11th"},
                          {12, "12th"},
                          {13, "13th"},
                          {21, "21st"},
                          {22, "22nd"},
                          {111, "111th"},
                          {112, "112th"},
                          {122, "122nd"},
                          {1001, "1001st"},
                          {0, "0th"},
                          {-3, "-3"},
                          {INT64_MIN, "-9223372036854775808"}})
        EXPECT_EQ(NumberToOrdinal::ToOrdinal(c.n), c.text) << c.n;
    EXPECT_EQ(NumberToOrdinal::ToOrdinal(23), "23rd");  // int overload, default language
}

TEST(NumberToOrdinalTest, OtherLanguagesByExactCode) {
    struct Case {
        const char* code;
        const char* text;
    };
    // Codes must match exactly, including case: "hu" adds its suffix, while "EN" and "en-US" match
    // nothing and leave the bare number.
    for (const Case& c : {Case{"hu", "5."},
                          {"de", "5."},
                          {"ru", "5-\xD0\xB9"},
                          {"pt", "5\xC2\xAA"},
                          {"EN", "5"},
                          {"fr", "5"},
                          {"", "5"},
                          {"en-US", "5"}})
        EXPECT_EQ(NumberToOrdinal::ToOrdinal(5, c.code), c.text) << c.code;
    EXPECT_EQ(NumberToOrdinal::ToOrdinal(7, "EN"), "7");
}

TEST(RichTextUtilsTest, ColourTags) {
    // Channels are cut down to whole bytes, not rounded: 0.92 * 255 = 234.6 gives 234, EA, and
    // 0.016 * 255 = 4.08 gives 04. Alpha does not appear in the tag.
    EXPECT_EQ(RichTextUtils::ColorizeString("5 COIN!", engine::Color(1, 0.92f, 0.016f, 1)),
              "<color=#FFEA04>5 COIN!</color>");
    // Channels out of range are clamped, 2 to FF and -1 to 00, while 0.999 * 255 = 254.7 stays at
    // FE.
    EXPECT_EQ(RichTextUtils::ColorizeString("x", engine::Color(2, -1, 0.999f, 0)), "<color=#FF00FE>x</color>");
    // The text overload puts "#" before the code as given; four digits are neither padded nor
    // changed to upper case.
    EXPECT_EQ(RichTextUtils::ColorizeString("x", "12ab"), "<color=#12ab>x</color>");
    struct Case {
        float f;
        int byte;
    };
    // Converting NaN to an integer is undefined in C++, so that row needs a defined answer, 0.
    for (const Case& c : {Case{0.5f, 127},
                          {1.0f, 255},
                          {0.0f, 0},
                          {-0.5f, 0},
                          {7.0f, 255},
                          {0.999f, 254},
                          {std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(RichTextUtils::ToByte(c.f), c.byte) << c.f;
}

TEST(ExtensionTest, RemoveRangeSkipsIndicesPastTheEnd) {
    std::vector<char> list{'a', 'b', 'c'};
    // Index 5 is past the three elements and is skipped, while 1 is still removed. The address
    // check shows that the same list is returned, not a copy.
    EXPECT_EQ(&Extension::RemoveRange(list, {5, 1}), &list);
    EXPECT_EQ(list, (std::vector<char>{'a', 'c'}));
    std::vector<int> numbers{0, 1, 2, 3, 4};
    // Descending order keeps the remaining indices valid, as each removal moves just the elements
    // behind it.
    Extension::RemoveRange(numbers, {4, 2, 0});
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    // Ascending indices shift as the list shrinks (the caller's responsibility).
    std::vector<int> shifting{0, 1, 2, 3};
    // Removing 0 leaves {1, 2, 3}, then removing 1 takes out the 2. Index 2 is now past the end
    // and -1 is negative, so both are skipped.
    Extension::RemoveRange(shifting, {0, 1, 2, -1});
    EXPECT_EQ(shifting, (std::vector<int>{1, 3}));
}

TEST(HelperTest, NextOfWrapsAndFallsBackToFirst) {
    const std::vector<std::string> list{"Low", "Medium", "High"};
    EXPECT_EQ(Helper::NextOf(list, std::string("Low")), "Medium");
    EXPECT_EQ(Helper::NextOf(list, std::string("High")), "Low");
    // A value that is not in the list gives the first element, the same answer as wrapping round
    // from the last.
    EXPECT_EQ(Helper::NextOf(list, std::string("Ultra")), "Low");
    const std::vector<int> repeated{1, 2, 1, 3};
    EXPECT_EQ(Helper::NextOf(repeated, 1), 2);  // first occurrence
}

TEST(ExtensionsTest, ForEachVisitsInOrderAndPassesExceptionsOn) {
    std::vector<int> seen;
    Varel::Extensions::ForEach(std::vector<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    seen.clear();
    // The exception at 2 ends the loop, so 3 is not visited, and what was done for 1 stays done.
    EXPECT_THROW(Varel::Extensions::ForEach(std::vector<int>{1, 2, 3},
                                            [&](int v) {
                                                if (v == 2) throw std::runtime_error("stop");
                                                seen.push_back(v);
                                            }),
                 std::runtime_error);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(StringExtensionsTest, LocalizeUsesTheLocalisationOfTheLoadedScenes) {
    engine::World world;
    EXPECT_EQ(StringExtensions::Localize("Menu/Play"), "Menu/Play");  // none: the key itself
    engine::GameObject* manager = world.CreateGameObject("Localization");
    manager->AddComponent<BracketLocalization>();
    EXPECT_EQ(StringExtensions::Localize("Menu/Play"), "[Menu/Play]");
    manager->SetActive(false);
    EXPECT_EQ(StringExtensions::Localize("Menu/Play"), "Menu/Play");
    // Activated again before it is destroyed, so that the last check depends on the destruction
    // and not on the object being inactive.
    manager->SetActive(true);
    world.DestroyImmediate(manager);
    EXPECT_EQ(StringExtensions::Localize("Menu/Play"), "Menu/Play");
}

}  // namespace

}  // namespace tilehop

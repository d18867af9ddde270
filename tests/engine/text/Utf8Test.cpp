/*
 * Holds the UTF-8 reader and writer to fixed byte strings and to each other. Decode drains a
 * string through utf8::Next; the first test compares the result with expected code points and with
 * IsValid and Length, and the second feeds it what Append wrote.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Next moves at forward and fills cp until it returns false at the end of the text; a bad byte
// does not stop the loop but comes out as a replacement.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    size_t at = 0;
    char32_t cp;
    while (utf8::Next(s, at, cp)) out.push_back(cp);
    return out;
}

}  // namespace

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachBadByte) {
    constexpr char32_t R = utf8::kReplacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> cps;
        bool valid;
    };
    const Case cases[] = {
        {"ascii", "Hi!", {'H', 'i', '!'}, true},
        {"two, three and four bytes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", {0xE9, 0x4F60, 0x1F600}, true},
        {"stray continuation",
         "a\x80"
         "b",
         {'a', R, 'b'},
         false},
        {"truncated sequence", "\xE4\xBD", {R, R}, false},
        {"overlong slash", "\xC0\xAF", {R, R}, false},
        {"surrogate", "\xED\xA0\x80", {R, R, R}, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"invalid lead byte",
         "\xFF"
         "x",
         {R, 'x'},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.bytes), c.cps);
        EXPECT_EQ(utf8::IsValid(c.bytes), c.valid);
        EXPECT_EQ(utf8::Length(c.bytes), c.cps.size());
    }
}

TEST(Utf8Test, EncodingRoundTripsAtEveryLengthBoundary) {
    for (char32_t cp : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string s;
        utf8::Append(s, cp);
        EXPECT_EQ(Decode(s), std::vector<char32_t>{cp}) << std::hex << static_cast<uint32_t>(cp);
    }
    std::string bad;
    utf8::Append(bad, 0xD800);
    utf8::Append(bad, 0x110000);
    // A surrogate and a value above U+10FFFF are each written as U+FFFD, bytes EF BF BD, not
    // dropped.
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

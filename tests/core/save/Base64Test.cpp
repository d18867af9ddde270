#include "core/save/Base64.h"

#include <gtest/gtest.h>

namespace tilehop {

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
        auto back = Base64::Decode(c.encoded);
        ASSERT_TRUE(back.has_value()) << c.encoded;
        EXPECT_EQ(*back, Bytes(c.plain));
    }
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    const char* bad[] = {
        "Zg=",       // length not a multiple of four
        "Zg==Zg==",  // padding before the end
        "Z===",      // too much padding
        "====",
        "Zm9v\n",  // line break
        "Zm 9",    // space
        "Zm-v",    // URL-safe alphabet
        "Zh==",    // unused bits not zero
        "Zm9=",    // unused bits not zero
        "Zm=v",    // "=" inside the last group
    };
    for (const char* text : bad) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    std::string nul("Zm9v", 4);
    nul[1] = '\0';
    EXPECT_FALSE(Base64::Decode(nul).has_value());
}

}  // namespace

}  // namespace tilehop

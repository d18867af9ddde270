#include "core/util/JsonHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tilehop {

using Varel::JsonHelper;

namespace {

TEST(JsonHelperTest, IndentsNestedObjectsAndArrays) {
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a":1,"b":[2,3]})"),
              "{\n"
              "    \"a\": 1,\n"
              "    \"b\": [\n"
              "        2,\n"
              "        3\n"
              "    ]\n"
              "}");
    EXPECT_EQ(JsonHelper::FormatJson(R"({"tiles":[{"type":1,"pos":{"x":0}},{}],"n":null})"),
              "{\n"
              "    \"tiles\": [\n"
              "        {\n"
              "            \"type\": 1,\n"
              "            \"pos\": {\n"
              "                \"x\": 0\n"
              "            }\n"
              "        },\n"
              "        {\n"
              "            \n"
              "        }\n"
              "    ],\n"
              "    \"n\": null\n"
              "}");
}

TEST(JsonHelperTest, EmptyContainersHaveAnIndentedEmptyLine) {
    EXPECT_EQ(JsonHelper::FormatJson("{}"), "{\n    \n}");
    EXPECT_EQ(JsonHelper::FormatJson("[]"), "[\n    \n]");
    EXPECT_EQ(JsonHelper::FormatJson(""), "");
}

TEST(JsonHelperTest, StringContentsAreNotFormatted) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Braces, brackets, colons and commas inside a string stay where they are.
        {R"({"k":"{a:[1,2]}"})", "{\n    \"k\": \"{a:[1,2]}\"\n}"},
        // A comma and space inside a string lose the space, like everywhere else.
        {R"(["x, y","z"])", "[\n    \"x,y\",\n    \"z\"\n]"},
        // An escaped quote does not end the string.
        {R"(["a\",b"])", "[\n    \"a\\\",b\"\n]"},
        // An escaped backslash before a real quote: the string ends there.
        {R"(["a\\",1])", "[\n    \"a\\\\\",\n    1\n]"},
        // Three backslashes: backslash and escaped quote, still inside.
        {R"(["a\\\",{"])", "[\n    \"a\\\\\\\",{\"\n]"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonHelper::FormatJson(c.in), c.out) << c.in;
}

TEST(JsonHelperTest, CommaSpaceCollapsesOncePerPair) {
    // Outside strings the space after a comma goes before the line break is written.
    EXPECT_EQ(JsonHelper::FormatJson("[1, 2]"), "[\n    1,\n    2\n]");
    // ",  " loses one space only; the other is copied as it is.
    EXPECT_EQ(JsonHelper::FormatJson("[1,  2]"), "[\n    1,\n     2\n]");
    EXPECT_EQ(JsonHelper::FormatJson(R"(["a, , b"])"), "[\n    \"a,,b\"\n]");
}

TEST(JsonHelperTest, UnbalancedClosersDoNotBreak) {
    EXPECT_EQ(JsonHelper::FormatJson("}]"), "\n}\n]");
    EXPECT_EQ(JsonHelper::FormatJson("]{"), "\n]{\n");
}

TEST(JsonHelperTest, OutputParsesBackToTheSameDocument) {
    const std::string compact =
        R"({"a":[1,2.5,-3e2,true,false,null],"s":"q\"uote\\ {x:[y]}","o":{"e":{},"f":[]},"u":"\u00e9"})";
    std::string pretty = JsonHelper::FormatJson(compact);
    EXPECT_EQ(nlohmann::ordered_json::parse(pretty), nlohmann::ordered_json::parse(compact));
}

}  // namespace

}  // namespace tilehop

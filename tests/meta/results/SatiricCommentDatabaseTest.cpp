// The comments of the end-of-run screens: a key of the right family, upper-cased, with the
// placeholder tags replaced by numbers in their ranges; tags compiled once, a bad one skipped.
#include "meta/results/SatiricCommentDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

#include "../../gameplay/run/GameControllerTestFixture.h"
#include "core/gui/GuiText.h"
#include "engine/core/Log.h"

namespace tilehop {

namespace {

// Checks the random end-of-run comments against the localized texts they are drawn from. Because a
// comment has its tags replaced by random numbers, it cannot be compared directly; Family collects
// the raw texts of a key and FromFamily matches a comment against them with digits allowed where a
// tag stood. One test runs this on the shared database, the other on a component of its own whose
// lists and tags it sets. Both seed the generator so that a run can be repeated.
class SatiricCommentDatabaseTest : public GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        NewWorld();
    }
    // Every text a family can give, with each tag as a pattern of digits.
    static std::set<std::string> Family(const std::string& key, int count) {
        std::set<std::string> texts;
        // The keys are numbered from 1, so a count of 3 reads the key with 1, 2 and 3 added. The
        // tags are still in these texts; FromFamily turns them into digit patterns.
        for (int i = 1; i <= count; ++i) texts.insert(GuiText::UpperLocalized(key + std::to_string(i)));
        return texts;
    }
    // Whether the comment is one of the texts with its tags replaced by numbers.
    static bool FromFamily(const std::string& comment, const std::set<std::string>& family) {
        for (const std::string& text : family) {
            // Each tag shrinks to one control character that no ordinary text holds, so the loop
            // below can tell a tag from the text around it. The pattern asks for capitals because
            // the texts were upper-cased.
            const std::string marked = std::regex_replace(text, std::regex("#[A-Z]+#"), "\x01");
            std::string pattern;
            for (char c : marked) {
                if (c == '\x01') {
                    pattern += "[0-9]+";
                } else {
                    // Punctuation that means something in a regular expression is escaped. "DIED
                    // #N# TIMES." becomes "DIED [0-9]+ TIMES\.", in which the full stop matches
                    // only a full stop.
                    if (std::strchr(".^$|()[]{}*+?\\", c) != nullptr) pattern += '\\';
                    pattern += c;
                }
            }
            // regex_match needs the whole comment to fit, so a text that merely contains a
            // family's text is refused.
            if (std::regex_match(comment, std::regex(pattern))) return true;
        }
        return false;
    }
};

TEST_F(SatiricCommentDatabaseTest, TheResourceDatabaseGivesCommentsOfTheRightFamilyWithTheTagsReplaced) {
    SatiricCommentDatabase* db = SatiricCommentDatabase::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(SatiricCommentDatabase::Instance(), db);
    db->SeedRandom(7);
    // A finished daily stage draws from two families, its own and that of the normal stages, in
    // this order.
    ASSERT_EQ(db->dailyStageFinishedPossibleEntryList.size(), 2u);
    EXPECT_EQ(db->dailyStageFinishedPossibleEntryList[0].key, db->dailyStageFinished.key);
    EXPECT_EQ(db->dailyStageFinishedPossibleEntryList[1].key, db->normalStageFinished.key);
    const auto finished = Family(db->normalStageFinished.key, db->normalStageFinished.count);
    const auto died = Family(db->diedOnNormalStage.key, db->diedOnNormalStage.count);
    std::set<std::string> seen;
    // The picks are random, so many rounds are needed to reach different texts and numbers; the
    // set keeps the distinct comments for the check after the loop.
    for (int i = 0; i < 60; ++i) {
        const std::string comment = db->GetNormalStageComment(true);
        EXPECT_EQ(comment.find('#'), std::string::npos) << comment;
        EXPECT_TRUE(FromFamily(comment, finished)) << comment;
        EXPECT_TRUE(FromFamily(db->GetNormalStageComment(false), died));
        seen.insert(comment);
    }
    EXPECT_GT(seen.size(), 1u);  // picked at random, not always the first
    EXPECT_FALSE(db->GetContinueFromCheckpointComment().empty());
    EXPECT_FALSE(db->GetDailyStageComment(false).empty());
}

TEST_F(SatiricCommentDatabaseTest, TagsReplaceEveryMatchWithANumberInRangeAndABadTagIsSkipped) {
    engine::GameObject* holder = game->world.CreateGameObject("Comments");
    // A separate component lets the test replace the lists and tags without touching the shared
    // database.
    SatiricCommentDatabase* db = holder->AddComponent<SatiricCommentDatabase>();
    db->SeedRandom(3);
    for (int i = 0; i < 50; ++i) {
        const std::string text = db->ReplaceTagInString("A #N# and #N#", "#N#", 10, 13);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, std::regex("A ([0-9]+) and ([0-9]+)"))) << text;
        // The number is drawn once for a call and not once for a match, so both places show the
        // same one.
        EXPECT_EQ(m[1], m[2]);  // one number for every match
        EXPECT_GE(std::stoi(m[1]), 10);
        // The upper bound is exclusive: 10, 11 and 12 can come, 13 cannot.
        EXPECT_LT(std::stoi(m[1]), 13);
    }
    // An empty range with no match in the text must return the text unchanged.
    EXPECT_EQ(db->ReplaceTagInString("x", "#N#", 5, 5), "x");

    // The capture has to be in place before the first comment, as the tags are compiled then and
    // the bad one is reported.
    engine::LogCapture log;
    db->normalStageFinished = {"Comment.NormalFinished", 1};
    // The first pattern leaves its brackets open and does not compile. The second can only give 2,
    // and the family has a single text, so both comments must be equal and still have their good
    // tag replaced.
    db->randomTags = {{"([", 1, 2}, {"#NUM#", 2, 3}};
    const std::string first = db->GetNormalStageComment(true);
    const std::string second = db->GetNormalStageComment(true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.find('#'), std::string::npos);
    int bad = 0;
    // Adds 1 for each message with this text. Two comments were asked for, so compiling on every
    // call would give 2.
    for (const auto& entry : log.Entries()) bad += entry.message.find("is not a valid pattern") != std::string::npos;
    EXPECT_EQ(bad, 1);  // compiled once
}

}  // namespace

}  // namespace tilehop

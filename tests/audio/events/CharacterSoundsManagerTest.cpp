/*
 * Checks which sound a character's jump gets, by feeding actions and beat numbers to one manager
 * and comparing the returned types. The fixture gives Blob one jump-forward group and two jump-up
 * groups, builds the substitution map and clears the sequence state. Most answers depend on the
 * calls made before, so the order of calls inside a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include "audio/events/CharacterSoundsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {
namespace {

using A = BallActionType;
using S = SoundType;

class CharacterSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = world.CreateGameObject("sounds")->AddComponent<CharacterSoundsManager>();
        CharacterSounds blob;
        blob.characterID = CharacterId::Blob;
        blob.characterSoundList = {
            {A::JumpForward, SoundPlayMode::Normal, {S::JumpOver01, S::JumpOver02, S::JumpOver03}, false, {}},
            {A::JumpUp, SoundPlayMode::Normal, {S::JumpUpA01, S::JumpUpA02, S::JumpUpA03}, false, {}},
            {A::JumpUp, SoundPlayMode::Normal, {S::JumpUpB01, S::JumpUpB02}, false, {}},
        };
        m->characterSoundsList = {blob};
        m->BuildEquivalents();
        // The sequence state is static and outlives the world of a test; without these resets one
        // test's last beat would decide the next one's first sound.
        CharacterSoundsManager::ResetJumpForwardIndex();
        CharacterSoundsManager::ResetJumpUpIndex();
        CharacterSoundsManager::oldJumpBeatIndex = -1;
    }
    std::optional<SoundType> Get(A action, int beat) {
        float pitch = 0.0f;
        return m->GetSoundType(CharacterId::Blob, BallAction(action, beat), pitch);
    }
    engine::World world;
    CharacterSoundsManager* m = nullptr;
};

// Kept as it is: the jump-forward sequence never reaches its last sound.
TEST_F(CharacterSoundsTest, JumpForwardNeverReachesTheLastSound) {
    std::vector<std::optional<SoundType>> got;
    for (int b = 1; b <= 5; ++b) got.push_back(Get(A::JumpForward, b * 3));
    EXPECT_EQ(got, (std::vector<std::optional<SoundType>>{S::JumpOver01, S::JumpOver02, S::JumpOver01, S::JumpOver02,
                                                          S::JumpOver01}));
    // No group in the fixture's list is for Step, so the answer is empty rather than a fallback
    // sound.
    EXPECT_EQ(Get(A::Step, 16), std::nullopt);
}

// Jumps up on consecutive beats keep one group and hold its last sound; a gap draws anew.
TEST_F(CharacterSoundsTest, JumpUpGroupsFollowConsecutiveBeats) {
    Get(A::JumpForward, 5);
    const auto first = Get(A::JumpUp, 10);
    ASSERT_TRUE(first.has_value());
    // The group is drawn, so the first sound tells which run to expect. A has three sounds and
    // holds its last from beat 12; B has two and holds its last from beat 11.
    const bool groupA = *first == S::JumpUpA01;
    // A braced list is evaluated left to right, so beats 11, 12 and 13 are asked for in that
    // order.
    std::vector<std::optional<SoundType>> got{first, Get(A::JumpUp, 11), Get(A::JumpUp, 12), Get(A::JumpUp, 13)};
    const std::vector<std::optional<SoundType>> a{S::JumpUpA01, S::JumpUpA02, S::JumpUpA03, S::JumpUpA03};
    const std::vector<std::optional<SoundType>> b{S::JumpUpB01, S::JumpUpB02, S::JumpUpB02, S::JumpUpB02};
    EXPECT_EQ(got, groupA ? a : b);
    const auto again = Get(A::JumpUp, 16);
    EXPECT_TRUE(again == S::JumpUpA01 || again == S::JumpUpB01);
    // A jump forward counts as the beat before: after beat 20 the jump up on 21 goes on to a
    // group's second sound.
    Get(A::JumpForward, 20);
    const auto cont = Get(A::JumpUp, 21);
    EXPECT_TRUE(cont == S::JumpUpA02 || cont == S::JumpUpB02);
}

TEST_F(CharacterSoundsTest, OtherCharactersBorrowBlobAndAppearIsTheReveal) {
    engine::LogCapture logs;
    float pitch = 0.0f;
    EXPECT_EQ(m->GetSoundType(CharacterId::Blob, BallAction(A::Appear, 0), pitch), S::Game_Blob_Reveal);
    EXPECT_EQ(pitch, 1.0f);
    const auto borrowed = static_cast<CharacterId>(static_cast<int>(CharacterId::Blob) + 1);
    EXPECT_EQ(m->GetSoundType(borrowed, BallAction(A::JumpForward, 3), pitch), S::JumpOver01);
    CharacterSounds two;
    two.characterSoundList = {
        {A::JumpUp, SoundPlayMode::Normal, {S::JumpUpA01, S::JumpUpA02, S::JumpUpA03}, true, {}},
        {A::JumpUp, SoundPlayMode::Normal, {S::JumpUpB01, S::JumpUpB02, S::JumpUpB03}, false, {}}};
    EXPECT_TRUE(two.IsApplyPitchList(A::JumpUp, 3));
    EXPECT_FALSE(two.IsApplyPitchList(A::JumpUp, 4));
    int32_t index = 5;
    // Index 5 lies past the two values, and the last one, 1.1, is returned.
    EXPECT_EQ(CharacterSoundsManager::GetPitchValue(SoundPlayMode::Normal, {0.9f, 1.1f}, index, 4.0f), 1.1f);
}

// A substitution that leads back to itself is refused when the map is built; chains are followed.
TEST_F(CharacterSoundsTest, SubstitutionCyclesAreRefused) {
    engine::LogCapture logs;
    // Pairs are taken in order. The second would close a loop with the first and the third points
    // at itself, so both are refused; SpringNow is then still free for the fourth.
    m->equivalentActionTypes = {{A::SpringNext, A::SpringNow},
                                {A::SpringNow, A::SpringNext},
                                {A::Appear, A::Appear},
                                {A::SpringNow, A::JumpForward}};
    m->BuildEquivalents();
    EXPECT_EQ(m->equivalentActionType.size(), 2u);
    EXPECT_EQ(m->equivalentActionType.at(A::SpringNext), A::SpringNow);
    EXPECT_EQ(m->equivalentActionType.at(A::SpringNow), A::JumpForward);
    EXPECT_EQ(logs.Count(engine::LogSeverity::Error), 2u);
    EXPECT_EQ(Get(A::SpringNext, 4), S::JumpOver01);  // answered as a jump forward
}

}  // namespace
}  // namespace tilehop

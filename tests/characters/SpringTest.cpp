// The beat spring of the accessory spots, with every random draw at the low end of its range:
// out at the drawn speed until within 0.01 of the target, back until within 0.01 of the rest,
// and beats ignored by spots that are still moving.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterFixture.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace tilehop::charactertest {

namespace {

class LowestDraw final : public engine::RandomSource {
  public:
    uint32_t NextUInt32() override { return 0; }
    float Range(float min, float max) override { return min < max ? min : max; }
};

class SpringTest : public CharacterFixture {
  protected:
    LowestDraw source;
    Model m;

    void SetUp() override {
        CharacterFixture::SetUp();
        engine::Random::SetSource(&source);
        AccessoryDb();
        Alignment(CharacterId::None, {});  // the spots stay where the model has them
        Wear(CharacterId::Cat, HatId::Wizard, HandId::Boxing);
        m = MakeModel(CharacterId::Cat);
        // Head: out by 0.05 in y at factor 30 / 60 = 0.5 a frame; back at factor 6 / 60 = 0.1.
        m.acc->headSpot.YRange = {0.05f, 0.05f};
        m.acc->headSpot.springSpeed = {30.0f, 50.0f};
        m.acc->headSpot.springBackTime = {6.0f, 8.0f};
        m.acc->handLeftSpot.movable = false;
        m.acc->handRightSpot.YRange = {0.05f, 0.05f};
        m.acc->handRightSpot.springBackTime = {60.0f, 60.0f};
        run.Step();  // dressed
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        CharacterFixture::TearDown();
    }
    Accessories& Head() { return m.acc->accessoriesList[MovableAccessories::kHead]; }
    Accessories& Right() { return m.acc->accessoriesList[MovableAccessories::kHandRight]; }
    float HeadY() const { return m.acc->accessoriesList[0].Spot->transform()->LocalPosition().y; }
};

using MT = AccessoriesMoveType;

TEST_F(SpringTest, OutThenBackThenAtRestWithTheHundredthThresholds) {
    m.acc->Triggered();
    EXPECT_EQ(Head().moveType, MT::move);
    EXPECT_FLOAT_EQ(Head()._springSpeed, 30.0f);
    EXPECT_NEAR(Head().newPos.y, 0.65f, 1e-5f);
    EXPECT_EQ(m.acc->accessoriesList[MovableAccessories::kHandLeft].moveType, MT::none) << "not movable";
    EXPECT_EQ(m.acc->accessoriesList[MovableAccessories::kFace].moveType, MT::none) << "nothing worn";

    // Distance to the target 0.05 -> 0.025 -> 0.0125 -> 0.00625: the third frame still moves,
    // the fourth finds it within 0.01 and turns back in the same frame.
    struct Step {
        MT state;
        float y;
    };
    const std::vector<Step> steps = {
        {MT::move, 0.625f}, {MT::move, 0.6375f}, {MT::move, 0.64375f}, {MT::moveBack, 0.64375f - 0.004375f}};
    for (size_t i = 0; i < steps.size(); ++i) {
        run.Step();
        EXPECT_EQ(Head().moveType, steps[i].state) << "frame " << i + 1;
        EXPECT_NEAR(HeadY(), steps[i].y, 1e-4f) << "frame " << i + 1;
    }
    EXPECT_FLOAT_EQ(Head()._speed, 6.0f);
    ASSERT_TRUE(run.RunUntil([&] { return Head().moveType == MT::none; }, 600));
    EXPECT_LE(HeadY() - 0.6f, 0.01f) << "at rest within 0.01";
    EXPECT_GT(HeadY() - 0.6f, 0.0f) << "the spot is left where it came within reach";
}

TEST_F(SpringTest, ABeatWhileReturningIsIgnoredByThatSpotOnly) {
    m.acc->Triggered();
    ASSERT_TRUE(run.RunUntil([&] { return Head().moveType == MT::moveBack; }, 60));
    ASSERT_TRUE(run.RunUntil([&] { return Right().moveType == MT::none; }, 600));
    ASSERT_EQ(Head().moveType, MT::moveBack) << "the head returns slower than the hand";
    const engine::Vector3 target = Head().newPos;
    m.acc->Triggered();
    EXPECT_EQ(Head().moveType, MT::moveBack);
    EXPECT_EQ(Head().newPos.y, target.y);
    EXPECT_EQ(Right().moveType, MT::move) << "a spot at rest springs";
}

TEST_F(SpringTest, ClearingMoveFreezesTheSpots) {
    m.acc->Triggered();
    run.Step();
    m.acc->move = false;
    const float y = HeadY();
    run.RunFrames(10);
    EXPECT_EQ(HeadY(), y);
    EXPECT_EQ(Head().moveType, MT::move);
}

}  // namespace

}  // namespace tilehop::charactertest

// The run's character in the window: two characters with different outfits picked on the
// command line show their own body colour and their own hat and hands on the ball, and the
// accessories spring on the beats.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW

#include <cstdlib>
#include <string>

#include "WindowedGameFixture.h"
#include "characters/model/MovableAccessories.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::kHeight;
using windowedgame::kWidth;
using windowedgame::LoadPng;
using windowedgame::WindowedGameFixture;

bool Bluish(const uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 60; }
bool Gold(const uint8_t* p) { return p[0] > 150 && p[1] > 100 && p[2] < 90 && p[0] > p[2] + 90; }
bool Red(const uint8_t* p) { return p[0] > 90 && p[0] > p[1] + 50 && p[0] > p[2] + 50 && p[1] < 110; }
bool Whitish(const uint8_t* p) { return p[0] > 170 && p[1] > 170 && p[2] > 170 && std::abs(p[0] - p[2]) < 30; }

class WindowedCharactersTest : public WindowedGameFixture {
  protected:
    struct Shot {
        testpng::Image image;
        int bodyX = 0, bodyY = 0;  // the body's centre, pixels from the bottom left
        int headX = 0, headY = 0;  // the hat's
        bool sprang = false;       // a spot left its rest during the run
    };

    // Plays the first stage with the character and outfit and takes a picture two seconds in.
    Shot Play(CharacterId character, HatId hat, HandId hand, const std::string& name) {
        run.character = character;
        run.hat = hat;
        run.hand = hand;
        WindowedOptions options;
        options.demo = true;
        Open(options);
        Shot shot;
        EXPECT_TRUE(StepUntil([] { return Playing(); }, 10.0)) << err.str();
        EXPECT_TRUE(StepUntil(
            [&] {
                auto* acc = engine::FindObjectOfType<MovableAccessories>();
                if (acc != nullptr && !acc->accessoriesList.empty() &&
                    acc->accessoriesList[MovableAccessories::kHead].moveType != AccessoriesMoveType::none) {
                    shot.sprang = true;
                }
                return game->Elapsed() >= 4.0;
            },
            6.0));
        const char* dir = std::getenv("TILEHOP_CHARACTER_SHOTS");
        const std::string path = (dir ? std::string(dir) : saves.Path()) + "/" + name + ".png";
        EXPECT_TRUE(engine::Screenshot::Capture(path));
        shot.image = LoadPng(path);
        auto* acc = engine::FindObjectOfType<MovableAccessories>();
        engine::Camera* cam = engine::Camera::Main();
        if (acc == nullptr || cam == nullptr || !acc->headSpot.instancedObject) {
            ADD_FAILURE() << "no dressed ball or no camera";
            return shot;
        }
        const engine::Vector3 body = cam->WorldToScreenPoint(acc->transform()->Find("Base/Body")->Position());
        const engine::Vector3 head = cam->WorldToScreenPoint(acc->headSpot.instancedObject->transform()->Position());
        shot.bodyX = static_cast<int>(body.x);
        shot.bodyY = static_cast<int>(body.y);
        shot.headX = static_cast<int>(head.x);
        shot.headY = static_cast<int>(head.y);
        game.reset();
        return shot;
    }

    template <typename F>
    static int Near(const Shot& s, int x, int y, int radius, F test) {
        const int x0 = std::max(0, x - radius), x1 = std::min(kWidth, x + radius);
        const int y0 = std::max(0, y - radius), y1 = std::min(kHeight, y + radius);
        return Count(s.image, x0, x1, y0, y1, test);
    }
};

TEST_F(WindowedCharactersTest, TwoCharactersShowTheirOwnColourHatAndHandsAndSpringOnBeats) {
    const Shot blob = Play(CharacterId::Blob, HatId::Crown, HandId::Laser, "blob-crown-laser");
    const Shot panda = Play(CharacterId::Panda, HatId::Wizard, HandId::Boxing, "panda-wizard-boxing");
    for (const Shot* s : {&blob, &panda}) {
        ASSERT_TRUE(s->image.ok()) << s->image.error;
        EXPECT_TRUE(s->sprang) << "the hat springs on the beats";
        EXPECT_GT(s->headY, s->bodyY) << "the hat sits above the body";
    }
    // The blue ball with a golden crown; the white ball with a red wizard hat and red gloves.
    EXPECT_GT(Near(blob, blob.bodyX, blob.bodyY, 6, Bluish), 20);
    EXPECT_EQ(Near(panda, panda.bodyX, panda.bodyY, 6, Bluish), 0);
    EXPECT_GT(Near(panda, panda.bodyX, panda.bodyY, 6, Whitish), 20);
    EXPECT_GT(Near(blob, blob.headX, blob.headY, 6, Gold), 5);
    EXPECT_EQ(Near(panda, panda.headX, panda.headY, 8, Gold), 0);
    EXPECT_GT(Near(panda, panda.headX, panda.headY, 8, Red), 5);
    EXPECT_GT(Near(panda, panda.bodyX, panda.bodyY, 20, Red), Near(blob, blob.bodyX, blob.bodyY, 20, Red) + 5)
        << "boxing gloves";
}

}  // namespace

}  // namespace tilehop

#endif

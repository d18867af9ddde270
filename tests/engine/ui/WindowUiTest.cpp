#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <utility>

#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace windowtest;

namespace {

class WindowUiTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        AddCamera("Main Camera", {0, 0, 0, 1});
        canvas_ = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
    }
    template <class T>
    T* Add(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
        GameObject* go = world_->CreateGameObject(name);
        go->transform()->SetParent(parent ? parent : canvas_->transform(), false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        T* g = go->AddComponent<T>();
        g->color = color;
        return g;
    }
    // Window coordinates (top left) of a pixel from the bottom left.
    static int WindowY(int y) { return kHeight - 1 - y; }
    Canvas* canvas_ = nullptr;
};

}  // namespace

TEST_F(WindowUiTest, ImageAndButtonAreDrawnOverTheCameraAndAClickRunsTheListener) {
    Add<Image>("Panel", nullptr, {-80, 0}, {100, 100}, {1, 0, 0, 1});
    Image* face = Add<Image>("Button", nullptr, {80, 0}, {100, 60}, {0, 0, 1, 1});
    auto* button = face->gameObject()->AddComponent<Button>();
    button->colors.highlightedColor = {1, 1, 1, 1};
    button->colors.pressedColor = {1, 1, 1, 1};
    Text* label = Add<Text>("Label", face->transform(), {0, 0}, {100, 60}, {1, 1, 1, 1});
    label->text = "OK 好的";
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    // A decoded sprite from the assets and a Latin and Chinese caption over the panel.
    Image* coin = Add<Image>("Coin", nullptr, {-80, 80}, {48, 48}, {1, 1, 1, 1});
    coin->SetSprite(AssetLibrary<Sprite>::Resolve("Textures/UI/Coin"));
    ASSERT_TRUE(coin->sprite && coin->sprite->GetTexture()->HasPixels());
    Text* caption = Add<Text>("Caption", nullptr, {50, 80}, {200, 40}, {1, 1, 0, 1});
    caption->text = "Coins <COLOR=#00FF00>金币</COLOR>";
    caption->fontSize = 24;
    caption->alignment = TextAnchor::MiddleLeft;
    int clicks = 0;
    bool jumped = false;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    Frame();
    EXPECT_TRUE(Near(Pixel(160 - 80, 120), {255, 0, 0})) << ToString(Pixel(80, 120));
    EXPECT_TRUE(Near(Pixel(160 + 80 + 40, 120 + 20), {0, 0, 255})) << ToString(Pixel(280, 140));
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 0, 0}));
    const Rgb gold = Pixel(88, 208);  // the coin is centred on (80, 200)
    EXPECT_TRUE(gold.r > 180 && gold.g > 150 && gold.b < 100) << "the coin's golden face " << ToString(gold);
    EXPECT_TRUE(Near(Pixel(80 - 23, 200 + 23), {0, 0, 0})) << "its transparent corner";
    int yellow = 0, green = 0;
    for (int y = 182; y < 218; ++y)
        for (int x = 110; x < 310; ++x) {
            const auto p = Pixel(x, y);
            yellow += p.r > 128 && p.g > 128 && p.b < 100 ? 1 : 0;
            green += p.r < 100 && p.g > 128 && p.b < 100 ? 1 : 0;
        }
    EXPECT_GT(yellow, 40) << "the Latin caption";
    EXPECT_GT(green, 40) << "the Chinese words in their upper-case colour tag";
    if (const char* shot = std::getenv("TILEHOP_UI_SHOT")) Screenshot::Capture(shot);
    // The label's glyphs light some pixels inside the button.
    int lit = 0;
    for (int y = 105; y < 135; ++y)
        for (int x = 200; x < 280; ++x) lit += Pixel(x, y).r > 128 && Pixel(x, y).g > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    // Three images and two texts: a few batches, not one per element.
    EXPECT_LE(backend_->Stats().uiDrawCalls, 4);
    EXPECT_EQ(backend_->Interface().Records().size(), 5u);

    Push(MouseButton(true, SDL_BUTTON_LEFT, 240, WindowY(120)));
    Frame();
    jumped = Input::GetButtonDown("jump");
    Push(MouseButton(false, SDL_BUTTON_LEFT, 240, WindowY(120)));
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(jumped);  // the press belonged to the button
    // A press beside it is a jump and no click.
    Push(MouseButton(true, SDL_BUTTON_LEFT, 10, WindowY(10)));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("jump"));
    Push(MouseButton(false, SDL_BUTTON_LEFT, 10, WindowY(10)));
    Frame();
    EXPECT_EQ(clicks, 1);
}
// Two cameras share the window in bands, each with a camera canvas: each canvas draws and is
// hit inside its camera's viewport, and a band moved by changing the camera's rect (a
// resizable split) carries its canvas along.
TEST_F(WindowUiTest, CameraCanvasesDrawAndTakeClicksInTheirOwnViewports) {
    auto band = [&](const char* name, Vector4 rect, Color color, float depth) {
        Camera* cam = AddCamera(name, {0, 0, 0, 1}, depth);
        cam->rect = rect;
        Canvas* canvas = world_->CreateGameObject(name)->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        // A 40 × 40 square at the band's lower left corner.
        GameObject* go = world_->CreateGameObject("Square");
        go->transform()->SetParent(canvas->transform(), false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({40, 40});
        go->AddComponent<Image>()->color = color;
        return std::pair{cam, go->AddComponent<Button>()};
    };
    auto [low, lowButton] = band("Low", {0, 0, 1, 0.5f}, {1, 0, 0, 1}, 1);
    auto [high, highButton] = band("High", {0, 0.5f, 1, 0.5f}, {0, 1, 0, 1}, 2);
    int lowClicks = 0, highClicks = 0;
    lowButton->onClick.Add([&] { ++lowClicks; });
    highButton->onClick.Add([&] { ++highClicks; });
    Frame();
    Frame();
    EXPECT_TRUE(Near(Pixel(20, 20), {255, 0, 0})) << ToString(Pixel(20, 20));
    EXPECT_TRUE(Near(Pixel(20, 140), {0, 255, 0})) << ToString(Pixel(20, 140));
    EXPECT_TRUE(Near(Pixel(20, 80), {0, 0, 0})) << ToString(Pixel(20, 80));
    auto click = [&](int x, int y) {
        Push(MouseButton(true, SDL_BUTTON_LEFT, x, WindowY(y)));
        Frame();
        Push(MouseButton(false, SDL_BUTTON_LEFT, x, WindowY(y)));
        Frame();
    };
    click(20, 140);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // The split line moves up: the upper band starts at three quarters of the height.
    low->rect = {0, 0, 1, 0.75f};
    high->rect = {0, 0.75f, 1, 0.25f};
    Frame();
    EXPECT_TRUE(Near(Pixel(20, 200), {0, 255, 0}, 12)) << "tinted as selected " << ToString(Pixel(20, 200));
    EXPECT_TRUE(Near(Pixel(20, 140), {0, 0, 0})) << ToString(Pixel(20, 140));
    click(20, 140);
    click(20, 20);
    EXPECT_EQ(highClicks, 1) << "the old place of the upper square is empty";
    EXPECT_EQ(lowClicks, 1);
}
#endif

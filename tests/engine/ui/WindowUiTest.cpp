#if TILEHOP_HAS_WINDOW
#include <cstdlib>

#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    int clicks = 0;
    bool jumped = false;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    Frame();
    EXPECT_TRUE(Near(Pixel(160 - 80, 120), {255, 0, 0})) << ToString(Pixel(80, 120));
    EXPECT_TRUE(Near(Pixel(160 + 80 + 40, 120 + 20), {0, 0, 255})) << ToString(Pixel(280, 140));
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 0, 0}));
    if (const char* shot = std::getenv("TILEHOP_UI_SHOT")) Screenshot::Capture(shot);
    // The label's glyphs light some pixels inside the button.
    int lit = 0;
    for (int y = 105; y < 135; ++y)
        for (int x = 200; x < 280; ++x) lit += Pixel(x, y).r > 128 && Pixel(x, y).g > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    // Two images and a text: a few batches, not one per element.
    EXPECT_LE(backend_->Stats().uiDrawCalls, 3);
    EXPECT_EQ(backend_->Interface().Records().size(), 3u);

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
#endif

/*
 * Gives window tests a small scene kit: a test adds a camera and meshes to a fresh world, calls
 * Frame to step the runner and copy the picture into pixels_, then reads colours back by pixel or
 * by world point. Push and the event builders at the end feed the real SDL queue, which the next
 * step pumps. The virtual display lives for a whole suite, while the world, backend and runner are
 * rebuilt for each test.
 */
#pragma once
// A window on a private Xvfb display with Mesa's software renderer, one per test; the tests
// skip when Xvfb is not installed.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/VirtualDisplay.h"
#include "engine/sdl/WindowRunner.h"

namespace windowtest {

using namespace engine;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Rgb {
    int r, g, b;
};

// Each channel is compared by itself and the limit still matches: with tolerance 3, 125 to 131
// pass for a wanted 128.
inline bool Near(const Rgb& got, const Rgb& want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline std::string ToString(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The unique_ptr gives up ownership here, so TearDownTestSuite must delete the display. A
        // null result is what SetUp turns into a skip.
        display_ = VirtualDisplay::Start(640, 480).release();
        if (display_) display_->Use();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (!display_) GTEST_SKIP() << "Xvfb is not available";
        // These three keep static state that outlives a test, so values left by the one before
        // would leak into this one.
        ShaderGlobals::Reset();
        Screen::Reset();
        Input::Reset();
        world_ = std::make_unique<World>();
        WindowOptions options;
        options.title = "window test";
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.resizable = false;
        backend_ = SdlBackend::Create(options);
        ASSERT_NE(backend_, nullptr);
        runner_ = std::make_unique<WindowRunner>(*world_, *backend_, 1.0 / 64.0);
    }

    void TearDown() override {
        // The runner was built from references to the world and the backend, so it has to go
        // before both. After a skip all three are null and reset does nothing.
        runner_.reset();
        backend_.reset();
        world_.reset();
    }

    Camera* AddCamera(const char* name, Color background, float depth = 0.0f) {
        GameObject* go = world_->CreateGameObject(name);
        // Five units in front of the z = 0 plane, looking along +z; expected fog values are worked
        // out from this distance.
        go->transform()->SetPosition({0, 0, -5});
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        cam->depth = depth;
        return cam;
    }

    GameObject* AddMesh(std::shared_ptr<Mesh> mesh, Color color, Vector3 position, Vector3 scale = {1, 1, 1},
                        const char* shader = "Lit", int layer = 0) {
        GameObject* go = world_->CreateGameObject("drawable");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        // A new material for each call, so a test can change one object's material without
        // touching the others.
        auto mat = std::make_shared<Material>(shader);
        mat->SetColor(color);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        return go;
    }

    // Runs one frame and reads it back.
    void Frame() {
        ASSERT_TRUE(runner_->Step());
        ASSERT_TRUE(backend_->ReadPixels(pixels_, readWidth_, readHeight_));
        ASSERT_EQ(readWidth_, kWidth);
        ASSERT_EQ(readHeight_, kHeight);
    }

    // (x, y) from the bottom left.
    Rgb Pixel(int x, int y) const {
        // Four bytes per pixel, with alpha left out of the result: at width 320, (2, 1) starts at
        // byte (320 + 2) * 4 = 1288. The range is not checked, so the point must lie inside the
        // frame.
        const uint8_t* p =
            pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(readWidth_) + static_cast<size_t>(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    Rgb PixelAt(const Camera& cam, const Vector3& world) const {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    void Push(SDL_Event e) {
        // The event is a copy, so the id of this test's window can be written into it; finger
        // events pass through unchanged.
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) e.key.windowID = backend_->WindowId();
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.windowID = backend_->WindowId();
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = backend_->WindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    static inline VirtualDisplay* display_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<WindowRunner> runner_;
    std::vector<uint8_t> pixels_;
    int readWidth_ = 0, readHeight_ = 0;
};

inline SDL_Event MouseButton(bool down, int button, int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event KeyEvent(bool down, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return e;
}

inline SDL_Event Finger(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    // Fixed ids, so that a down and a later up belong to the same finger. SDL gives x and y as
    // fractions of the window, from the top left.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

}  // namespace windowtest

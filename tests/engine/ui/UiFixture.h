/*
 * Resets the engine's shared state, builds a fresh world and canvas for each test, and steps time
 * by hand. A test creates elements, scripts input for a coming frame, then calls Frames to play
 * it. Each rendered frame refills ui_ through the render hook, so drawn results can be read from
 * there afterwards.
 */
#pragma once
// A world with a headless runner, a screen-space canvas and helpers to build interface
// elements and drive the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/TextInput.h"
#include "engine/input/UiSelection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time, input, selection and text input are static and outlive a test, so leftovers are
        // cleared before the world exists.
        Time::Reset();
        Input::Reset();
        UiSelection::Clear();
        TextInput::Reset();
        world_ = std::make_unique<World>();  // resets the screen size
        Screen::SetSize(800, 600);
        // A step of 1/64 second is exact in binary, so 64 frames add up to one second without
        // rounding.
        runner_ = std::make_unique<HeadlessRunner>(*world_, 1.0 / 64.0);
        runner_->Backend().SetRenderHook([this](World& w) { ui_.Collect(w); });
        canvas_ = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The runner was built on a reference to the world, so it goes first.
        runner_.reset();
        world_.reset();
        Screen::Reset();
        Input::Reset();
    }

    // A child with a RectTransform: anchors at a point, size and anchored position.
    GameObject* Element(const char* name, Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* go = world_->CreateGameObject(name);
        // A null parent means the canvas. The false flag lets the element take its place from the
        // new parent instead of keeping its world position.
        go->transform()->SetParent(parent ? parent : canvas_->transform(), false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    Image* AddImage(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color c = Color::White()) {
        Image* img = Element(name, parent, pos, size)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Button* AddButton(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        Image* img = AddImage(name, parent, pos, size);
        return img->gameObject()->AddComponent<Button>();
    }
    void Frames(int n) { runner_->RunFrames(n); }
    // Scripted input must name a frame that has not run yet; this is the first one the next Frames
    // call plays.
    int64_t NextFrame() const { return Time::FrameCount() + 1; }

    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessRunner> runner_;
    UiDrawList ui_;
    Canvas* canvas_ = nullptr;
};

}  // namespace uitest

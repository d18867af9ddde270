#pragma once
// The visuals test world stepped at a fixed 1/64 s with an 800 x 600 screen, one overlay
// canvas and the interface's draw list collected every frame, for the interface widgets'
// tests.
#include <gtest/gtest.h>

#include <memory>

#include "../VisualsTestFixture.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace tilehop {

class WidgetsTest : public VisualsTest {
  protected:
    static constexpr double kStep = 1.0 / 64.0;

    void SetUp() override {
        VisualsTest::SetUp();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(800, 600);
        runner = std::make_unique<engine::HeadlessRunner>(world, kStep);
        runner->Backend().SetRenderHook([this](engine::World& w) { ui.Collect(w); });
        canvas = world.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        runner.reset();
        engine::Screen::Reset();
        engine::Input::Reset();
        VisualsTest::TearDown();
    }

    // An element under the canvas, centred, of that size.
    engine::GameObject* Element(const char* name, engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetParent(parent != nullptr ? parent : canvas->transform(), false);
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        return go;
    }
    void Frames(int n) { runner->RunFrames(n); }

    std::unique_ptr<engine::HeadlessRunner> runner;
    engine::UiDrawList ui;
    engine::Canvas* canvas = nullptr;
};

}  // namespace tilehop

// A headless frame of the interface with the panel framework: a canvas whose panel root holds
// an open placeholder panel and whose popup root holds the open generic popup; the steady
// frame (panel manager, buttons, layout, draw collection) and its draws and allocations.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace tilehop {

namespace {

using namespace engine;
using tilehop::Varel::GuiManager::GuiPanelManager;

void BM_GuiFrameWithOpenPanelAndPopup(benchmark::State& state) {
    World world;
    Screen::SetSize(1280, 720);
    HeadlessRunner runner(world, 1.0 / 60.0);
    UiDrawList ui;
    runner.Backend().SetRenderHook([&](World& w) { ui.Collect(w); });
    Canvas* canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
    auto root = [&](const char* name) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetParent(canvas->transform(), false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return go->transform();
    };
    Transform* panels = root("Panels");
    Transform* popups = root("Popups");
    auto* manager = world.CreateGameObject("Gui")->AddComponent<GuiPanelManager>();
    manager->panelRoot = panels;
    manager->popupRoot = popups;
    runner.Step();
    manager->OpenPanel("Main Menu Controller Panel");
    runner.RunSeconds(1.0);
    manager->OpenPopup("GenericPopup", tilehop::GenericMessageData::New()
                                           ->Header("Saved")
                                           ->Message({"one", "two"})
                                           ->Okay(nullptr)
                                           ->Closeable(nullptr)
                                           ->ToDictionary());
    runner.Script().PointerAtFrame(Time::FrameCount() + 1, {640, 360});
    runner.RunSeconds(1.0);
    runner.RunFrames(60);  // the frames after the pointer moved settle the hover state
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) runner.Step();
    const uint64_t allocs = benchutil::AllocationCount() - before;  // before the counters below allocate
    state.counters["draws_per_frame"] = static_cast<double>(ui.Batches().size());
    state.counters["records_per_frame"] = static_cast<double>(ui.Records().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuiFrameWithOpenPanelAndPopup)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tilehop

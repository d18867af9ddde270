// The interface toolkit on a canvas of 500 elements (125 cards: a button image, an icon, a
// title and a value text): a headless frame (event system with its hover raycast, layout,
// draw collection and batching), the same frame while one card moves and one text changes
// every frame, one raycast, and the windowed frame on Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "AllocCounter.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/VirtualDisplay.h"
#include "engine/sdl/WindowRunner.h"
#endif

namespace tilehop {

namespace {

using namespace engine;

// Both lists are in build order, so the same index gives a card and its own value text. The
// pointers are not owned here and are of use only while the World lives.
struct Cards {
    std::vector<RectTransform*> cards;
    std::vector<Text*> values;
};

// pos is an anchored position relative to the parent, which is why every card can give its icon
// the same {0, 30} and why the children follow a card that moves.
GameObject* Child(World& w, const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = w.CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

// 125 cards of 4 elements in a 25 x 5 grid over a 1280 x 720 canvas.
Cards BuildCanvas(World& w) {
    Cards out;
    Canvas* canvas = w.CreateGameObject("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < 125; ++i) {
        // Columns run from x = -600 to 600 in steps of 50, rows from y = -280 to 280 in steps of
        // 140. Card 57 is column 7 of row 2, at (-250, 0). At 46 x 120 a card leaves gaps of 4 and
        // 20 to its neighbours.
        const float x = -600.0f + 50.0f * static_cast<float>(i % 25), y = -280.0f + 140.0f * static_cast<float>(i / 25);
        GameObject* card = Child(w, "Card", canvas->transform(), {x, y}, {46, 120});
        card->AddComponent<Image>()->color = {0.2f, 0.3f, 0.6f, 1};
        card->AddComponent<Button>();
        // The icon and both texts are no raycast targets, so the card's own image, which carries
        // the button, is what a ray can hit.
        Child(w, "Icon", card->transform(), {0, 30}, {32, 32})->AddComponent<Image>()->raycastTarget = false;
        auto* title = Child(w, "Title", card->transform(), {0, -10}, {46, 20})->AddComponent<Text>();
        title->text = "Lv 3";
        title->raycastTarget = false;
        auto* value = Child(w, "Value", card->transform(), {0, -40}, {46, 20})->AddComponent<Text>();
        value->text = "12:00";
        value->raycastTarget = false;
        out.cards.push_back(RectTransform::Of(card));
        out.values.push_back(value);
    }
    return out;
}

// The first three counters are read from the draw list as it stands after the last frame. allocs
// is a total over the whole run, which kAvgIterations divides by the iteration count.
void Report(benchmark::State& state, const UiDrawList& ui, uint64_t allocs) {
    state.counters["draws_per_frame"] = static_cast<double>(ui.Batches().size());
    state.counters["quads_per_frame"] = static_cast<double>(ui.QuadCount());
    state.counters["records_per_frame"] = static_cast<double>(ui.Records().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void BM_UiFrame500(benchmark::State& state) {
    const bool churn = state.range(0) != 0;
    World world;
    Screen::SetSize(1280, 720);
    HeadlessRunner runner(world, 1.0 / 60.0);
    UiDrawList ui;
    // The hook is what fills ui in a headless frame. It holds ui by reference, so no frame may run
    // once ui is gone.
    runner.Backend().SetRenderHook([&](World& w) { ui.Collect(w); });
    Cards cards = BuildCanvas(world);
    // The pointer is placed within the three warm-up frames, so the hover raycast has a position
    // to work with in the measured ones.
    runner.Script().PointerAtFrame(1, {300, 300});
    runner.RunFrames(3);
    char buf[16];
    int frame = 0;
    // Warm the texts' buffers for every value the churn writes.
    for (Text* t : cards.values) t->text = "00:00";
    // One frame with the new strings does their layout before the allocation count is taken.
    runner.RunFrames(1);
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        if (churn) {
            ++frame;
            RectTransform* moved = cards.cards[static_cast<size_t>(frame) % cards.cards.size()];
            // The number of cards is odd, so a card's next turn falls on a frame of the other
            // parity and undoes its last move: card 1 goes up by 1 at frame 1 and down again at
            // frame 126. The grid therefore never drifts, however long the run.
            moved->SetAnchoredPosition(moved->AnchoredPosition() + Vector2{0.0f, (frame & 1) ? 1.0f : -1.0f});
            // Both parts stay below 60, so the text always has five characters, like the warm-up
            // text: frame 75 gives "01:15".
            std::snprintf(buf, sizeof buf, "%02d:%02d", (frame / 60) % 60, frame % 60);
            cards.values[static_cast<size_t>(frame) % cards.values.size()]->text.assign(buf);
        }
        runner.Step();
    }
    // The difference is worked out before Report is entered, so allocations made by the counters
    // themselves are not included.
    Report(state, ui, benchutil::AllocationCount() - before);
}
BENCHMARK(BM_UiFrame500)->Arg(0)->Arg(1)->ArgName("churn")->Unit(benchmark::kMicrosecond);

void BM_UiRaycast500(benchmark::State& state) {
    World world;
    Screen::SetSize(1280, 720);
    HeadlessRunner runner(world, 1.0 / 60.0);
    BuildCanvas(world);
    // The canvas needs to be laid out before rays are cast at it, as the loop below runs no
    // frames.
    runner.RunFrames(2);
    EventSystem* es = EventSystem::Current();
    RaycastResult hit;
    const uint64_t before = benchutil::AllocationCount();
    float x = 0;
    for (auto _ : state) {
        // The ray sweeps the width in steps of 7: 7, 14 and so on to 1274, then back to 0. It
        // stays within the 1280 pixels of the screen and meets different cards on the way.
        x = x > 1270 ? 0 : x + 7;
        benchmark::DoNotOptimize(es->Raycast({x, 300}, hit));
    }
    state.counters["allocs_per_raycast"] = benchmark::Counter(
        static_cast<double>(benchutil::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

#if TILEHOP_HAS_WINDOW
void BM_WindowUi500(benchmark::State& state) {
    // A virtual display of its own comes first, then one named by DISPLAY with software rendering
    // forced, so that both report comparable figures. The variable has to be set before the window
    // creates its OpenGL context. display is declared ahead of the backend and the runner, so it
    // is destroyed after them.
    std::unique_ptr<VirtualDisplay> display = VirtualDisplay::Start(1280, 720);
    if (display) {
        display->Use();
    } else if (std::getenv("DISPLAY")) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    } else {
        state.SkipWithError("no display (Xvfb is not installed)");
        return;
    }
    World world;
    WindowOptions options;
    options.title = "bench";
    // With vsync on, the swap could wait for the display, and the time would show the refresh rate
    // instead of the work.
    options.vsync = false;
    auto backend = SdlBackend::Create(options);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    WindowRunner runner(world, *backend, 1.0 / 60.0);
    BuildCanvas(world);
    runner.RunFrames(3);  // glyphs, uploads and shaders
    const uint64_t before = benchutil::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runner.Step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const uint64_t allocs = benchutil::AllocationCount() - before;  // before the counters below allocate
    // The two draw counters come from the stats after the last frame and are not averages, unlike
    // the time and the allocations below.
    state.counters["ui_draw_calls_per_frame"] = backend->Stats().uiDrawCalls;
    state.counters["ui_quads_per_frame"] = backend->Stats().uiQuads;
    state.counters["ms_per_frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
// Real time is used because CPU time of this thread alone would leave out rendering done on other
// threads and waits for the display.
BENCHMARK(BM_WindowUi500)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

}  // namespace tilehop

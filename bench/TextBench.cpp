// Text: laying out glyph quads (headless glyphs, as in every run without a window) and
// measuring. An unchanged text must allocate nothing; a changed one of the same shape neither.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/text/FixedGlyphRasterizer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphLayout.h"

namespace tilehop {

namespace {

engine::GlyphAtlas& Atlas() {
    static engine::GlyphAtlas atlas(std::make_unique<engine::FixedGlyphRasterizer>(24), 24, "Bench");
    return atlas;
}

const char* const kPanelText = "加载中... Loading 你的金币不够了，去商店看看吧！ Visit the shop to get more!";

void BM_TextLayoutUnchanged(benchmark::State& state) {
    engine::GlyphLayout layout;
    engine::GlyphLayoutOptions options;
    options.maxWidth = 300;
    layout.Update(kPanelText, Atlas(), options);
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(layout.Update(kPanelText, Atlas(), options));
    state.counters["allocs"] =
        static_cast<double>(benchutil::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextLayoutUnchanged);

// A score counter: the text changes every frame, its length does not.
void BM_TextLayoutCounter(benchmark::State& state) {
    engine::GlyphLayout layout;
    std::string text = "Score 000000";
    layout.Update(text, Atlas());
    int n = 0;
    const uint64_t before = benchutil::AllocationCount();
    for (auto _ : state) {
        n = (n + 7) % 1000000;
        for (int i = 0, v = n; i < 6; ++i, v /= 10) text[11 - static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
        benchmark::DoNotOptimize(layout.Update(text, Atlas()));
    }
    state.counters["allocs"] =
        static_cast<double>(benchutil::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextLayoutCounter);

void BM_MeasureText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Atlas().Measure(kPanelText));
}
BENCHMARK(BM_MeasureText);

}  // namespace

}  // namespace tilehop

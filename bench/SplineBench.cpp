// Point and tangent lookups by distance on a 50-point spline, the view's per-tile work.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/spline/Spline.h"

namespace {

// Points lie 4 units apart along x, the last at x = 196, and sway up to 6 units in z. Recompute
// runs once after all the appends, so lookups start on a finished spline.
platform::Spline MakeWindingSpline(platform::SplineInterpolation kind) {
    platform::Spline s(kind);
    for (int i = 0; i < 50; ++i) {
        const float a = static_cast<float>(i) * 0.4f;
        s.Append(platform::SplineControlPoint({static_cast<float>(i) * 4.0f, 0.0f, 6.0f * std::sin(a)}));
    }
    s.Recompute();
    return s;
}

// One lookup per iteration, walking the spline in steps of 0.73 units and wrapping at its end.
template <class Lookup>
void WalkSpline(benchmark::State& state, const platform::Spline& s, Lookup lookup) {
    const float length = s.Length();
    float d = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(s, d));
        d += 0.73f;
        // One subtraction is enough because the spline is far longer than a step: 0.3 past the end
        // becomes 0.3 from the start, and d never exceeds length.
        if (d > length) d -= length;
    }
}

void BM_SplinePointAtDistance(benchmark::State& state) {
    const platform::Spline s = MakeWindingSpline(static_cast<platform::SplineInterpolation>(state.range(0)));
    WalkSpline(state, s, [](const platform::Spline& sp, float d) { return sp.GetPointAtDistance(d); });
}
// The arguments are cast to SplineInterpolation, so they depend on the numeric values of that
// enum.
BENCHMARK(BM_SplinePointAtDistance)->Arg(0)->Arg(1)->Arg(3);

void BM_SplineTangentAtDistance(benchmark::State& state) {
    const platform::Spline s = MakeWindingSpline(platform::SplineInterpolation::CatmullRom);
    WalkSpline(state, s, [](const platform::Spline& sp, float d) { return sp.GetTangentAtDistance(d); });
}
BENCHMARK(BM_SplineTangentAtDistance);

void BM_SplineRecompute(benchmark::State& state) {
    platform::Spline s = MakeWindingSpline(platform::SplineInterpolation::CatmullRom);
    for (auto _ : state) {
        // The spline arrives already computed, so it is marked changed before each pass to give
        // Recompute work to do.
        s.MarkChanged();
        s.Recompute();
        benchmark::DoNotOptimize(s.Length());
    }
}
BENCHMARK(BM_SplineRecompute);

}  // namespace

// The audio mixer's callback and command latency.
//
// BM_MixerCallback: one 1024-frame callback at 48 kHz mixing a looping stereo music cut,
// three sounds and two voices, every stream resampled at rate 1.3 with its own gains.
// Counters: "budget" = the callback's time as a fraction of the buffer's play time
// (21.3 ms), "allocs" = heap allocations per callback (must be 0).
//
// BM_CommandLatency (window builds): a real SDL device on the disk driver (written to
// /dev/null, paced in real time). Each iteration issues a start the way a game frame does
// and waits for its first sample; "latency_ms" is the mean time from the call to the moment
// that sample is due at the device (the start of the callback that rendered it plus its
// offset in the buffer), "max_ms" the worst, "buffer_ms" one buffer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "engine/audio/Mixer.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlAudioOutput.h"
#endif

namespace tilehop {

namespace {

engine::SharedSamples Noise(int64_t frames, int channels, uint32_t seed) {
    auto b = std::make_shared<engine::SampleBuffer>();
    b->channels = channels;
    b->frames = frames;
    b->samples.resize(static_cast<size_t>(frames * channels));
    for (float& v : b->samples) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(static_cast<int32_t>(seed >> 8) - (1 << 23)) / static_cast<float>(1 << 24);
    }
    return b;
}

void BM_MixerCallback(benchmark::State& state) {
    constexpr int kFrames = 1024;
    engine::Mixer mixer(48000);
    engine::VoiceParams p;
    p.rate = 1.3f;
    p.loops = -1;
    mixer.Start(Noise(130170, 2, 1), p, 0);  // music cut
    for (int i = 0; i < 3; ++i) {
        p.gainLeft = 0.6f;
        p.gainRight = 0.4f + 0.1f * static_cast<float>(i);
        mixer.Start(Noise(9600 + 2400 * i, 1, 10 + i), p, 0);  // sounds
    }
    for (int i = 0; i < 2; ++i) mixer.Start(Noise(48000, 1, 20 + i), p, 0);  // voices
    std::vector<float> out(2 * kFrames);
    mixer.Render(out.data(), kFrames, 2);  // the starts are taken
    uint64_t allocs = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const uint64_t before = benchutil::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        mixer.Render(out.data(), kFrames, 2);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += benchutil::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["budget"] = seconds / iterations / (kFrames / 48000.0);
    state.counters["allocs"] = static_cast<double>(allocs) / iterations;
    state.counters["voices"] = mixer.BusyVoices();
}
BENCHMARK(BM_MixerCallback);

#if TILEHOP_HAS_WINDOW
void BM_CommandLatency(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::string error;
    auto device = engine::SdlAudioOutput::Open({}, &error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Mixer& mixer = device->GetMixer();
    const double rate = device->Frequency();
    auto click = Noise(256, 1, 3);
    double total = 0.0, worst = 0.0;
    int round = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const engine::VoiceId id = mixer.Start(click, {}, engine::Mixer::kNow);
        engine::VoiceStatus st;
        do {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            st = mixer.Status(id);
        } while (st.startedAtFrame < 0);
        const engine::Mixer::RenderMark mark = mixer.LastRender();
        const double due = static_cast<double>(mark.startNanos) * 1e-9 +
                           static_cast<double>(st.startedAtFrame - mark.firstFrame) / rate;
        const double issued = std::chrono::duration<double>(t0.time_since_epoch()).count();
        const double latency = due - issued;
        total += latency;
        if (latency > worst) worst = latency;
        mixer.Reclaim();
        // The next command comes at another moment of the buffer, as game frames do.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + (round++ * 7919) % 21000));
    }
    state.counters["latency_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
    state.counters["max_ms"] = 1000.0 * worst;
    state.counters["buffer_ms"] = 1000.0 * device->BufferFrames() / rate;
}
BENCHMARK(BM_CommandLatency)->Iterations(40)->UseRealTime();
#endif

}  // namespace

}  // namespace tilehop

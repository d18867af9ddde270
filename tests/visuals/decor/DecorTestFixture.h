#pragma once
// The decoration tests' world, with template files and a random source whose every draw is
// the top of its range (so the [0, n - 1) ranges show their last excluded value).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../VisualsTestFixture.h"
#include "engine/math/Random.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

// Every integer draw gives max - 1, every float draw max.
class TopOfRangeSource final : public engine::RandomSource {
  public:
    uint32_t NextUInt32() override { return 0xffffffffu; }
    int Range(int min, int max) override { return max > min ? max - 1 : min; }
    float Range(float /*min*/, float max) override { return max; }
};

// Puts a random source in place for a scope.
class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(engine::RandomSource* source) { engine::Random::SetSource(source); }
    ~ScopedRandomSource() { engine::Random::SetSource(nullptr); }
};

class DecorTest : public VisualsTest {
  protected:
    // A template of one named object (with a uniform scale) at Decor/<name>.
    engine::TemplateRef Template(const std::string& name, float scale = 1.0f) {
        WriteTemplate("Decor/" + name, {{"name", name}, {"scale", {scale, scale, scale}}});
        return engine::TemplateRef("Decor/" + name);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
};

}  // namespace tilehop

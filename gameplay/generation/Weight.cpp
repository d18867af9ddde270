#include "gameplay/generation/Weight.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tilehop {

namespace {

std::string FormatFloat(float f) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

void AddOnce(std::vector<Difficulty>& out, Difficulty d) {
    if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
}

}  // namespace

Difficulty Weight::GetDifficulty(float randomValue) const {
    float sum = 0.0f;
    for (const WeightForDifficulty& w : weights) {
        if (randomValue - kShift < sum + w.weight) return w.difficulty;
        sum += w.weight;
    }
    return Difficulty::VERY_HARD;
}

std::vector<Difficulty> Weight::ReachableDifficulties() const {
    // x = randomValue - 0.05 runs over [lo, hi]. Entry k takes every x that no earlier entry
    // took (x >= the largest earlier bound) and that is below its own bound.
    const float lo = 0.0f - kShift;
    const float hi = 1.0f - kShift;
    std::vector<Difficulty> out;
    float sum = 0.0f;
    float takenBelow = -std::numeric_limits<float>::infinity();  // earlier entries take every x below this
    for (const WeightForDifficulty& w : weights) {
        const float bound = sum + w.weight;
        const float from = std::max(lo, takenBelow);
        if (from <= hi && from < bound) AddOnce(out, w.difficulty);
        takenBelow = std::max(takenBelow, bound);
        sum += w.weight;
    }
    if (std::max(lo, takenBelow) <= hi) AddOnce(out, Difficulty::VERY_HARD);
    return out;
}

std::string Weight::ToString() const {
    std::string out;
    for (const WeightForDifficulty& w : weights) {
        out += DifficultyName(w.difficulty);
        out += ": ";
        out += FormatFloat(w.weight);
    }
    return out;
}

}  // namespace tilehop

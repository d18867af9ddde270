#pragma once
// A weight set: how likely each bucket is, applying from a point of the 0 .. 1 difficulty scale.
#include <string>
#include <vector>

#include "engine/template/FieldVisitor.h"
#include "gameplay/generation/Difficulty.h"
#include "gameplay/generation/WeightForDifficulty.h"

namespace tilehop {

class Weight {
  public:
    std::vector<WeightForDifficulty> weights;  // in the order they are tried
    float difficulty = 0.0f;                   // where on the difficulty scale this set applies

    // The bucket for a draw in 0 .. 1: the first entry for which randomValue - 0.05 is below the
    // running sum including its weight; VERY_HARD when none is. The 0.05 favours the first entry
    // a little, and a set whose weights add up to at least 0.95 always gives one of its buckets.
    Difficulty GetDifficulty(float randomValue) const;

    // Every bucket that GetDifficulty can give for a draw in [0, 1] (the VERY_HARD fallback
    // included when some draw falls through every entry), in the order first found.
    std::vector<Difficulty> ReachableDifficulties() const;

    // "EASY: 0.5MEDIUM: 0.5": each entry's bucket name, ": " and its weight, nothing between.
    std::string ToString() const;

    // Orders by difficulty.
    int CompareTo(const Weight& other) const {
        return difficulty < other.difficulty ? -1 : (difficulty > other.difficulty ? 1 : 0);
    }

    void Reflect(engine::FieldVisitor& v) {
        v.Field("weights", weights);
        v.Field("difficulty", difficulty);
    }
    bool operator==(const Weight&) const = default;

    static constexpr float kShift = 0.05f;
};

}  // namespace tilehop

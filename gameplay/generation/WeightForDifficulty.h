/*
 * Pairs a bucket with its weight, as one entry of a Weight set. Weights need not add up to 1,
 * because Weight compares a shifted draw with their running sum in list order.
 */
#pragma once
// The share of one bucket in a weight set.
#include "engine/template/FieldVisitor.h"
#include "gameplay/generation/Difficulty.h"

namespace tilehop {

struct WeightForDifficulty {
    Difficulty difficulty = Difficulty::VERY_EASY;
    float weight = 0.0f;

    WeightForDifficulty() = default;
    WeightForDifficulty(Difficulty difficulty_, float weight_) : difficulty(difficulty_), weight(weight_) {}

    void Reflect(engine::FieldVisitor& v) {
        v.Field("difficulty", difficulty);
        v.Field("weight", weight);
    }
    bool operator==(const WeightForDifficulty&) const = default;
};

}  // namespace tilehop

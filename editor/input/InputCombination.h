#pragma once
// An ordered list of engine-input kinds (wheel steps, right click), matched like a key
// combination: same length and the same kind at every position.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/input/CombinationHash.h"
#include "editor/input/EditorInputTypes.h"

namespace tilehop {

struct InputCombination {
    std::vector<EditorInputType> inputTypes;

    bool operator==(const InputCombination& o) const { return inputTypes == o.inputTypes; }
    int32_t Hash() const { return CombinationHash(std::span<const EditorInputType>(inputTypes)); }
    bool Contains(EditorInputType type) const;
    // The kinds' names joined with " + "; a value without a name shows its number.
    std::string ToString() const;

    struct Hasher {
        size_t operator()(const InputCombination& c) const { return static_cast<uint32_t>(c.Hash()); }
    };
};

}  // namespace tilehop

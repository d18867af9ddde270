#pragma once
// An ordered list of engine keys (mouse buttons included) that must be held in exactly this
// order. Equal when the lists are: LeftControl then Z differs from Z then LeftControl.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/input/CombinationHash.h"
#include "engine/input/Key.h"

namespace tilehop {

struct KeyCodeCombination {
    std::vector<engine::Key> keyCodes;

    bool operator==(const KeyCodeCombination& o) const { return keyCodes == o.keyCodes; }
    int32_t Hash() const { return CombinationHash(std::span<const engine::Key>(keyCodes)); }
    bool Contains(engine::Key key) const;
    // The keys' names joined with "+" ("LeftControl+Z"); a key without a name shows its number.
    std::string ToString() const;

    struct Hasher {
        size_t operator()(const KeyCodeCombination& c) const { return static_cast<uint32_t>(c.Hash()); }
    };
};

}  // namespace tilehop

/*
 * Membership test and display text for a list of input kinds; position is ignored by the first and
 * kept by the second.
 */
#include "editor/input/InputCombination.h"

#include <algorithm>

namespace tilehop {

bool InputCombination::Contains(EditorInputType type) const {
    return std::find(inputTypes.begin(), inputTypes.end(), type) != inputTypes.end();
}

std::string InputCombination::ToString() const {
    std::string out;
    for (size_t i = 0; i < inputTypes.size(); ++i) {
        if (i > 0) out += " + ";
        const std::string_view name = ToName(inputTypes[i]);
        // An empty name is how ToName reports a value it doesn't know.
        out += name.empty() ? std::to_string(static_cast<int>(inputTypes[i])) : std::string(name);
    }
    return out;
}

}  // namespace tilehop

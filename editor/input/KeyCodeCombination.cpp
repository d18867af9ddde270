/*
 * Membership test and display text for a key list; position is ignored by the first and kept by
 * the second.
 */
#include "editor/input/KeyCodeCombination.h"

#include <algorithm>

namespace tilehop {

bool KeyCodeCombination::Contains(engine::Key key) const {
    return std::find(keyCodes.begin(), keyCodes.end(), key) != keyCodes.end();
}

std::string KeyCodeCombination::ToString() const {
    std::string out;
    for (size_t i = 0; i < keyCodes.size(); ++i) {
        if (i > 0) out += '+';
        const std::string_view name = engine::KeyName(keyCodes[i]);
        // "None" can mean an unnamed key or the real Key::None, so the value is compared too.
        if (name == "None" && keyCodes[i] != engine::Key::None) {
            out += std::to_string(static_cast<int>(keyCodes[i]));
        } else {
            out += name;
        }
    }
    return out;
}

}  // namespace tilehop

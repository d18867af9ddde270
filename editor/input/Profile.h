#pragma once
// The key-binding profile: the content of "profile.json". Read and written as compact JSON
// in member order with the enumerations as decimal numbers (ProfileJson).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/input/EditorBindings.h"

namespace tilehop {

struct Profile {
    std::vector<UserActionWithKey> userActionsWithKeys;
    std::vector<UserActionWithEngineInput> userActionsWithEngineInputs;
    bool operator==(const Profile&) const = default;
};

namespace ProfileJson {

// {"userActionsWithKeys":[{"actionType":102,"keyCodeCombination":{"keyCodes":[306,122]},
// "otherData":""}],"userActionsWithEngineInputs":[{"actionType":250,"inputCombination":
// {"inputTypes":[1]},"otherData":""}]} without blanks or line breaks. Text that is not valid
// UTF-8 is written with U+FFFD in place of the bad bytes.
std::string Write(const Profile& profile);
// None, with the reason in `error`, for text that is not such a document: not JSON, not an
// object, a missing list, an entry that is no object, an action, key or input that is not a
// 32-bit integer, a combination without its list, other data that is not text. Unknown
// members are ignored; absent other data reads as "".
std::optional<Profile> Read(std::string_view text, std::string* error = nullptr);

}  // namespace ProfileJson

}  // namespace tilehop

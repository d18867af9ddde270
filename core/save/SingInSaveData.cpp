/*
 * Creates the sign-in record and the text map on first access, so callers get references without
 * testing for absent members, and builds the key-value primitive on that map.
 */
#include "core/save/SingInSaveData.h"

namespace tilehop {

std::shared_ptr<SingInSaveData> SingInSaveData::CreateEmpty() { return std::make_shared<SingInSaveData>(); }

GameSaveData::SignInSeven& SingInSaveData::SignIn() {
    if (!signIn) signIn = std::make_shared<SignInSeven>();
    return *signIn;
}

SingInSaveData::TextMap& SingInSaveData::LevelUnlockExtraCondition() {
    if (!levelUnlockExtraCondition) levelUnlockExtraCondition.emplace();
    return *levelUnlockExtraCondition;
}

std::optional<std::string> SingInSaveData::GetProgressForLevel(const std::string& levelPackNumber, bool kongzhi,
                                                               const std::optional<std::string>& levelNumber) {
    TextMap& map = LevelUnlockExtraCondition();
    if (kongzhi) {
        // A key stored with none counts as found: it returns none like a missing key, but its
        // entry is not written again.
        if (const auto* found = map.Find(levelPackNumber)) return *found;
        map.Set(levelPackNumber, levelNumber);
        return std::nullopt;
    }
    map.Set(levelPackNumber, levelNumber);
    return levelNumber;
}

}  // namespace tilehop

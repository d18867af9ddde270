#pragma once
// Save section 4: the seven-day sign-in and the game's general text key-value store
// (named levelUnlockExtraCondition in the file). A stored value may be none (null).
#include <memory>
#include <optional>
#include <string>

#include "core/save/GameSaveData.h"
#include "core/save/records/SignInSeven.h"
#include "engine/core/InsertionOrderedMap.h"

namespace tilehop {

class SingInSaveData : public GameSaveData {
  public:
    static constexpr bool kSaveRecord = true;

    using TextMap = engine::InsertionOrderedMap<std::string, std::optional<std::string>>;

    std::shared_ptr<SignInSeven> signIn;
    std::optional<TextMap> levelUnlockExtraCondition;

    static std::shared_ptr<SingInSaveData> CreateEmpty();

    SignInSeven& SignIn();
    TextMap& LevelUnlockExtraCondition();

    // The key-value primitive: key levelPackNumber, value levelNumber.
    // kongzhi true reads: the stored value; a missing key is added with the given value and
    //   none is returned.
    // kongzhi false writes: the key is set to the given value (keeping its place) and the
    //   value is returned.
    std::optional<std::string> GetProgressForLevel(const std::string& levelPackNumber, bool kongzhi,
                                                   const std::optional<std::string>& levelNumber);

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("signIn", s.signIn);
        v("levelUnlockExtraCondition", s.levelUnlockExtraCondition);
    }
};

}  // namespace tilehop

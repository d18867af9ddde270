#pragma once
// Which sound a character's ball action plays, and at which pitch (4 = the template's pitch).
// Consecutive jumps walk through a sequence of sounds and pitches; jumps up on consecutive
// beats keep one group of rising sounds. A character without sounds borrows Blob's.
//
// The tables come from a JSON resource (field "tables"). The action substitution map is
// checked when it is built: an entry that leads back to itself through others (a cycle) is
// refused and logged, so every lookup ends.
//
// The sequence state is class-wide, shared by every manager and kept across scenes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/events/CharacterSounds.h"
#include "core/model/BallAction.h"
#include "engine/scene/Component.h"

namespace tilehop {

struct EquivalentActionType {
    BallActionType actionType = BallActionType::Step;
    BallActionType equivalentType = BallActionType::Step;
};

class CharacterSoundsManager : public engine::Component {
    ENGINE_COMPONENT(CharacterSoundsManager)
  public:
    std::string tables;  // resource path of the tables
    std::vector<CharacterSounds> characterSoundsList;
    std::vector<EquivalentActionType> equivalentActionTypes;
    std::map<BallActionType, BallActionType> equivalentActionType;

    static inline int32_t jumpForwardIndex = 0;
    static inline int32_t jumpForwardPitchIndex = 0;
    static inline int32_t jumpUpIndex = 0;
    static inline int32_t jumpUpPitchIndex = 0;
    static inline int32_t jumpUpGroupID = 0;
    static inline int32_t oldJumpBeatIndex = -1;

    void Reflect(engine::FieldVisitor& v) override;
    // Replaces the tables with the document's (bad rows logged and skipped) and builds the map.
    bool LoadTables(const nlohmann::ordered_json& doc);
    // Builds equivalentActionType from equivalentActionTypes, refusing duplicates and cycles.
    void BuildEquivalents();

    std::optional<SoundType> GetSoundType(CharacterId characterId, BallAction action, float& pitch,
                                          SoundPlayMode playMode = SoundPlayMode::Normal);
    std::vector<SoundType> GetAllSoundForCharacter(CharacterId characterId) const;
    const CharacterSounds* GetSoundsEntryForCharacter(CharacterId characterId) const;
    static std::optional<SoundType> GetJumpSound(SoundPlayMode playMode, const std::vector<SoundType>& sounds,
                                                 int32_t& index);
    static float GetPitchValue(SoundPlayMode playMode, const std::vector<float>& pitchList, int32_t& index,
                               float current);
    static void ResetJumpUpIndex() { jumpUpIndex = jumpUpPitchIndex = 0; }
    static void ResetJumpForwardIndex() { jumpForwardIndex = jumpForwardPitchIndex = 0; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // Lookup buffers of GetSoundType, kept so that a ball action allocates nothing.
    std::vector<SoundType> sounds_;
    std::vector<float> pitches_;
};

}  // namespace tilehop

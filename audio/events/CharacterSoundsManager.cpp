/*
 * Chooses the sound and pitch for a ball action of a character. Awake reads the JSON tables into
 * characterSoundsList and the substitution list, from which BuildEquivalents makes the map that
 * GetSoundType follows before it looks up the character's rows, with Blob standing in for a
 * character without any. Jumps walk through their sounds by indexes kept between calls, and
 * oldJumpBeatIndex links one jump with the next, so the answer depends on earlier calls. sounds_
 * and pitches_ are scratch buffers that a later call overwrites.
 */
#include "audio/events/CharacterSoundsManager.h"

#include <algorithm>
#include <set>

#include "core/util/Logger.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

template <class E>
std::optional<E> EnumOf(const Json& v) {
    if (v.is_string()) return FromName(v.get<std::string>(), static_cast<const E*>(nullptr));
    return std::nullopt;
}

std::optional<BallActionType> ActionOf(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    for (const auto& e : engine::EnumNames<BallActionType>::Entries()) {
        if (e.name == v.get<std::string>()) return static_cast<BallActionType>(e.value);
    }
    return std::nullopt;
}

std::optional<SoundPlayMode> PlayModeOf(const Json& v) {
    // An absent play mode arrives as a null value and counts as Normal, whereas an unknown name
    // gives nothing and makes LoadTables drop the row.
    if (!v.is_string()) return SoundPlayMode::Normal;
    const std::string s = v.get<std::string>();
    if (s == "Normal") return SoundPlayMode::Normal;
    if (s == "Random") return SoundPlayMode::Random;
    if (s == "PingPong") return SoundPlayMode::PingPong;
    return std::nullopt;
}

std::string ActionName(BallActionType a) {
    for (const auto& e : engine::EnumNames<BallActionType>::Entries()) {
        if (e.value == static_cast<int64_t>(a)) return e.name;
    }
    return std::to_string(static_cast<int>(a));
}

// Gives 0 for an empty list too, so callers must test for emptiness before using it as an index.
int RandomIndex(size_t count) { return count == 0 ? 0 : engine::Random::Range(0, static_cast<int>(count)); }

}  // namespace

void CharacterSoundsManager::Reflect(engine::FieldVisitor& v) { v.Field("tables", tables); }

void CharacterSoundsManager::Awake() {
    if (!tables.empty()) {
        if (auto doc = engine::Resources::LoadJson(tables)) {
            LoadTables(*doc);
            return;
        }
        Logger::LogError("CharacterSoundsManager: no tables \"" + tables + "\"");
    }
    // Reached without tables or when they could not be loaded; otherwise LoadTables has already
    // built the map.
    BuildEquivalents();
}

void CharacterSoundsManager::OnEnable() {
    jumpForwardIndex = 0;
    jumpForwardPitchIndex = 0;
    // With -1 here, a first jump up at beat 0 keeps group 0, as -1 + 1 is not below 0; from beat 1
    // on it draws a group.
    oldJumpBeatIndex = -1;
    jumpUpGroupID = 0;
}

bool CharacterSoundsManager::LoadTables(const Json& doc) {
    characterSoundsList.clear();
    equivalentActionTypes.clear();
    if (!doc.is_object()) {
        Logger::LogError("CharacterSoundsManager: the tables are not a JSON object");
        BuildEquivalents();
        return false;
    }
    for (const Json& c : doc.value("characterSoundsList", Json::array())) {
        auto id = c.is_object() && c.contains("characterID") ? EnumOf<CharacterId>(c["characterID"]) : std::nullopt;
        // Losses stay local: a bad character drops its entry, a bad row only that row, and a bad
        // sound or pitch only itself, which moves the later ones down a place.
        if (!id) {
            Logger::LogError("CharacterSoundsManager: a character entry without a known characterID");
            continue;
        }
        CharacterSounds entry;
        entry.characterID = *id;
        for (const Json& r : c.value("characterSoundList", Json::array())) {
            auto action = r.is_object() && r.contains("eventType") ? ActionOf(r["eventType"]) : std::nullopt;
            auto mode = r.is_object() ? PlayModeOf(r.value("playMode", Json())) : std::nullopt;
            if (!action || !mode) {
                Logger::LogError("CharacterSoundsManager: a row with an unknown action or play mode");
                continue;
            }
            CharacterSound row;
            row.eventType = *action;
            row.playMode = *mode;
            for (const Json& s : r.value("sound", Json::array())) {
                if (auto t = EnumOf<SoundType>(s)) {
                    row.sound.push_back(*t);
                } else {
                    Logger::LogError("CharacterSoundsManager: unknown sound " + s.dump());
                }
            }
            row.applyPitchList = r.value("applyPitchList", false);
            for (const Json& p : r.value("pitchList", Json::array())) {
                if (p.is_number()) row.pitchList.push_back(p.get<float>());
            }
            entry.characterSoundList.push_back(std::move(row));
        }
        characterSoundsList.push_back(std::move(entry));
    }
    for (const Json& e : doc.value("equivalentActionTypes", Json::array())) {
        auto a = e.is_object() && e.contains("actionType") ? ActionOf(e["actionType"]) : std::nullopt;
        auto b = e.is_object() && e.contains("equivalentType") ? ActionOf(e["equivalentType"]) : std::nullopt;
        if (a && b) equivalentActionTypes.push_back({*a, *b});
    }
    BuildEquivalents();
    return true;
}

void CharacterSoundsManager::BuildEquivalents() {
    equivalentActionType.clear();
    for (const EquivalentActionType& e : equivalentActionTypes) {
        if (equivalentActionType.count(e.actionType) > 0) {
            Logger::LogError("CharacterSoundsManager: the action " + ActionName(e.actionType) +
                             " is substituted twice; the later entry is refused");
            continue;
        }
        // Follow the chain from the new target; reaching the new action again is a cycle.
        std::set<BallActionType> seen{e.actionType};
        // With A to B and B to C accepted, a new C to A walks A, B, C and finds C in seen, so it
        // is refused; A to A is caught on the first test. The accepted entries never form a cycle,
        // so this walk ends, and so does the recursion in GetSoundType.
        BallActionType at = e.equivalentType;
        bool cycle = false;
        while (true) {
            if (seen.count(at) > 0) {
                cycle = true;
                break;
            }
            seen.insert(at);
            auto next = equivalentActionType.find(at);
            if (next == equivalentActionType.end()) break;
            at = next->second;
        }
        if (cycle) {
            Logger::LogError("CharacterSoundsManager: substituting " + ActionName(e.actionType) +
                             " would make a cycle; the entry is refused");
            continue;
        }
        equivalentActionType[e.actionType] = e.equivalentType;
    }
}

const CharacterSounds* CharacterSoundsManager::GetSoundsEntryForCharacter(CharacterId id) const {
    const CharacterSounds* found = nullptr;
    const CharacterSounds* blob = nullptr;
    for (const CharacterSounds& c : characterSoundsList) {
        // There is no break, so the last of several entries for one character wins.
        if (c.characterID == id) found = &c;
        if (c.characterID == CharacterId::Blob) blob = &c;
    }
    // An entry without rows counts as missing. Blob may be absent as well, so callers must expect
    // nullptr. The warning says in Hungarian that the character has no sounds.
    if (found != nullptr && found->GetCount() > 0) return found;
    Logger::LogWarning("A következő karakternek nincsenek hangjai: " + std::string(ToName(id)));
    return blob;
}

std::vector<SoundType> CharacterSoundsManager::GetAllSoundForCharacter(CharacterId id) const {
    const CharacterSounds* e = GetSoundsEntryForCharacter(id);
    return e != nullptr ? e->GetAll() : std::vector<SoundType>{};
}

std::optional<SoundType> CharacterSoundsManager::GetJumpSound(SoundPlayMode playMode,
                                                              const std::vector<SoundType>& sounds, int32_t& index) {
    if (sounds.empty()) return std::nullopt;
    const int32_t count = static_cast<int32_t>(sounds.size());
    switch (playMode) {
        case SoundPlayMode::Normal: {
            // index is where the next call goes on, and it stops at the last sound: three sounds
            // from index 0 give 0, 1, 2, 2. An index left from a longer list is pulled back to the
            // last sound, and a negative one plays the first.
            int32_t k = index;
            if (k >= count) k = count - 1;
            index = k;
            const SoundType s = sounds[static_cast<size_t>(std::max(k, 0))];
            if (k + 1 < count) index = k + 1;
            return s;
        }
        case SoundPlayMode::Random: return sounds[static_cast<size_t>(RandomIndex(sounds.size()))];
        case SoundPlayMode::PingPong: return std::nullopt;
    }
    return std::nullopt;
}

float CharacterSoundsManager::GetPitchValue(SoundPlayMode playMode, const std::vector<float>& pitchList, int32_t& index,
                                            float current) {
    if (pitchList.empty()) return current;
    const int32_t count = static_cast<int32_t>(pitchList.size());
    switch (playMode) {
        case SoundPlayMode::Normal: {
            // Unlike the sound index, this one may equal count afterwards: with three pitches it
            // goes 0, 1, 2, 3 and the next call brings it back to 2, so the last pitch repeats.
            int32_t k = index >= count ? count - 1 : index;
            index = k + 1;
            return pitchList[static_cast<size_t>(std::max(k, 0))];
        }
        case SoundPlayMode::Random: return pitchList[static_cast<size_t>(RandomIndex(pitchList.size()))];
        case SoundPlayMode::PingPong: return 0.0f;
    }
    return current;
}

std::optional<SoundType> CharacterSoundsManager::GetSoundType(CharacterId id, BallAction action, float& pitch,
                                                              SoundPlayMode playMode) {
    // Substitution comes first, so the switch sees only the final action of a chain; the beat
    // index goes along unchanged.
    if (auto eq = equivalentActionType.find(action.action); eq != equivalentActionType.end()) {
        return GetSoundType(id, BallAction(eq->second, action.beatIndex), pitch, playMode);
    }
    const CharacterSounds* e = GetSoundsEntryForCharacter(id);
    // Set before the null test, so pitch has a value even when no sound comes back, and keeps it
    // when no pitch list applies.
    pitch = 4.0f;
    if (e == nullptr) return std::nullopt;
    switch (action.action) {
        case BallActionType::Step: return std::nullopt;
        case BallActionType::JumpForward: {
            oldJumpBeatIndex = action.beatIndex;
            std::vector<SoundType>& S = sounds_;
            std::vector<float>& P = pitches_;
            e->GetAllForAction(BallActionType::JumpForward, playMode, S);
            e->GetAllPitchForAction(BallActionType::JumpForward, playMode, P);
            const int32_t n = static_cast<int32_t>(std::max(P.size(), S.size())) - 1;
            if (jumpForwardPitchIndex >= n || jumpForwardIndex >= n) ResetJumpForwardIndex();
            // Has to come before GetJumpSound, which can move jumpForwardIndex on to the sound
            // after this one.
            if (e->IsApplyPitchList(BallActionType::JumpForward, jumpForwardIndex)) {
                pitch = GetPitchValue(playMode, P, jumpForwardPitchIndex, pitch);
            }
            // The character has rows but no sounds for this action and mode; Blob lends its sounds
            // while the pitch chosen above stays.
            if (S.empty()) {
                const CharacterSounds* blob = GetSoundsEntryForCharacter(CharacterId::Blob);
                if (blob != nullptr) blob->GetAllForAction(BallActionType::JumpForward, playMode, S);
            }
            return GetJumpSound(playMode, S, jumpForwardIndex);
        }
        case BallActionType::JumpUp: {
            const CharacterSounds* groups = e;
            const size_t count = e->GroupCountForAction(BallActionType::JumpUp);
            // Jumps on neighbouring beats form one run and keep their group. After a jump at beat
            // 4, beat 5 continues, as 4 + 1 is not below 5, while beat 6 draws a new group.
            // Forward jumps set oldJumpBeatIndex too, so a run can begin with one.
            if (oldJumpBeatIndex + 1 < action.beatIndex) {
                jumpUpGroupID = RandomIndex(count);
                ResetJumpUpIndex();
            }
            oldJumpBeatIndex = action.beatIndex;
            if (e->IsApplyPitchList(BallActionType::JumpUp, jumpUpIndex)) {
                e->GetAllPitchForAction(BallActionType::JumpUp, playMode, pitches_);
                pitch = GetPitchValue(playMode, pitches_, jumpUpPitchIndex, pitch);
            }
            if (count == 0) groups = GetSoundsEntryForCharacter(CharacterId::Blob);
            if (groups == nullptr || jumpUpGroupID < 0) return std::nullopt;
            const std::vector<SoundType>* group =
                groups->GroupForAction(BallActionType::JumpUp, static_cast<size_t>(jumpUpGroupID));
            // The kept id may have been drawn for a character with more groups; then there is no
            // group here and no sound.
            if (group == nullptr) return std::nullopt;
            return GetJumpSound(playMode, *group, jumpUpIndex);
        }
        case BallActionType::Appear: {
            // Takes the first JumpForward pitch whatever the applyPitchList flag says.
            e->GetAllPitchForAction(BallActionType::JumpForward, playMode, pitches_);
            pitch = pitches_.empty() ? 1.0f : pitches_.front();
            return SoundType::Game_Blob_Reveal;
        }
        default: {
            std::vector<SoundType>& L = sounds_;
            e->GetAllForAction(action.action, playMode, L);
            // The play mode only filters the rows here; the pick is random in every mode.
            const int i = RandomIndex(L.size());
            if (e->IsApplyPitchList(action.action, i)) {
                std::vector<float>& P = pitches_;
                e->GetAllPitchForAction(action.action, playMode, P);
                // Pitches pair with sounds by position, and a shorter list falls back on its
                // first: with five sounds and three pitches, i = 1 takes P[1] and i = 4 takes
                // P[0].
                if (!P.empty()) pitch = static_cast<size_t>(i) < P.size() ? P[static_cast<size_t>(i)] : P.front();
            }
            std::optional<SoundType> result;
            if (!L.empty()) result = L[static_cast<size_t>(i)];
            ResetJumpUpIndex();
            return result;
        }
    }
}

}  // namespace tilehop

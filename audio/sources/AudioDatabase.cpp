/*
 * Turns a JSON document into tables of music, sound, voice and mixer rows and answers lookups from
 * them. Awake registers the shared instance, builds one inactive template source and has LoadRows
 * fill the tables through small readers that keep a field's default when its key is absent.
 * ConfiguredTemplate writes one row, with its clip and mixer volume, over that single template, so
 * a call overwrites the setup of the one before. The lookups return pointers into the tables,
 * which the next LoadRows makes invalid.
 */
#include "audio/sources/AudioDatabase.h"

#include <algorithm>

#include "audio/sources/AudioListenerManager.h"
#include "core/util/Logger.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

engine::Handle<AudioDatabase> AudioDatabase::instance;

namespace {

using Json = nlohmann::ordered_json;

// Reads an enumeration given by name or by number: for playingMode, "Native_Android" and 1 mean
// the same, and a number that IsNamed does not know is refused. An absent key keeps the default
// and counts as success. False means that a value was there but not understood, and the callers
// then drop the row. The typed null pointer passed to FromName carries only the type E.
template <class E>
bool ReadEnum(const Json& row, const char* key, E& out, const std::string& where) {
    if (!row.contains(key)) return true;
    const Json& v = row[key];
    if (v.is_string()) {
        if (auto e = FromName(v.get<std::string>(), static_cast<const E*>(nullptr))) {
            out = *e;
            return true;
        }
    } else if (v.is_number_integer()) {
        const E e = static_cast<E>(v.get<int>());
        if (IsNamed(e)) {
            out = e;
            return true;
        }
    }
    Logger::LogError("AudioDatabase: " + where + ": unknown " + key + " " + v.dump());
    return false;
}

// Takes a value only when its JSON type fits and otherwise leaves out as it was, without a log
// line: a volume written in quotes keeps its default. A fractional number read into an int loses
// its fraction, so 12.9 becomes 12.
template <class T>
void Read(const Json& row, const char* key, T& out) {
    if (!row.contains(key)) return;
    const Json& v = row[key];
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) out = v.get<std::string>();
    } else {
        if (v.is_number()) out = v.get<T>();
    }
}

// Holds a name to a single path component. An empty name passes, which lets a row leave the field
// out.
bool SafeName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != ".." && name != ".";
}

// A missing or malformed block keeps the defaults and does not cost the row; only an unknown
// mixerChannel returns false.
bool ReadSourceData(const Json& row, NativeAudioSourceData& d, const std::string& where) {
    if (!row.contains("audioSourceData")) return true;
    const Json& s = row["audioSourceData"];
    if (!s.is_object()) return true;
    Read(s, "_3DSound", d._3DSound);
    Read(s, "maxDistance", d.maxDistance);
    Read(s, "playOnAwake", d.playOnAwake);
    Read(s, "loop", d.loop);
    Read(s, "volume", d.volume);
    Read(s, "pitch", d.pitch);
    Read(s, "stereoPan", d.stereoPan);
    Read(s, "spatialBlend", d.spatialBlend);
    Read(s, "reverbZoneMix", d.reverbZoneMix);
    Read(s, "dopplerLevel", d.dopplerLevel);
    return ReadEnum(s, "mixerChannel", d.mixerChannel, where);
}

// Fills the part that music and sound rows share. The && stops at the first bad value, so a later
// one in the same row is not logged.
bool ReadAudioEntry(const Json& row, AudioEntry& e, const std::string& where) {
    Read(row, "audioClip", e.audioClipKey);
    return ReadEnum(row, "playingMode", e.playingMode, where) && ReadSourceData(row, e.audioSourceData, where);
}

// The static empty array gives the callers' loops something to run over when the key is absent or
// holds no array, and allows a reference to be returned. A found array lives inside doc, so doc
// must outlive the loop.
const Json& Array(const Json& doc, const char* key) {
    static const Json empty = Json::array();
    auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? *it : empty;
}

}  // namespace

std::shared_ptr<engine::AudioClip> AudioEntry::Clip() const {
    if (!clipTried_ && !audioClipKey.empty()) {
        // Set before the load, so that a missing clip is tried once and not again at each call. An
        // empty key gives null without a log line.
        clipTried_ = true;
        clip_ = engine::AudioClip::LoadAsset(audioClipKey);
        if (!clip_) Logger::LogError("AudioDatabase: no clip \"" + audioClipKey + "\"");
    }
    return clip_;
}

// Searches the scene only while no live instance is stored, which serves callers that run before
// Awake. A search that finds nothing is not remembered, so the next call searches again.
AudioDatabase* AudioDatabase::Instance() {
    if (AudioDatabase* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    instance = engine::FindObjectOfType<AudioDatabase>();
    return instance.Get();
}

void AudioDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("rows", rows);
    v.Field("soundDistanceScale", soundDistanceScale);
}

void AudioDatabase::Awake() {
    instance = this;
    engine::GameObject* templ = gameObject()->world().CreateGameObject("Audio Source Template");
    templ->transform()->SetParent(transform(), true);
    // Switched off before the source is added, so the template itself stays inactive;
    // NativeAudioSource activates the copies it makes.
    templ->SetActive(false);
    audioSourcePrefab = templ->AddComponent<engine::AudioSource>();
    if (!rows.empty()) {
        if (auto doc = engine::Resources::LoadJson(rows)) {
            LoadRows(*doc);
        } else {
            Logger::LogError("AudioDatabase: no rows \"" + rows + "\"");
        }
    }
}

void AudioDatabase::OnDestroy() {
    // The comparison keeps the destruction of an older database from clearing a newer one that has
    // registered itself since.
    if (instance.Get() == this) instance = nullptr;
}

bool AudioDatabase::LoadRows(const Json& doc) {
    // Cleared before the document is checked: one that is not an object leaves the tables empty,
    // while the distance scale and the fall-off curve keep their former values.
    musicEntrties.clear();
    soundEntrties.clear();
    voiceEntrties.clear();
    Mixer.clear();
    if (!doc.is_object()) {
        Logger::LogError("AudioDatabase: the rows are not a JSON object");
        return false;
    }
    Read(doc, "soundDistanceScale", soundDistanceScale);
    std::vector<engine::Keyframe> keys;
    for (const Json& k : Array(doc, "fallOffCurve")) {
        if (k.is_array() && k.size() >= 2 && k[0].is_number() && k[1].is_number()) {
            engine::Keyframe key;
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            keys.push_back(key);
        }
    }
    // With two or more valid points only the first and last count: [0,1], [0.3,0.5], [1,0] gives
    // the straight line from 1 down to 0. With fewer, the curve holds the one point or none.
    fallOffCurve = keys.size() >= 2 ? engine::AnimationCurve::Linear(keys.front().time, keys.front().value,
                                                                     keys.back().time, keys.back().value)
                                    : engine::AnimationCurve(keys);
    for (const Json& row : Array(doc, "mixer")) {
        MixerChannel m;
        if (!row.is_object() || !ReadEnum(row, "mixerChannelTypes", m.mixerChannelTypes, "mixer")) continue;
        Read(row, "volume", m.volume);
        Mixer.push_back(m);
    }
    for (const Json& row : Array(doc, "musicEntries")) {
        if (!row.is_object()) continue;
        MusicEntry e;
        const std::string where = "music " + row.value("type", std::string("?"));
        // One unknown enumeration value drops the whole row, while a plain field of the wrong type
        // merely keeps its default.
        if (!ReadEnum(row, "type", e.type, where) || !ReadAudioEntry(row, e, where) ||
            !ReadEnum(row, "androidMusicCutsExtension", e.androidMusicCutsExtension, where)) {
            continue;
        }
        Read(row, "androidMusicCutsFolderName", e.androidMusicCutsFolderName);
        Read(row, "androidMusicCutsPrefix", e.androidMusicCutsPrefix);
        Read(row, "androidMusicCutsNumber", e.androidMusicCutsNumber);
        if (!SafeName(e.androidMusicCutsFolderName) || !SafeName(e.androidMusicCutsPrefix)) {
            Logger::LogError("AudioDatabase: " + where + ": a folder or prefix with a path separator; row dropped");
            continue;
        }
        // Only a warning: the row is still added below.
        if (e.playingMode == PlayingMode::Native_Android && !e.audioSourceData.loop) {
            Logger::LogWarning("AudioDatabase: " + where + " plays as cuts but does not loop: it will never start");
        }
        musicEntrties.push_back(std::move(e));
    }
    for (const Json& row : Array(doc, "soundEntries")) {
        if (!row.is_object()) continue;
        SoundEntry e;
        const std::string where = "sound " + row.value("type", std::string("?"));
        if (!ReadEnum(row, "type", e.type, where) || !ReadAudioEntry(row, e, where) ||
            !ReadEnum(row, "audioClipExtension", e.audioClipExtension, where)) {
            continue;
        }
        Read(row, "androidSoundName", e.androidSoundName);
        Read(row, "randomPitch", e.randomPitch);
        // Anything but a two-element array keeps the default range of 0.8 to 1.2.
        if (row.contains("minMaxPitch") && row["minMaxPitch"].is_array() && row["minMaxPitch"].size() == 2) {
            e.minMaxPitch = {row["minMaxPitch"][0].get<float>(), row["minMaxPitch"][1].get<float>()};
        }
        if (!SafeName(e.androidSoundName)) {
            Logger::LogError("AudioDatabase: " + where + ": a file name with a path separator; row dropped");
            continue;
        }
        soundEntrties.push_back(std::move(e));
    }
    for (const Json& row : Array(doc, "voiceEntries")) {
        if (!row.is_object()) continue;
        VoiceEntry e;
        const std::string where = "voice " + row.value("type", std::string("?"));
        if (!ReadEnum(row, "type", e.type, where) || !ReadEnum(row, "name", e.name, where) ||
            !ReadEnum(row, "extension", e.extension, where) ||
            !ReadEnum(row, "eqvivalentSoundType", e.eqvivalentSoundType, where)) {
            continue;
        }
        Read(row, "clipSize", e.clipSize);
        Read(row, "minPitch", e.minPitch);
        Read(row, "maxPitch", e.maxPitch);
        Read(row, "volume", e.volume);
        // The row is kept, with its extension as written.
        if (e.extension != AudioExtension::wav) {
            Logger::LogWarning("AudioDatabase: " + where + " is not wav; recorded voices are always wav");
        }
        voiceEntrties.push_back(e);
    }
    return true;
}

// The first matching row wins when a type appears twice. A missing track gives null without a log
// line, unlike the sound and voice lookups.
const MusicEntry* AudioDatabase::GetAudioData(MusicType type) const {
    for (const MusicEntry& e : musicEntrties) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

const SoundEntry* AudioDatabase::GetAudioData(SoundType type) const {
    for (const SoundEntry& e : soundEntrties) {
        if (e.type == type) return &e;
    }
    Logger::LogWarning("Hiányzó adat (type:" + std::string(ToName(type)) + ")");
    return nullptr;
}

const VoiceEntry* AudioDatabase::GetAudioData(VoiceType type) const {
    for (const VoiceEntry& e : voiceEntrties) {
        if (e.type == type) return &e;
    }
    Logger::LogError("Hiányzó adat (type:" + std::string(ToName(type)) + ")");
    return nullptr;
}

float AudioDatabase::GetMixerChanelVolume(MixerChannelTypes channel) const {
    float volume = 1.0f;
    for (const MixerChannel& m : Mixer) {
        if (m.mixerChannelTypes == channel) volume = m.volume;
    }
    return volume;
}

engine::AudioSource* AudioDatabase::ConfiguredTemplate(const AudioEntry& entry) {
    engine::AudioSource* t = audioSourcePrefab.Get();
    if (t == nullptr) return nullptr;
    const NativeAudioSourceData& d = entry.audioSourceData;
    // Rows for the sound pools get no clip, which also spares loading it here.
    t->clip = entry.playingMode == PlayingMode::Native_Android ? nullptr : entry.Clip();
    t->playOnAwake = d.playOnAwake;
    t->loop = d.loop;
    // Row and channel volumes multiply: 0.8 on a channel set to 0.5 gives 0.4.
    t->volume = d.volume * GetMixerChanelVolume(d.mixerChannel);
    t->pitch = d.pitch;
    t->panStereo = d.stereoPan;
    if (d._3DSound) {
        t->spatialBlend = d.spatialBlend;
        t->reverbZoneMix = d.reverbZoneMix;
        t->dopplerLevel = d.dopplerLevel;
        // The scale counts only while a listener manager exists: a distance of 15 with a scale of
        // 2 becomes 30, and without a manager stays 15.
        const float scale = AudioListenerManager::Instance() != nullptr ? soundDistanceScale : 1.0f;
        t->maxDistance = d.maxDistance * scale;
        t->minDistance = 0.0f;
        t->rolloffMode = engine::AudioRolloffMode::Custom;
        t->customRolloffCurve = fallOffCurve;
    } else {
        // Written out because the shared template may still hold the blend, reverb, Doppler and
        // distance of an earlier 3D row.
        t->spatialBlend = 0.0f;
        t->reverbZoneMix = 0.0f;
        t->dopplerLevel = 0.0f;
        t->maxDistance = 500.0f;
    }
    return t;
}

}  // namespace tilehop

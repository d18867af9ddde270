/*
 * Keeps a shared list of enabled listeners, in order of enabling, and the master volume of the
 * mix. OnEnable appends and OnDisable removes, so Active can scan from the back for the latest one
 * still usable. LateUpdate polls the parent and has RecordParent log it after a change.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Handle<AudioListener>>& EnabledListeners() {
    static std::vector<Handle<AudioListener>> list = [] {
        std::vector<Handle<AudioListener>> v;
        v.reserve(8);
        return v;
    }();
    return list;
}

float& MasterVolume() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

AudioListener* AudioListener::Active() {
    auto& list = EnabledListeners();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (AudioListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
    }
    return nullptr;
}

void AudioListener::SetVolume(float volume) {
    MasterVolume() = std::clamp(volume, 0.0f, 1.0f);
    // Master gain carries no frame, so the output is brought up to now first; otherwise audio
    // still due at the old volume would be mixed at the new one.
    Audio::CommandFrame();
    Audio::GetMixer().SetMasterGain(MasterVolume());
}

float AudioListener::Volume() { return MasterVolume(); }

void AudioListener::OnEnable() {
    auto& list = EnabledListeners();
    // Empty handles are purged here, so the list does not grow with listeners that are gone.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<AudioListener>& h) { return !h; }), list.end());
    list.push_back(Handle<AudioListener>(this));
    RecordParent();
}

void AudioListener::OnDisable() {
    auto& list = EnabledListeners();
    list.erase(std::remove(list.begin(), list.end(), Handle<AudioListener>(this)), list.end());
}

void AudioListener::LateUpdate() {
    Transform* p = transform()->Parent();
    const ObjectId id = p ? p->gameObject()->Id() : ObjectId{};
    if (!recorded_ || !(id == lastParent_)) RecordParent();
}

void AudioListener::RecordParent() {
    Transform* p = transform()->Parent();
    // A root object is stored as the default id, so losing a parent counts as a change too.
    lastParent_ = p ? p->gameObject()->Id() : ObjectId{};
    recorded_ = true;
    if (!Audio::Calls().Enabled()) return;
    Audio::Calls().Record("listener", gameObject()->Name(), "parent", p ? p->gameObject()->Name() : "", "",
                          Mixer::kNow);
}

}  // namespace engine

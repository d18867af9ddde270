#include "characters/data/AccessoryEntries.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

namespace {

// The set template, else the one of the resource folder + name (kept in ref for the next call).
engine::GameObject* LoadInto(engine::TemplateRef& ref, const char* folder, const std::string& name) {
    if (engine::GameObject* set = ref.Get()) return set;
    if (name.empty()) return nullptr;
    ref.SetPath(std::string(folder) + name);
    return ref.Get();
}

}  // namespace

engine::GameObject* HatAccesoryPrefabEntry::Prefab() { return LoadInto(prefab, kFolder, pref); }

engine::GameObject* FaceAccesoryPrefabEntry::Prefab() { return LoadInto(prefab, kFolder, pref); }

engine::GameObject* HandAccesoryPrefabEntry::PrefabLeftHand() {
    return LoadInto(prefabLeftHand, kFolder, prefLeftHand);
}

engine::GameObject* HandAccesoryPrefabEntry::PrefabRightHand() {
    return LoadInto(prefabRightHand, kFolder, prefRightHand);
}

}  // namespace tilehop

/*
 * Keeps one shared database in a handle and fills it from the cheapest source that works, while
 * lookups scan the entries in order and poses are written onto a given transform.
 */
#include "characters/data/AlignmentDatabase.h"

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop {

void AlignmentDatabase::AccessoryTransform::ApplyTo(engine::Transform& target) const {
    // All three values are local, so the resulting pose depends on the parent of target.
    target.SetLocalPosition(pos);
    target.SetLocalScale(scale);
    target.SetLocalEulerAngles(rot);
}

AlignmentDatabase* AlignmentDatabase::Instance() {
    if (AlignmentDatabase* db = instance.Get()) return db;
    if (AlignmentDatabase* found = engine::World::Current().FindObjectOfType<AlignmentDatabase>()) {
        instance = found;
        return found;
    }
    engine::GameObject* resource = engine::Templates::Load(kResource);
    if (resource == nullptr) {
        Logger::LogError("AlignmentDatabase: no resource \"AlignmentDatabase\"");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*resource);
    instance = copy->GetComponent<AlignmentDatabase>();
    if (!instance) Logger::LogError("AlignmentDatabase: the resource carries no AlignmentDatabase");
    return instance.Get();
}

// Overwrites the handle without a test, so the database that woke last is the one Instance
// returns.
void AlignmentDatabase::Awake() { instance = this; }

const AlignmentDatabase::Entry* AlignmentDatabase::Find(CharacterId id) const {
    for (const Entry& e : entryList) {
        // Points into entryList, so the result is valid only until that vector is changed.
        if (e.id == id) return &e;
    }
    return nullptr;
}

}  // namespace tilehop

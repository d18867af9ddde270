/*
 * Builds display copies ahead of use and answers lookups from maps keyed by identifier. The Load
 * methods instantiate a container under this object, place the copies inside and store handles to
 * them. The Get methods only read those maps, so a lookup before loading gives null. Hats and
 * hands both go through NewAccessoryContainer and load nothing unless AccesoriesDatabase exists
 * and has entries for them.
 */
#include "characters/model/Preloader.h"

#include "characters/data/AccesoriesDatabase.h"
#include "characters/model/BoundingCalculator.h"
#include "characters/model/MovableAccessories.h"
#include "core/util/Logger.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

// Uses find because indexing would insert an entry for an unknown id. An unknown id and a stored
// empty handle both come back as null.
template <typename Id>
engine::GameObject* At(const std::map<Id, Preloader::ObjectHandle>& map, Id id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.Get();
}

}  // namespace

Preloader* Preloader::Instance() {
    // The search serves calls made before Awake has stored the instance. A failed search is not
    // remembered, so the next call searches again.
    if (Preloader* p = inst.Get()) return p;
    Preloader* found = engine::World::Current().FindObjectOfType<Preloader>();
    if (found) inst = found;
    return found;
}

// Replaces whatever was stored, so the preloader that woke last is the one handed out.
void Preloader::Awake() { inst = this; }

void Preloader::LoadCharacters(const std::vector<engine::GameObject*>& ballTemplates) {
    engine::GameObject* containerTemplate = characterContainerPrefab.Get();
    if (containerTemplate == nullptr) {
        Logger::LogError("Preloader: no character container template");
        return;
    }
    for (engine::GameObject* ball : ballTemplates) {
        if (ball == nullptr) continue;
        // The component is read from the template before anything is instantiated, so a ball
        // without one leaves no empty container behind.
        const MovableAccessories* acc = ball->GetComponent<MovableAccessories>();
        if (acc == nullptr) {
            Logger::LogError("Preloader: the ball template " + ball->Name() + " carries no MovableAccessories");
            continue;
        }
        engine::GameObject* container = engine::Instantiate(*containerTemplate, transform());
        engine::GameObject* model = engine::Instantiate(*ball, container->transform());
        // Keyed by the template's character, so each character should occur once: a second
        // template would take over both entries while the first pair stays in the scene.
        containers[acc->thisCharacter] = container;
        characters[acc->thisCharacter] = model;
    }
}

// The output pointers may be used only after true. When the transformer child is missing,
// container has been assigned but its object is already destroyed.
bool Preloader::NewAccessoryContainer(int kind, engine::GameObject*& container, engine::GameObject*& transformer) {
    engine::GameObject* containerTemplate = accessoryContainerPrefab.Get();
    if (containerTemplate == nullptr) {
        Logger::LogError("Preloader: no accessory container template");
        return false;
    }
    container = engine::Instantiate(*containerTemplate, transform());
    if (container->transform()->ChildCount() == 0) {
        Logger::LogError("Preloader: the accessory container has no transformer child");
        engine::Destroy(container);
        return false;
    }
    transformer = container->transform()->GetChild(0)->gameObject();
    // The calculator is optional here: a transformer without one is still used, only without the
    // accessory kind being marked.
    if (BoundingCalculator* b = transformer->GetComponent<BoundingCalculator>()) b->accType = AccesoryType(kind);
    return true;
}

void Preloader::LoadHats() {
    AccesoriesDatabase* db = AccesoriesDatabase::Instance();
    if (db == nullptr || db->hatAccesoryEntries.empty()) return;
    for (const HatAccesoryPrefabEntry& arrayEntry : db->hatAccesoryEntries) {
        HatAccesoryPrefabEntry entry = db->GetHat(arrayEntry.id);
        engine::GameObject* hat = entry.Prefab();
        // Tested before the container is made, so a hat without a template leaves nothing in the
        // scene.
        if (hat == nullptr) continue;
        engine::GameObject* container = nullptr;
        engine::GameObject* transformer = nullptr;
        // Ends the whole load, because later hats would need the same container template. Hats
        // stored so far remain available.
        if (!NewAccessoryContainer(static_cast<int>(AccesoryType::Hat), container, transformer)) return;
        // The key is the id of the entry GetHat returned, whereas LoadHands keys by the id in the
        // array.
        hatObjects[entry.id] = engine::Instantiate(*hat, transformer->transform());
        hatContainers[entry.id] = container;
        hatTransformers[entry.id] = transformer;
    }
}

void Preloader::LoadHands() {
    AccesoriesDatabase* db = AccesoriesDatabase::Instance();
    if (db == nullptr || db->handAccesoryEntries.empty()) return;
    for (const HandAccesoryPrefabEntry& arrayEntry : db->handAccesoryEntries) {
        HandAccesoryPrefabEntry entry = db->GetHand(arrayEntry.id);
        engine::GameObject* container = nullptr;
        engine::GameObject* transformer = nullptr;
        if (!NewAccessoryContainer(static_cast<int>(AccesoryType::Hand), container, transformer)) return;
        // Stored before the templates are looked at, so a hand without any still has a container
        // and transformer to show.
        handContainers[arrayEntry.id] = container;
        handTransformer[arrayEntry.id] = transformer;
        engine::GameObject* left = entry.PrefabLeftHand();
        engine::GameObject* right = entry.PrefabRightHand();
        // A missing side is stored as an empty handle. GetHand then gives null for it, just as for
        // an unknown hand; the container tells the two apart.
        handObjectLefts[arrayEntry.id] = left ? engine::Instantiate(*left, transformer->transform()) : nullptr;
        handObjectRights[arrayEntry.id] = right ? engine::Instantiate(*right, transformer->transform()) : nullptr;
    }
}

// Both outputs are always written, with null for an unknown id, so callers need not preset them
// but must check them.
void Preloader::GetCharacter(CharacterId id, engine::GameObject*& container, engine::GameObject*& blob) const {
    container = At(containers, id);
    blob = At(characters, id);
}

void Preloader::GetHat(HatId id, engine::GameObject*& container, engine::GameObject*& hatObject,
                       engine::GameObject*& transformer) const {
    container = At(hatContainers, id);
    hatObject = At(hatObjects, id);
    transformer = At(hatTransformers, id);
}

// Left and right can be null independently, even when the container is found.
void Preloader::GetHand(HandId id, engine::GameObject*& container, engine::GameObject*& transformer,
                        engine::GameObject*& left, engine::GameObject*& right) const {
    container = At(handContainers, id);
    transformer = At(handTransformer, id);
    left = At(handObjectLefts, id);
    right = At(handObjectRights, id);
}

}  // namespace tilehop

#pragma once
// The accessory database: every hat, face and hand accessory with its template, painted
// material, unlock conditions and rarity, as set up in its template ("Databases/Accesories
// Database"; the game controller instantiates it in the game scene, other scenes hold one).
//
// Instance: the database stored when one was last created, while it exists; else the first one
// in the loaded scenes (then stored). Never created here.
//
// Lookups return copies. The first entry of an identifier wins; an identifier without an entry,
// and None, give a copy of the first entry of that kind (callers that mean "nothing" test for
// None first). Every entry array holds at least one entry.
#include <map>
#include <vector>

#include "characters/data/AccessoryEntries.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class AccesoriesDatabase : public engine::Component {
    ENGINE_COMPONENT(AccesoriesDatabase)

  public:
    static constexpr const char* kResource = "Databases/Accesories Database";

    std::vector<HatAccesoryPrefabEntry> hatAccesoryEntries;
    std::vector<FaceAccesoryPrefabEntry> faceAccesoryEntries;
    std::vector<HandAccesoryPrefabEntry> handAccesoryEntries;

    static AccesoriesDatabase* Instance();

    void PopulateDictionaries();

    HatAccesoryPrefabEntry GetHat(HatId id) const;
    FaceAccesoryPrefabEntry GetFace(FaceId id) const;
    HandAccesoryPrefabEntry GetHand(HandId id) const;

    // The colour of the entry's painted material (a hand: the left one, else the right one),
    // logged; transparent black (logged) without one.
    static engine::Color GetAccessoryColor(const HatAccesoryPrefabEntry& entry);
    static engine::Color GetAccessoryColor(const FaceAccesoryPrefabEntry& entry);
    static engine::Color GetAccessoryColor(const HandAccesoryPrefabEntry& entry);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("hatAccesoryEntries", hatAccesoryEntries);
        v.Field("faceAccesoryEntries", faceAccesoryEntries);
        v.Field("handAccesoryEntries", handAccesoryEntries);
    }

  protected:
    void Awake() override;

  private:
    std::map<HatId, HatAccesoryPrefabEntry> hatAccesoryPrefabs;
    std::map<FaceId, FaceAccesoryPrefabEntry> faceAccesoryPrefabs;
    std::map<HandId, HandAccesoryPrefabEntry> handAccesoryPrefabs;

    static inline engine::Handle<AccesoriesDatabase> instance;
};

}  // namespace tilehop

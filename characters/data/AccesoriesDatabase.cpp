/*
 * Turns a hat, face or hand id into its accessory entry and reads the painted colour of an entry.
 * Awake makes the component the shared instance and copies the three entry lists into maps by id;
 * the getters search those maps and fall back on the first entry of the list. After a change to a
 * list, PopulateDictionaries has to run again, or lookups still return the old copies.
 */
#include "characters/data/AccesoriesDatabase.h"

#include <cassert>
#include <string>

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

template <typename Id, typename Entry>
void Populate(const std::vector<Entry>& entries, std::map<Id, Entry>& out) {
    // Since emplace never overwrites, old entries would survive a second run without this clear.
    out.clear();
    for (const Entry& e : entries) out.emplace(e.id, e);  // emplace keeps the first of an id
}

template <typename Id, typename Entry>
Entry Lookup(const std::vector<Entry>& entries, const std::map<Id, Entry>& dictionary, Id id) {
    assert(!entries.empty() && "every accessory array holds at least one entry");
    auto it = dictionary.find(id);
    // An unknown id and the None entry both give the first entry of the list, so its order
    // matters. Until the maps are filled, every id ends up here.
    if (it == dictionary.end() || it->second.id == Id::None) return entries.front();
    return it->second;
}

engine::Color PaintedColor(const engine::AssetRef<engine::Material>& material, const std::string& name,
                           const char* label) {
    if (!material) {
        Logger::Log(name + " does not have painted material!");
        // A missing material is logged and answered with the clear colour, so callers need no null
        // check.
        return engine::Color::Clear();
    }
    const engine::Color c = material->color();
    Logger::Log(name + label + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
                    std::to_string(c.a),
                c);
    return c;
}

}  // namespace

AccesoriesDatabase* AccesoriesDatabase::Instance() {
    // The scene is searched only while no instance is stored. A failed search stores nothing, so
    // the next call searches again and callers must expect null.
    if (AccesoriesDatabase* db = instance.Get()) return db;
    AccesoriesDatabase* found = engine::World::Current().FindObjectOfType<AccesoriesDatabase>();
    if (found) instance = found;
    return found;
}

void AccesoriesDatabase::Awake() {
    instance = this;
    PopulateDictionaries();
}

void AccesoriesDatabase::PopulateDictionaries() {
    Populate(hatAccesoryEntries, hatAccesoryPrefabs);
    Populate(faceAccesoryEntries, faceAccesoryPrefabs);
    Populate(handAccesoryEntries, handAccesoryPrefabs);
}

HatAccesoryPrefabEntry AccesoriesDatabase::GetHat(HatId id) const {
    return Lookup(hatAccesoryEntries, hatAccesoryPrefabs, id);
}

FaceAccesoryPrefabEntry AccesoriesDatabase::GetFace(FaceId id) const {
    return Lookup(faceAccesoryEntries, faceAccesoryPrefabs, id);
}

HandAccesoryPrefabEntry AccesoriesDatabase::GetHand(HandId id) const {
    return Lookup(handAccesoryEntries, handAccesoryPrefabs, id);
}

engine::Color AccesoriesDatabase::GetAccessoryColor(const HatAccesoryPrefabEntry& entry) {
    return PaintedColor(entry.paintedMaterial, std::string(ToName(entry.id)), " paintedColor: ");
}

engine::Color AccesoriesDatabase::GetAccessoryColor(const FaceAccesoryPrefabEntry& entry) {
    return PaintedColor(entry.paintedMaterial, std::string(ToName(entry.id)), " paintedColor: ");
}

engine::Color AccesoriesDatabase::GetAccessoryColor(const HandAccesoryPrefabEntry& entry) {
    const std::string name(ToName(entry.id));
    // The left hand's material wins when both are set; with neither, the call below logs the lack
    // and returns the clear colour.
    if (entry.paintedMaterialLeft) return PaintedColor(entry.paintedMaterialLeft, name, " paintedColorLeft: ");
    return PaintedColor(entry.paintedMaterialRight, name, " paintedColorRight: ");
}

}  // namespace tilehop

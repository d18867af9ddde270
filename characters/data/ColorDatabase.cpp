/*
 * Answers the four colour list queries with one shared scan, and reaches the database through a
 * handle set by Awake or by a successful scene search.
 */
#include "characters/data/ColorDatabase.h"

#include "engine/scene/World.h"

namespace tilehop {

namespace {

// Needs an entry type with Id() and colorList. An empty duplicate is passed over: a hat listed
// first with 0 colours and again with 3 gives the 3.
template <typename Entry, typename Id>
std::vector<ColorUnlockedBy> FirstList(const std::vector<Entry>& entries, Id id) {
    for (const Entry& e : entries) {
        if (e.Id() == id && !e.colorList.empty()) return e.colorList;
    }
    return {};
}

}  // namespace

ColorDatabase* ColorDatabase::Instance() {
    if (ColorDatabase* db = instance.Get()) return db;
    ColorDatabase* found = engine::World::Current().FindObjectOfType<ColorDatabase>();
    // A failed search stores nothing, so the next call searches again.
    if (found) instance = found;
    return found;
}

void ColorDatabase::Awake() { instance = this; }

std::vector<ColorUnlockedBy> ColorDatabase::GetCharacterColorList(CharacterId id) const {
    return FirstList(characterColorListEntries, id);
}
std::vector<ColorUnlockedBy> ColorDatabase::GetAccessoryColorList(HatId id) const {
    return FirstList(hatColorListEntries, id);
}
std::vector<ColorUnlockedBy> ColorDatabase::GetAccessoryColorList(HandId id) const {
    return FirstList(handColorListEntries, id);
}
std::vector<ColorUnlockedBy> ColorDatabase::GetAccessoryColorList(FaceId id) const {
    return FirstList(faceColorListEntries, id);
}

}  // namespace tilehop

#pragma once
#include <unordered_set>
#include <vector>

#include "core/save/GameSaveData.h"
#include "core/save/SaveJson.h"
#include "core/save/records/PositionForSave.h"

namespace tilehop {

// A set of tile positions kept in the order they were added (the order of the file).
struct GameSaveData::PositionSet {
    // True when the position was not in the set yet.
    bool Add(const PositionForSave& p) {
        if (!lookup.insert(p).second) return false;
        items.push_back(p);
        return true;
    }
    bool Contains(const PositionForSave& p) const { return lookup.count(p) != 0; }
    size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    void Clear() {
        items.clear();
        lookup.clear();
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    SaveJson::Json ToJson() const { return SaveJson::Write(items); }
    // An array of positions; repeated positions are kept once. Null reads as an empty set.
    void FromJson(const SaveJson::Json& j, SaveJson::Reader& reader) {
        PositionSet read;
        if (!j.is_null()) {
            std::vector<PositionForSave> list;
            SaveJson::Read(j, list, reader);
            for (const PositionForSave& p : list) read.Add(p);
        }
        *this = std::move(read);
    }

  private:
    std::vector<PositionForSave> items;
    std::unordered_set<PositionForSave> lookup;  // lookup only; never walked
};

}  // namespace tilehop

// levelgen: turns level layouts (text) into level files of the level-file store.
//
//   levelgen --out <resource root> [--segments] <layout.txt>...
//
// With --segments the layouts are track segments, joined one after another at run time: no
// start or end tile, the first column at index 0, and no gap from there to the last column.
//
// Each layout becomes "<resource root>/LevelSaveFiles/<name>.bytes", written by the store
// (compressed container, formatted level JSON). Nothing is written when any layout has errors.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "tools/levelgen/LevelLayout.h"

namespace tilehop {

namespace {

// Exactly one start and one end, the start before the end, and a tile (at any height, ceiling
// spikes aside) on every index between them, counting the cells moving tiles slide into.
std::vector<std::string> CheckTrack(const LevelData& level) {
    std::vector<std::string> errors;
    std::vector<Position> starts, ends;
    std::set<int32_t> covered;
    for (const TileDataPtr& t : *level.tiles) {
        if (t->type == TileType::Start) starts.push_back(t->position);
        if (t->type == TileType::End) ends.push_back(t->position);
        if (t->type != TileType::CeilingSpike) covered.insert(t->position.index);
        if (t->type == TileType::HorizontalMoving) {
            covered.insert(t->position.index + (t->movingTileData.originalState == MovingTileState::Left ? 1 : -1));
        }
    }
    if (starts.size() != 1) errors.push_back(std::to_string(starts.size()) + " start tiles");
    if (ends.size() != 1) errors.push_back(std::to_string(ends.size()) + " end tiles");
    if (!errors.empty()) return errors;
    if (ends[0].index <= starts[0].index) errors.push_back("the end is not after the start");
    for (int32_t i = starts[0].index; i <= ends[0].index; ++i) {
        if (!covered.count(i)) errors.push_back("gap in the track at index " + std::to_string(i));
    }
    return errors;
}

// A track segment: no start or end tile, the first column at index 0, a tile (ceiling spikes
// aside) on every index up to the last one.
std::vector<std::string> CheckSegment(const LevelData& level) {
    std::vector<std::string> errors;
    std::set<int32_t> covered;
    int32_t last = INT32_MIN;
    for (const TileDataPtr& t : *level.tiles) {
        if (t->type == TileType::Start || t->type == TileType::End) {
            errors.push_back("a segment has no start or end tile: " + t->position.ToString());
        }
        if (t->type != TileType::CeilingSpike) covered.insert(t->position.index);
        if (t->type == TileType::HorizontalMoving) {
            covered.insert(t->position.index + (t->movingTileData.originalState == MovingTileState::Left ? 1 : -1));
        }
        last = std::max(last, t->position.index);
    }
    if (covered.empty() || *covered.begin() != 0) errors.push_back("a segment starts at index 0");
    for (int32_t i = 0; i <= last; ++i) {
        if (!covered.count(i)) errors.push_back("gap in the segment at index " + std::to_string(i));
    }
    return errors;
}

}  // namespace

}  // namespace tilehop

int main(int argc, char** argv) {
    using namespace tilehop;
    std::string out;
    std::vector<std::string> inputs;
    bool segments = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--segments") {
            segments = true;
        } else {
            inputs.push_back(a);
        }
    }
    if (out.empty() || inputs.empty()) {
        std::cerr << "usage: levelgen --out <resource root> [--segments] <layout.txt>...\n";
        return 2;
    }

    struct Parsed {
        std::string file;
        LevelLayout::Result result;
    };
    std::vector<Parsed> parsed;
    std::set<std::string> names;
    bool failed = false;
    for (const std::string& file : inputs) {
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            std::cerr << file << ": cannot read\n";
            failed = true;
            continue;
        }
        std::stringstream buffer;
        buffer << f.rdbuf();
        LevelLayout::Result r = LevelLayout::Parse(buffer.str());
        if (r.level) {
            for (std::string& e : segments ? CheckSegment(*r.level) : CheckTrack(*r.level))
                r.errors.push_back(std::move(e));
        }
        if (!r.name.empty() && !names.insert(r.name).second) r.errors.push_back("name used twice: " + r.name);
        for (const std::string& e : r.errors) std::cerr << file << ": " << e << "\n";
        failed = failed || !r.errors.empty();
        parsed.push_back({file, std::move(r)});
    }
    if (failed) return 1;

    FileManager::SetResourcesRoot(out);
    for (Parsed& p : parsed) {
        LevelData& level = *p.result.level;
        if (!SerializedLevelDataManager::SaveLevelData(p.result.name, level,
                                                       FileManager::DirectoryType::ResourcesDirectory,
                                                       FileManager::FileType::LevelSave, true)) {
            std::cerr << p.file << ": the store did not save " << p.result.name << "\n";
            return 1;
        }
        int32_t first = level.tiles->GetLeftMost().index, last = level.tiles->GetRightMost().index;
        std::cout << p.result.name << ": " << level.tiles->Count() << " tiles, indices " << first << ".." << last
                  << "\n";
    }
    return 0;
}

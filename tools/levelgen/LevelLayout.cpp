/*
 * Reads a layout in one pass over its lines, then finishes the level once the whole grid is known.
 * Problems are collected instead of thrown, so one run shows them all, and the level is handed out
 * only when that list is empty. Settings must come first: after "rows:" a line that isn't blank or
 * a comment is taken as a row. Growth heights wait in a map until their tiles exist, while
 * checkpoint numbers and the default minimum height are worked out from the finished grid.
 */
#include "tools/levelgen/LevelLayout.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <sstream>

#include "core/model/ThemeId.h"

namespace tilehop {

namespace {

// The set includes '\r' because getline leaves it on lines with Windows endings. Text of nothing
// but blanks gives an empty string.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// stol stops quietly at the first character that is no digit, so comparing used with the length is
// what turns down "12x". The range check matters where long has 64 bits; the catch covers text
// without digits and numbers too big for long.
std::optional<int32_t> Int(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    try {
        long v = std::stol(s, &used);
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<ThemeId> Theme(const std::string& s) {
    static const std::map<std::string, ThemeId> names = {{"Laboratory", ThemeId::Laboratory},
                                                         {"Jungle", ThemeId::Jungle},
                                                         {"Computer", ThemeId::Computer},
                                                         {"Office", ThemeId::Office},
                                                         {"Kidsroom", ThemeId::Kidsroom}};
    auto it = names.find(s);
    return it == names.end() ? std::nullopt : std::optional<ThemeId>(it->second);
}

struct Cell {
    TileType type;
    PickupType pickup = PickupType::Empty;
    MovingTileState moving = MovingTileState::Left;
};

// Pickups come only with a Basic tile, so one character can't ask for a coin on a spike, for
// example. 'H' and 'h' give the same tile type and differ in the moving state.
std::optional<Cell> CellFor(char c) {
    switch (c) {
        case '_': return Cell{TileType::Basic};
        case 'S': return Cell{TileType::Start};
        case 'E': return Cell{TileType::End};
        case '^': return Cell{TileType::Spike};
        case 'v': return Cell{TileType::CeilingSpike};
        case 'H': return Cell{TileType::HorizontalMoving, PickupType::Empty, MovingTileState::Left};
        case 'h': return Cell{TileType::HorizontalMoving, PickupType::Empty, MovingTileState::Right};
        case 'G': return Cell{TileType::VerticalGrowing};
        case 'C': return Cell{TileType::Checkpoint};
        case 'o': return Cell{TileType::Basic, PickupType::Coin};
        case '*': return Cell{TileType::Basic, PickupType::Point};
        default: return std::nullopt;
    }
}

}  // namespace

LevelLayout::Result LevelLayout::Parse(std::string_view text) {
    Result r;
    auto level = std::make_shared<LevelData>();
    std::optional<int32_t> minHeight;
    // A second grow line for the same cell replaces the first.
    std::map<std::pair<int32_t, int32_t>, int32_t> grow;  // (index, height) -> growHeight
    bool inRows = false;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto error = [&](const std::string& msg) { r.errors.push_back("line " + std::to_string(lineNo) + ": " + msg); };

    while (std::getline(in, line)) {
        ++lineNo;
        std::string t = Trim(line);
        // Tested before inRows, so blank lines and '#' comments may also stand between rows.
        if (t.empty() || t[0] == '#') continue;
        if (inRows) {
            // The bar is searched in the untrimmed line, and columns count from just after it, so
            // indenting the height doesn't shift the cells.
            size_t bar = line.find('|');
            auto height = bar == std::string::npos ? std::nullopt : Int(Trim(std::string_view(line).substr(0, bar)));
            if (!height) {
                error("a row is \"<height>|<cells>\"");
                continue;
            }
            // Only the end is trimmed, since leading blanks are columns: "3|  _" puts its tile at
            // index 2, height 3.
            std::string cells = line.substr(bar + 1);
            while (!cells.empty() && (cells.back() == '\r' || cells.back() == ' ')) cells.pop_back();
            for (size_t i = 0; i < cells.size(); ++i) {
                char c = cells[i];
                if (c == '.' || c == ' ') continue;
                auto cell = CellFor(c);
                if (!cell) {
                    error(std::string("unknown cell character '") + c + "'");
                    continue;
                }
                Position p(static_cast<int32_t>(i), *height, 0);
                // A height may appear on several lines that fill each other's gaps; only a cell
                // taken twice is an error.
                if (!level->GetTile(p)->IsEmpty()) {
                    error("cell " + p.ToString() + " is given twice");
                    continue;
                }
                auto tile = std::make_shared<TileData>(p, cell->type);
                tile->pickupData = PickupData(cell->pickup);
                tile->movingTileData = MovingTileData(cell->moving, cell->moving);
                // Stands unless a grow setting for this cell replaces it after the loop.
                if (cell->type == TileType::VerticalGrowing) tile->growingTileData.growHeight = 1;
                level->CreateTile(tile);
            }
            continue;
        }
        if (t == "rows:") {
            inRows = true;
            continue;
        }
        // Splitting at the first colon lets a value contain further colons.
        size_t colon = t.find(':');
        if (colon == std::string::npos) {
            error("expected \"key: value\" or \"rows:\"");
            continue;
        }
        std::string key = Trim(std::string_view(t).substr(0, colon));
        std::string value = Trim(std::string_view(t).substr(colon + 1));
        if (key == "name") {
            r.name = value;
        } else if (key == "theme") {
            if (auto th = Theme(value))
                level->themeId = *th;
            else
                error("unknown theme \"" + value + "\"");
        } else if (key == "spline") {
            level->AddSpline(0, SplineData(value));
        } else if (key == "environment") {
            if (!value.empty()) level->environmentName = value;
        } else if (key == "minHeight") {
            minHeight = Int(value);
            if (!minHeight) error("minHeight is no number");
        } else if (key == "grow") {
            // grow: <index> <height> <growHeight>
            std::istringstream v(value);
            // Missing words stay empty and fail in Int, while a fourth word lands in extra, so
            // exactly three numbers pass.
            std::string a, b, c, extra;
            v >> a >> b >> c >> extra;
            auto i = Int(a), h = Int(b), g = Int(c);
            if (!i || !h || !g || !extra.empty())
                error("grow is \"<index> <height> <growHeight>\"");
            else
                grow[{*i, *h}] = *g;
        } else {
            error("unknown setting \"" + key + "\"");
        }
    }

    // These checks concern the whole text, so their messages carry no line number.
    if (r.name.empty()) r.errors.push_back("no name");
    if (level->splinesForLayer.Size() == 0) r.errors.push_back("no spline");
    if (!level->tiles || level->tiles->Count() == 0) r.errors.push_back("no rows");
    // Done after the loop because grow lines precede the rows, when no tile exists to look up.
    for (const auto& [cell, g] : grow) {
        TileData* t = level->tiles ? level->tiles->Find(cell.first, cell.second, 0) : nullptr;
        if (!t || t->type != TileType::VerticalGrowing) {
            r.errors.push_back("grow names (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) +
                               ") which is no growing tile");
        } else {
            t->growingTileData.growHeight = g;
        }
    }
    // r.level is still null here, but r.name is kept, so the caller can still spot a name used
    // twice.
    if (!r.errors.empty()) return r;

    // Checkpoints are numbered 1, 2, ... along the track.
    std::vector<TileData*> checkpoints;
    // Ceiling spikes don't count: with tiles at heights 2 and 5 and a ceiling spike at 0, lowest
    // is 2. With ceiling spikes alone it stays INT32_MAX, and the default below becomes 0.
    int32_t lowest = INT32_MAX;
    for (const TileDataPtr& t : *level->tiles) {
        if (t->type == TileType::Checkpoint) checkpoints.push_back(t.get());
        if (t->type != TileType::CeilingSpike) lowest = std::min(lowest, t->position.height);
    }
    std::sort(checkpoints.begin(), checkpoints.end(),
              [](const TileData* a, const TileData* b) { return a->position < b->position; });
    // k starts at 0, so the first checkpoint in sorted order gets 1.
    for (size_t k = 0; k < checkpoints.size(); ++k)
        checkpoints[k]->checkpointData.checkpointValue = static_cast<int32_t>(k + 1);
    level->minHeight = minHeight.value_or(lowest == INT32_MAX ? 0 : lowest);
    r.level = level;
    return r;
}

}  // namespace tilehop

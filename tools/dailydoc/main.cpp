// dailydoc: writes the daily document of one day: the segments the generator draws for that
// day's daily track, stored through the level-file store as the game reads it
// ("<resource root>/DailyLevelSaveFiles/daily_<difficulty>_<seed>.bytes").
//
//   dailydoc --out <resource root> [--date YYYY-MM-DD] [--difficulty easy|medium|hard]
//            [--tiles N] [--coins N]
//
// The defaults give the checked-in document (2020-01-01, easy, 120 tiles, 12 coins); write it
// again with `dailydoc --out assets` after a change of the segments or of the segment database.
// The segments are drawn from the packaged assets (TILEHOP_ASSETS, else the source tree's).
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "core/model/DailyChallengeDifficulty.h"
#include "core/save/FileManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/run/DailyChallengeData.h"
#include "platform/time/DateTime.h"

namespace tilehop {

namespace {

struct Options {
    std::string out;
    int year = 2020, month = 1, day = 1;
    DailyChallengeDifficulty difficulty = DailyChallengeDifficulty::Easy;
    int32_t tiles = 120;
    int32_t coins = 12;
};

bool ParseInt(const std::string& text, int32_t& value) {
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < 0 || v > 1000000) return false;
        value = static_cast<int32_t>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--out") {
            o.out = v;
        } else if (a == "--date") {
            char rest = 0;
            if (std::sscanf(v.c_str(), "%d-%d-%d%c", &o.year, &o.month, &o.day, &rest) != 3 ||
                !platform::DateTime::IsValidDate(o.year, o.month, o.day)) {
                return false;
            }
        } else if (a == "--difficulty") {
            if (v == "easy") {
                o.difficulty = DailyChallengeDifficulty::Easy;
            } else if (v == "medium") {
                o.difficulty = DailyChallengeDifficulty::Medium;
            } else if (v == "hard") {
                o.difficulty = DailyChallengeDifficulty::Hard;
            } else {
                return false;
            }
        } else if (a == "--tiles") {
            if (!ParseInt(v, o.tiles) || o.tiles == 0) return false;
        } else if (a == "--coins") {
            if (!ParseInt(v, o.coins)) return false;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

}  // namespace

}  // namespace tilehop

int main(int argc, char** argv) {
    using namespace tilehop;
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::cerr << "usage: dailydoc --out <resource root> [--date YYYY-MM-DD] [--difficulty easy|medium|hard]"
                     " [--tiles N] [--coins N]\n";
        return 2;
    }

    // The segments and the database come from the packaged resources.
    engine::World world;
    engine::GameObject* copy = engine::Templates::Instantiate(SegmentDatabase::kTemplateResource);
    SegmentDatabase* database = copy != nullptr ? copy->GetComponent<SegmentDatabase>() : nullptr;
    if (database == nullptr || database->dailyWeightEntries.size() <= static_cast<size_t>(o.difficulty)) {
        std::cerr << "dailydoc: no segment database with daily weights in the packaged resources\n";
        return 1;
    }
    auto weight = std::make_shared<Weight>(database->dailyWeightEntries[static_cast<size_t>(o.difficulty)]);
    const DailyChallengeData day(platform::DateTime(o.year, o.month, o.day), weight, o.coins, o.tiles, o.difficulty);
    auto* generator = world.CreateGameObject("Endless Controller")->AddComponent<EndlessController>();
    const DailyChallengeSaveData document = generator->GetAllDailyLevelData(day);
    if (document.segments.empty()) {
        std::cerr << "dailydoc: the generator drew no segment for " << day.GetDailyName() << "\n";
        return 1;
    }

    FileManager::SetResourcesRoot(o.out);
    const bool saved = DailyChallengeSaveData::Save(day.GetDailyName(), document,
                                                    FileManager::DirectoryType::ResourcesDirectory, true);
    FileManager::SetResourcesRoot("");
    if (!saved) {
        std::cerr << "dailydoc: the store did not save " << day.GetDailyName() << " under " << o.out << "\n";
        return 1;
    }
    std::cout << day.GetDailyName() << ": " << document.segments.size() << " segments\n";
    return 0;
}

// Save storage timings: one section written (serialise, encipher, write, rename) and a
// full load of the five sections, on a store filled like a long-played game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ScratchFolder.h"
#include "core/save/SaveDatabase.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace tilehop {

namespace {

// Ten packs of thirty levels with coins, a dozen characters, a filled key-value store.
void Fill(SaveDatabase& db) {
    // InGameSave is dereferenced unchecked, so db must have been initialised before it comes here.
    InGameSaveData& game = *db.InGameSave();
    game.Player().coins = 12345;
    for (int pack = 0; pack < 10; ++pack) {
        for (int level = 0; level < 30; ++level) {
            auto p = game.GetProgressForLevel(pack, level);
            p->finished = true;
            p->percent = 0.875f;
            // Twenty coins on each of 300 levels make 6,000 in all; c = 5, for example, adds {15,
            // 1}.
            for (int c = 0; c < 20; ++c) p->pickedUpCoins.Add({c * 3, c % 4});
        }
    }
    game.GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty::Easy)->totalScore = 900;
    for (int s = 0; s < 8; ++s) game.GetTutorialProgress(s)->tries = s;
    // Ids 10 to 21 are cast straight to CharacterId, giving the dozen characters.
    for (int c = 10; c < 22; ++c) {
        db.MainMenuSave()->OwnedCharacters().push_back(
            std::make_shared<GameSaveData::CharacterSave>(static_cast<CharacterId>(c), false));
    }
    for (int k = 0; k < 40; ++k) {
        db.SinginSave()->GetProgressForLevel("key" + std::to_string(k), false, "value" + std::to_string(k));
    }
    // Fifty levels spread over five groups of ten: l = 37 asks for (3, 7).
    for (int l = 0; l < 50; ++l) db.WorldMapSave()->GetProgressForLevel(l / 10, l % 10);
}

void BM_SaveSection(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    // Declared before db, so the data path already points at the scratch folder when Initialise
    // runs, and the folder is deleted only after db is gone.
    benchutil::ScratchFolder folder;
    SaveDatabase db;
    db.Initialise();
    Fill(db);
    // DenseRange(0, 4) below runs the benchmark once per value, so the sections are picked by
    // their number in SaveDataType.
    const auto type = static_cast<SaveDataType>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.Save(type, false, true));
    }
    state.SetLabel(std::string(ToName(type)));
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_SaveSection)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_LoadAllSections(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    benchutil::ScratchFolder folder;
    {
        // The filled store lives only in this block; the timed loads work from what SaveAll wrote,
        // not from the objects that Fill built.
        SaveDatabase db;
        db.Initialise();
        Fill(db);
        db.SaveAll(true);
    }
    SaveDatabase db;
    for (auto _ : state) {
        db.LoadAll();
        benchmark::DoNotOptimize(db.InGameSave());
    }
    // The log switch is static and so shared by the whole process; it is turned back on for the
    // benchmarks that follow.
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LoadAllSections)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace tilehop

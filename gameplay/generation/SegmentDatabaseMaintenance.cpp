// Maintenance of the segment database's template data: filling the buckets from the level
// files, sorting and scaling the weight sets, and queuing every segment for a test run.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/save/FileManager.h"
#include "core/util/Logger.h"
#include "gameplay/generation/SegmentDatabase.h"

namespace tilehop {

// Rebuilds all buckets from scratch, so manual entries and enabled flags are lost. A name with
// "endless" but no bucket word is left out.
void SegmentDatabase::TryToLoadDataAutomatically() {
    segments.clear();
    for (int32_t b = 0; b < kDifficultyCount; ++b) Bucket(static_cast<Difficulty>(b)).clear();
    // "very_hard" before "hard" and "very_easy" before "easy": the first word found decides.
    static const std::pair<const char*, Difficulty> kWords[] = {{"very_easy", Difficulty::VERY_EASY},
                                                                {"easy", Difficulty::EASY},
                                                                {"medium", Difficulty::MEDIUM},
                                                                {"very_hard", Difficulty::VERY_HARD},
                                                                {"hard", Difficulty::HARD}};
    for (const std::string& name :
         FileManager::GetFileNames(FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::LevelSave)) {
        if (name.find("endless") == std::string::npos) continue;
        for (const auto& [word, difficulty] : kWords) {
            if (name.find(word) != std::string::npos) {
                Bucket(difficulty).emplace_back(name, true);
                break;
            }
        }
    }
    for (int32_t b = 0; b < kDifficultyCount; ++b) {
        std::vector<Segment>& bucket = Bucket(static_cast<Difficulty>(b));
        // Segments that compare equal, such as two without a number, keep the order in which the
        // files were listed.
        std::stable_sort(bucket.begin(), bucket.end(),
                         [](const Segment& x, const Segment& y) { return x.CompareTo(y) < 0; });
        // `segments` receives copies, so a later change to a bucket does not show up in it.
        segments.insert(segments.end(), bucket.begin(), bucket.end());
    }
}

// Stable, so sets with equal difficulty keep their order from the template.
void SegmentDatabase::Sort() {
    std::stable_sort(weightEntries.begin(), weightEntries.end(),
                     [](const Weight& a, const Weight& b) { return a.CompareTo(b) < 0; });
}

void SegmentDatabase::ValidateWeights() {
    auto sumOf = [](const Weight& w) {
        float sum = 0.0f;
        for (const WeightForDifficulty& e : w.weights) sum += e.weight;
        return sum;
    };
    for (size_t i = 0; i < weightEntries.size(); ++i) {
        Weight& w = weightEntries[i];
        // The negated comparison also catches a NaN sum. Zero, negative or infinite totals are
        // skipped as well, since scaling could not bring them to the target.
        if (!(sumOf(w) > 0.0f) || !std::isfinite(sumOf(w))) {
            Logger::LogWarning("SegmentDatabase: weightEntries[" + std::to_string(i) +
                               "] has no positive total weight and cannot be scaled");
            continue;
        }
        // One factor for all weights keeps their proportions. A sum of 1.0 goes to 1.02, 1.0404
        // and 1.0612, stopping after three steps; a set already at 1.05 or more is not changed.
        while (sumOf(w) < 1.05f) {
            for (WeightForDifficulty& e : w.weights) e.weight *= 1.02f;
        }
    }
}

// Copies names from `segments`, which must be filled first; if it is empty, the test list ends up
// empty and RandomSegment goes on drawing.
void SegmentDatabase::TestEverything() {
    test.clear();
    for (const Segment& s : segments) test.emplace_back(s.name);
}

}  // namespace tilehop

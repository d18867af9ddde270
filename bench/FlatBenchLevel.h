#pragma once
// A flat 1,000-tile track on the "Straight" spline over a floor, with coins and points, stored
// as a level in the resource folder of a save folder of its own (also the persistent data
// path), which the game layers over the packaged resources. Both are removed at the end.
#include <string>

namespace tilehop {

namespace benchutil {

class FlatBenchLevel {
  public:
    static constexpr int kTiles = 1000;
    // `folder` names the folder under the temp folder; `levelName` the stored level.
    FlatBenchLevel(const std::string& folder, const std::string& levelName);
    ~FlatBenchLevel();
    FlatBenchLevel(const FlatBenchLevel&) = delete;
    FlatBenchLevel& operator=(const FlatBenchLevel&) = delete;
    const std::string& SaveDir() const { return saves_; }

  private:
    std::string base_;
    std::string saves_;
};

}  // namespace benchutil

}  // namespace tilehop

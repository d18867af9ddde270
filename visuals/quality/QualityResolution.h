#pragma once
// The render resolution of a quality preset on a display of width x height pixels.
//
// A display under 1280 x 720 (either side) keeps its resolution: no size. Otherwise each side
// is ceil(multiplier x side) in single precision; when both sides fall under 1280 x 720 they
// are computed again with the multiplier 1280 / width (rounded to single precision first), so
// the width lands on 1280 (or 1281 where the rounded product lies just above 1280). A multiplier
// that is not a number counts as 1; one above 4 as 4.
#include <optional>

namespace tilehop {

class QualityResolution {
  public:
    static constexpr int kMinWidth = 1280;
    static constexpr int kMinHeight = 720;

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    static std::optional<Size> For(int displayWidth, int displayHeight, float multiplier);
};

}  // namespace tilehop

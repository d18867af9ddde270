#pragma once
// Rich-text colour tags: "<color=#RRGGBB>text</color>".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace tilehop {

class RichTextUtils {
  public:
    // Red, green and blue as two upper-case hex digits each; alpha ignored.
    static std::string ColorizeString(std::string_view text, const engine::Color& c);
    // The colour text is inserted as given.
    static std::string ColorizeString(std::string_view text, std::string_view color);
    // "RRGGBB" of the colour's red, green and blue.
    static std::string ToHex(const engine::Color& c);
    // The channel clamped to 0..1, times 255, truncated (0.5 gives 127). NaN gives 0.
    static uint8_t ToByte(float f);
};

}  // namespace tilehop

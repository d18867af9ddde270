/*
 * Wraps text in colour tags; the Color overload converts with ToHex and passes the result to the
 * text overload.
 */
#include "core/util/RichTextUtils.h"

#include <cmath>
#include <cstdio>

namespace tilehop {

std::string RichTextUtils::ColorizeString(std::string_view text, const engine::Color& c) {
    return ColorizeString(text, ToHex(c));
}

std::string RichTextUtils::ColorizeString(std::string_view text, std::string_view color) {
    std::string out;
    out.reserve(text.size() + color.size() + 18);
    out += "<color=#";
    out += color;
    out += ">";
    out += text;
    out += "</color>";
    return out;
}

std::string RichTextUtils::ToHex(const engine::Color& c) {
    // Six digits and the terminator that snprintf writes.
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return std::string(hex, 6);
}

uint8_t RichTextUtils::ToByte(float f) {
    // NaN fails both comparisons of the clamp and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(f)) return 0;
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    return static_cast<uint8_t>(f * 255.0f);
}

}  // namespace tilehop

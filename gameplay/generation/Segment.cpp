/*
 * Orders segments by the number ending their names, falling back to unnumbered ones last.
 */
#include "gameplay/generation/Segment.h"

#include <charconv>

namespace tilehop {

std::optional<int64_t> Segment::OrderNumber(const std::string& name) {
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 >= name.size()) return std::nullopt;
    const char* first = name.data() + underscore + 1;
    const char* last = name.data() + name.size();
    int64_t value = 0;
    // from_chars stops at the first non-digit and reports overflow in ec, so "a_3b" fails on end
    // != last and gives none, while "a_10" gives 10.
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

int Segment::CompareTo(const Segment& other) const {
    const std::optional<int64_t> a = OrderNumber(name), b = OrderNumber(other.name);
    if (a && b) return *a < *b ? -1 : (*a > *b ? 1 : 0);
    if (a) return -1;
    if (b) return 1;
    return 0;
}

}  // namespace tilehop

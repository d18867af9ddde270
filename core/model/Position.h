#pragma once
// A cell of the level grid: index along the track, height, and the layer (track) it lies on.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tilehop {

struct Position {
    int32_t index = 0;
    int32_t height = 0;
    int32_t layer = 0;

    constexpr Position() = default;
    constexpr Position(int32_t index_, int32_t height_, int32_t layer_)
        : index(index_), height(height_), layer(layer_) {}

    // [0] index, [1] height, [2] layer; any other subscript is a programming error and aborts.
    int32_t& operator[](int i);
    int32_t operator[](int i) const;

    constexpr bool operator==(const Position& o) const = default;
    // Lexicographic by index, height, layer; gives ordered containers a fixed order.
    constexpr auto operator<=>(const Position& o) const = default;
    bool Equals(const Position& o) const { return *this == o; }

    // Field-by-field sum, wrapping on 32-bit overflow.
    Position operator+(const Position& o) const;

    // Distance along the track only: |a.index - b.index| (saturating at the int32 maximum).
    static int32_t Distance(const Position& a, const Position& b);
    int32_t DistanceTo(const Position& o) const { return Distance(*this, o); }

    // "(index, height, layer)"
    std::string ToString() const;

    size_t Hash() const;
};

}  // namespace tilehop

template <>
struct std::hash<tilehop::Position> {
    size_t operator()(const tilehop::Position& p) const noexcept { return p.Hash(); }
};

#pragma once
// Name <-> value tables of the enumerations that are stored by name (save files, JSON).
// A table lists every named value once; lookups are linear, the tables are small.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

// The value's name, or "" when the value has none.
template <typename E, std::size_t N>
constexpr std::string_view EnumToName(const std::array<EnumName<E>, N>& table, E value) {
    for (const EnumName<E>& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// The value of an exact (case-sensitive) name.
template <typename E, std::size_t N>
constexpr std::optional<E> EnumFromName(const std::array<EnumName<E>, N>& table, std::string_view name) {
    for (const EnumName<E>& entry : table) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// True when the value is one of the table's named values.
template <typename E, std::size_t N>
constexpr bool EnumIsNamed(const std::array<EnumName<E>, N>& table, E value) {
    return !EnumToName(table, value).empty();
}

// Declares ToName(E), FromName(string_view, E*) and IsNamed(E) over a table, so that generic
// code (the save JSON reader and writer) finds them by argument-dependent lookup.
#define TILEHOP_ENUM_NAME_FUNCTIONS(E, table)                                                                  \
    constexpr std::string_view ToName(E value) { return EnumToName(table, value); }                            \
    constexpr std::optional<E> FromName(std::string_view name, const E*) { return EnumFromName(table, name); } \
    constexpr bool IsNamed(E value) { return EnumIsNamed(table, value); }

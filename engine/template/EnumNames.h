#pragma once
// Name tables of enums: one mechanism for templates (enum fields read and written by name) and
// for the game's own readers and writers (save files, level files).
//
// Two ways to give an enum its names, both written in the enum's own namespace, right after it:
//   ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 1})
//       names for templates only;
//   inline constexpr std::array<engine::EnumName<Mood>, 2> kMoodNames{{{Mood::Calm, "Calm"}, ...}};
//   ENGINE_ENUM_TABLE(Mood, kMoodNames)
//       a typed table, which also declares ToName(Mood), FromName(name, const Mood*) and
//       IsNamed(Mood) for generic readers and writers (found by argument-dependent lookup).
// `engine::EnumNames<E>::Entries()` finds either by argument-dependent lookup; without a table an
// enum field is read and written as its integer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

struct EnumEntry {
    const char* name;
    int64_t value;
};

// One named value of a typed table. A table lists every named value once; lookups are linear,
// the tables are small.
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

// The template entries of a typed table (the names are string literals, so NUL-terminated).
template <const auto& Table>
std::span<const EnumEntry> EntriesOfTable() {
    static const auto entries = [] {
        std::array<EnumEntry, Table.size()> out{};
        for (std::size_t i = 0; i < Table.size(); ++i) {
            out[i] = {Table[i].name.data(), static_cast<int64_t>(Table[i].value)};
        }
        return out;
    }();
    return entries;
}

template <class E>
struct EnumNames {
    static std::span<const EnumEntry> Entries() {
        if constexpr (requires { EngineEnumEntries(static_cast<const E*>(nullptr)); }) {
            return EngineEnumEntries(static_cast<const E*>(nullptr));
        } else {
            return {};
        }
    }
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                                             \
    inline std::span<const ::engine::EnumEntry> EngineEnumEntries(const E*) { \
        static const ::engine::EnumEntry entries[] = {__VA_ARGS__};           \
        return entries;                                                       \
    }

#define ENGINE_ENUM_TABLE(E, table)                                                           \
    constexpr std::string_view ToName(E value) { return ::engine::EnumToName(table, value); } \
    constexpr std::optional<E> FromName(std::string_view name, const E*) {                    \
        return ::engine::EnumFromName(table, name);                                           \
    }                                                                                         \
    constexpr bool IsNamed(E value) { return ::engine::EnumIsNamed(table, value); }           \
    inline std::span<const ::engine::EnumEntry> EngineEnumEntries(const E*) {                 \
        return ::engine::EntriesOfTable<table>();                                             \
    }

#pragma once
// Optional name table of an enum, used by templates to read and write enum fields by name.
//   ENGINE_ENUM_NAMES(TileType, {"Normal", 0}, {"Spike", 1})   // at global scope
// Without a table an enum field is read and written as its integer.
#include <cstdint>
#include <span>

namespace engine {

struct EnumEntry {
    const char* name;
    int64_t value;
};

template <class E>
struct EnumNames {
    static std::span<const EnumEntry> Entries() { return {}; }
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                                       \
    template <>                                                         \
    struct engine::EnumNames<E> {                                       \
        static std::span<const ::engine::EnumEntry> Entries() {         \
            static const ::engine::EnumEntry entries[] = {__VA_ARGS__}; \
            return entries;                                             \
        }                                                               \
    };

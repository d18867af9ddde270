#pragma once
// Field-by-field copies of plain record classes.
//
// A class takes part by listing its public fields, in declared order, as member pointers:
//
//     static constexpr auto CloneFields() { return std::make_tuple(&Foo::a, &Foo::b); }
//
// Clone<T>(t) then builds a new T with its default constructor and, for each listed field:
//   - skips it when t's value is null (null pointer, empty optional, empty function): the new
//     object keeps what its constructor put there;
//   - std::vector fields become a new list of Clone(element) for each element in order;
//     std::list fields a new linked list built the same way;
//   - std::array fields are copied shallowly (same elements);
//   - anything else goes through Clone(value): a shared pointer to an ICloneableClass is
//     cloned by its own Clone(); other pointers are shared, plain values copied.
// Fields that are not listed (the non-public ones) keep their constructor values.
#include <array>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/util/ICloneableClass.h"

namespace tilehop {

class ClassCloneCreator {
  public:
    template <typename V>
    static constexpr bool IsICloneableType = requires {
        typename V::CloneType;
        requires std::is_base_of_v<ICloneableClass<typename V::CloneType>, V>;
    };

    template <typename V>
    struct IsVector : std::false_type {};
    template <typename E, typename A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <typename V>
    struct IsLinkedList : std::false_type {};
    template <typename E, typename A>
    struct IsLinkedList<std::list<E, A>> : std::true_type {};
    template <typename V>
    struct IsArray : std::false_type {};
    template <typename E, size_t N>
    struct IsArray<std::array<E, N>> : std::true_type {};

    // Whether the value is present and is a list / a collection / cloneable.
    template <typename V>
    static bool IsIList(const V* value) {
        return value && IsVector<V>::value;
    }
    template <typename V>
    static bool IsICollection(const V* value) {
        return value && (IsVector<V>::value || IsLinkedList<V>::value);
    }
    template <typename V>
    static bool IsICloneable(const V* value) {
        return value && IsICloneableType<V>;
    }
    template <typename V>
    static bool IsICloneable(const std::shared_ptr<V>& value) {
        return value && IsICloneableType<V>;
    }

    template <typename E>
    static std::vector<E> GetList() {
        return {};
    }
    template <typename E>
    static std::list<E> GetLinkedList() {
        return {};
    }

    template <typename T>
    static constexpr bool HasCloneFields = requires {
        T::CloneFields();
    };

    // A cloneable object's own copy; any other value as it is (pointers shared, plain values
    // copied).
    template <typename V>
    requires(!HasCloneFields<V>) static V Clone(const V& value) { return CloneValue(value); }

    // A new T with its listed public fields copied by the rules above.
    template <typename T>
    requires HasCloneFields<T>
    static std::shared_ptr<T> Clone(const T& t) {
        auto copy = std::make_shared<T>();
        CopyFields(*copy, t);
        return copy;
    }

    // The field copy on its own, into an existing object.
    template <typename T>
    static void CopyFields(T& dst, const T& src) {
        std::apply([&](auto... member) { (CopyField(dst.*member, src.*member), ...); }, T::CloneFields());
    }

  private:
    template <typename V>
    struct IsSharedCloneable : std::false_type {};
    template <typename U>
    struct IsSharedCloneable<std::shared_ptr<U>> : std::bool_constant<IsICloneableType<U>> {};

    template <typename V>
    static V CloneValue(const V& value) {
        if constexpr (IsSharedCloneable<V>::value) {
            if (!value) return value;
            return value->Clone();
        } else {
            return value;
        }
    }

    template <typename V>
    static bool IsNull(const V& v) {
        if constexpr (std::is_pointer_v<V>)
            return v == nullptr;
        else if constexpr (requires { v == nullptr; })
            return v == nullptr;  // smart pointers, functions
        else if constexpr (requires { v.has_value(); })
            return !v.has_value();
        else
            return false;
    }

    template <typename V>
    static void CopyField(V& dst, const V& src) {
        if (IsNull(src)) return;
        if constexpr (IsVector<V>::value || IsLinkedList<V>::value) {
            V fresh;
            for (const auto& element : src) fresh.push_back(CloneValue(element));
            dst = std::move(fresh);
        } else if constexpr (IsArray<V>::value) {
            dst = src;
        } else {
            dst = CloneValue(src);
        }
    }
};

}  // namespace tilehop

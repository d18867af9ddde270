#pragma once
// The one reflection mechanism of components: a component lists its fields in
//   void Reflect(engine::FieldVisitor& v) override { v.Field("speed", speed); ... }
// and the same list serves reading templates, writing JSON, cloning and reference remapping.
// Field kinds: bool, integers, float, double, std::string, enums, Vector2/3/4, Quaternion,
// Color, std::vector of any kind, plain records with their own Reflect(FieldVisitor&),
// Handle<GameObject> / Handle<SomeComponent> (references inside the same tree) and
// TemplateRef (another template by resource path).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "engine/template/EnumNames.h"
#include "engine/template/TemplateRef.h"

namespace engine {

// An object reference seen by a visitor, independent of the field's static type.
struct ReferenceSlot {
    ObjectId id;
    // The object of the field's type on a game object (itself, or a component), or nullptr.
    Object* (*fromGameObject)(GameObject*) = nullptr;
    // Whether an object fits the field's type.
    bool (*accepts)(Object*) = nullptr;
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int64_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vector2& v) = 0;
    virtual void Value(std::string_view name, Vector3& v) = 0;
    virtual void Value(std::string_view name, Vector4& v) = 0;
    virtual void Value(std::string_view name, Quaternion& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void EnumValue(std::string_view name, int64_t& v, std::span<const EnumEntry> names) = 0;
    virtual void Reference(std::string_view name, ReferenceSlot& ref) = 0;
    virtual void Template(std::string_view name, TemplateRef& ref) = 0;
    // A nested record; false skips it (e.g. absent in the input).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // An array: the visitor may change size (readers do); elements are visited in order
    // with an empty name. False skips the array.
    virtual bool BeginArray(std::string_view name, size_t& size) = 0;
    virtual void EndArray() = 0;
    // A value read for a narrower integer or enum field did not fit it; the field keeps its
    // value. Readers report it.
    virtual void OutOfRange(std::string_view /*name*/) {}

    template <class T>
    void Field(std::string_view name, T& v);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
Object* FromGameObject(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        return go ? static_cast<Object*>(go->GetComponent<T>()) : nullptr;
    }
}
template <class T>
bool Accepts(Object* o) {
    return dynamic_cast<T*>(o) != nullptr;
}
}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                  std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, int64_t>) {
        Value(name, v);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t i = static_cast<int64_t>(v);
        Value(name, i);
        if (std::in_range<T>(i))
            v = static_cast<T>(i);
        else
            OutOfRange(name);
    } else if constexpr (std::is_enum_v<T>) {
        int64_t i = static_cast<int64_t>(v);
        EnumValue(name, i, EnumNames<T>::Entries());
        if (std::in_range<std::underlying_type_t<T>>(i))
            v = static_cast<T>(i);
        else
            OutOfRange(name);
    } else if constexpr (detail::IsHandle<T>::value) {
        using Target = typename detail::IsHandle<T>::Target;
        ReferenceSlot slot{v.Id(), &detail::FromGameObject<Target>, &detail::Accepts<Target>};
        Reference(name, slot);
        Object* o = Object::Resolve(slot.id);
        v = (o && slot.accepts(o)) ? T(static_cast<Target*>(o)) : T();
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        Template(name, v);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        size_t n = v.size();
        if (BeginArray(name, n)) {
            v.resize(n);
            for (size_t i = 0; i < n; ++i) {
                bool b = v[i];
                Value({}, b);
                v[i] = b;
            }
            EndArray();
        }
    } else if constexpr (detail::IsVector<T>::value) {
        size_t n = v.size();
        if (BeginArray(name, n)) {
            v.resize(n);
            for (auto& e : v) Field({}, e);
            EndArray();
        }
    } else {
        static_assert(
            requires(T & r, FieldVisitor & fv) { r.Reflect(fv); },
            "a record field needs a Reflect(engine::FieldVisitor&) member");
        if (BeginRecord(name)) {
            v.Reflect(*this);
            EndRecord();
        }
    }
}

}  // namespace engine

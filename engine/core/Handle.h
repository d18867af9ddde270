#pragma once
// Weak handle to a GameObject or a Component: reads as null once the object is destroyed.
// Copying a handle copies two integers; it never allocates.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : id_(other.Id()) {}

    T* Get() const {
        Object* o = Object::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Object::Resolve(id_) != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing a null or destroyed handle");
        return p;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    ObjectId id_;
};

}  // namespace engine

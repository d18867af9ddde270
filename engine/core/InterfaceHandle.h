#pragma once
// Weak handle to an interface implemented by an object (a component that implements a host
// interface): reads as null once the object is destroyed. Copying never allocates.
//   engine::InterfaceHandle<IHost> host(component);   // component: an Object that is an IHost
//   if (IHost* h = host.Get()) h->Call();
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class I>
class InterfaceHandle {
  public:
    InterfaceHandle() = default;
    template <class T>
    requires(std::is_base_of_v<Object, T>&& std::is_convertible_v<T*, I*>) InterfaceHandle(T* object)
        : iface_(object), id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}

    I* Get() const { return iface_ != nullptr && Object::Resolve(id_) != nullptr ? iface_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = InterfaceHandle(); }

  private:
    I* iface_ = nullptr;
    ObjectId id_;
};

}  // namespace engine

#pragma once
// Base of everything that lives in the world and can be destroyed: game objects and
// components. Each object owns a slot in a global table; a destroyed object's slot gets a
// new generation, so handles to it read as null (see Handle.h). Main thread only.
#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True once Destroy was called; the object lives on until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // The live object of an id, or nullptr once it was destroyed.
    static Object* Resolve(ObjectId id);
    // Number of live objects (diagnostics and leak checks).
    static uint32_t LiveCount();

  private:
    friend class World;
    ObjectId id_;
    bool destroyPending_ = false;
};

}  // namespace engine

#pragma once
// Objects that know how to copy themselves. T is the class itself, so that Clone() gives the
// concrete type (class TileData : public ICloneableClass<TileData>).
#include <memory>

namespace tilehop {

template <typename T>
class ICloneableClass {
  public:
    using CloneType = T;
    virtual ~ICloneableClass() = default;
    virtual std::shared_ptr<T> Clone() const = 0;
};

}  // namespace tilehop

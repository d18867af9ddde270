#pragma once
// A component that takes the payload table of a scene change. SceneLoader calls it on every
// component of every active object once per scene load it drives, after the scene's objects
// were created and enabled and before any of them starts. Keys a receiver does not know are
// ignored; the table belongs to the receivers of the target scene (copy or move out what you
// keep).
#include "engine/core/AnyTable.h"

namespace tilehop {

class ILevelDataReceiver {
  public:
    virtual ~ILevelDataReceiver() = default;
    virtual void OnLevelDataSet(engine::AnyTable& data) = 0;
};

}  // namespace tilehop

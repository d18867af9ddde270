#pragma once
// The quality settings the run reads (pickup animation, tile level of detail, the game
// camera's far plane), as an abstract component that the visuals' quality manager implements.
//
// Current(): the manager registered by its Awake while it lives; else the first one active in
// the loaded scenes. A search that found none is not repeated in the same frame unless a
// manager woke, was enabled or was destroyed since (many tiles ask while a level is built).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IRunQuality : public engine::Component {
  public:
    virtual bool AnimatePickups() const = 0;
    virtual int32_t TileLod() const = 0;
    virtual float GameCameraFarMultiply() const = 0;

    static IRunQuality* Current();

  protected:
    // The implementation calls these from its Awake, OnEnable and OnDestroy.
    void RegisterAwake();
    void NoteEnabled();
    void NoteDestroyed();

  private:
    static inline engine::Handle<IRunQuality> current;
};

}  // namespace tilehop

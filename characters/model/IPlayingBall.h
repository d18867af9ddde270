#pragma once
// The play behaviour of a character model (gameplay's ball implements it). A model shown outside
// a run (menus, previews, test scenes) switches it off so the copy does not play.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class IPlayingBall : public engine::Component {};

// Disables every play behaviour on the model's root.
inline void SwitchOffPlay(engine::GameObject& model) {
    for (IPlayingBall* b : model.GetComponents<IPlayingBall>()) b->SetEnabled(false);
}

}  // namespace tilehop

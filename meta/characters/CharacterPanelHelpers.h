#pragma once
// What the character carousel panel and the accessory panel do alike: showing and hiding their
// objects, the rarity badges, the turning of the shown model by the press-and-hold buttons, and
// the preparation of a display model.
#include <functional>
#include <string_view>

#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/model/Rarity.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown);

// Shows the one badge of a common, rare or legendary item; any other rarity leaves the badges as they are.
void ShowRarityBadge(Rarity rarity, const engine::Handle<engine::GameObject>& common,
                     const engine::Handle<engine::GameObject>& rare,
                     const engine::Handle<engine::GameObject>& legendary);

// The scroll view a snap widget pages: its own reference, else the one on its object.
engine::ScrollRect* SnapScrollView(ScrollRectSnap& snap);

// Switches off every particle system under a display model, inactive ones included.
void HideParticles(engine::GameObject& model);

// The main-menu save section is written when the panel starts closing.
void SaveMainMenuOnClose(GiuPanel& panel);

// One press or release of a turning button: the flag the frame update reads, and the
// panel's turning callback.
void PressTurnButton(bool& pressing, bool pressed, const std::function<void(bool)>& onRotate);

// Turns a model about the world's up axis by the rate for this frame (right turns clockwise).
void TurnModel(engine::Transform& model, bool right, float rotationRate);

// Holds the model still while it turns and lets it idle again afterwards.
void CrossFadeTurning(engine::Animator* animator, bool isRotating);

// The four turning calls of the template ("StartRotateLeft", "StartRotateRight",
// "EndRotateLeft", "EndRotateRight"); false for any other method.
template <class Panel>
bool TurnAction(Panel& panel, std::string_view method) {
    if (method == "StartRotateLeft")
        panel.StartRotateLeft();
    else if (method == "StartRotateRight")
        panel.StartRotateRight();
    else if (method == "EndRotateLeft")
        panel.EndRotateLeft();
    else if (method == "EndRotateRight")
        panel.EndRotateRight();
    else
        return false;
    return true;
}

// A frame of held turning buttons.
template <class Panel>
void TurnWhileHeld(Panel& panel) {
    if (panel.isPressingRotateRight) panel.Rotate(true);
    if (panel.isPressingRotateLeft) panel.Rotate(false);
}

}  // namespace tilehop

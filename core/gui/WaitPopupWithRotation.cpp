/*
 * Adds a turning object to the wait popup: each opening starts a coroutine that rotates it once
 * per frame until the component is disabled.
 */
#include "core/gui/WaitPopupWithRotation.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

void WaitPopupWithRotation::Reflect(engine::FieldVisitor& v) {
    WaitPopup::Reflect(v);
    v.Field("objToRotate", objToRotate);
    v.Field("speed", speed);
}

void WaitPopupWithRotation::OnOpened(PanelMessages messages) {
    WaitPopup::OnOpened(std::move(messages));
    StartCoroutine(Rotate());
}

engine::Routine WaitPopupWithRotation::Rotate() {
    while (Enabled()) {
        if (engine::GameObject* target = objToRotate.Get()) {
            // Scaled by the frame time: a speed of 90 over a 0.5 second frame turns 45 degrees.
            target->transform()->Rotate(engine::Vector3(0.0f, 0.0f, speed * engine::Time::DeltaTime()),
                                        engine::Space::Self);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop

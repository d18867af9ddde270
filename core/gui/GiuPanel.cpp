#include "core/gui/GiuPanel.h"

#include "core/gui/GuiCamera.h"
#include "core/gui/GuiServices.h"

namespace tilehop {

void GiuPanel::Reflect(engine::FieldVisitor& v) {
    GuiAnimatorControlledByPanel::Reflect(v);
    v.Field("audioListenerCamera", audioListenerCamera);
    v.Field("audioDistanceScale", audioDistanceScale);
}

void GiuPanel::Awake() {
    onPreOpenedAction.AddListener([this] { SetupAudioListener(); });
}

engine::GameObject* GiuPanel::AudioListenerCamera() {
    GuiServices& s = GuiServices::Get();
    if (engine::GameObject* own = audioListenerCamera.Get()) {
        if (s.lastAudioListenerCamera) s.lastAudioListenerCamera() = own;
        return own;
    }
    if (s.lastAudioListenerCamera) {
        if (engine::GameObject* last = s.lastAudioListenerCamera().Get()) return last;
    }
    Varel::GuiManager::GuiCamera* gui = Varel::GuiManager::GuiCamera::Instance();
    return gui ? gui->gameObject() : nullptr;
}

void GiuPanel::SetupAudioListener() {
    GuiServices& s = GuiServices::Get();
    if (s.setAudioListenerTarget) s.setAudioListenerTarget(AudioListenerCamera());
    if (s.setSoundDistanceScale && audioListenerCamera) s.setSoundDistanceScale(audioDistanceScale);
}

}  // namespace tilehop

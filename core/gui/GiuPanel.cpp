/*
 * Points the audio listener at a camera whenever the panel starts to open. Awake hooks
 * SetupAudioListener to onPreOpenedAction, and AudioListenerCamera picks the camera, handing the
 * panel's own one to the listener host so that later panels without a camera can take it over.
 * Both hosts are looked up at each use and skipped when absent.
 */
#include "core/gui/GiuPanel.h"

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiCamera.h"
#include "core/gui/IGuiAudioListener.h"
#include "core/gui/IGuiSoundDistance.h"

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
    IGuiAudioListener* listener = FindGuiHost<IGuiAudioListener>();
    if (engine::GameObject* own = audioListenerCamera.Get()) {
        if (listener) listener->SetLastAudioListenerCamera(own);
        return own;
    }
    if (listener) {
        if (engine::GameObject* last = listener->LastAudioListenerCamera()) return last;
    }
    Varel::GuiManager::GuiCamera* gui = Varel::GuiManager::GuiCamera::Instance();
    return gui ? gui->gameObject() : nullptr;
}

void GiuPanel::SetupAudioListener() {
    if (IGuiAudioListener* listener = FindGuiHost<IGuiAudioListener>()) {
        listener->SetAudioListenerTarget(AudioListenerCamera());
    }
    IGuiSoundDistance* distance = FindGuiHost<IGuiSoundDistance>();
    // A panel without its own camera leaves the distance scale as it was.
    if (distance && audioListenerCamera) distance->SetSoundDistanceScale(audioDistanceScale);
}

}  // namespace tilehop

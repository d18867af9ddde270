/*
 * Keeps the switch's object, its label and the stored setting in step. Start reads the setting and
 * runs the matching operation, so opening the screen takes the same path as a press, including the
 * save.
 */
#include "meta/services/Vibration.h"

#include "core/save/SaveManager.h"
#include "platform/localization/Localization.h"

namespace tilehop {

void Vibration::Reflect(engine::FieldVisitor& v) {
    v.Field("Vibrationoffbutton", Vibrationoffbutton);
    v.Field("txtVibration", txtVibration);
}

void Vibration::Start() {
    SaveManager* save = SaveManager::Instance();
    const std::optional<std::string> value = save != nullptr ? save->GetSignIn(kKey) : std::nullopt;
    // A missing save manager also counts as on, while a stored text other than exactly "true"
    // counts as off and is rewritten as "false".
    if (!value || *value == "true") {
        VibrationOff();
    } else {
        VibrationOn();
    }
}

void Vibration::VibrationOff() {
    if (engine::GameObject* off = Vibrationoffbutton.Get()) off->SetActive(false);
    if (engine::Text* label = txtVibration.Get())
        label->SetText(platform::Localization::Shared().Get("Options.Toggle.On"));
    if (SaveManager* save = SaveManager::Instance()) {
        // The value is set before Save so that the save includes it.
        save->SetSignIn(kKey, "true");
        save->Save(SaveDataType::SignIn, false);
    }
}

void Vibration::VibrationOn() {
    if (engine::GameObject* off = Vibrationoffbutton.Get()) off->SetActive(true);
    if (engine::Text* label = txtVibration.Get())
        label->SetText(platform::Localization::Shared().Get("Options.Toggle.Off"));
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetSignIn(kKey, "false");
        save->Save(SaveDataType::SignIn, false);
    }
}

}  // namespace tilehop

/*
 * Lets a button choose the used character: OnAction matches the template call by name and passes
 * the configured character to the save manager, if there is one.
 */
#pragma once
// A demo button: makes its character the used one. Template call: "ButtonSetSelectedCharacter".
#include "core/model/CharacterId.h"
#include "core/save/SaveManager.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class CharacterSelector3dDemo : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(CharacterSelector3dDemo)

  public:
    CharacterId selectedCharacter = CharacterId::Blob;

    void ButtonSetSelectedCharacter() {
        if (SaveManager* save = SaveManager::Instance()) save->SetUsedCharacter(selectedCharacter);
    }
    // False tells the caller that the method is not handled here; true means the call was
    // recognised, even if no save manager existed to take the character.
    bool OnAction(std::string_view method) override {
        if (method != "ButtonSetSelectedCharacter") return false;
        ButtonSetSelectedCharacter();
        return true;
    }
    void Reflect(engine::FieldVisitor& v) override { v.Field("selectedCharacter", selectedCharacter); }
};

}  // namespace tilehop

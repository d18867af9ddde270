#pragma once
// The popup "CharacterInformationPopup": names a locked character and how it is had. Opened
// with "BALL_UNLOKCED_BY" (BallUnlokcedBy), "CHARACTER_ID" (CharacterId) and optionally
// "CALLBACK" (std::function<void(CharacterId)>). With a callback the yes button gets exactly
// one listener: it hands the character over and closes the popup; for a video condition it
// plays a rewarded video first and hands the character over only when the video completed.
// The whole description is upper-cased at the end, colour tags included.
#include <functional>
#include <string>

#include "core/gui/GiuPanel.h"
#include "core/model/CharacterId.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/level/PrefabDatabaseEntries.h"

namespace tilehop {

class CharacterInformationPopup : public GiuPanel {
    ENGINE_COMPONENT(CharacterInformationPopup)

  public:
    static constexpr const char* kId = "CharacterInformationPopup";
    static constexpr const char* kVideoPoint = "UnlockCharacter";

    std::function<void(CharacterId)> OnCharacterBuying = [](CharacterId) {};
    engine::Handle<engine::Text> titleText, descriptionText;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::GameObject> yes, ok;
    engine::Handle<engine::Button> yesButton, okButton;
    engine::Handle<engine::Button> debugUnlockButton;
    CharacterId characterId = CharacterId::None;
    UnlockType unlockType = UnlockType::UnlockedByDefault;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    // Which buttons show is the template's.
    void ShowButtons(bool, bool, bool) {}
    void PluginOk();
    void PluginNo();
    // The yes button's one listener.
    void OnYes();

    // The composed description of a condition (before the final upper case).
    static std::string Description(const std::string& name, const BallUnlokcedBy& by);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void HandOver();
    engine::EventToken yesToken_{};
    bool yesBound_ = false;
};

}  // namespace tilehop

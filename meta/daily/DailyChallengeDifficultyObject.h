#pragma once
// One difficulty's widget on the daily-challenge screen: its coins, lock, play button, the
// completions still needed, the description shown while locked or unavailable, today's
// percent and the cover shown while another difficulty is chosen for the day.
//
// IsUnlocked(v): the button and the coins show exactly when v; the lock image and the
// completions exactly when not v; the description's parent object exactly when not v; a
// locked widget's cover is hidden.
// IsDisabled(v): nothing more on a locked widget; on an unlocked one the cover shows exactly
// when v and the button works exactly when not v; v also hides the coins and shows the
// description (clearing it does not undo these two: the next IsUnlocked does).
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilehop {

class DailyChallengeDifficultyObject : public engine::Component {
    ENGINE_COMPONENT(DailyChallengeDifficultyObject)
  public:
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Image> lockImage;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> completionText;
    engine::Handle<engine::Text> completeDescriptionText;
    engine::Handle<engine::Text> percentText;
    engine::Handle<engine::GameObject> disabledObject;

    bool IsUnlocked() const { return isUnlocked; }
    void IsUnlocked(bool value);
    bool IsDisabled() const { return isDisabled; }
    void IsDisabled(bool value);

    // Whether a press reaches the play handler (the button is there and works).
    bool CanPlay() const;

    // Helpers for the screen: a text of the widget set, when it is there.
    static void SetText(const engine::Handle<engine::Text>& text, const std::string& value);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void SetButton(bool works);
    void ShowCoins(bool shown);
    void ShowDescription(bool shown);

    bool isUnlocked = true;
    bool isDisabled = false;
};

}  // namespace tilehop

#pragma once
// Base of every panel and popup. The panel manager loads the template, calls Init once, and
// OnOpened(messages) one frame after activating the object. Opening turns the panel's buttons
// off, runs the opening animation and, once it has ended, raises onOpened(id) and gives the
// buttons back their default state. Close() turns the buttons off, runs the closing animation,
// raises onWillClosed(id) and deactivates the object.
//
// An animation reports its end with OnAnmationEnded() (or the onAnmationEnded event); the
// opening and closing routines look for that end once per frame, the first time at once.
#include <string>
#include <vector>

#include "core/gui/PanelMessages.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop::Varel::GuiManager {

enum class PanelType { NormalPanel = 0, PopupPanel = 1 };

class GuiButton;

class GuiPanel : public engine::Component {
  public:
    // Raised with the identifier when the panel has finished opening.
    engine::Event<const std::string&> onOpened;
    // Raised with the identifier when the closing animation has ended, just before the
    // object is deactivated. The panel's own OnWillClosed is its first listener.
    engine::Event<const std::string&> onWillClosed;
    engine::Event<> onAnmationEnded;
    // The click event the panel's buttons share (each button copies it when initialised).
    engine::Event<> onClickedButton;

    PanelType type = PanelType::NormalPanel;
    // When set, a panel that replaces this one opens only after this one's closing animation.
    bool waitingForClosedAnimation = true;
    std::vector<engine::Handle<GuiButton>> buttons;
    std::string id;
    bool runningAnimation = false;

    virtual void Init();
    virtual void OnOpened(PanelMessages messages);
    virtual engine::Routine OpenThis();
    virtual void StartOpenedAnimation() = 0;
    virtual engine::Routine CloseThis();
    virtual void StartClosedAnimation() = 0;
    virtual void OnWillClosed(const std::string& id);
    // True while the panel, when it is the top popup, reads the back key itself (a key
    // capture): the manager then leaves it open.
    virtual bool KeepsBackKey() const { return false; }

    // Starts closing (a panel that is not active is left alone, with a warning).
    void Close();
    void ActiveButtons();
    void DeactiveButtons();
    // True from ActiveButtons to the next DeactiveButtons: the state a button woken in between
    // takes.
    bool ButtonsActive() const { return buttonsActive_; }
    void OnAnmationEnded();

    void Reflect(engine::FieldVisitor& v) override;

  private:
    bool initDone_ = false;
    bool buttonsActive_ = false;
};

ENGINE_ENUM_NAMES(tilehop::Varel::GuiManager::PanelType, {"NormalPanel", 0}, {"PopupPanel", 1})

}  // namespace tilehop::Varel::GuiManager

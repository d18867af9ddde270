/*
 * Runs the life of a panel: Init connects its buttons and events once, OpenThis and CloseThis
 * drive each opening and closing. Both routines set runningAnimation, start the animation through
 * a virtual call and wait until onAnmationEnded clears the flag. Init must therefore have run
 * before the first opening, or the wait would not end.
 */
#include "core/gui/GuiPanel.h"

#include "core/gui/GuiButton.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"

namespace tilehop::Varel::GuiManager {

void GuiPanel::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("waitingForClosedAnimation", waitingForClosedAnimation);
}

void GuiPanel::Init() {
    // Panels that set themselves up (Rotataion3DBasePanel) are initialised again by the
    // manager that loads them; the listeners and buttons are connected once.
    if (initDone_) return;
    initDone_ = true;
    onWillClosed.Add([this](const std::string& closedId) { OnWillClosed(closedId); });
    onAnmationEnded.Add([this] { OnAnmationEnded(); });

    buttons.clear();
    // Inactive children are included, so buttons hidden at loading are connected too.
    for (GuiButton* b : gameObject()->GetComponentsInChildren<GuiButton>(true)) {
        buttons.emplace_back(b);
        engine::GameObject* go = b->gameObject();
        if (go->ActiveSelf()) {
            b->Init(onClickedButton);
        } else {
            // Activated for a moment so that the button's creation step reads its default state.
            go->SetActive(true);
            b->Init(onClickedButton);
            go->SetActive(false);
        }
    }
}

void GuiPanel::OnOpened(PanelMessages /*messages*/) {
    DeactiveButtons();
    StartCoroutine(OpenThis());
}

engine::Routine GuiPanel::OpenThis() {
    // Set before the animation starts: an animation that ended at once would otherwise have its
    // cleared flag overwritten, and the wait would never finish.
    runningAnimation = true;
    StartOpenedAnimation();
    co_await engine::WaitUntil([this] { return !runningAnimation; });
    onOpened.Invoke(id);
    ActiveButtons();
}

void GuiPanel::Close() {
    if (!gameObject()->ActiveInHierarchy()) {
        Logger::LogWarning("Closing a panel that is not open: " + id);
        return;
    }
    // Switched off at once, so that no button of the panel can be pressed while the closing
    // animation plays.
    DeactiveButtons();
    StartCoroutine(CloseThis());
}

engine::Routine GuiPanel::CloseThis() {
    runningAnimation = true;
    StartClosedAnimation();
    co_await engine::WaitUntil([this] { return !runningAnimation; });
    // Raised while the object is still active, so OnWillClosed and other listeners can tidy up
    // before it is hidden.
    onWillClosed.Invoke(id);
    gameObject()->SetActive(false);
}

void GuiPanel::OnWillClosed(const std::string& /*id*/) {}

void GuiPanel::ActiveButtons() {
    // Kept as a flag as well, for buttons that wake later and ask for it in GuiButton::Awake.
    buttonsActive_ = true;
    for (auto& b : buttons) {
        if (GuiButton* button = b.Get()) button->RestoreDefaultButtonState();
    }
}

void GuiPanel::DeactiveButtons() {
    buttonsActive_ = false;
    for (auto& b : buttons) {
        if (GuiButton* button = b.Get()) button->ClosedButton();
    }
}

void GuiPanel::OnAnmationEnded() { runningAnimation = false; }

}  // namespace tilehop::Varel::GuiManager

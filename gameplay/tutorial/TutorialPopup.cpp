/*
 * Rebuilds the popup at every opening: OnOpened first lets Setup hide the optional parts and
 * rewire the buttons to plain closing, then applies whichever messages are present on top. Click
 * actions from the messages are added behind the closing handler. The back button is wired once in
 * Awake and is not touched by that rewiring. Clicks on the back button, and on okay or cancel when
 * they carry an action, are also reported to analytics.
 */
#include "gameplay/tutorial/TutorialPopup.h"

#include <string>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::PanelMessages;

namespace {

void SendAnalytics(const char* eventId) {
    // Without a host that offers analytics the event is dropped.
    if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent(eventId);
}

// An empty handle is ignored, so a template may leave a part out.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// For components the whole game object is switched. A handle to a GameObject matches the
// non-template overload above, which overload resolution prefers.
template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

}  // namespace

void TutorialPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("okButton", okButton);
    v.Field("cancelButton", cancelButton);
    v.Field("backButton", backButton);
    v.Field("backgroundButton", backgroundButton);
    v.Field("animList", animList);
    v.Field("succes", succes);
    v.Field("failed", failed);
    v.Field("bg", bg);
    v.Field("bgColorWhenFailed", bgColorWhenFailed);
    v.Field("tutorialText", tutorialText);
    v.Field("GuideNumber", GuideNumber);
}

void TutorialPopup::Awake() {
    GiuPanel::Awake();
    if (engine::Button* back = backButton.Get()) {
        // Added once here, since Setup does not clear this button; adding them on each opening
        // would pile them up.
        back->onClick.Add([] {
            if (GameController* game = GameController::Instance()) game->ReturnToMainMenu();
        });
        engine::Handle<TutorialPopup> self(this);
        back->onClick.Add([self] {
            if (TutorialPopup* popup = self.Get()) popup->CloseBoot();
        });
    }
}

engine::GameObject* TutorialPopup::OkButtonObject() const {
    const engine::Button* ok = okButton.Get();
    return ok != nullptr ? ok->gameObject() : nullptr;
}

// Brings the popup back to its base state, so nothing shown or wired for an earlier opening
// carries over.
void TutorialPopup::Setup() {
    for (const auto& anim : animList) SetActive(anim, false);
    SetActive(succes, false);
    SetActive(failed, false);
    SetActive(cancelButton, false);
    SetActive(backButton, true);
    // Copied into the closures below, so closing by id does not need this object.
    const std::string popupId = id.empty() ? std::string(kPopupId) : id;
    for (engine::Button* button : {okButton.Get(), cancelButton.Get(), backgroundButton.Get()}) {
        if (button == nullptr) continue;
        // Clearing comes first: it drops the actions of the previous opening, which would
        // otherwise run again.
        button->onClick.Clear();
        button->onClick.Add([popupId] {
            if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->ClosePopup(popupId);
        });
    }
}

void TutorialPopup::PlayAnim(int32_t index) {
    // With four animations, indices 0 to 3 show one; -1 or 4 leaves them all hidden, as Setup left
    // them.
    if (index < 0 || static_cast<size_t>(index) >= animList.size()) return;
    SetActive(animList[static_cast<size_t>(index)], true);
}

void TutorialPopup::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    Setup();
    // Without messages it stays a plain popup that okay or the background closes.
    if (!messages) return;
    if (const int32_t* index = messages->Get<int32_t>(TUTORIAL_POPUP_ANIM_INDEX)) {
        GuideNumber = *index;
        PlayAnim(GuideNumber);
        if (GuideNumber == 0) SendAnalytics("ExplanationIsTheFirstGuide");
        Logger::LogError("测试这个位置！" + std::to_string(GuideNumber));
    }
    if (const std::string* text = messages->Get<std::string>(TUTORIAL_POPUP_TEXT)) {
        if (engine::Text* t = tutorialText.Get()) t->SetText(*text);
    }
    engine::Handle<TutorialPopup> self(this);
    // An empty std::function is skipped too, since calling one throws. The action is copied
    // because the pointer leads into the messages, which need not live until the click.
    if (const Action* onOk = messages->Get<Action>(TUTORIAL_POPUP_ONOK); onOk != nullptr && *onOk) {
        const Action action = *onOk;
        if (engine::Button* ok = okButton.Get()) {
            ok->onClick.Add(action);
            ok->onClick.Add([self] {
                // GuideNumber is read at the click, not at the opening. This report is wired only
                // together with an action; without one, okay just closes the popup.
                if (TutorialPopup* popup = self.Get()) popup->ContinueToGuide(popup->GuideNumber);
                Logger::Log("===>>>>>>重新开始引导");
            });
        }
        if (engine::Button* background = backgroundButton.Get()) background->onClick.Add(action);
    }
    if (const Action* onCancel = messages->Get<Action>(TUTORIAL_POPUP_ONCANCEL); onCancel != nullptr && *onCancel) {
        const Action action = *onCancel;
        SetActive(cancelButton, true);
        if (engine::Button* cancel = cancelButton.Get()) {
            cancel->onClick.Add(action);
            cancel->onClick.Add([self] {
                if (TutorialPopup* popup = self.Get()) popup->IncompleteBoot(popup->GuideNumber);
                Logger::Log("===>>>>>>退出当前引导");
            });
        }
        SetActive(backButton, false);
        // Takes away both the closing handler from Setup and the okay action added above, leaving
        // okay and cancel as the ways on. This block must therefore stay after the okay block.
        if (engine::Button* background = backgroundButton.Get()) background->onClick.Clear();
    }
    // Three outcomes: true shows succes, false shows failed, and no message leaves both hidden.
    if (const bool* success = messages->Get<bool>(TUTORIAL_POPUP_SUCCESS)) {
        SetActive(succes, *success);
        SetActive(failed, !*success);
    }
}

void TutorialPopup::ContinueToGuide(int32_t section) {
    static constexpr const char* kEvents[] = {"RestartBootstrapOne", "RestartBootstrapTwo", "RestartBootstrapThree",
                                              "RestartBootstrapFour"};
    // The range test protects the four-entry table: section 3 sends "RestartBootstrapFour", while
    // 4 or a negative section sends nothing.
    if (section >= 0 && section <= 3) SendAnalytics(kEvents[section]);
}

void TutorialPopup::IncompleteBoot(int32_t section) {
    static constexpr const char* kEvents[] = {"IncompleteFirstBoot", "IncompleteBootTwo", "IncompleteBootThree",
                                              "IncompleteBootFour"};
    if (section >= 0 && section <= 3) SendAnalytics(kEvents[section]);
}

// Only reports the click; leaving for the menu is the work of the other handler on the back
// button.
void TutorialPopup::CloseBoot() { SendAnalytics("ClickTheBootBackButton"); }

}  // namespace tilehop

/*
 * Takes the form from entry to result. A press on OK gathers the toggle and both texts, lets the
 * static Check choose a message, and stores the preference when that message is the success one.
 * The message is then shown, and the Disappear routine takes it down again and leaves the panel
 * after a success. OnAction maps the button names to these handlers, and every widget is tested
 * for null before use.
 */
#include "meta/menu/AuthenticationPanel.h"

#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"

namespace tilehop {

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void AuthenticationPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("nameInput", nameInput);
    v.Field("numberInput", numberInput);
    v.Field("XYToggle", XYToggle);
    v.Field("exitToggle", exitToggle);
    v.Field("OKToggle", OKToggle);
    v.Field("promptImage", promptImage);
    v.Field("promptText", promptText);
    v.Field("agreementUrl", agreementUrl);
}

bool AuthenticationPanel::IsVerified() { return engine::Preferences::GetInt(kVerifyKey, 0) == kVerified; }

// The first failing test decides the message, so an unticked agreement hides a missing name. The
// result is one of the class's own constants, which OnClickOKToggle relies on when it compares
// pointers.
const char* AuthenticationPanel::Check(bool agreed, std::string_view name, std::string_view number) {
    if (!agreed) return kNotAgreedText;
    if (name.empty()) return kNameEmptyText;
    // Only ASCII passes, so the byte count is the character count.
    if (number.size() != static_cast<size_t>(kNumberLength)) return kBadNumberText;
    for (char c : number) {
        if (!IsAsciiLetterOrDigit(c)) return kBadNumberText;
    }
    return kVerifiedText;
}

bool AuthenticationPanel::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 8) == "https://") {
        rest = url.substr(8);
    } else if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        // Where char is signed, a byte above 0x7f would be negative and count as a control
        // character; the cast lets such bytes of UTF-8 text through.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

void AuthenticationPanel::Awake() {
    GiuPanel::Awake();
    for (engine::Toggle* toggle : {XYToggle.Get(), exitToggle.Get(), OKToggle.Get()}) {
        if (toggle != nullptr) toggle->SetIsOnWithoutNotify(false);
    }
    if (engine::InputField* name = nameInput.Get()) name->characterLimit = kNameLimit;
    if (engine::InputField* number = numberInput.Get()) {
        number->characterLimit = kNumberLength;
        number->contentType = engine::InputField::ContentType::Password;
    }
    ClearFields();
    if (engine::GameObject* prompt = promptImage.Get()) prompt->SetActive(false);
}

void AuthenticationPanel::ClearFields() {
    if (engine::InputField* name = nameInput.Get()) name->SetTextWithoutNotify("");
    if (engine::InputField* number = numberInput.Get()) number->SetTextWithoutNotify("");
}

void AuthenticationPanel::OnClickLink() {
    openedUrl.clear();
    if (!IsWebAddress(agreementUrl)) {
        Logger::LogError("AuthenticationPanel: the agreement address is not an http(s) address; not opened");
        return;
    }
    openedUrl = agreementUrl;
    Logger::Log("AuthenticationPanel: opening the agreement page " + agreementUrl);
}

void AuthenticationPanel::OnClickExitToggle() {
    if (engine::Toggle* exit = exitToggle.Get()) exit->SetIsOnWithoutNotify(true);
    engine::Application::Quit();
}

bool AuthenticationPanel::OnClickOKToggle() {
    if (engine::Toggle* ok = OKToggle.Get()) ok->SetIsOnWithoutNotify(true);
    const bool agreed = XYToggle.Get() != nullptr && XYToggle->IsOn();
    const std::string name = nameInput.Get() != nullptr ? nameInput->GetText() : std::string();
    const std::string number = numberInput.Get() != nullptr ? numberInput->GetText() : std::string();
    const char* message = Check(agreed, name, number);
    // This compares addresses, not text. It holds because Check returns the constant itself; a
    // message built as a new string would never match.
    const bool success = message == kVerifiedText;
    if (success) {
        engine::Preferences::SetInt(kVerifyKey, kVerified);
        engine::Preferences::Save();
        ClearFields();
    }
    if (engine::Text* text = promptText.Get()) text->SetText(message);
    if (engine::GameObject* prompt = promptImage.Get()) prompt->SetActive(true);
    // The routine is started only on an active object. On an inactive one the prompt stays up and
    // a success does not go back to the previous panel.
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(Disappear(success));
    return success;
}

engine::Routine AuthenticationPanel::Disappear(bool success) {
    co_await engine::WaitForSeconds(kMessageSeconds);
    // Both buttons' toggles were forced on by their presses and are released here without
    // notifying, so their listeners do not run again.
    if (engine::GameObject* prompt = promptImage.Get()) prompt->SetActive(false);
    if (engine::Toggle* exit = exitToggle.Get()) exit->SetIsOnWithoutNotify(false);
    if (engine::Toggle* ok = OKToggle.Get()) ok->SetIsOnWithoutNotify(false);
    if (success) {
        if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->BackToPreviousPanel();
    }
}

void AuthenticationPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    ClearFields();
}

bool AuthenticationPanel::OnAction(std::string_view method) {
    if (method == "OK") {
        OnClickOKToggle();
    } else if (method == "Exit") {
        OnClickExitToggle();
    } else if (method == "Link") {
        OnClickLink();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop

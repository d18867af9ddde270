#pragma once
// The real-name verification panel ("AuthenticationPanel"). The player accepts the agreement
// and enters a name and an 18-character identity number; the check is a local format check
// only (agreement ticked, a name, 18 ASCII letters or digits) and says so. Its messages, in
// the order tested: kNotAgreed, kNameEmpty, kBadNumber, kVerified. Success stores the
// preference "verify" = 3 (from then on the main panel no longer opens this panel) and
// returns to the previous panel after the message's 2 s.
//
// The name and number are never logged or stored: both fields are emptied on success and
// whenever the panel closes. The number field is masked and takes at most 18 characters,
// the name 64. The agreement link opens only an http or https address (agreementUrl).
#include <string>
#include <string_view>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tilehop {

class AuthenticationPanel : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(AuthenticationPanel)
  public:
    static constexpr const char* kPanelId = "AuthenticationPanel";
    static constexpr const char* kVerifyKey = "verify";
    static constexpr int kVerified = 3;
    static constexpr int kNumberLength = 18;
    static constexpr int kNameLimit = 64;
    static constexpr float kMessageSeconds = 2.0f;
    static constexpr const char* kNotAgreedText = "未同意协议！";
    static constexpr const char* kNameEmptyText = "姓名不能为空！";
    static constexpr const char* kBadNumberText = "请输入正确身份证号！";
    static constexpr const char* kVerifiedText = "验证成功！";

    engine::Handle<engine::InputField> nameInput;
    engine::Handle<engine::InputField> numberInput;
    engine::Handle<engine::Toggle> XYToggle;
    engine::Handle<engine::Toggle> exitToggle;
    engine::Handle<engine::Toggle> OKToggle;
    engine::Handle<engine::GameObject> promptImage;
    engine::Handle<engine::Text> promptText;
    // The agreement page (a setting); anything but an http(s) address is refused.
    std::string agreementUrl;
    // The address the last OnClickLink handed to the browser ("" when refused or none).
    std::string openedUrl;

    static bool IsVerified();
    // The form's message: one of the four texts above.
    static const char* Check(bool agreed, std::string_view name, std::string_view number);
    static bool IsWebAddress(std::string_view url);

    void OnClickLink();
    void OnClickExitToggle();
    // Checks the form; true when it passed.
    bool OnClickOKToggle();
    bool OnAction(std::string_view method) override;
    void OnWillClosed(const std::string& id) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void ClearFields();
    engine::Routine Disappear(bool success);
};

}  // namespace tilehop

// The real-name form: its messages in the order tested, the preference it stores, the fields
// it empties and masks, the addresses its link accepts, and that nothing entered is logged.
#include "meta/menu/AuthenticationPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/boot/BootComponents.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/io/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/menu/SignIn_Seven.h"

namespace tilehop {

namespace {

using A = AuthenticationPanel;

// Tests the real-name form on two levels. The static checks run on tables of inputs without any
// scene. The fixture then opens the form over the main panel in a running menu and drives its
// fields, toggle and OK handler. The set-up order matters: services first, then the stored
// sign-in, the main panel and last the form, so that going back has a panel to return to. Results
// are read from the prompt text, the current panel and the stored preference.
TEST(AuthenticationCheckTest, TheFirstFailingTestDecidesTheMessage) {
    struct Case {
        bool agreed;
        const char* name;
        const char* number;
        const char* message;
    };
    // Each row isolates one test. The second has a good name and number, so only the missing
    // agreement can decide its message; the third has agreement and number and lacks just the
    // name. Six three-byte characters make 18 bytes, so that row would pass a check of the byte
    // length alone.
    const Case cases[] = {
        {false, "", "", A::kNotAgreedText},
        {false, "Li", "11010519491231002X", A::kNotAgreedText},
        {true, "", "11010519491231002X", A::kNameEmptyText},
        {true, "  ", "11010519491231002X", A::kVerifiedText},  // blanks are a name
        {true, "Li", "1101051949123100", A::kBadNumberText},
        {true, "Li", "11010519491231002", A::kBadNumberText},    // 17
        {true, "Li", "110105194912310021X", A::kBadNumberText},  // 19
        {true, "Li", "11010519491231-02X", A::kBadNumberText},   // hyphen
        {true, "Li", "11010519491231 02X", A::kBadNumberText},   // blank
        {true, "Li", "一二三四五六", A::kBadNumberText},         // 18 bytes, 6 characters
        {true, "Li", "11010519491231002x", A::kVerifiedText},    // lower case passes
        {true, "Li", "abcdefghijklmnopqr", A::kVerifiedText},    // only the form is checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.number);
        EXPECT_STREQ(A::Check(c.agreed, c.name, c.number), c.message);
    }
}

TEST(AuthenticationCheckTest, TheAgreementLinkTakesOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://tilehop.example/agreement", true},
        {"http://tilehop.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(A::IsWebAddress(url), ok) << url;
}

class AuthenticationPanelTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        // A fatal failure inside a called function only leaves that function; the wrapper makes
        // SetUp stop here as well.
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        // Today's sign-in is taken, so the main panel opens no sign-in panel of its own.
        save->SetSignIn(SignIn_Seven::kYesterdayKey, Now().ToString());
        gui = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
        gui->OpenPanel("Main Menu Controller Panel");
        run.RunSeconds(1.0);
        gui->OpenPanel(A::kPanelId);
        run.RunSeconds(3.0);  // its opening has ended
        // The cast gives null when the loaded panel is of another class, which the assertion below
        // turns into a failed set-up instead of a crash in each test.
        panel = dynamic_cast<A*>(gui->GetLoadedPanelWithId(A::kPanelId)->panel.Get());
        ASSERT_NE(panel, nullptr);
        // Checked once here, so the tests can use these references without testing them again.
        ASSERT_TRUE(panel->nameInput && panel->numberInput && panel->XYToggle && panel->promptText);
    }
    std::string Message() { return panel->promptText->text; }

    Varel::GuiManager::GuiPanelManager* gui = nullptr;
    A* panel = nullptr;
};

TEST_F(AuthenticationPanelTest, TheFormsMessagesComeInOrderAndSuccessVerifiesEmptiesTheFieldsAndGoesBack) {
    const std::string name = "Wang Xiaoming";
    const std::string number = "11010519491231002X";
    EXPECT_EQ(panel->numberInput->characterLimit, A::kNumberLength);
    EXPECT_EQ(panel->nameInput->characterLimit, A::kNameLimit);

    panel->nameInput->SetText(name);
    panel->numberInput->SetText(number + "99");
    EXPECT_EQ(panel->numberInput->GetText(), number) << "the number field takes 18 characters";
    EXPECT_EQ(panel->numberInput->DisplayedText(), std::string(18, '*')) << "and shows none of them";

    // Both texts are valid at this point and only the toggle is off, so the refusal can only come
    // from the agreement.
    EXPECT_FALSE(panel->OnClickOKToggle());
    EXPECT_EQ(Message(), A::kNotAgreedText);
    panel->XYToggle->SetIsOn(true);
    panel->nameInput->SetText("");
    EXPECT_FALSE(panel->OnClickOKToggle());
    EXPECT_EQ(Message(), A::kNameEmptyText);
    panel->nameInput->SetText(name);
    panel->numberInput->SetText("1234");
    EXPECT_FALSE(panel->OnClickOKToggle());
    EXPECT_EQ(Message(), A::kBadNumberText);
    // Time passes before the check, so that a panel that closed itself after a delay would be
    // noticed.
    run.RunSeconds(2.5);
    EXPECT_EQ(gui->CurrentPanel(), A::kPanelId) << "a failure keeps the panel";
    EXPECT_EQ(panel->nameInput->GetText(), name) << "with the entered texts";
    EXPECT_FALSE(A::IsVerified());

    // The name and the toggle are still as the failed attempts left them, so a corrected number is
    // all that success needs.
    panel->numberInput->SetText(number);
    EXPECT_TRUE(panel->OnClickOKToggle());
    EXPECT_EQ(Message(), A::kVerifiedText);
    EXPECT_TRUE(A::IsVerified());
    EXPECT_EQ(panel->nameInput->GetText(), "");
    EXPECT_EQ(panel->numberInput->GetText(), "");
    // Going back takes time after the accepted click, so the main panel is expected only after a
    // wait.
    run.RunSeconds(4.0);
    EXPECT_EQ(gui->CurrentPanel(), "Main Menu Controller Panel");

    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(name), std::string::npos) << entry.message;
        // The search uses characters 11 to 17 of the number, not the whole of it, so a message
        // holding just that part of the number fails too.
        EXPECT_EQ(entry.message.find("1231002"), std::string::npos) << entry.message;
    }
    // The earlier check could pass on a value held in memory. Asking again after the reset shows
    // that it was stored.
    engine::Preferences::Reset();
    EXPECT_TRUE(A::IsVerified()) << "the preference is written to its file";
}

// Leaving by the back route never reaches the OK handler, so the fields must be emptied by the
// closing itself, and the player must stay unverified.
TEST_F(AuthenticationPanelTest, ClosingThePanelEmptiesBothFields) {
    panel->nameInput->SetText("Wang");
    panel->numberInput->SetText("11010519491231002X");
    gui->BackToPreviousPanel();
    run.RunSeconds(3.0);
    EXPECT_EQ(gui->CurrentPanel(), "Main Menu Controller Panel");
    // The panel pointer is still used here, so a closed panel has to stay loaded and not be
    // destroyed.
    EXPECT_EQ(panel->nameInput->GetText(), "");
    EXPECT_EQ(panel->numberInput->GetText(), "");
    EXPECT_FALSE(A::IsVerified());
}

}  // namespace

}  // namespace tilehop

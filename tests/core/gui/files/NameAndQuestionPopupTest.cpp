// The name entry and the yes/no question from their templates in assets/Gui: refused names,
// what each opening resets or keeps, messages of the wrong type, and the question's buttons.
#include <string>
#include <vector>

#include "../GuiTestFixture.h"
#include "core/gui/files/EnterNamePopup.h"
#include "core/gui/files/SurePopup.h"
#include "core/save/FileManager.h"
#include "engine/ui/Button.h"

namespace tilehop {

namespace guitest {
namespace {

using Names = std::vector<std::string>;

// Opens the two popups through the panel manager with a set of typed messages, acts on them as a
// user would, and checks the callbacks made, the texts shown and which popup is on top. Callbacks
// append to a list in the fixture, so their order and number can be compared. Every opening in a
// test reuses the same popup object, which is what brings out the difference between the two: the
// name entry starts afresh each time, while the question keeps whatever the new messages do not
// replace. Openings and closings need time to settle before the next step.
class EnterNamePopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        popup = dynamic_cast<EnterNamePopup*>(Popup(EnterNamePopup::kId));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use popup
        // and its fields without checking them again.
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->text.Get(), nullptr);
        ASSERT_NE(popup->warnings.Get(), nullptr);
    }
    void Open(PanelMessages m) {
        manager->OpenPopup(EnterNamePopup::kId, std::move(m));
        Settle(0.8);
    }
    // Values are stored with the exact types the popup reads: a string, a list of strings and a
    // NameAction. The lambda is wrapped explicitly because a value of another type counts as not
    // given.
    PanelMessages Messages(std::string name, Names bad) {
        auto m = NewMessages();
        m->Set(EnterNamePopup::DEFAULT_STRING, std::move(name));
        m->Set(EnterNamePopup::BAD_NAMES, std::move(bad));
        m->Set(EnterNamePopup::OKAY_DELEGATE,
               EnterNamePopup::NameAction([this](const std::string& s) { okays.push_back(s); }));
        return m;
    }

    EnterNamePopup* popup = nullptr;
    Names okays;
};

TEST_F(EnterNamePopupTest, ARefusedNameWarnsAndStaysOpenUntilTheNameIsChanged) {
    for (const char* refused : {"level_1", ""}) {
        SCOPED_TRACE(refused);
        okays.clear();
        // The empty name is on the refused list too, so it gets the same warning as level_1.
        // Without that entry it would be refused with the store's own reason.
        Open(Messages(refused, {"", "level_1"}));
        EXPECT_EQ(popup->text->GetText(), refused);
        EXPECT_EQ(popup->warnings->text, "");
        popup->OnOkayClick();
        EXPECT_EQ(popup->warnings->text, EnterNamePopup::kTakenWarning);
        EXPECT_TRUE(okays.empty());
        // A refusal neither calls back nor closes, so the user can correct the name in the same
        // popup.
        EXPECT_EQ(manager->GetTopPopup(), EnterNamePopup::kId);

        popup->text->SetText("level_2");
        popup->OnOkayClick();
        Settle(0.8);
        EXPECT_EQ(okays, Names{"level_2"});
        EXPECT_EQ(manager->GetTopPopup(), "");
    }
}

TEST_F(EnterNamePopupTest, EachOpeningResetsAndValuesOfTheWrongTypeAreNotGiven) {
    // Leaves a name, a refused list, a callback and a warning behind, so the next opening has
    // something to reset.
    Open(Messages("level_1", {"level_1"}));
    popup->OnOkayClick();  // warned
    manager->ClosePopup(EnterNamePopup::kId);
    Settle(0.8);

    auto m = NewMessages();
    // None of the three has the expected type: an int for the name, a single string for the list,
    // and a callback that takes no name.
    m->Set(EnterNamePopup::DEFAULT_STRING, 7);
    m->Set(EnterNamePopup::BAD_NAMES, std::string("level_1"));
    m->Set(EnterNamePopup::OKAY_DELEGATE, std::function<void()>([this] { okays.push_back("wrong"); }));
    Open(m);
    EXPECT_EQ(popup->text->GetText(), "");
    EXPECT_EQ(popup->warnings->text, "");
    popup->text->SetText("level_1");  // no refused names this time, and no callback
    // level_1 was refused a moment ago and now passes, which shows that the old list is gone. The
    // popup closes even though there is no callback to receive the name.
    popup->OnOkayClick();
    Settle(0.8);
    EXPECT_TRUE(okays.empty());
    EXPECT_EQ(manager->GetTopPopup(), "");
}

TEST_F(EnterNamePopupTest, NamesTheStoreWouldRefuseAreRefusedWithTheirReason) {
    // The name with an embedded zero needs its length of 3 spelled out, since a plain literal
    // would end at "a". The last one is a single character over the limit.
    const std::string names[] = {"../x",
                                 "a/b",
                                 "a\\b",
                                 "a.b",
                                 "lab.v2",
                                 "",
                                 "   ",
                                 std::string("a\0b", 3),
                                 std::string(FileManager::kMaxFileNameLength + 1, 'x')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        okays.clear();
        Open(Messages(name, {}));
        popup->text->SetText(name);
        const std::string entered = popup->text->GetText();  // the field may drop characters itself
        popup->OnOkayClick();
        // The expected outcome depends on what the field kept. If dropping characters made the
        // name acceptable, it must differ from the one listed; a listed name that passes unchanged
        // fails the test.
        if (FileManager::TypedNameRefusal(entered).empty()) {
            // Only what the field kept is handed on, and the store takes it.
            EXPECT_NE(entered, name);
            EXPECT_EQ(okays, Names{entered});
            continue;
        }
        EXPECT_TRUE(okays.empty());
        EXPECT_EQ(popup->warnings->text, FileManager::TypedNameRefusal(entered));
        EXPECT_EQ(manager->GetTopPopup(), EnterNamePopup::kId);
        // A refused popup is still open, so it is closed by hand before the next name opens it
        // again.
        manager->ClosePopup(EnterNamePopup::kId);
        Settle(0.8);
    }
}

// The same arrangement for the question: calls records "okay" and "cancel" in the order in which
// the callbacks run.
class SurePopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        popup = dynamic_cast<SurePopup*>(Popup(SurePopup::kId));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->msg.Get(), nullptr);
    }
    void Open(PanelMessages m) {
        manager->OpenPopup(SurePopup::kId, std::move(m));
        Settle(0.8);
    }
    // Looks through direct children and stops at the first match. The result is null both when no
    // child has that name and when the child has no Button.
    engine::Button* ButtonNamed(const char* name) {
        for (size_t i = 0; i < popup->transform()->ChildCount(); ++i) {
            engine::GameObject* child = popup->transform()->GetChild(i)->gameObject();
            if (child->Name() == name) return child->GetComponent<engine::Button>();
        }
        return nullptr;
    }

    SurePopup* popup = nullptr;
    Names calls;
};

TEST_F(SurePopupTest, ButtonsCallTheirCallbackAndCloseAndKeysNotGivenKeepThePreviousOpening) {
    auto m = NewMessages();
    m->Set(SurePopup::OKAY_DELEGATE, SurePopup::Action([this] { calls.push_back("okay"); }));
    m->Set(SurePopup::CANCEL_DELEGATE, SurePopup::Action([this] { calls.push_back("cancel"); }));
    m->Set(SurePopup::MESSAGE, std::string("Overwrite level_1?"));
    Open(m);
    EXPECT_EQ(popup->msg->text, "Overwrite level_1?");
    popup->OnOkayClick();  // the call alone leaves it open
    EXPECT_EQ(manager->GetTopPopup(), SurePopup::kId);
    ASSERT_NE(ButtonNamed("CancelButton"), nullptr);
    // Pressing the button does two things, calling the callback and closing the popup, whereas
    // OnOkayClick above does just the first.
    ButtonNamed("CancelButton")->Press();
    Settle(0.8);
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(calls, (Names{"okay", "cancel"}));
    EXPECT_EQ(manager->GetTopPopup(), "");

    // Only a new question, and an okay of the wrong type: both callbacks stay.
    auto again = NewMessages();
    again->Set(SurePopup::MESSAGE, std::string("Overwrite level_2?"));
    again->Set(SurePopup::OKAY_DELEGATE, 3);
    Open(again);
    EXPECT_EQ(popup->msg->text, "Overwrite level_2?");
    ASSERT_NE(ButtonNamed("OkayButton"), nullptr);
    ButtonNamed("OkayButton")->Press();
    Settle(0.8);
    // The third entry comes from the callback given at the first opening, since the int passed as
    // the okay callback did not replace it.
    EXPECT_EQ(calls, (Names{"okay", "cancel", "okay"}));
    EXPECT_EQ(manager->GetTopPopup(), "");

    Open(nullptr);  // no messages at all
    // Opening with null messages is allowed and leaves the previous question in place.
    EXPECT_EQ(popup->msg->text, "Overwrite level_2?");
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

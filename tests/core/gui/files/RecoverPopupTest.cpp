// The backup list from its template in assets/Gui: the search field filters the rows of the
// current opening by prefix, keeps its text between openings, and stops filtering once closed.
#include <string>
#include <vector>

#include "../GuiTestFixture.h"
#include "core/gui/files/FileListElement.h"
#include "core/gui/files/RecoverPopup.h"
#include "core/gui/widgets/MyToggle.h"
#include "engine/ui/Button.h"

namespace tilehop {

namespace guitest {
namespace {

constexpr const char* kRecover = "LevelEditor/RecoverPopup";

class RecoverPopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        popup = dynamic_cast<RecoverPopup*>(Popup(kRecover));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->search.Get(), nullptr);
    }
    void Open(std::vector<std::string> names) {
        auto m = NewMessages();
        m->Set(RecoverPopup::LIST_OF_OPTIONS, std::move(names));
        m->Set(RecoverPopup::OKAY_DELEGATE,
               RecoverPopup::NameAction([this](const std::string& s) { okays.push_back(s); }));
        m->Set(RecoverPopup::DELETE_DELEGATE, RecoverPopup::NameAction([](const std::string&) {}));
        manager->OpenPopup(kRecover, m);
        Settle(0.8);
    }
    void Close() {
        manager->ClosePopup(kRecover);
        Settle(0.8);
    }
    // The names of the rows now under the list, shown or not.
    std::vector<std::string> Rows(bool shown) {
        std::vector<std::string> out;
        engine::Transform* parent = popup->parentOfListelements.Get();
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject* row = parent->GetChild(i)->gameObject();
            if (row->ActiveSelf() == shown) out.push_back(row->GetComponent<FileListElement>()->text->text);
        }
        return out;
    }
    using Names = std::vector<std::string>;

    RecoverPopup* popup = nullptr;
    std::vector<std::string> okays;
};

TEST_F(RecoverPopupTest, TheSearchShowsTheCurrentRowsStartingWithTheQuery) {
    Open({"old_1", "old_2"});
    Close();
    Open({"abc_24_01_05_9_03_07", "xab", "Abc", "ab"});
    EXPECT_EQ(popup->list.size(), 4u);  // only this opening's rows

    struct Case {
        const char* query;
        Names shown;
        Names hidden;
    };
    for (const Case& c : {Case{"ab", {"abc_24_01_05_9_03_07", "ab"}, {"xab", "Abc"}},
                          Case{"abc_", {"abc_24_01_05_9_03_07"}, {"xab", "Abc", "ab"}},
                          Case{"", {"abc_24_01_05_9_03_07", "xab", "Abc", "ab"}, {}}}) {
        SCOPED_TRACE(c.query);
        popup->search->SetText(c.query);
        EXPECT_EQ(Rows(true), c.shown);
        EXPECT_EQ(Rows(false), c.hidden);
    }

    // A deleted row is skipped by later searches; okay still names the chosen row.
    popup->search->SetText("ab");
    popup->list[0]->deleteButton->Press();
    Settle(0.1);
    popup->search->SetText("x");
    EXPECT_EQ(Rows(true), Names{"xab"});
    popup->list[1]->toggle->gameObject()->GetComponent<engine::Button>()->Press();
    popup->OnOkayClick();
    EXPECT_EQ(okays, Names{"xab"});
}

TEST_F(RecoverPopupTest, TheFieldKeepsItsTextButNewRowsStartShownAndAClosedListIsNotFiltered) {
    Open({"keep", "drop"});
    popup->search->SetText("k");
    EXPECT_EQ(Rows(false), Names{"drop"});
    Close();

    Open({"kilo", "delta"});
    EXPECT_EQ(popup->search->GetText(), "k");
    EXPECT_EQ(Rows(true), (Names{"kilo", "delta"}));
    popup->search->SetText("d");
    EXPECT_EQ(Rows(true), Names{"delta"});

    Close();
    popup->search->SetText("");
    EXPECT_EQ(Rows(false), Names{"kilo"});  // closed: typing changes nothing
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

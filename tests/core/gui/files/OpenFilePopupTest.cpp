// The file list popup from its template in assets/Gui: rows from the messages, okay on the
// selected row, deleting, double clicks (the first click never counts) and lists reopened.
#include <string>
#include <vector>

#include "../GuiTestFixture.h"
#include "core/gui/files/FileListElement.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/gui/files/SurePopup.h"
#include "core/gui/widgets/MyToggle.h"
#include "engine/ui/Button.h"

namespace tilehop {

namespace guitest {
namespace {

constexpr const char* kList = "LevelEditor/OpenFilePopupOnNewCanvas";

class OpenFilePopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        popup = dynamic_cast<OpenFilePopup*>(Popup(kList));
        ASSERT_NE(popup, nullptr);
    }
    void Open(std::vector<std::string> names, bool withDelete) {
        auto m = NewMessages();
        m->Set(OpenFilePopup::LIST_OF_OPTIONS, std::move(names));
        m->Set(OpenFilePopup::OKAY_DELEGATE,
               OpenFilePopup::NameAction([this](const std::string& s) { okays.push_back(s); }));
        if (withDelete)
            m->Set(OpenFilePopup::DELETE_DELEGATE,
                   OpenFilePopup::NameAction([this](const std::string& s) { deletes.push_back(s); }));
        manager->OpenPopup(kList, m);
        Settle(0.8);
    }
    std::vector<FileListElement*> Rows() {
        std::vector<FileListElement*> out;
        engine::Transform* parent = popup->parentOfListelements.Get();
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (auto* row = parent->GetChild(i)->gameObject()->GetComponent<FileListElement>()) out.push_back(row);
        return out;
    }
    static void Click(FileListElement* row) { row->toggle->gameObject()->GetComponent<engine::Button>()->Press(); }
    // Presses a row's delete button and answers the question that opens over the list.
    void Delete(FileListElement* row, bool yes) {
        row->deleteButton->Press();
        Settle(0.8);
        ASSERT_EQ(manager->GetTopPopup(), SurePopup::kId);
        engine::Transform* sure = Popup(SurePopup::kId)->transform();
        const char* answer = yes ? "OkayButton" : "CancelButton";
        for (size_t i = 0; i < sure->ChildCount(); ++i) {
            engine::GameObject* child = sure->GetChild(i)->gameObject();
            if (child->Name() == answer) child->GetComponent<engine::Button>()->Press();
        }
        Settle(0.8);
        EXPECT_EQ(manager->GetTopPopup(), kList);
    }

    OpenFilePopup* popup = nullptr;
    std::vector<std::string> okays;
    std::vector<std::string> deletes;
};

TEST_F(OpenFilePopupTest, OkayChoosesTheSelectedRowAndADeletedRowKeepsTheOthersInPlace) {
    Open({"level_a", "level_b", "level_c"}, true);
    std::vector<FileListElement*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->text->text, "level_c");

    popup->OnOkayClick();  // nothing selected
    EXPECT_TRUE(okays.empty());

    Delete(rows[0], true);
    EXPECT_EQ(deletes, std::vector<std::string>{"level_a"});
    ASSERT_EQ(Rows().size(), 2u);
    Click(rows[2]);
    popup->OnOkayClick();
    EXPECT_EQ(okays, std::vector<std::string>{"level_c"});
    EXPECT_EQ(manager->GetTopPopup(), kList);  // okay keeps the list open

    // Reopened without a delete callback: the rows are the new ones, delete only removes the row.
    manager->ClosePopup(kList);
    Settle(0.8);
    Open({"spline_1", "spline_2"}, false);
    rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    Delete(rows[1], true);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(deletes.size(), 1u);
    Click(rows[0]);
    popup->OnOkayClick();
    EXPECT_EQ(okays.back(), "spline_1");
}

TEST_F(OpenFilePopupTest, DeletingAsksFirstNamingTheFileAndOnlyYesDeletesOnce) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        deletes.clear();
        Open({"level_a", "level_b"}, true);
        FileListElement* row = Rows()[1];
        row->deleteButton->Press();
        Settle(0.8);
        EXPECT_TRUE(deletes.empty());  // nothing before the answer
        ASSERT_EQ(manager->GetTopPopup(), SurePopup::kId);
        auto* sure = dynamic_cast<SurePopup*>(Popup(SurePopup::kId));
        ASSERT_NE(sure, nullptr);
        EXPECT_NE(sure->msg->text.find("level_b"), std::string::npos) << sure->msg->text;
        manager->ClosePopup(SurePopup::kId);
        Settle(0.8);
        Delete(row, yes);
        EXPECT_EQ(deletes, yes ? std::vector<std::string>{"level_b"} : std::vector<std::string>{});
        EXPECT_EQ(Rows().size(), yes ? 1u : 2u);
        // The question is settled: a later yes (a sure popup reopened without callbacks keeps
        // them) deletes nothing more.
        sure->OnOkayClick();
        EXPECT_EQ(deletes.size(), yes ? 1u : 0u);
        manager->ClosePopup(kList);
        Settle(0.8);
    }
}

TEST_F(OpenFilePopupTest, ASecondClickWithinASecondChoosesTheRowAndClosesTheList) {
    struct Case {
        double gap;
        bool chosen;
    };
    for (const Case c : {Case{0.9, true}, Case{1.1, false}}) {
        SCOPED_TRACE(c.gap);
        okays.clear();
        Open({"one", "two"}, true);
        FileListElement* row = Rows()[1];
        Click(row);
        Settle(c.gap);
        Click(row);
        Settle(0.8);
        EXPECT_EQ(okays, c.chosen ? std::vector<std::string>{"two"} : std::vector<std::string>{});
        EXPECT_EQ(manager->GetTopPopup(), c.chosen ? "" : kList);
        if (!c.chosen) {
            manager->ClosePopup(kList);
            Settle(0.8);
        }
    }
}

TEST_F(OpenFilePopupTest, AFirstClickNeverCountsAndAnotherListsRowIsNotThisListsBusiness) {
    // Early in the game the clock is below a second: the first click is only a click.
    Open({"one"}, true);
    FileListElement* row = Rows()[0];
    int doubles = 0;
    const engine::EventToken token = FileListElement::OnDoubleClick().Add([&](FileListElement*) { ++doubles; });
    row->OnClickAt(0.5f);
    EXPECT_EQ(doubles, 0);
    row->OnClickAt(1.2f);
    EXPECT_EQ(doubles, 1);
    FileListElement::OnDoubleClick().Remove(token);

    // A double click on a row outside this list leaves it open and chooses nothing.
    Click(row);  // selected
    engine::GameObject* stranger = world.CreateGameObject("Other Row");
    FileListElement::OnDoubleClick().Invoke(stranger->AddComponent<FileListElement>());
    Settle(0.8);
    EXPECT_TRUE(okays.empty());
    EXPECT_EQ(manager->GetTopPopup(), kList);
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

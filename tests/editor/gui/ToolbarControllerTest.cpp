// The control panel's toolbar in the editor scene: three tabs (File, Edit, Test) over their rows
// of command buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorGuiFixture.h"
#include "editor/gui/ToolbarController.h"
#include "editor/gui/ToolbarItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tilehop {

namespace {

class ToolbarTest : public EditorGuiTest {
  protected:
    void SetUp() override {
        EditorGuiTest::SetUp();
        OpenEditorGui();
        toolbar = GuiObject("Control Panel/Toolbar")->GetComponent<ToolbarController>();
        // A fatal failure in SetUp keeps the test body from running, so Item() never indexes a
        // missing controller or a list with fewer than three items.
        ASSERT_NE(toolbar, nullptr);
        ASSERT_EQ(toolbar->toolbarButtons.size(), 3u);
    }
    ToolbarItem* Item(size_t i) const { return toolbar->toolbarButtons[i].Get(); }
    bool Shown(size_t i) const { return Item(i)->root.Get()->ActiveSelf(); }
    // The comparison is exact, which works because 0 and 1 are exact float values. A tint even
    // slightly off opaque blue counts as not blue.
    bool Blue(size_t i) const {
        const engine::Color c = Item(i)->img.Get()->GetColor();
        return c.r == 0.0f && c.g == 0.0f && c.b == 1.0f && c.a == 1.0f;
    }
    ToolbarController* toolbar = nullptr;
};

TEST_F(ToolbarTest, TheEditorLoadsItsInterfaceWithEveryReferenceResolved) {
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_NE(e.severity, engine::LogSeverity::Error) << e.message;
    }
    EXPECT_TRUE(Shown(0)) << "the File row at start";
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(ToolbarTest, ClickingAnItemShowsOnlyItsContentInBlueThenRaisesItsIndex) {
    std::vector<std::string> seen;
    // The listener samples the state at the moment the event is raised. If the event came before
    // the item's own handler, the entry would read "2 hidden" instead of "2 shown active".
    toolbar->onToolbarClicked.Add([&](int32_t i) {
        seen.push_back(std::to_string(i) + (Shown(static_cast<size_t>(i)) ? " shown" : " hidden") +
                       (toolbar->GetActiveToolbar() == Item(static_cast<size_t>(i))->root.Get() ? " active" : ""));
    });
    Item(2)->btn.Get()->Press();
    EXPECT_EQ(seen, (std::vector<std::string>{"2 shown active"})) << "the item's own handler runs first";
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Blue(0));
    EXPECT_FALSE(Blue(1));
    EXPECT_TRUE(Blue(2));

    // Deactivate(i) leaves the content of item i as the only one shown and blue, so 0 moves the
    // selection away from item 2. The value -1 matches no index and therefore hides all three.
    toolbar->Deactivate(0);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Blue(0));
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(Blue(2));
    toolbar->Deactivate(-1);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i) || Blue(i)) << i;
}

}  // namespace

}  // namespace tilehop

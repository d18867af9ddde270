// The generic popup's content: builder defaults and chaining, and every preset.
#include "GuiTestFixture.h"
#include "core/gui/GenericMessageData.h"
#include "core/util/TestLocalization.h"
#include "engine/io/Application.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::GenericMessageData;

// The data (kept alive by the returned pointer, not by the table).
GenericMessageData::Ptr DataOf(const PanelMessages& m) {
    // The table stores a shared pointer under the key. Returning a copy of it lets callers pass a
    // temporary table, which is gone by the end of their statement.
    auto* d = m->Get<GenericMessageData::Ptr>(GenericMessageData::kDataKey);
    // EXPECT does not end the function, so a missing entry is reported here and null goes back to
    // the caller.
    EXPECT_NE(d, nullptr);
    return d ? *d : nullptr;
}

TEST(GenericMessageDataTest, DefaultsAndChaining) {
    GenericMessageData::Ptr d = GenericMessageData::New();
    EXPECT_EQ(d->header, "HEADER");
    EXPECT_EQ(d->message, (std::vector<std::string>{"Generic popup"}));
    EXPECT_FALSE(d->returnButton || d->yesButton || d->noButton || d->okayButton || d->shopButton || d->videoButton ||
                 d->closeable || d->overrideImage || d->onlyInteractableOnLastPageReached);
    // The default callbacks are set and do nothing, so a button handler may call them unchecked as
    // long as nobody has replaced them with null.
    ASSERT_TRUE(d->OnOkayPress && d->OnClosePress && d->OnReturnPress);
    d->OnOkayPress();  // does nothing

    int okay = 0;
    // Each builder method changes the object and returns the same shared pointer, so a chain edits
    // one message and does not produce copies. Closeable(nullptr) still switches the flag on; only
    // the callback becomes empty.
    GenericMessageData::Ptr same = d->Header("H")->Message({"a", "b"})->Okay([&] { ++okay; })->Closeable(nullptr);
    EXPECT_EQ(same, d);
    EXPECT_TRUE(d->okayButton && d->closeable);
    EXPECT_FALSE(d->OnClosePress) << "a callback may be set to none";
    d->OverrideImage(nullptr)->Icon(nullptr);
    EXPECT_FALSE(d->overrideImage) << "Icon clears the override";
    // Two tables from one message differ, but they share the message itself: a change made through
    // the data after the call is seen through the table too.
    PanelMessages m = d->ToDictionary();
    EXPECT_EQ(DataOf(m), d);
    EXPECT_NE(d->ToDictionary(), m) << "a new table each time";
}

class GenericPresetTest : public GuiTest {
  protected:
    void SetUp() override {
        // The base comes first, since it prepares the world that the localisation is added to.
        GuiTest::SetUp();
        // Every localised text becomes this prefix followed by its key, so an expected string
        // shows exactly which key a preset looked up.
        TestLocalization::Add(world, "text of ");
    }
    void TearDown() override {
        // The quit request belongs to the application and not to the world, so it would carry over
        // into the next test if it were left set.
        engine::Application::ClearQuitRequest();
        GuiTest::TearDown();
    }
};

TEST_F(GenericPresetTest, PresetsFillHeaderPagesAndButtons) {
    // Filled by position in the table below: return, yes, no, okay, shop, video, close.
    struct Flags {
        bool ret, yes, no, okay, shop, video, close;
    };
    struct Case {
        const char* name;
        PanelMessages messages;
        std::string header;
        std::vector<std::string> pages;
        Flags flags;
    };
    auto nop = [] {};
    // The presets run while this table is being built, with the localisation already in place.
    // Localised headers are upper-cased as a whole, prefix included, and so are the coin and
    // diamond pages. The page of SureToQuit keeps its case, and texts passed in by the caller stay
    // as they are. The two SimpleQuestion rows differ only in the boolean argument, which decides
    // whether the popup can be closed.
    const Case cases[] = {
        {"SimpleOkay",
         GenericMessageData::SimpleOkay("H", {"p1", "p2"}, nop),
         "H",
         {"p1", "p2"},
         {false, false, false, true, false, false, true}},
        {"SimpleQuestion later",
         GenericMessageData::SimpleQuestion("Q", {"p"}, nop, nop, true, nop),
         "Q",
         {"p"},
         {false, true, true, false, false, false, true}},
        {"SimpleQuestion now",
         GenericMessageData::SimpleQuestion("Q", {"p"}, nop, nop, false, nop),
         "Q",
         {"p"},
         {false, true, true, false, false, false, false}},
        {"NotEnughCoin",
         GenericMessageData::NotEnughCoin(nop, nop),
         "TEXT OF POPUP.GENERIC.NOTENOUGHMONEY",
         {"TEXT OF POPUP.GENERIC.NOTENOUGHMONEY.COINDESCRIPTION"},
         {false, false, false, false, true, false, true}},
        {"NotEnughDiamond",
         GenericMessageData::NotEnughDiamond(nop, nop),
         "TEXT OF POPUP.GENERIC.NOTENOUGHMONEY",
         {"TEXT OF POPUP.GENERIC.NOTENOUGHMONEY.DIAMONDDESCRIPTION"},
         {false, false, false, false, true, false, true}},
        {"FailedTutorialSection",
         GenericMessageData::FailedTutorialSection({"try again"}),
         "TEXT OF POPUP.GENERIC.YOUHAVEFAILED",
         {"try again"},
         {false, true, true, false, false, false, false}},
        {"SureToQuit",
         GenericMessageData::SureToQuit(),
         "TEXT OF POPUP.GENERIC.SURETOQUIT",
         {"text of Popup.Generic.SureToQuitDescription"},
         {false, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference is enough here, because the table held in the case keeps the message alive
        // after the temporary pointer is gone.
        GenericMessageData& d = *DataOf(c.messages);
        EXPECT_EQ(d.header, c.header);
        EXPECT_EQ(d.message, c.pages);
        EXPECT_EQ(d.returnButton, c.flags.ret);
        EXPECT_EQ(d.yesButton, c.flags.yes);
        EXPECT_EQ(d.noButton, c.flags.no);
        EXPECT_EQ(d.okayButton, c.flags.okay);
        EXPECT_EQ(d.shopButton, c.flags.shop);
        EXPECT_EQ(d.videoButton, c.flags.video);
        EXPECT_EQ(d.closeable, c.flags.close);
    }
}

// Runs the callbacks directly, without a popup on screen, and looks at their effects: counters,
// the panel opened, the calls made to the host and the quit request.
TEST_F(GenericPresetTest, PresetCallbacks) {
    int okays = 0, closes = 0;
    GenericMessageData::Ptr ok = DataOf(GenericMessageData::SimpleOkay("H", {"p"}, [&] { ++okays; }));
    ok->OnOkayPress();
    ok->OnClosePress();
    EXPECT_EQ(okays, 2) << "close runs the same callback";

    EXPECT_FALSE(DataOf(GenericMessageData::NotEnughCoin(nullptr, [&] { ++closes; }))->OnClosePress)
        << "the coin preset drops its close callback";
    // Unlike the coin preset, this one keeps the close callback it is given.
    GenericMessageData::Ptr diamond = DataOf(GenericMessageData::NotEnughDiamond(nullptr, [&] { ++closes; }));
    diamond->OnClosePress();
    EXPECT_EQ(closes, 1);
    // The shop panel has to exist before the callback asks for it. The preset shows a shop button,
    // yet the opening of the shop sits in OnOkayPress.
    AddPanel("Shop Controller Panel");
    diamond->OnOkayPress();
    // Gives the panel change time to finish before the current panel is read.
    Settle(1.0);
    EXPECT_EQ(manager->CurrentPanel(), "Shop Controller Panel");

    std::vector<std::string>& calls = GuiHostStandIn::Add(world)->runCalls;
    GenericMessageData::Ptr failed = DataOf(GenericMessageData::FailedTutorialSection({"x"}));
    failed->OnNoPress();
    failed->OnYesPress();
    // The order follows the presses above: no leads to the menu, and yes restarts from the
    // checkpoint.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu", "restart checkpoint"}));

    GenericMessageData::Ptr quit = DataOf(GenericMessageData::SureToQuit());
    // This preset leaves the no callback empty, so whoever handles the button has to check it
    // before calling.
    EXPECT_FALSE(quit->OnNoPress);
    EXPECT_FALSE(engine::Application::QuitRequested());
    // Only a request is recorded, which is why the test can go on and read it back; TearDown
    // clears it.
    quit->OnYesPress();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

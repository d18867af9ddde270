// The meta-game's host of the interface framework, found in the scene, end to end through the
// generic popup.
#include <gtest/gtest.h>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/IGuiAnalytics.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/results/DeadPanel.h"
#include "meta/services/MetaGuiHost.h"

namespace {

using namespace tilehop;

TEST(MetaGuiHostTest, EveryOkayPressOfTheGenericPopupResetsTheRevivePrice) {
    engine::World world;
    engine::HeadlessRunner run(world);
    world.CreateGameObject("Meta")->AddComponent<MetaGuiHost>();
    auto* manager = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
    // Both objects get a step before the first popup is requested, so the manager isn't used
    // straight after it was added.
    run.Step();
    // 20 differs from the 5 expected below, so the check can't pass on an untouched price. Okay
    // gets a null handler, which leaves the reset to something other than the popup's own
    // callback.
    DeadPanel::checkPointValue_new = 20;
    manager->OpenPopup("GenericPopup", GenericMessageData::New()->Header("Saved")->Okay(nullptr)->ToDictionary());
    run.RunSeconds(1.0);
    auto* popup = dynamic_cast<GenericMessagePopup*>(manager->GetLoadedPopupWithId("GenericPopup")->panel.Get());
    ASSERT_NE(popup, nullptr);
    popup->okayButton->Press();
    EXPECT_EQ(DeadPanel::checkPointValue_new, 5);

    // Emptied first so that the exact count of one covers the call below and nothing recorded
    // while the popup was open.
    AnalysisManager::ClearRecordedEvents();
    IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>();
    ASSERT_NE(analytics, nullptr);
    analytics->SendAnalyticsEvent("ConfirmToStartBoot2");
    auto events = AnalysisManager::RecordedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "ConfirmToStartBoot2");
}

}  // namespace

// The trial character popup over a scripted ad: a completed video closes it and makes the
// offered character the used one without owning it; the close button only goes on; a failed
// video leaves it open; each opening replaces the shown model.
#include "meta/menu/TrialCharacterPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterComponents.h"
#include "core/save/SaveManager.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/run/RunComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/AdvertManager.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/ads/ScriptedAdProvider.h"

namespace tilehop {

namespace {

using Outcome = ScriptedAdProvider::Outcome;

// Builds the popup by hand instead of from a template, so each test decides what the opening
// message table holds. The tests call the popup's own button handlers and then read the save, the
// recorded analysis events and the closes counter.
class TrialCharacterPopupTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        engine::RegisterRenderComponents();
        RegisterRunComponents();
        // The raw pointer is kept so that a test can change the outcome before it presses the
        // video button.
        scripted = ScriptAds(calls);
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        // A trial entry takes the place of the saved selection in GetUsedCharacter, so one left in
        // the save would spoil the before and after comparisons.
        save->EmptyTrialCharacter();

        engine::GameObject* root = world.CreateGameObject("TrialCharacterPopup");
        // The root stays inactive until the component has its model place, so the popup is not
        // active with selectedCharacterPosition unset.
        root->SetActive(false);
        place = world.CreateGameObject("Place");
        place->transform()->SetParent(root->transform(), false);
        popup = root->AddComponent<TrialCharacterPopup>();
        popup->selectedCharacterPosition = place->transform();
        root->SetActive(true);
        popup->Init();
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp has failed, and then save may still be
        // null.
        if (save) save->EmptyTrialCharacter();
        MetaServicesFixture::TearDown();
    }

    // Without a role the table has no TrialRole_ entry at all, which is how the fallback to Blob
    // is reached.
    void Open(std::optional<CharacterId> role) {
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set(TrialCharacterPopup::OnClose_, std::function<void()>([this] { ++closes; }));
        if (role) messages->Set(TrialCharacterPopup::TrialRole_, *role);
        popup->gameObject()->SetActive(true);
        popup->OnOpened(messages);
        run.RunSeconds(1.0);
    }
    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& e : AnalysisManager::RecordedEvents()) ids.push_back(e.eventId);
        return ids;
    }
    // Only asks whether the popup is active; the overload with a role is the one that opens it.
    bool Open() const { return popup->gameObject()->ActiveSelf(); }

    ScriptedAdProvider::Log calls;
    ScriptedAdProvider* scripted = nullptr;
    engine::GameObject* place = nullptr;
    TrialCharacterPopup* popup = nullptr;
    int closes = 0;
};

TEST_F(TrialCharacterPopupTest, ACompletedVideoMakesTheCharacterTheUsedOneWithoutOwningIt) {
    Open(CharacterId::Devil);
    const CharacterId before = save->GetUsedCharacter();
    ASSERT_FALSE(save->HasOwnedCharacter(CharacterId::Devil));
    popup->OnVideoButtonPressed();
    EXPECT_TRUE(log.Contains("看广告，获得角色体验点！"));
    // The scripted video needs run time, so its result is there only after these seconds.
    run.RunSeconds(3.0);
    // ClickAd comes from the press and AdComplete from the finished video; the failing video in
    // the next test leaves ClickAd alone.
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"ClickAd", "AdComplete"}));
    for (const auto& e : AnalysisManager::RecordedEvents())
        EXPECT_EQ(e.parameters.value("point", ""), "TrialCharacter");
    EXPECT_FALSE(Open());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(save->GetUsedCharacter(), CharacterId::Devil);
    EXPECT_TRUE(save->HasUsedCharacter(CharacterId::Devil)) << "a trial entry";
    EXPECT_FALSE(save->HasOwnedCharacter(CharacterId::Devil));
    // With the trial entries gone, the selection from before the video must show again, which
    // proves that the trial did not overwrite it.
    save->EmptyTrialCharacter();
    EXPECT_EQ(save->GetUsedCharacter(), before) << "the saved selection is untouched";
}

TEST_F(TrialCharacterPopupTest, TheCloseButtonGoesOnWithoutATrialAndAFailedVideoLeavesItOpen) {
    Open(CharacterId::Devil);
    scripted->outcome = Outcome::PlayFails;
    popup->OnVideoButtonPressed();
    run.RunSeconds(3.0);
    EXPECT_TRUE(Open());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(EventIds(), std::vector<std::string>{"ClickAd"});
    // The failed video left a ClickAd event, so the list is emptied here to make the last check
    // speak for the close button alone.
    AnalysisManager::ClearRecordedEvents();

    popup->OnCloseButtonPressed();
    run.RunSeconds(1.0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(closes, 1);
    EXPECT_NE(save->GetUsedCharacter(), CharacterId::Devil);
    EXPECT_FALSE(save->HasUsedCharacter(CharacterId::Devil));
    EXPECT_TRUE(EventIds().empty());
}

TEST_F(TrialCharacterPopupTest, EachOpeningReplacesTheModelBlobWithoutARole) {
    Open(std::nullopt);
    EXPECT_EQ(popup->trialRole, CharacterId::Blob);
    Open(CharacterId::Saturn);
    // The first opening already put a model here and was never closed, so a count of one means the
    // second opening removed it.
    ASSERT_EQ(place->transform()->ChildCount(), 1u) << "one model stands at the place";
    engine::GameObject* model = place->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(model->Name(), "Saturn(Clone)");
    EXPECT_EQ(model->Layer(), TrialCharacterPopup::kModelLayer);
    ASSERT_NE(model->GetComponent<Ball>(), nullptr);
    // The model keeps its Ball component, but disabled, so it stands as a figure and does not
    // play.
    EXPECT_FALSE(model->GetComponent<Ball>()->Enabled());
}

}  // namespace

}  // namespace tilehop

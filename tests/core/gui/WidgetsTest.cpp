// Small interface components: conditional objects, items on a circle, animation event relay,
// particles that follow their panel, hide on creation.
#include <cmath>

#include "GuiTestFixture.h"
#include "core/gui/widgets/AdditionalCondition.h"
#include "core/gui/widgets/ConditionalObject.h"
#include "core/gui/widgets/DisableOn.h"
#include "core/gui/widgets/EventCallFromAnimation.h"
#include "core/gui/widgets/Rotataion3DBasePanel.h"
#include "core/gui/widgets/StopParticlesOnPanelChange.h"
#include "engine/render/ParticleSystem.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::AdditionalCondition;
using tilehop::ConditionalObject;

// Exercises small interface components one at a time and checks which objects end up active, where
// they stand or which events fire. FixedCondition lets a test dictate the answer of a condition,
// so the decision table for ConditionalObject can combine platform lists with conditions freely.
// The carousel is built from a JSON template placed in the world's cache, while the particle test
// opens and closes a real panel through the manager. Several checks follow the triggering call
// with no frame in between, because the effect has to be immediate.
class FixedCondition : public AdditionalCondition {
    ENGINE_COMPONENT(FixedCondition)
  public:
    bool holds = true;
    bool IsConditionFulfilled() override { return holds; }
};

// The decision is made in steps, and a later one overrides an earlier one: the enabled list, the
// disabled list, then the conditions in order. A platform found in both lists is therefore hidden
// unless a condition enables the object again.
TEST_F(GuiTest, ConditionalObjectDecidesByPlatformThenConditions) {
    using A = AdditionalCondition::ActionType;
    struct Case {
        const char* name;
        // Both lists are compared with the running platform, which the cases expect to count as
        // ANDROID; a list holding just IOS decides nothing.
        std::vector<PlatformTypes> enabled, disabled;
        std::vector<std::pair<bool, A>> conditions;  // holds, action taken when it holds (else Nothing)
        // Where nothing decides, this state must survive, so such cases are tried from both shown
        // and hidden.
        bool startActive;
        bool expectActive;
    };
    // In the case of the last deciding condition, the target starts hidden, Disable keeps it
    // hidden, Enable shows it, and the final Nothing leaves that standing, so it ends up shown.
    const Case cases[] = {
        {"both lists: hidden", {PlatformTypes::ANDROID}, {PlatformTypes::ANDROID}, {}, true, false},
        {"condition enables after the lists",
         {PlatformTypes::ANDROID},
         {PlatformTypes::ANDROID},
         {{true, A::Enable}},
         true,
         true},
        {"no decision keeps it", {}, {}, {{true, A::Nothing}}, false, false},
        {"no decision keeps it shown", {PlatformTypes::IOS}, {}, {}, true, true},
        {"last deciding condition wins",
         {},
         {},
         {{true, A::Disable}, {true, A::Enable}, {true, A::Nothing}},
         false,
         true},
        {"condition that does not hold takes its false action",
         {PlatformTypes::ANDROID},
         {},
         {{false, A::Enable}},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = world.CreateGameObject("Target");
        target->SetActive(c.startActive);
        engine::GameObject* holder = world.CreateGameObject("Holder");
        // An inactive holder and DontCheck together ensure that the explicit Check below is what
        // makes the decision.
        holder->SetActive(false);
        auto* co = holder->AddComponent<ConditionalObject>();
        co->checkAt = ConditionalObject::CheckAtType::DontCheck;
        co->alwaysEnabledPlatforms = c.enabled;
        co->alwaysDisabledPlatforms = c.disabled;
        co->checkForAdditionalConditions = true;
        co->activeObject = target;
        for (auto [holds, action] : c.conditions) {
            // Conditions sit on the holder itself and are not handed to the ConditionalObject,
            // which finds them there. They are added in table order because the last deciding one
            // wins.
            auto* cond = holder->AddComponent<FixedCondition>();
            cond->holds = holds;
            (holds ? cond->actionWhenTrue : cond->actionWhenFalse) = action;
        }
        co->Check();
        EXPECT_EQ(target->ActiveSelf(), c.expectActive);
    }
}

TEST_F(GuiTest, ConditionalObjectChecksWhenEnabledAndSwitchesItsOwnObject) {
    engine::GameObject* go = world.CreateGameObject("Self");
    go->SetActive(false);
    auto* co = go->AddComponent<ConditionalObject>();
    co->checkAt = ConditionalObject::CheckAtType::OnEnable;
    co->alwaysDisabledPlatforms = {PlatformTypes::ANDROID};
    // With activeObject left unset, the component acts on its own object. The check runs inside
    // this call, so the object is inactive again by the time it returns.
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(GuiTest, RotationPanelSpacesFourItemsEvenly) {
    // Fields that refer to objects hold paths below the template's root, such as "Items/I0", so
    // they have to match the names under children.
    nlohmann::ordered_json t = {
        {"name", "Carousel"},
        {"components",
         {{{"type", "GuiPanelData"}, {"fields", {{"panel", ""}}}},
          {{"type", "Rotataion3DBasePanel"},
           {"fields",
            {{"rSelectorRadius", 10.0},
             {"centerPoint", "Center"},
             {"itemParentPrefab", "Holder"},
             {"debugItemList", {"Items/I0", "Items/I1", "Items/I2", "Items/I3"}}}}}}},
        {"children",
         {{{"name", "Center"}, {"position", {1, 2, 3}}},
          {{"name", "Holder"}},
          {{"name", "Items"}, {"children", {{{"name", "I0"}}, {{"name", "I1"}}, {{"name", "I2"}}, {{"name", "I3"}}}}},
          {{"name", "Button"}, {"components", {{{"type", "GuiButton"}}}}}}}};
    // The cache key is the manager's template folder plus the panel name, so that asking for the
    // panel by name finds this template.
    world.TemplateCache()[std::string(GuiPanelManager::kTemplateFolder) + "Carousel"] =
        engine::Templates::BuildFromJson(t, "Carousel");
    auto* panel = dynamic_cast<tilehop::Rotataion3DBasePanel*>(Panel("Carousel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->holders.size(), 4u);
    // The template has one GuiButton; initialising twice would collect it twice.
    EXPECT_EQ(panel->buttons.size(), 1u) << "initialised once";
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* h = panel->holders[i]->transform();
        // Four items share 360 degrees, so the holders stand at 0, 90, 180 and 270. Adding 360
        // before fmod folds a negative angle into that range: -90 becomes 270.
        EXPECT_NEAR(std::fmod(h->LocalEulerAngles().y + 360.0f, 360.0f), 90.0f * static_cast<float>(i), 1e-3f);
        // Holders stay at the centre and differ in rotation alone. Each item hangs off its holder
        // at the radius of 10, so turning the holder places it on the circle.
        EXPECT_NEAR((h->Position() - engine::Vector3(1, 2, 3)).Magnitude(), 0.0f, 1e-4f);
        engine::Transform* item = panel->debugItemList[i]->transform();
        EXPECT_EQ(item->Parent(), h);
        EXPECT_NEAR((item->Position() - engine::Vector3(1, 2, 3)).Magnitude(), 10.0f, 1e-3f);
    }
    // Item 0 lies on the negative z side of the centre.
    EXPECT_NEAR(panel->debugItemList[0]->transform()->Position().z, 3.0f - 10.0f, 1e-3f);
    // The object that serves as the prefab belongs to the panel too, and must not show beside the
    // four holders.
    EXPECT_FALSE(panel->itemParentPrefab->ActiveSelf());
}

TEST_F(GuiTest, ParticlesFollowTheirPanelAndAnimationEventsRelay) {
    TemplateOptions o;
    o.children.push_back({{"name", "Sparkles"},
                          {"components", {{{"type", "ParticleSystem"}}, {{"type", "StopParticlesOnPanelChange"}}}}});
    AddPanel("P", o);
    GuiPanel* panel = Panel("P");
    engine::GameObject* sparkles = panel->transform()->Find("Sparkles")->gameObject();
    manager->OpenPanel("P");
    Settle(1.0);
    EXPECT_TRUE(sparkles->ActiveSelf());
    // No frames run after this call, so the particles have to react to the start of closing, not
    // to its end.
    panel->Close();
    EXPECT_FALSE(sparkles->ActiveSelf()) << "off as soon as closing starts";
    Settle(1.0);
    panel->gameObject()->SetActive(true);  // the open panel is "P" still: opened again by hand
    panel->OnOpened(nullptr);
    EXPECT_TRUE(sparkles->ActiveSelf()) << "on at the start of the opening";

    engine::GameObject* go = world.CreateGameObject("Relay");
    auto* relay = go->AddComponent<tilehop::EventCallFromAnimation>();
    int fired = 0;
    relay->eventToTrigger.AddListener([&] { ++fired; });
    // The relay answers to a single event name; the return value tells whether the name was
    // handled, and an unknown one fires nothing.
    EXPECT_TRUE(relay->OnAnimationEvent("TriggerEvent"));
    EXPECT_FALSE(relay->OnAnimationEvent("Other"));
    EXPECT_EQ(fired, 1);

    engine::GameObject* hidden = world.CreateGameObject("Hidden");
    // Adding the component is enough to hide the object, with no frame needed.
    hidden->AddComponent<tilehop::DisableOn>();
    EXPECT_FALSE(hidden->ActiveSelf());
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop

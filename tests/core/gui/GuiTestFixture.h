/*
 * Builds the small scene that the interface tests share and lets them drive it frame by frame.
 * SetUp wires a manager to its two roots and runs its Start; a test then puts templates into the
 * world's cache and asks the manager to open them by id. A template has to be added before its id
 * is opened or looked up. Nothing moves by itself: animations, queued requests and scripted keys
 * advance only when the test steps the runner, directly or through Settle and PressBack.
 */
#pragma once
// A scene with a panel manager (panel root and popup root) and templates built in code under
// the manager's template folder: panels and popups are GiuPanels with one GuiButton child,
// animated for 0.5 s (no animator) unless an animator state length is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GuiHostStandIn.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace guitest {

using namespace tilehop::Varel::GuiManager;
using tilehop::GiuPanel;

// A panel that keeps the messages of its last opening.
class GuiProbePanel : public GiuPanel {
    ENGINE_COMPONENT(GuiProbePanel)
  public:
    PanelMessages lastMessages;
    int openings = 0;
    void OnOpened(PanelMessages messages) override {
        // The base gets the messages first because the next line moves them out, after which the
        // parameter must not be read.
        GiuPanel::OnOpened(messages);
        lastMessages = std::move(messages);
        ++openings;
    }
};

struct TemplateOptions {
    bool waitingForClosedAnimation = true;
    // Counts for popups only, and AddPopup overwrites it with its own argument.
    int layer = 0;
    float animatorOpenLength = -1.0f;  // < 0: no animator
    // Used only when animatorOpenLength is 0 or more, since otherwise no animator is written.
    float animatorCloseLength = 0.3f;
    std::string panelType = "GuiProbePanel";
    nlohmann::ordered_json panelFields = nlohmann::ordered_json::object();
    // Extra children of the root (template form).
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
};

class GuiTest : public ::testing::Test {
  protected:
    engine::World world;
    // Built from world, so it has to be declared after it: members are constructed in this order
    // and destroyed in reverse.
    engine::HeadlessRunner run{world};
    GuiPanelManager* manager = nullptr;

    void SetUp() override {
        // Input is static and may still hold keys or pointer state from an earlier test.
        engine::Input::Reset();
        engine::GameObject* root = world.CreateGameObject("Gui");
        engine::GameObject* panels = world.CreateGameObject("Panels");
        engine::GameObject* popups = world.CreateGameObject("Popups");
        panels->transform()->SetParent(root->transform(), false);
        popups->transform()->SetParent(root->transform(), false);
        manager = root->AddComponent<GuiPanelManager>();
        // Both roots must be set before the step below, because that is when the manager's Start
        // runs.
        manager->panelRoot = panels->transform();
        manager->popupRoot = popups->transform();
        run.Step();  // the manager's Start (nothing initially open)
    }

    // Describes one object that carries its data component, an animator if wanted, and the panel
    // itself, with the extra children and the button below it.
    static nlohmann::ordered_json TemplateJson(const std::string& id, bool popup, const TemplateOptions& o) {
        nlohmann::ordered_json panelFields = o.panelFields;
        // Written after panelFields has been copied, so the option wins over an entry of the same
        // name in it.
        panelFields["waitingForClosedAnimation"] = o.waitingForClosedAnimation;
        nlohmann::ordered_json container = {{"type", popup ? "GuiPopupData" : "GuiPanelData"},
                                            {"fields", {{"panel", ""}}}};
        if (popup) container["fields"]["layer"] = o.layer;
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        components.push_back(container);
        // A length of 0 still makes an animator, one whose Open state takes no time; a negative
        // length leaves it out.
        if (o.animatorOpenLength >= 0.0f) {
            panelFields["animator"] = "";
            components.push_back({{"type", "Animator"},
                                  {"fields",
                                   {{"controller",
                                     {{"defaultState", "Idle"},
                                      {"states",
                                       {{{"name", "Idle"}, {"length", 1.0}, {"loop", true}},
                                        {{"name", "Open"}, {"length", o.animatorOpenLength}},
                                        {{"name", "Close"}, {"length", o.animatorCloseLength}}}}}}}}});
        }
        components.push_back({{"type", o.panelType}, {"fields", panelFields}});
        nlohmann::ordered_json children = o.children;
        // ButtonOf finds the child by this name, so an extra child should not be called "Button"
        // too.
        children.push_back({{"name", "Button"}, {"components", {{{"type", "Button"}}, {{"type", "GuiButton"}}}}});
        return {{"name", id}, {"components", components}, {"children", children}};
    }

    // ASSERT_NE leaves only this helper. After a failed build the calling test goes on, with the
    // failure recorded.
    void AddTemplate(const std::string& id, bool popup, const TemplateOptions& o = {}) {
        engine::GameObject* t = engine::Templates::BuildFromJson(TemplateJson(id, popup, o), id);
        ASSERT_NE(t, nullptr) << id;
        // The key is the manager's template folder followed by the id, so the manager finds the
        // built object under the path it would use for that id. Adding the same id again replaces
        // the entry.
        world.TemplateCache()[std::string(GuiPanelManager::kTemplateFolder) + id] = t;
    }
    void AddPanel(const std::string& id, const TemplateOptions& o = {}) { AddTemplate(id, false, o); }
    // Takes the options by value because the layer is changed in them; the caller's copy stays as
    // it was.
    void AddPopup(const std::string& id, int layer, TemplateOptions o = {}) {
        o.layer = layer;
        AddTemplate(id, true, o);
    }

    // Neither lookup is checked before use, so the id must be one the manager can find. The same
    // holds for Popup below.
    GuiPanel* Panel(const std::string& id) { return manager->GetLoadedPanelWithId(id)->panel.Get(); }
    GuiPanel* Popup(const std::string& id) { return manager->GetLoadedPopupWithId(id)->panel.Get(); }
    GuiButton* ButtonOf(GuiPanel* p) {
        return p->gameObject()->transform()->Find("Button")->gameObject()->GetComponent<GuiButton>();
    }
    bool IsOpen(GuiPanel* p) { return p->gameObject()->ActiveSelf() && !p->runningAnimation; }

    // Runs until the panel has finished opening (at most two seconds).
    void Settle(double seconds = 1.0) { run.RunSeconds(seconds); }
    std::vector<std::string> History() const { return {manager->panelHistory.begin(), manager->panelHistory.end()}; }
    void PressBack() {
        // Scheduled for the next frame, which the step then runs. On return the press has been
        // handled, but an animation it started has only begun.
        run.Script().BackAtFrame(engine::Time::FrameCount() + 1);
        run.Step();
    }
};

}  // namespace guitest

}  // namespace tilehop

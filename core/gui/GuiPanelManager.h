#pragma once
// The panels and popups of one scene. Templates are loaded from the resources on first use
// (kTemplateFolder + identifier) and kept for the life of the scene.
//
// Panels: one is open at a time; the ones opened before it form a back history. Opening a
// panel closes the open one; when that one has waitingForClosedAnimation, the new panel opens
// only after its closing animation, and a further request made before the new panel has
// finished opening is dropped.
// Popups: stacked by layer over the panel. A popup opens only above every open popup (and not
// while its own animation runs); otherwise its request waits in a queue, which is looked at
// one frame after each popup has closed (the highest queued layer first, earliest among
// equals; at most one request per closed popup).
// While a panel or popup animates, and while a popup covers it, the buttons beneath are off.
// The back key (Escape) closes the top popup, else goes back one panel.
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelID.h"
#include "core/gui/PanelMessages.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace tilehop::Varel::GuiManager {

struct RequestToOpenPopup {
    std::string id;
    PanelMessages messages;
    bool operator==(const RequestToOpenPopup& o) const { return id == o.id && messages == o.messages; }
};

class GuiPanelManager : public engine::Component {
    ENGINE_COMPONENT(GuiPanelManager)
  public:
    static constexpr int notValidLayer = -1000;
    static constexpr float zOrder = 0.001f;
    // The resource folder of the panel and popup templates.
    static constexpr const char* kTemplateFolder = "Gui/";

    // ---- set in the scene
    engine::Handle<GuiPanel> TutorialPopup;  // a panel that implements ITutorialPopup
    GuiPanelID initiallyOpen;
    engine::Handle<engine::Transform> panelRoot;
    engine::Handle<engine::Transform> popupRoot;
    std::vector<GuiPanelID> preLoadedPanels;
    std::vector<GuiPopupID> preLoadedPopups;

    // ---- state
    std::string currentPanel;  // "" before the first opening
    std::list<std::string> panelHistory;
    bool previousPanel = true;
    // The panel waiting for the open panel's closing animation.
    std::optional<std::string> requestToOpenPanelId;
    PanelMessages requestToOpenPanelMessages;
    std::vector<std::string> openedPopups;  // in opening order
    std::list<RequestToOpenPopup> requestToOpenPopups;
    std::map<std::string, engine::Handle<GuiPanelData>> loadedPanels;
    std::map<std::string, engine::Handle<GuiPopupData>> loadedPopups;
    // Invoked when back is asked for with an empty history.
    engine::Event<> OnBackPresedOnEmptyHistory;

    static GuiPanelManager* Instance();
    const std::string& CurrentPanel() const { return currentPanel; }

    void OpenPanel(const std::string& id, PanelMessages messages = nullptr);
    void BackToPreviousPanel();
    virtual void AddPanelHistory(const std::string& panelId);
    void OpenPopup(const std::string& id, PanelMessages messages = nullptr);
    void ClosePopup(const std::string& id);
    void CloseTopPopup();
    void CloseAllPopup(bool removeAllRequestToOpenPopups);
    // The open popup with the highest layer; "" when none is open.
    std::string GetTopPopup() const;
    bool IsLoadedPanel(const std::string& id) const { return loadedPanels.count(id) != 0; }
    bool IsLoadedPopup(const std::string& id) const { return loadedPopups.count(id) != 0; }
    // The template's container, loading it first if needed; null (logged) without a template.
    GuiPanelData* GetLoadedPanelWithId(const std::string& id) { return LoadPanelWithId(id); }
    GuiPopupData* GetLoadedPopupWithId(const std::string& id) { return LoadPopupWithId(id); }
    GuiPanelData* LoadPanelWithId(const std::string& id);
    GuiPopupData* LoadPopupWithId(const std::string& id);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool /*focus*/) override {}
    virtual engine::Routine OpenPanelNow(std::string id, PanelMessages messages);
    virtual void SetupInputModules() {}
    virtual void CheckAndroidBackInput();
    virtual void OnOpenedPanel(const std::string& id);
    virtual void OnClosedPanel(const std::string& id);
    virtual void OnOpenedPopup(const std::string& id);
    virtual void OnClosedPopup(const std::string& id);
    virtual void OnClickedButton() {}

  private:
    template <class Data>
    Data* LoadTemplate(const std::string& id, std::map<std::string, engine::Handle<Data>>& loaded,
                       engine::Transform* root, bool isPanel);
    GuiPanel* PanelOf(const std::string& id) const;
    GuiPanel* PopupPanelOf(const std::string& id) const;
    int LayerOf(const std::string& popupId) const;
    bool MayOpenNow(int layer) const;
    void StartClosingPopup(const std::string& id);
    void SendTutorialConfirmAnalytics();
    engine::Routine OpenPopupNow(std::string id, PanelMessages messages);
    engine::Routine CheckPopupQueue();

    static inline engine::Handle<GuiPanelManager> instance_;
};

}  // namespace tilehop::Varel::GuiManager

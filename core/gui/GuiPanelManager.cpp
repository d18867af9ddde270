/*
 * Turns requests by identifier into loaded templates, and drives opening and closing through
 * next-frame routines and the panels' own events. A request goes through LoadTemplate, which
 * creates the object if it is not loaded and hooks its onOpened and onWillClosed to the manager;
 * OpenPanelNow or OpenPopupNow then activates it and calls OnOpened a frame later. The closing
 * events move things on: OnClosedPanel starts the waiting panel, and OnClosedPopup gives buttons
 * back and looks at the popup queue. The layer checks read openedPopups, so its entries must
 * follow what is really on screen.
 */
#include "core/gui/GuiPanelManager.h"

#include <algorithm>

#include "core/gui/AssetUtility.h"
#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiComponents.h"
#include "core/gui/GuiUtility.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/gui/ITutorialPopup.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop::Varel::GuiManager {

void GuiPanelManager::Reflect(engine::FieldVisitor& v) {
    // The strings are the keys of the scene data, so they must match it exactly. Run-time state
    // such as the history and the queue stays out.
    v.Field("TutorialPopup", TutorialPopup);
    v.Field("initiallyOpen", initiallyOpen);
    v.Field("panelRoot", panelRoot);
    v.Field("popupRoot", popupRoot);
    v.Field("preLoadedPanels", preLoadedPanels);
    v.Field("preLoadedPopups", preLoadedPopups);
}

// The cached handle gives null once its manager is gone; the current world is then searched and
// the result cached again. Callers must expect null when there is no world or no manager in it.
GuiPanelManager* GuiPanelManager::Instance() {
    if (GuiPanelManager* m = instance_.Get()) return m;
    if (!engine::World::HasCurrent()) return nullptr;
    GuiPanelManager* found = engine::World::Current().FindObjectOfType<GuiPanelManager>();
    instance_ = found;
    return found;
}

void GuiPanelManager::Awake() {
    RegisterGuiComponents();  // the templates name the framework's components
    instance_ = this;
    loadedPanels.clear();
    loadedPopups.clear();
    panelHistory.clear();
    openedPopups.clear();
    requestToOpenPopups.clear();
    requestToOpenPanelId.reset();
    requestToOpenPanelMessages.reset();
    SetupInputModules();
    // Preloading must follow the clearing of the maps, which would otherwise forget the objects
    // just created.
    for (const GuiPanelID& p : preLoadedPanels) LoadPanelWithId(p.id);
    for (const GuiPopupID& p : preLoadedPopups) LoadPopupWithId(p.id);
}

// With an empty initiallyOpen, OpenPanel returns at once and no panel is opened here.
void GuiPanelManager::Start() { OpenPanel(initiallyOpen.id, nullptr); }

void GuiPanelManager::Update() { CheckAndroidBackInput(); }

void GuiPanelManager::CheckAndroidBackInput() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) && !engine::Input::GetButtonDown("back")) return;
    // An open popup takes the key even when it keeps it for itself, so one press never both closes
    // a popup and goes back a panel.
    if (!openedPopups.empty()) {
        if (const GuiPanel* top = PopupPanelOf(GetTopPopup()); top != nullptr && top->KeepsBackKey()) return;
        CloseTopPopup();
    } else {
        BackToPreviousPanel();
    }
}

// ---- templates

template <class Data>
Data* GuiPanelManager::LoadTemplate(const std::string& id, std::map<std::string, engine::Handle<Data>>& loaded,
                                    engine::Transform* root, bool isPanel) {
    if (auto it = loaded.find(id); it != loaded.end()) {
        if (Data* d = it->second.Get()) return d;
        loaded.erase(it);  // destroyed with its objects: load it again
    }
    engine::GameObject* go =
        id.empty() ? nullptr : AssetUtility::CreateInstance(kTemplateFolder + id, {}, transform()->Rotation());
    Data* data = go ? go->GetComponent<Data>() : nullptr;
    GuiPanel* panel = data ? data->panel.Get() : nullptr;
    if (!panel) {
        Logger::LogError(std::string(isPanel ? "Ez nem panel: " : "Ez nem popup: ") + id);
        if (go) engine::World::Current().Destroy(go);
        return nullptr;
    }
    // Entered before Init, so that a lookup of the same identifier from inside Init finds this
    // object instead of creating a second one.
    loaded.emplace(id, data);
    go->transform()->SetParent(root, false);

    // Init runs before the identifier is assigned and before the manager listens, so it cannot
    // rely on either.
    panel->Init();
    panel->onClickedButton.Add([this] { OnClickedButton(); });
    panel->DeactiveButtons();
    panel->id = id;
    if (isPanel) {
        panel->onOpened.Add([this](const std::string& opened) { OnOpenedPanel(opened); });
        panel->onWillClosed.Add([this](const std::string& closed) { OnClosedPanel(closed); });
    } else {
        panel->onOpened.Add([this](const std::string& opened) { OnOpenedPopup(opened); });
        panel->onWillClosed.Add([this](const std::string& closed) { OnClosedPopup(closed); });
    }
    go->SetActive(false);
    return data;
}

GuiPanelData* GuiPanelManager::LoadPanelWithId(const std::string& id) {
    return LoadTemplate(id, loadedPanels, panelRoot.Get(), true);
}

GuiPopupData* GuiPanelManager::LoadPopupWithId(const std::string& id) {
    return LoadTemplate(id, loadedPopups, popupRoot.Get(), false);
}

GuiPanel* GuiPanelManager::PanelOf(const std::string& id) const {
    auto it = loadedPanels.find(id);
    GuiPanelData* d = it == loadedPanels.end() ? nullptr : it->second.Get();
    return d ? d->panel.Get() : nullptr;
}

GuiPanel* GuiPanelManager::PopupPanelOf(const std::string& id) const {
    auto it = loadedPopups.find(id);
    GuiPopupData* d = it == loadedPopups.end() ? nullptr : it->second.Get();
    return d ? d->panel.Get() : nullptr;
}

// An unloaded or destroyed popup yields notValidLayer, which the comparisons treat as below any
// layer above -1000: it neither blocks an opening nor becomes the top popup.
int GuiPanelManager::LayerOf(const std::string& popupId) const {
    auto it = loadedPopups.find(popupId);
    GuiPopupData* d = it == loadedPopups.end() ? nullptr : it->second.Get();
    return d ? d->layer : notValidLayer;
}

// ---- panels

void GuiPanelManager::OpenPanel(const std::string& id, PanelMessages messages) {
    if (id == currentPanel) return;
    if (id.empty()) return;
    // Loading comes before anything is closed, so an identifier without a template leaves the open
    // panel as it is.
    if (!LoadPanelWithId(id)) return;
    if (GuiPanel* open = currentPanel.empty() ? nullptr : PanelOf(currentPanel)) {
        if (open->waitingForClosedAnimation) {
            if (requestToOpenPanelId) return;  // one request waits already: dropped
            // The request is stored before Close, so that OnClosedPanel finds it whenever the
            // closing event arrives.
            requestToOpenPanelId = id;
            requestToOpenPanelMessages = std::move(messages);
            open->Close();
            return;
        }
        open->Close();
    }
    StartCoroutine(OpenPanelNow(id, std::move(messages)));
}

// The parameters are taken by value because the routine outlives the caller's strings across the
// frame wait.
engine::Routine GuiPanelManager::OpenPanelNow(std::string id, PanelMessages messages) {
    if (id.empty()) co_return;
    GuiPanel* panel = PanelOf(id);
    if (!panel) co_return;
    if (!previousPanel) {
        // Going back drops the entry that BackToPreviousPanel has just read: with history A, B and
        // current C, B opens and A remains.
        if (!panelHistory.empty()) panelHistory.pop_back();
    } else {
        // Going forward to a panel already in the history cuts the history from that entry on, so
        // no loop builds up. With history A, B and current C, opening B leaves A, while opening D
        // gives A, B, C. On the first opening currentPanel is empty, the erased range is empty
        // too, and nothing is pushed.
        auto at = std::find(panelHistory.begin(), panelHistory.end(), id);
        if (at != panelHistory.end() || currentPanel.empty()) {
            panelHistory.erase(at, panelHistory.end());
        } else {
            panelHistory.push_back(currentPanel);
        }
    }
    currentPanel = id;
    engine::Handle<GuiPanel> handle(panel);
    panel->gameObject()->SetActive(true);
    co_await engine::NextFrame();
    // The object may have been destroyed during the frame, so only the handle is used from here,
    // not the raw pointer.
    if (!handle) co_return;
    handle->OnOpened(std::move(messages));
    previousPanel = true;
    GuiUtility::SortDirectChildren(panelRoot.Get());
}

void GuiPanelManager::BackToPreviousPanel() {
    if (panelHistory.empty()) {
        OnBackPresedOnEmptyHistory.Invoke();
        return;
    }
    // Tells OpenPanelNow to shorten the history instead of extending it; it is set back to true
    // there after OnOpened.
    previousPanel = false;
    const std::string last = panelHistory.back();
    OpenPanel(last, nullptr);
}

void GuiPanelManager::AddPanelHistory(const std::string& panelId) { panelHistory.push_back(panelId); }

void GuiPanelManager::OnOpenedPanel(const std::string& /*id*/) {
    // The request is held until the new panel has finished opening, not just until it starts; this
    // is what makes OpenPanel drop requests in between.
    requestToOpenPanelId.reset();
    requestToOpenPanelMessages.reset();
}

void GuiPanelManager::OnClosedPanel(const std::string& /*id*/) {
    // currentPanel still names the closing panel here when another waits for it, because only
    // OpenPanelNow changes it.
    GuiPanel* current = PanelOf(currentPanel);
    if (current && current->waitingForClosedAnimation && requestToOpenPanelId) {
        StartCoroutine(OpenPanelNow(*requestToOpenPanelId, requestToOpenPanelMessages));
    }
}

// ---- popups

bool GuiPanelManager::MayOpenNow(int layer) const {
    for (const std::string& open : openedPopups) {
        // An equal layer blocks as well: with layer 3 open, a popup of layer 3 waits and one of
        // layer 4 may open.
        if (LayerOf(open) >= layer) return false;
    }
    return true;
}

void GuiPanelManager::OpenPopup(const std::string& id, PanelMessages messages) {
    GuiPopupData* data = LoadPopupWithId(id);
    if (!data) return;
    GuiPanel* popup = data->panel.Get();
    if (MayOpenNow(data->layer) && !popup->runningAnimation) {
        StartCoroutine(OpenPopupNow(id, std::move(messages)));
    } else {
        requestToOpenPopups.push_back(RequestToOpenPopup{id, std::move(messages)});
    }
}

engine::Routine GuiPanelManager::OpenPopupNow(std::string id, PanelMessages messages) {
    if (id.empty()) co_return;
    GuiPopupData* data = LoadPopupWithId(id);
    if (!data) co_return;
    engine::Handle<GuiPopupData> handle(data);
    // Recorded before the frame wait, so the popup already blocks its own and lower layers while
    // it is still opening.
    openedPopups.push_back(id);
    engine::Transform* t = data->gameObject()->transform();
    const engine::Vector3 remembered = t->LocalPosition();
    data->gameObject()->SetActive(true);
    co_await engine::NextFrame();
    if (!handle || !handle->panel) co_return;
    handle->panel->OnOpened(std::move(messages));
    // x and y return to their values from before activation, and z comes from the layer: layer 5
    // gives 0.005.
    handle->gameObject()->transform()->SetLocalPosition(
        engine::Vector3(remembered.x, remembered.y, static_cast<float>(handle->layer) * zOrder));
    GuiUtility::SortDirectChildren(popupRoot.Get());
}

void GuiPanelManager::OnOpenedPopup(const std::string& id) {
    const int layer = LayerOf(id);
    if (!openedPopups.empty()) {
        if (GuiPanel* panel = PanelOf(currentPanel)) panel->DeactiveButtons();
    }
    for (const std::string& open : openedPopups) {
        // The opening popup is in the list itself; the strict comparison leaves its own buttons
        // alone.
        if (LayerOf(open) < layer) {
            if (GuiPanel* below = PopupPanelOf(open)) below->DeactiveButtons();
        }
    }
}

void GuiPanelManager::StartClosingPopup(const std::string& id) {
    // An identifier not loaded yet is loaded here; its object is inactive, so Close leaves it
    // alone.
    GuiPopupData* data = LoadPopupWithId(id);
    if (!data) return;
    if (GuiPanel* popup = data->panel.Get()) popup->Close();
}

// Only this way of closing reports the tutorial confirmation; the back key and CloseAllPopup go
// through StartClosingPopup directly.
void GuiPanelManager::ClosePopup(const std::string& id) {
    StartClosingPopup(id);
    SendTutorialConfirmAnalytics();
}

void GuiPanelManager::CloseTopPopup() {
    const std::string top = GetTopPopup();
    if (!top.empty()) StartClosingPopup(top);
}

void GuiPanelManager::CloseAllPopup(bool removeAllRequestToOpenPopups) {
    if (removeAllRequestToOpenPopups) requestToOpenPopups.clear();
    // Works on a copy, because OnClosedPopup erases from openedPopups and would upset a loop over
    // it.
    const std::vector<std::string> closing = openedPopups;
    for (const std::string& id : closing) StartClosingPopup(id);
    // From here the layer checks see no open popup, even if closing animations still run. Each
    // closing event still arrives later, and its erase then finds nothing.
    openedPopups.clear();
}

std::string GuiPanelManager::GetTopPopup() const {
    std::string top;
    int best = notValidLayer;
    for (const std::string& open : openedPopups) {
        const int layer = LayerOf(open);
        // Strictly higher, so among equal layers the one opened first wins.
        if (layer > best) {
            best = layer;
            top = open;
        }
    }
    return top;
}

void GuiPanelManager::OnClosedPopup(const std::string& id) {
    std::erase(openedPopups, id);
    // The panel's buttons come back only with the last popup; otherwise just the new top popup
    // gets its buttons.
    if (openedPopups.empty()) {
        if (GuiPanel* panel = PanelOf(currentPanel)) panel->ActiveButtons();
    }
    const std::string top = GetTopPopup();
    if (!top.empty()) {
        if (GuiPanel* popup = PopupPanelOf(top)) popup->ActiveButtons();
    }
    StartCoroutine(CheckPopupQueue());
}

engine::Routine GuiPanelManager::CheckPopupQueue() {
    // onWillClosed is raised before the object is deactivated. Without this wait, a queued request
    // for the same popup could activate it only to have it switched off again.
    co_await engine::NextFrame();
    auto best = requestToOpenPopups.end();
    int bestLayer = notValidLayer;
    for (auto it = requestToOpenPopups.begin(); it != requestToOpenPopups.end(); ++it) {
        const int layer = LayerOf(it->id);
        if (layer > bestLayer) {
            bestLayer = layer;
            best = it;
        }
    }
    // If the highest queued layer may not open, no lower one may either, so checking one is
    // enough. With layers 2, 5, 5 queued and 3 open, the first 5 opens; with 5 open, all three
    // stay queued.
    if (best == requestToOpenPopups.end() || !MayOpenNow(bestLayer)) co_return;
    // Copied before the erase, which invalidates the iterator.
    RequestToOpenPopup request = *best;
    requestToOpenPopups.erase(best);
    StartCoroutine(OpenPopupNow(request.id, request.messages));
}

// A press of the tutorial popup's ok button closes a popup: the tutorial section is confirmed.
void GuiPanelManager::SendTutorialConfirmAnalytics() {
    if (!engine::Input::PointerOverUi()) return;
    // The field holds a plain GuiPanel, so the cast gives null for an empty handle or a panel
    // without ITutorialPopup, and nothing is sent.
    auto* tutorial = dynamic_cast<ITutorialPopup*>(TutorialPopup.Get());
    engine::GameObject* ok = tutorial ? tutorial->OkButtonObject() : nullptr;
    if (!ok || ok->Name() != "OkButton") return;
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const int32_t section = save->GetTutorialSection();
    Logger::Log("点击到确认按钮：" + std::to_string(section));
    static constexpr const char* kEvents[] = {"ConfirmToStartBoot1", "ConfirmToStartBoot2", "ConfirmToStartBoot3",
                                              "ConfirmToStartBoot4"};
    // Guards the array index: sections 0 to 3 map to the four events, so section 2 sends
    // ConfirmToStartBoot3.
    if (section < 0 || section > 3) return;
    if (IGuiAnalytics* analytics = FindGuiHost<IGuiAnalytics>()) analytics->SendAnalyticsEvent(kEvents[section]);
}

}  // namespace tilehop::Varel::GuiManager

/*
 * Splits the editor screen into bands and derives the camera rectangles and the property panel
 * from one factor per band. Lines add their entries to scrollbars in their own Start; StartRoutine
 * later copies that list as the defaults, and Initialize sorts the active camera windows into the
 * bands. A factor changes through OnScroll, for one line, or through a layout action, for four,
 * and both end in Refresh. Entries are found by position, so a line's layer has to equal its index
 * in scrollbars.
 */
#include "editor/viewports/ViewPortController.h"

#include <algorithm>
#include <cmath>

#include "core/util/Logger.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/Level3DEditorController.h"
#include "editor/viewports/ViewPortScrollbar.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {
struct Layout {
    std::string_view name;
    std::array<float, 4> factors;
};
constexpr Layout kLayouts[] = {
    {ViewPortController::LAYOUT_2D, {0.0f, 0.03397508f, 0.0792752f, 0.8138021f}},
    {ViewPortController::LAYOUT_3D, {0.0f, 0.03397508f, 0.6511891f, 0.8138021f}},
    {ViewPortController::LAYOUT_CURVY, {0.0f, 0.414496f, 0.7678369f, 0.8138021f}},
};
}  // namespace

const std::array<float, 4>* ViewPortController::LayoutFactors(std::string_view name) {
    for (const Layout& layout : kLayouts) {
        if (layout.name == name) return &layout.factors;
    }
    return nullptr;
}

void ViewPortController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine ViewPortController::StartRoutine() {
    // The lines need to have registered before the copy below is taken: Initialize restores
    // scrollbars from it, so a line that registers later drops out at the next Initialize.
    co_await engine::WaitForFrames(2);
    defaultScrollbars = scrollbars;
    if (!propertyPanel) {
        if (engine::GameObject* object = engine::World::Current().Find(kPropertyPanelName))
            propertyPanel = engine::RectTransform::Find(object);
    }
    if (!verticalScroller) {
        if (engine::GameObject* object = engine::World::Current().Find(kPropertyScrollName))
            verticalScroller = engine::RectTransform::Find(object);
    }
    Initialize();
    // The callbacks hold a handle rather than this, so a call that arrives after the controller is
    // gone finds null and does nothing.
    engine::Handle<ViewPortController> self(this);
    if (Level3DEditorController* preview = Level3DEditorController::Instance()) {
        initializedToken_ = preview->onInitialized.Add([self] {
            if (ViewPortController* me = self.Get()) me->OnLevel3DEditorInitialized();
        });
    }
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        otherDataToken_ = input->AddOtherDataListener([self](LevelEditorActionType action, const std::string& data) {
            if (ViewPortController* me = self.Get()) me->OnEditorActionActivated(action, data);
        });
    }
}

void ViewPortController::OnDestroy() {
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance())
        input->RemoveOtherDataListener(otherDataToken_);
    if (Level3DEditorController* preview = Level3DEditorController::Instance())
        preview->onInitialized.Remove(initializedToken_);
}

void ViewPortController::Initialize() {
    scrollbars = defaultScrollbars;
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance()) gui->FindCams();
    // Each list is emptied before it is refilled, because the entries are shared with the defaults
    // and still hold the cameras of the previous grouping.
    for (const Entry& band : scrollbars) band->cam.emplace();
    std::vector<CameraWindow*> windows;
    engine::World::Current().FindObjectsOfType(windows);
    for (CameraWindow* window : windows) {
        if (!window->IsActiveAndEnabled()) continue;
        if (window->layer < 0 || static_cast<size_t>(window->layer) >= scrollbars.size()) {
            Logger::LogWarning("ViewPortController: the camera window of " + window->gameObject()->Name() +
                               " names no band: " + std::to_string(window->layer));
            continue;
        }
        if (engine::Camera* camera = window->GetComponent<engine::Camera>())
            scrollbars[static_cast<size_t>(window->layer)]->cam->push_back(camera);
    }
    if (!scrollbars.empty()) {
        if (ViewPortScrollbar* first = scrollbars.front()->scroller.Get()) first->StickToBottom();
    }
    // StickToBottom refreshes only if its move is accepted, and there may be no first line, so the
    // new camera lists are applied here.
    Refresh(false);
}

bool ViewPortController::Overlap() const {
    for (size_t i = 0; i + 1 < scrollbars.size(); ++i) {
        // Equal neighbours are in order: 0, 0.3, 0.3 passes and leaves a band of height zero,
        // while 0, 0.4, 0.3 is an overlap.
        if (scrollbars[i]->factor > scrollbars[i + 1]->factor) return true;
    }
    return false;
}

bool ViewPortController::OnScroll(float factor, int32_t layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= scrollbars.size()) return false;
    if (Overlap()) return false;
    ScrollEntry& band = *scrollbars[static_cast<size_t>(layer)];
    const float old = band.factor;
    // The move is tried on the entry itself and rolled back if it breaks the order. With factors
    // 0, 0.5 and 0.75, moving band 1 to 0.8 passes band 2, so 0.5 is put back.
    band.factor = factor;
    if (Overlap()) {
        band.factor = old;
        return false;
    }
    Refresh(false);
    return true;
}

void ViewPortController::Refresh(bool forceOnVisuals) {
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance();
    const float view3Dwidth = gui != nullptr ? gui->view3Dwidth : 16.0f;
    const float view3Dheight = gui != nullptr ? gui->view3Dheight : 9.0f;
    for (size_t i = 0; i < scrollbars.size(); ++i) {
        const ScrollEntry& band = *scrollbars[i];
        if (!band.cam) return;
        const float top = i + 1 < scrollbars.size() ? scrollbars[i + 1]->factor : 1.0f;
        for (const engine::Handle<engine::Camera>& handle : *band.cam) {
            engine::Camera* camera = handle.Get();
            if (camera == nullptr) continue;
            camera->rect.y = band.factor;
            camera->rect.w = std::fabs(top - band.factor);
            const CameraWindow* window = camera->GetComponent<CameraWindow>();
            if (window != nullptr && window->module == SelectedModule::Editor3D && view3Dheight > 0.0f &&
                screenWidth > 0.0f) {
                // The preview keeps its aspect ratio, but never grows wider than the screen.
                const float width = camera->rect.w * screenHeight / view3Dheight * view3Dwidth / screenWidth;
                // On a 1920 by 1080 screen with a 16 by 9 view, a band of height 0.5 is 540 pixels
                // high, so the width is 540 / 9 * 16 = 960 pixels, or 0.5 of the screen.
                camera->rect.z = std::min(width, 1.0f);
            }
        }
        if (forceOnVisuals) {
            if (ViewPortScrollbar* line = band.scroller.Get()) line->RefreshPositionFromFactor(band.factor);
        }
    }
    if (scrollbars.size() < 4) return;
    const float top = scrollbars[2]->factor * screenHeight;
    const float size = scrollbars[3]->factor * screenHeight - top;
    if (engine::RectTransform* panel = propertyPanel.Get()) AnchorBetween(top, size, *panel);
    if (engine::RectTransform* scroller = verticalScroller.Get()) AnchorBetween(top, size, *scroller);
}

float ViewPortController::ScaleOfFirstLine() const {
    if (scrollbars.empty()) return 1.0f;
    const ViewPortScrollbar* line = scrollbars.front()->scroller.Get();
    return line != nullptr && line->scaleFactor > 0.0f ? line->scaleFactor : 1.0f;
}

// Turns pixels into canvas units: at scale 2, a top of 270 and a size of 540 become y 135 and
// height 270.
void ViewPortController::AnchorBetween(float top, float size, engine::RectTransform& rect) const {
    const float s = ScaleOfFirstLine();
    rect.SetSizeDelta({rect.SizeDelta().x, size / s});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, top / s});
}

void ViewPortController::OnEditorActionActivated(LevelEditorActionType action, const std::string& otherData) {
    if (action != LevelEditorActionType::ChangeLayout) return;
    // The factors are written straight to the entries, since moving one line at a time through
    // OnScroll could be refused halfway: going from the 2D to the curvy preset, band 1 would reach
    // 0.414 while band 2 is still at 0.079. An unknown name or fewer than four bands changes no
    // factor.
    if (const std::array<float, 4>* factors = LayoutFactors(otherData); factors != nullptr && scrollbars.size() >= 4) {
        for (size_t i = 0; i < factors->size(); ++i) scrollbars[i]->factor = (*factors)[i];
    }
    // The visuals are forced because no drag has moved the lines to their new factors.
    Refresh(true);
}

bool ViewPortController::OnAction(std::string_view method) {
    if (LayoutFactors(method) == nullptr) return false;
    OnEditorActionActivated(LevelEditorActionType::ChangeLayout, std::string(method));
    return true;
}

void ViewPortController::Reflect(engine::FieldVisitor& v) {
    v.Field("propertyPanel", propertyPanel);
    v.Field("verticalScroller", verticalScroller);
}

}  // namespace tilehop

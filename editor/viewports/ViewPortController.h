#pragma once
// The editor screen cut into horizontal bands stacked from the bottom up. Band k's lower line
// is the draggable ViewPortScrollbar whose `layer` is k, at `factor` of the screen height; a
// band shows the cameras whose CameraWindow names it, over the band's full height (the 3D
// preview keeps the main GUI's aspect ratio inside it, at most the screen's width). The
// property panel and its scroller are stretched between the lines of bands 2 and 3. The
// ChangeLayout action (its other data LAYOUT_2D, LAYOUT_3D or LAYOUT_CURVY) sets the four
// factors at once; the scene's buttons call the same names.
//
// Factors never decrease from one band to the next: a move that would break that is refused,
// and while they are out of order every move is refused until a preset restores the order.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

class ViewPortScrollbar;

class ViewPortController : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(ViewPortController)
  public:
    static constexpr const char* LAYOUT_2D = "LAYOUT_2D";
    static constexpr const char* LAYOUT_3D = "LAYOUT_3D";
    static constexpr const char* LAYOUT_CURVY = "LAYOUT_CURVY";
    static constexpr const char* kPropertyPanelName = "Property Panel";
    static constexpr const char* kPropertyScrollName = "Property Scroll";

    // One band. Shared between the bands in use and the defaults, so a regrouping keeps the
    // factors.
    struct ScrollEntry {
        engine::Handle<ViewPortScrollbar> scroller;
        std::optional<std::vector<engine::Handle<engine::Camera>>> cam{std::in_place};
        float factor = 0.0f;
    };
    using Entry = std::shared_ptr<ScrollEntry>;

    // A preset's four factors, bottom band first; null for a name that is no preset.
    static const std::array<float, 4>* LayoutFactors(std::string_view name);

    std::vector<Entry> scrollbars;
    engine::Handle<engine::RectTransform> propertyPanel;
    engine::Handle<engine::RectTransform> verticalScroller;
    std::vector<Entry> defaultScrollbars;

    void Initialize();
    void Refresh(bool forceOnVisuals);
    bool OnScroll(float factor, int32_t layer);
    bool Overlap() const;
    // The rectangle's height becomes size ÷ s and its anchored y top ÷ s, with s the scale
    // factor of band 0's line.
    void AnchorBetween(float top, float size, engine::RectTransform& rect) const;
    void OnLevel3DEditorInitialized() { Initialize(); }
    void OnEditorActionActivated(LevelEditorActionType action, const std::string& otherData);

    // The layout buttons: "LAYOUT_2D", "LAYOUT_3D", "LAYOUT_CURVY".
    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine StartRoutine();
    float ScaleOfFirstLine() const;

    engine::EventToken otherDataToken_{};
    engine::EventToken initializedToken_{};
};

}  // namespace tilehop

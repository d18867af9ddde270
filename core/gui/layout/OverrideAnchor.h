#pragma once
// Glues a rectangle's edges to the edges of other rectangles: Normal takes all four edges from
// one target (then sizes the rectangle to fit them), Advanced takes each edge from a target of
// its own (an edge without a target is left alone). Each edge is the target's top, bottom or
// centre (left, right or centre) plus an offset. updateType says when this is applied:
// 0 before the first frame, 1 on every enabling, 2 every frame, 3 every frame after all frame
// updates, 4 every fixed step (applied once a frame: the frame loop has no fixed step),
// 5 in every frame in which the screen orientation has changed.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace tilehop::Varel::GuiManager {

enum class AnchorType { None = 0, Normal = 1, Advanced = 2 };
enum class UpdateType { Start = 0, OnEnable = 1, Update = 2, LateUpdate = 3, FixedUpdate = 4, OrientationChange = 5 };
enum class nGUI_VerticalAnchor { TargetTop = 0, TargetBottom = 1, TargetCenter = 2 };
enum class nGUI_HorizontalAnchor { TargetLeft = 0, TargetRight = 1, TargetCenter = 2 };

struct NormalAnchorBox {
    engine::Handle<engine::RectTransform> target;
    nGUI_VerticalAnchor top = nGUI_VerticalAnchor::TargetTop;
    float topPlus = 0.0f;
    nGUI_HorizontalAnchor right = nGUI_HorizontalAnchor::TargetRight;
    float rightPlus = 0.0f;
    nGUI_VerticalAnchor bottom = nGUI_VerticalAnchor::TargetBottom;
    float bottomPlus = 0.0f;
    nGUI_HorizontalAnchor left = nGUI_HorizontalAnchor::TargetLeft;
    float leftPlus = 0.0f;
    void Reflect(engine::FieldVisitor& v);
};

struct AdvancedAnchorBox {
    engine::Handle<engine::RectTransform> topTarget;
    nGUI_VerticalAnchor top = nGUI_VerticalAnchor::TargetTop;
    float topPlus = 0.0f;
    engine::Handle<engine::RectTransform> rightTarget;
    nGUI_HorizontalAnchor right = nGUI_HorizontalAnchor::TargetRight;
    float rightPlus = 0.0f;
    engine::Handle<engine::RectTransform> bottomTarget;
    nGUI_VerticalAnchor bottom = nGUI_VerticalAnchor::TargetBottom;
    float bottomPlus = 0.0f;
    engine::Handle<engine::RectTransform> leftTarget;
    nGUI_HorizontalAnchor left = nGUI_HorizontalAnchor::TargetLeft;
    float leftPlus = 0.0f;
    void Reflect(engine::FieldVisitor& v);
};

class OverrideAnchor : public engine::Component {
    ENGINE_COMPONENT(OverrideAnchor)
  public:
    AnchorType type = AnchorType::None;
    UpdateType updateType = UpdateType::Start;
    NormalAnchorBox normalAnchor;
    AdvancedAnchorBox advancedAnchor;
    bool landscape = true;  // the screen orientation seen last
    engine::Handle<engine::RectTransform> thisRectTransform;
    float topPosition = 0.0f;
    float bottomPosition = 0.0f;
    float rightPosition = 0.0f;
    float leftPosition = 0.0f;

    void Apply();
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void ApplyNormal();
    void ApplyAdvanced();
};

ENGINE_ENUM_NAMES(tilehop::Varel::GuiManager::AnchorType, {"None", 0}, {"Normal", 1}, {"Advanced", 2})
ENGINE_ENUM_NAMES(tilehop::Varel::GuiManager::nGUI_VerticalAnchor, {"TargetTop", 0}, {"TargetBottom", 1},
                  {"TargetCenter", 2})
ENGINE_ENUM_NAMES(tilehop::Varel::GuiManager::nGUI_HorizontalAnchor, {"TargetLeft", 0}, {"TargetRight", 1},
                  {"TargetCenter", 2})

}  // namespace tilehop::Varel::GuiManager

/*
 * Moves and sizes a rectangle by the edges of other rectangles. The engine's callbacks each
 * compare updateType with their own moment and call Apply, which picks the normal or advanced way
 * by type. Both read a target edge, add the offset, store the sum and move the rectangle there;
 * sizes then come from the distance between stored edges. Awake must have found the rectangle
 * first, or Apply does nothing.
 */
#include "core/gui/layout/OverrideAnchor.h"

#include <cmath>

#include "core/gui/layout/RectTransformExtensions.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace tilehop::Varel::GuiManager {

namespace {
using X = RectTransformExtensions;

// A square screen counts as landscape, so going from 800x600 to 600x600 is no orientation change.
bool Landscape() { return engine::Screen::Width() >= engine::Screen::Height(); }

float Edge(const engine::RectTransform& t, nGUI_VerticalAnchor a) {
    switch (a) {
        case nGUI_VerticalAnchor::TargetTop: return X::GetTopYPosition(t);
        case nGUI_VerticalAnchor::TargetBottom: return X::GetBottomYPosition(t);
        // TargetCenter ends here, as does a value outside the enum.
        default: return X::GetCenterYPosition(t);
    }
}
float Edge(const engine::RectTransform& t, nGUI_HorizontalAnchor a) {
    switch (a) {
        case nGUI_HorizontalAnchor::TargetLeft: return X::GetLeftXPosition(t);
        case nGUI_HorizontalAnchor::TargetRight: return X::GetRightXPosition(t);
        default: return X::GetCenterXPosition(t);
    }
}
}  // namespace

void NormalAnchorBox::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("top", top);
    v.Field("topPlus", topPlus);
    v.Field("right", right);
    v.Field("rightPlus", rightPlus);
    v.Field("bottom", bottom);
    v.Field("bottomPlus", bottomPlus);
    v.Field("left", left);
    v.Field("leftPlus", leftPlus);
}

void AdvancedAnchorBox::Reflect(engine::FieldVisitor& v) {
    v.Field("topTarget", topTarget);
    v.Field("top", top);
    v.Field("topPlus", topPlus);
    v.Field("rightTarget", rightTarget);
    v.Field("right", right);
    v.Field("rightPlus", rightPlus);
    v.Field("bottomTarget", bottomTarget);
    v.Field("bottom", bottom);
    v.Field("bottomPlus", bottomPlus);
    v.Field("leftTarget", leftTarget);
    v.Field("left", left);
    v.Field("leftPlus", leftPlus);
}

// Only the settings are visited; the rectangle, the orientation and the edge positions are worked
// out at run time.
void OverrideAnchor::Reflect(engine::FieldVisitor& v) {
    v.Field("type", type);
    v.Field("updateType", updateType);
    v.Field("normalAnchor", normalAnchor);
    v.Field("advancedAnchor", advancedAnchor);
}

void OverrideAnchor::Awake() {
    thisRectTransform = engine::RectTransform::Of(gameObject());
    landscape = Landscape();
}

void OverrideAnchor::Start() {
    // Read again so that a turn of the screen between Awake and the first frame is not taken for a
    // change in Update.
    landscape = Landscape();
    if (updateType == UpdateType::Start) Apply();
}

void OverrideAnchor::OnEnable() {
    if (updateType == UpdateType::OnEnable) Apply();
}

void OverrideAnchor::Update() {
    if (updateType == UpdateType::Update || updateType == UpdateType::FixedUpdate) Apply();
    // In this mode nothing is applied at the start: the first placement comes with the first
    // change. The new orientation is stored before applying, so each change applies once.
    if (updateType == UpdateType::OrientationChange && Landscape() != landscape) {
        landscape = Landscape();
        Apply();
    }
}

void OverrideAnchor::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Apply();
}

void OverrideAnchor::Apply() {
    if (!thisRectTransform) return;
    if (type == AnchorType::Advanced) ApplyAdvanced();
    if (type == AnchorType::Normal) ApplyNormal();
}

// Each setter moves the whole rectangle without resizing it, so on each axis the later call
// decides the position: bottom after top, left after right. Changing this order changes which edge
// the position is taken from.
void OverrideAnchor::ApplyNormal() {
    const engine::RectTransform* target = normalAnchor.target.Get();
    if (!target) return;
    engine::RectTransform& self = *thisRectTransform;
    const NormalAnchorBox& a = normalAnchor;
    topPosition = Edge(*target, a.top) + a.topPlus;
    X::SetTopPosition(self, topPosition);
    bottomPosition = Edge(*target, a.bottom) + a.bottomPlus;
    X::SetBottomPosition(self, bottomPosition);
    rightPosition = Edge(*target, a.right) + a.rightPlus;
    X::SetRightPosition(self, rightPosition);
    leftPosition = Edge(*target, a.left) + a.leftPlus;
    X::SetLeftPosition(self, leftPosition);
    // A target with edges at 250 and 150, topPlus -10 and bottomPlus 10 gives 240 and 160, so the
    // height is 80. The absolute value keeps the size from going negative when the offsets make
    // the edges cross.
    X::SetSize(self, engine::Vector2(std::fabs(rightPosition - leftPosition), std::fabs(topPosition - bottomPosition)));
}

void OverrideAnchor::ApplyAdvanced() {
    engine::RectTransform& self = *thisRectTransform;
    const AdvancedAnchorBox& a = advancedAnchor;
    if (const auto* t = a.topTarget.Get()) {
        topPosition = Edge(*t, a.top) + a.topPlus;
        X::SetTopPosition(self, topPosition);
    }
    if (const auto* t = a.bottomTarget.Get()) {
        bottomPosition = Edge(*t, a.bottom) + a.bottomPlus;
        X::SetBottomPosition(self, bottomPosition);
    }
    if (const auto* t = a.rightTarget.Get()) {
        rightPosition = Edge(*t, a.right) + a.rightPlus;
        X::SetRightPosition(self, rightPosition);
    }
    if (const auto* t = a.leftTarget.Get()) {
        leftPosition = Edge(*t, a.left) + a.leftPlus;
        X::SetLeftPosition(self, leftPosition);
    }
    // A size needs both edges of its axis from this call: the stored position of an edge without a
    // target is 0 or left from an earlier call. With one target the rectangle is only moved and
    // keeps its size.
    if (a.topTarget && a.bottomTarget) X::SetHeight(self, std::fabs(topPosition - bottomPosition));
    if (a.rightTarget && a.leftTarget) X::SetWidth(self, std::fabs(rightPosition - leftPosition));
}

}  // namespace tilehop::Varel::GuiManager

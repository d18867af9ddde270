#pragma once
// Automatic placement of rows and columns (lists of rows, tool bars).
//
// VerticalLayoutGroup / HorizontalLayoutGroup place their active children (those with a
// RectTransform and without LayoutElement::ignoreLayout) one after the other from the
// top (left), `spacing` apart inside `padding`, the block aligned by childAlignment. A
// child's size is its own unless childControlWidth / childControlHeight: then it is its
// preferred size (LayoutElement, else a Text's or an Image's preferred size, else nested
// group's), stretched to the free space along the other axis with childForceExpand*, and
// along the layout axis sharing the free space by flexible size when childForceExpand is
// set. Children are anchored at the group's upper-left corner.
//
// ContentSizeFitter sets its own rect's size per axis to the preferred size of its
// content (a group's: padding + children + spacing) or leaves it (Unconstrained).
//
// Layout runs in LateUpdate (order -900: after every Update, before scroll views move),
// once per frame from each outermost group or fitter down; LayoutRebuilder::Rebuild(rect)
// does it at once (after adding rows in code, before reading their places).
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

class LayoutElement final : public Component {
    ENGINE_COMPONENT(LayoutElement)
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;  // -1: not set
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    void Reflect(FieldVisitor& v) override;
};

class LayoutGroup : public Component {
  public:
    Vector4 padding{};  // left, right, top, bottom
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    virtual bool Vertical() const = 0;
    int UpdateOrder() const override { return -900; }
    void Reflect(FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
};

class VerticalLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
  public:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
  public:
    bool Vertical() const override { return false; }
};

class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    int UpdateOrder() const override { return -900; }
    void Reflect(FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
};

class LayoutRebuilder {
  public:
    // Lays out the subtree at `rect` now (groups and fitters in it).
    static void Rebuild(RectTransform* rect);
    // Minimum and preferred size of an element as its parent group sees it.
    static Vector2 PreferredSize(RectTransform* rect);
    static Vector2 MinSize(RectTransform* rect);
};

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2})

}  // namespace engine

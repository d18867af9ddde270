#pragma once
// Edge and size operations on interface rectangles. The getters give the edges of a centred
// rectangle around its world position (they ignore the pivot); the setters move the world
// position so that the edge lands where asked, honouring the pivot. Sizes are taken in world
// units (the rectangle's size times its lossy scale), so getters and setters agree at any
// uniform canvas scale; at scale 1 they are the plain rectangle sizes.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace tilehop::Varel::GuiManager {

class RectTransformExtensions {
  public:
    using RT = engine::RectTransform;
    static float GetWidth(const RT& t);
    static float GetHeight(const RT& t);
    static engine::Vector2 GetSize(const RT& t);
    static float GetTopYPosition(const RT& t);
    static float GetBottomYPosition(const RT& t);
    static float GetCenterYPosition(const RT& t);
    static float GetLeftXPosition(const RT& t);
    static float GetRightXPosition(const RT& t);
    static float GetCenterXPosition(const RT& t);
    static void SetTopPosition(RT& t, float y);
    static void SetBottomPosition(RT& t, float y);
    static void SetRightPosition(RT& t, float x);
    static void SetLeftPosition(RT& t, float x);
    static void SetLeftBottomPosition(RT& t, engine::Vector2 p);
    static void SetLeftTopPosition(RT& t, engine::Vector2 p);
    static void SetRightBottomPosition(RT& t, engine::Vector2 p);
    static void SetRightTopPosition(RT& t, engine::Vector2 p);
    static void SetPositionOfCenter(RT& t, engine::Vector2 p);
    // Pivot, lower anchor and upper anchor all become v.
    static void SetPivotAndAnchors(RT& t, engine::Vector2 v);
    // Grows or shrinks the rectangle around its pivot (nothing when the size is already it).
    static void SetSize(RT& t, engine::Vector2 newSize);
    static void SetWidth(RT& t, float width);
    static void SetHeight(RT& t, float height);
    static void SetScaleToOne(RT& t);

  private:
    // World units per rectangle unit along x and y.
    static engine::Vector2 Scale(const RT& t);
};

}  // namespace tilehop::Varel::GuiManager

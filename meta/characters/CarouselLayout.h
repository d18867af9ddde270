#pragma once
// Lays the containers of a snapping carousel out along its scroll view's content, `spacing`
// canvas units apart, so that page i of the snap widget (normalised position i / (n - 1))
// stands in the middle of the view: the content (anchored and pivoted at its left edge) is
// the view's width plus (n - 1) spacings wide, and container i sits at half the view's width
// plus i spacings.
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

void LayOutCarousel(engine::ScrollRect* scroll, const std::vector<engine::Transform*>& containers, float spacing);

}  // namespace tilehop

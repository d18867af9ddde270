/*
 * Sizes a carousel's content and places its containers so that each page can be centred in the
 * view.
 */
#include "meta/characters/CarouselLayout.h"

#include "engine/ui/RectTransform.h"

namespace tilehop {

void LayOutCarousel(engine::ScrollRect* scroll, const std::vector<engine::Transform*>& containers, float spacing) {
    if (scroll == nullptr) return;
    engine::RectTransform* content = scroll->content.Get();
    engine::RectTransform* view = scroll->viewport.Get();
    // A scroll view without a viewport is measured by its own rectangle.
    if (view == nullptr) view = scroll->gameObject()->GetComponent<engine::RectTransform>();
    if (content == nullptr || view == nullptr) return;
    const float viewWidth = view->Width();
    const size_t n = containers.size();
    const float pages = n > 1 ? static_cast<float>(n - 1) : 0.0f;
    content->SetAnchorMin({0.0f, 0.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({viewWidth + pages * spacing, 0.0f});
    for (size_t i = 0; i < n; ++i) {
        // A null container still uses up its slot, so later ones keep their page.
        if (containers[i] == nullptr) continue;
        // With a view 800 wide, spacing 300 and three containers, the content is 1400 wide and
        // they sit at 400, 700 and 1000.
        containers[i]->SetLocalPosition({viewWidth * 0.5f + static_cast<float>(i) * spacing, 0.0f, 0.0f});
    }
}

}  // namespace tilehop

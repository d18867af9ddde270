/*
 * Runs immediate-mode drawing callbacks and forwards their pictures to the draw list being
 * collected. Behaviours register themselves on construction, and current_ marks whose callback is
 * running, which is what lets DrawTexture accept a draw.
 */
#include "engine/ui/Gui.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SafeCall.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

std::vector<Handle<GuiBehaviour>>& Gui::Behaviours() {
    static std::vector<Handle<GuiBehaviour>> list;
    return list;
}

GuiBehaviour::GuiBehaviour() { Gui::Behaviours().push_back(Handle<GuiBehaviour>(this)); }

void Gui::DrawTexture(const Rect& px, const std::shared_ptr<Texture>& texture) {
    UiDrawList* list = UiDrawList::Collecting();
    if (!list || current_.IsNull()) return;
    list->AddImmediate(px, texture, color_, current_);
}

void Gui::RunOnGui(World& world) {
    auto& list = Behaviours();
    // Entries of destroyed behaviours are dropped here, before the count is taken.
    std::erase_if(list, [](const Handle<GuiBehaviour>& h) { return !h.Get(); });
    // OnGUI may construct behaviours, which grows the list; indexing survives the reallocation,
    // and newcomers wait for the next call.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        GuiBehaviour* b = list[i].Get();
        if (!b || !b->IsActiveAndEnabled() || &b->gameObject()->world() != &world) continue;
        current_ = b->Id();
        detail::SafeCall(b, "OnGUI", [&] { b->OnGUI(); });
    }
    current_ = {};
}

}  // namespace engine

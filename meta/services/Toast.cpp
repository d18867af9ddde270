/*
 * Builds a small canvas for a message and lets a component on its root count down and destroy it.
 * The static handle tracks the toast now shown.
 */
#include "meta/services/Toast.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "meta/ads/AdOverlay.h"

namespace tilehop {

Toast* Toast::Show(const std::string& text, double seconds) {
    if (!engine::World::HasCurrent()) return nullptr;
    if (Toast* shown = current.Get()) AdOverlay::DestroyRoot(shown->gameObject());
    engine::GameObject* root = AdOverlay::MakeCanvas("Toast", 32500);
    engine::Image* box =
        AdOverlay::Box(root->transform(), "Message", {0.5f, 0.0f}, {0, 160}, {640, 64}, {0.1f, 0.1f, 0.12f, 0.9f});
    // Lets presses pass through to whatever lies beneath the message.
    box->raycastTarget = false;
    AdOverlay::Label(box->transform(), text, 26, {1, 1, 1, 1});
    Toast* toast = root->AddComponent<Toast>();
    toast->message_ = text;
    toast->left_ = seconds;
    current = toast;
    return toast;
}

void Toast::Update() {
    // Unscaled time lets the toast expire even while game time is stopped.
    left_ -= engine::Time::UnscaledDeltaTime();
    if (left_ <= 0.0) gameObject()->world().Destroy(gameObject());
}

void Toast::OnDestroy() {
    // By the time a replaced toast is torn down, current may already name its successor, which
    // must stay.
    if (current.Get() == this) current = nullptr;
}

}  // namespace tilehop

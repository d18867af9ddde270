/*
 * Forwards enabled changes and routine requests from a component to the world of its object.
 * Without an object, enabling only stores the flag and routine calls start or stop nothing.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->world().OnEnabledChanged(this);
}

// Runs only if a type does not override it or calls up to it, so the flag is learned from the
// first call.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || gameObject_->IsTemplate() || !gameObject_->ActiveInHierarchy()) {
        Log::Error(std::string("StartCoroutine: the routine cannot start because '") +
                   (gameObject_ ? gameObject_->Name() : std::string("?")) + "' is not active");
        return {};
    }
    // Passing both ids lets the routine be stopped through either host. The component's own
    // enabled flag is not checked.
    return gameObject_->world().Routines().Start(std::move(routine), Id(), gameObject_->Id());
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (gameObject_ && handle) gameObject_->world().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->world().Routines().StopHostedByComponent(Id());
}

}  // namespace engine

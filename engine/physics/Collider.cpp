/*
 * Finds what enters and leaves a trigger. LateUpdate runs CheckTriggers, which walks the active
 * list shared by all colliders, tests pairs with Overlaps and reports changes through Notify.
 * touching_ holds the colliders inside, and still_ is scratch space for building the next set.
 * Receivers may disable or destroy colliders, so handles are kept and this trigger is checked
 * again after each Notify.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ITriggerReceiver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::Reflect(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
}

void Collider::OnEnable() { ActiveList<Collider>::Add(this); }

void Collider::OnDisable() {
    ActiveList<Collider>::Remove(this);
    // Once enabled again, the trigger treats whatever is still inside as new and reports it as
    // entering.
    touching_.clear();
}

// Remove accepts an index of -1, so a collider already taken out by OnDisable can pass through
// here again.
void Collider::OnDestroy() { ActiveList<Collider>::Remove(this); }

void Collider::LateUpdate() {
    if (isTrigger) CheckTriggers();
}

bool Collider::SphereSphere(const Collider& a, const Collider& b) {
    const float r = a.WorldRadius() + b.WorldRadius();
    // Squared lengths avoid a root, and touching counts: radii 1 and 2 with centres 3 apart give 9
    // <= 9.
    return (a.WorldCenter() - b.WorldCenter()).SqrMagnitude() <= r * r;
}

bool Collider::SphereBox(const Collider& sphere, const Collider& box) {
    // The sphere's centre in the box's axes, then the nearest point of the box to it.
    const Quaternion inverse = box.transform()->Rotation().Inverse();
    // Only position and rotation are undone, because the half extents already include the world
    // scale.
    const Vector3 local = inverse * (sphere.WorldCenter() - box.WorldCenter());
    const Vector3 h = box.WorldHalfExtents();
    // With h.x = 1 and local.x = 3 the nearest x is 1, a gap of 2. A centre inside the box is its
    // own nearest point, at distance 0.
    const Vector3 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                          std::clamp(local.z, -h.z, h.z)};
    const float r = sphere.WorldRadius();
    return (local - nearest).SqrMagnitude() <= r * r;
}

Vector3 Collider::WorldBoundsExtents() const {
    const Vector3 h = WorldHalfExtents();
    const Quaternion q = transform()->Rotation();
    // Each half axis is rotated and its absolute parts are summed: half extents of 1 turned 45
    // degrees about y reach 0.707 + 0.707 = 1.414 along x.
    const Vector3 ax = q * Vector3{h.x, 0, 0}, ay = q * Vector3{0, h.y, 0}, az = q * Vector3{0, 0, h.z};
    return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

bool Collider::BoxBox(const Collider& a, const Collider& b) {
    const Vector3 d = a.WorldCenter() - b.WorldCenter();
    const Vector3 ea = a.WorldBoundsExtents(), eb = b.WorldBoundsExtents();
    return std::fabs(d.x) <= ea.x + eb.x && std::fabs(d.y) <= ea.y + eb.y && std::fabs(d.z) <= ea.z + eb.z;
}

bool Collider::Overlaps(const Collider& other) const {
    if (shape_ == Shape::Sphere)
        return other.shape_ == Shape::Sphere ? SphereSphere(*this, other) : SphereBox(*this, other);
    return other.shape_ == Shape::Sphere ? SphereBox(other, *this) : BoxBox(*this, other);
}

void Collider::Notify(Collider& other, bool enter) {
    Handle<Collider> self(this);
    Handle<Collider> them(&other);
    auto call = [&](GameObject* go, Collider& subject) {
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            if (!self || !them) return;
            if (auto* r = dynamic_cast<ITriggerReceiver*>(go->ComponentAt(i))) {
                if (enter) {
                    r->OnTriggerEnter(subject);
                } else {
                    r->OnTriggerExit(subject);
                }
            }
        }
    };
    call(gameObject(), other);
    // The handles are tested before other is read, since the first calls may have destroyed it.
    // Another trigger is left out because its own check reports the pair to its object.
    if (self && them && !other.isTrigger) call(other.gameObject(), *this);
}

void Collider::CheckTriggers() {
    ActiveList<Collider>::Compact();
    Handle<Collider> self(this);
    World* world = &gameObject()->world();
    // Who left (or was disabled): still_ keeps the ones that stay.
    still_.clear();
    for (const Handle<Collider>& h : touching_) {
        Collider* c = h.Get();
        if (c == nullptr) continue;  // destroyed: gone without a call
        if (c->IsActiveAndEnabled() && Overlaps(*c)) still_.push_back(h);
    }
    for (const Handle<Collider>& h : touching_) {
        Collider* c = h.Get();
        if (c == nullptr || std::find(still_.begin(), still_.end(), h) != still_.end()) continue;
        // touching_ is not updated yet, so TouchingCount still includes the leaver during
        // OnTriggerExit.
        Notify(*c, false);
        if (!self || !IsActiveAndEnabled()) return;
    }
    // Swapping keeps both buffers, so their capacity is reused in the next check.
    touching_.swap(still_);
    const auto& all = ActiveList<Collider>::Items();
    // Indexed, with the size read each round, because a receiver may enable a collider and so
    // append to this list, which can move its storage.
    for (size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i].Get();
        if (c == nullptr || c == this || !c->IsActiveAndEnabled() || &c->gameObject()->world() != world) continue;
        if (c->gameObject() == gameObject()) continue;
        const Handle<Collider> h(c);
        if (std::find(touching_.begin(), touching_.end(), h) != touching_.end() || !Overlaps(*c)) continue;
        // Recorded before the call, so TouchingCount already includes the newcomer in
        // OnTriggerEnter.
        touching_.push_back(h);
        Notify(*c, true);
        if (!self || !IsActiveAndEnabled()) return;
    }
}

}  // namespace engine

/*
 * Works out world placement on demand by walking the parent chain; only local values are stored,
 * so moving a parent moves its subtree with no further work. World setters convert back into the
 * parent's space. The parent pointer and the parent's child list describe the same link and must
 * change together. SetParent also reports to the World, which updates scene membership and the
 * active state.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
Vector3 DivideSafe(const Vector3& a, const Vector3& b) {
    // A zero divisor gives 0 on that axis instead of infinity or NaN, so coordinates along a
    // flattened axis are lost when converted back.
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}
}  // namespace

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped: "/A//B/" resolves like "A/B", and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name is taken, with no backtracking: if two children are called
        // A, "A/B" looks for B under the first one only.
        for (Transform* c : cur->children_) {
            if (c->gameObject()->Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    // Searched from the back: pools and builders mostly detach the newest child.
    auto& sib = parent_->children_;
    for (size_t i = sib.size(); i-- > 0;) {
        if (sib[i] == this) {
            sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the object itself, so this also refuses self-parenting. A cycle would
    // make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform.SetParent: '" + gameObject()->Name() + "' cannot become a child of its own descendant");
        return;
    }
    // World placement and active state depend on the old parent chain, so they must be read before
    // Detach.
    const Vector3 pos = Position();
    const Quaternion rot = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = gameObject()->ActiveInHierarchy();
    Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale 3 under a parent of scale 2 becomes local scale 1.5.
        localScale_ = parent_ ? DivideSafe(scale, parent_->LossyScale()) : scale;
    }
    GameObject* go = gameObject();
    // The count is read again on each pass because a callback may add components.
    for (size_t i = 0; i < go->ComponentCount(); ++i) go->ComponentAt(i)->OnTransformParentChanged(worldPositionStays);
    go->world().OnParentChanged(go, wasActive);
}

void Transform::SetParentAndZero(Transform* parent) {
    SetParent(parent, false);
    localPosition_ = Vector3::Zero();
    localRotation_ = Quaternion::Identity();
    localScale_ = Vector3::One();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->world().RootSiblingIndex(gameObject());
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The transform has already been taken out, so the index counts the remaining siblings: moving
    // A to 1 in A, B, C gives B, A, C.
    const int clamped = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    // The full size is one past the last valid slot once this child is removed; the clamp turns it
    // into the last place.
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion n = q.Normalized();
    // World rotation is parent * local, so the local part is the parent's inverse * world.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * n).Normalized() : n;
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0) in the parent's space.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: 7 - 5 = 2, then 2 / 2 = 1.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafe(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + delta);
    } else {
        // The delta is turned but not scaled, so a step of 1 covers one world unit even on a
        // scaled object.
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; multiplying on the left, as
        // below, turns about the world axes.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 dir = worldPoint - Position();
    // A target at this very position gives no direction, so the rotation stays as it was.
    if (dir.SqrMagnitude() <= 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine

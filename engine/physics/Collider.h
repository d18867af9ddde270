#pragma once
// The base of the overlap volumes (SphereCollider, BoxCollider). There is no simulation:
// colliders only take part in trigger tests.
//
// Each active and enabled trigger (isTrigger) compares itself, once per frame in its
// LateUpdate (after every object moved in Update), with every other active and enabled
// collider of its world. A collider that starts overlapping it calls OnTriggerEnter on the
// ITriggerReceiver components of the trigger's object and, when the other collider is no
// trigger itself, of the other's object; one that stops overlapping, or is disabled, calls
// OnTriggerExit the same way. A destroyed collider leaves without a call, and a trigger that
// is disabled forgets what it touched without calls. Staying calls nothing.
//
// Overlap: spheres exactly; a sphere and a box exactly in the box's own axes; two boxes by
// their axis-aligned world bounds (a turned box counts as the box around it).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vector3 center{};

    // World-space centre.
    Vector3 WorldCenter() const;
    bool Overlaps(const Collider& other) const;
    // The colliders inside this trigger after the last check.
    size_t TouchingCount() const { return touching_.size(); }

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    enum class Shape { Sphere, Box };
    explicit Collider(Shape shape) : shape_(shape) {}
    // Sphere: world radius; box: world half extents along its own axes.
    virtual float WorldRadius() const { return 0.0f; }
    virtual Vector3 WorldHalfExtents() const { return {}; }

  private:
    friend class ActiveList<Collider>;
    void CheckTriggers();
    void Notify(Collider& other, bool enter);
    static bool SphereSphere(const Collider& a, const Collider& b);
    static bool SphereBox(const Collider& sphere, const Collider& box);
    static bool BoxBox(const Collider& a, const Collider& b);
    Vector3 WorldBoundsExtents() const;

    Shape shape_;
    int activeListIndex_ = -1;
    std::vector<Handle<Collider>> touching_;
    std::vector<Handle<Collider>> still_;
};

}  // namespace engine

/*
 * Builds a ring of items once, in Awake, by cloning a holder for each list entry, hanging the item
 * in it and turning the holder.
 */
#include "core/gui/widgets/Rotataion3DBasePanel.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

void Rotataion3DBasePanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("rSelectorRadius", rSelectorRadius);
    v.Field("centerPoint", centerPoint);
    v.Field("itemParentPrefab", itemParentPrefab);
    v.Field("debugItemList", debugItemList);
}

void Rotataion3DBasePanel::Awake() {
    Init();
    engine::GameObject* prefab = itemParentPrefab.Get();
    engine::Transform* center = centerPoint.Get();
    if (!prefab || !center) {
        // A panel with no items may lack the holder and centre, so only a filled list is reported.
        if (!debugItemList.empty()) Logger::LogError("Rotataion3DBasePanel without item holder or centre");
        return;
    }
    const size_t n = debugItemList.size();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::World::Current().Instantiate(*prefab, prefab->transform()->Parent());
        copy->transform()->SetPosition(center->Position());
        copy->transform()->SetLocalRotation(center->LocalRotation());
        // An empty entry still gets its holder, which keeps holders in step with debugItemList and
        // leaves a gap in the ring.
        if (engine::GameObject* item = debugItemList[i].Get()) {
            item->transform()->SetParent(copy->transform(), false);
            item->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -rSelectorRadius));
        }
        // The item sits off the holder's axis, so turning the holder carries it round the centre;
        // four items stand at 0, 90, 180 and 270 degrees.
        copy->transform()->Rotate(engine::Vector3::Up(), static_cast<float>(i) * 360.0f / static_cast<float>(n),
                                  engine::Space::Self);
        holders.emplace_back(copy);
    }
    prefab->SetActive(false);
}

}  // namespace tilehop

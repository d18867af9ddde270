/*
 * Provides the root batcher of each tag and sorts meshes into its grid cells. InstanceWithTag
 * reuses a live root or builds one with the grid from BatchConfig. Registration then turns a
 * renderer's position into a cell through GetGridPos and finds or creates the child for it. Update
 * drives the rebuilds of the whole tree once per call.
 */
#include "visuals/batching/BatchPosition.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "visuals/batching/BatchConfig.h"
#include "visuals/batching/BatchMaterial.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

namespace {

std::unordered_map<std::string, engine::Handle<BatchPosition>>& Instances() {
    static std::unordered_map<std::string, engine::Handle<BatchPosition>> instances;
    return instances;
}

// The engine's text form of a 2D vector: "(x.x, y.y)".
std::string CellText(const engine::Vector2& cell) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", static_cast<double>(cell.x), static_cast<double>(cell.y));
    return text;
}

}  // namespace

BatchPosition* BatchPosition::FindWithTag(const std::string& tag) {
    auto& instances = Instances();
    if (auto it = instances.find(tag); it != instances.end()) {
        // A cached root may be gone or waiting for destruction; in both cases the search below
        // looks for another.
        if (BatchPosition* p = it->second.Get(); p != nullptr && !p->IsDestroyPending()) return p;
    }
    if (!engine::World::HasCurrent()) return nullptr;
    BatchPosition* found = nullptr;
    for (BatchPosition* p : engine::World::Current().FindObjectsOfType<BatchPosition>()) {
        // The scan stores the roots of all tags it meets, which spares later lookups for them a
        // search of their own.
        instances[p->tag] = p;
        if (found == nullptr && p->tag == tag) found = p;
    }
    return found;
}

// Making a new root needs a current world. The grid values are copied at that moment, so reloading
// the configuration does not change existing roots.
BatchPosition* BatchPosition::InstanceWithTag(const std::string& tag) {
    if (BatchPosition* p = FindWithTag(tag)) return p;
    engine::GameObject* go = engine::World::Current().CreateGameObject("Batch [" + tag + "]");
    auto* p = go->AddComponent<BatchPosition>();
    const BatchConfig::Config& config = BatchConfig::Load().Find(tag);
    p->width = static_cast<float>(config.width);
    p->height = static_cast<float>(config.height);
    p->angle = static_cast<float>(config.angle);
    p->tag = tag;
    Instances()[tag] = p;
    return p;
}

// Turns the position by the grid angle and rounds to the nearest cell centre. With angle 0, width
// 40 and height 20, (70, 35, 0) gives 1.75 and 1.75, so cell (2, 2). In the default rounding mode
// ties go to the even number: x = 20 gives cell 0 and x = 60 gives cell 2.
engine::Vector2 BatchPosition::GetGridPos(const engine::Vector3& worldPosition) const {
    const engine::Vector3 v = engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * worldPosition;
    return {std::nearbyint(v.x / width), std::nearbyint(v.y / height)};
}

engine::Vector2 BatchPosition::GetGridPos(const engine::MeshRenderer& renderer) const {
    // The transform's position decides, not the extent of the mesh, so a wide mesh lies whole in
    // one cell.
    return GetGridPos(renderer.transform()->Position());
}

AbstractBatcher* BatchPosition::CreateLowerLevel(Batchable& mesh, int32_t /*subMeshIndex*/) {
    const engine::MeshRenderer* renderer = mesh.Renderer();
    if (renderer == nullptr) return nullptr;
    const engine::Vector2 cell = GetGridPos(*renderer);
    auto* lower = MakeChild<BatchMaterial>("Level 1 - " + CellText(cell));
    lower->data.gridIndex = cell;
    // The key holds the rounded numbers, while the text in the child's name is not used for
    // lookup.
    breakerConditionToBatch[{cell.x, cell.y}] = lower;
    return lower;
}

AbstractBatcher* BatchPosition::GetLowerLevelBatcher(Batchable& mesh, int32_t /*subMeshIndex*/) {
    const engine::MeshRenderer* renderer = mesh.Renderer();
    if (renderer == nullptr) return nullptr;
    const engine::Vector2 cell = GetGridPos(*renderer);
    auto it = breakerConditionToBatch.find({cell.x, cell.y});
    return it != breakerConditionToBatch.end() ? it->second.Get() : nullptr;
}

void BatchPosition::OnBatchDestroyed(AbstractBatcher* child) {
    AbstractBatcher::OnBatchDestroyed(child);
    std::erase_if(breakerConditionToBatch, [child](const auto& entry) { return entry.second.Get() == child; });
}

void BatchPosition::Update() {
    // Full rebuilds are handed on before triangle rebuilds, since triangles are offset by the
    // vertex ranges a full rebuild records. Children without flags are skipped, so an unchanged
    // tree costs one pass over the root's children.
    RebuildFully();
    RebuildDirty();
}

}  // namespace tilehop

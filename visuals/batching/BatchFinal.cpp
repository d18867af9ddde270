/*
 * Merges the meshes of one chunk into a single mesh and keeps its triangle list in step with what
 * is visible. Register, UnRegister and SetVisible only record changes and set flags; the rebuild
 * calls start routines that reach BuildFully or BuildTriangles a frame later. BuildFully lays out
 * the vertices and records each member's range, which BuildTriangles needs to offset indices.
 * While trianglesValid holds, BuildTriangles first tries the cheap path in UpdateOneMember and
 * falls back to rewriting the list.
 */
#include "visuals/batching/BatchFinal.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/scene/GameObject.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

void BatchFinal::Awake() {
    engine::GameObject* go = gameObject();
    myFilter = go->GetComponent<engine::MeshFilter>();
    if (!myFilter) myFilter = go->AddComponent<engine::MeshFilter>();
    myRenderer = go->GetComponent<engine::MeshRenderer>();
    if (!myRenderer) myRenderer = go->AddComponent<engine::MeshRenderer>();
    // The filter and this object share the one mesh, so later rebuilds change it in place and need
    // not assign it again.
    combinedMesh = std::make_shared<engine::Mesh>("ScriptedMesh");
    myFilter->SetMesh(combinedMesh);
}

void BatchFinal::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::MeshRenderer* r = myRenderer.Get()) r->SetSharedMaterial(std::move(material));
}

int32_t BatchFinal::CalculateVertexCount() {
    // The sum runs in 64 bits and is capped at INT32_MAX, so a huge total cannot turn negative.
    // Members whose Batchable is gone add nothing.
    int64_t total = 0;
    for (const auto& member : data.filterWithSubmeshIndecies) {
        if (const Batchable* b = member.batchable.Get()) total += b->vertexCount;
    }
    vertexCount = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    return vertexCount;
}

// The reference points into a vector, so it holds only until a member is added or removed.
AbstractBatcher::FilterWithSubMeshIndecies& BatchFinal::MemberOf(Batchable& mesh) {
    const FilterKey key = mesh.FilterKey();
    for (auto& member : data.filterWithSubmeshIndecies) {
        if (member.key == key) return member;
    }
    FilterWithSubMeshIndecies& member = data.filterWithSubmeshIndecies.emplace_back();
    member.key = key;
    member.filter = mesh.Filter();
    member.batchable = &mesh;
    return member;
}

// Adds no member entry: BatchLimit::Register does that through MemberOf right after this call. The
// list is marked invalid here because the set of members is about to change.
void BatchFinal::Register(Batchable& mesh) {
    const FilterKey key = mesh.FilterKey();
    if (const engine::MeshFilter* filter = mesh.Filter()) gameObject()->SetLayer(filter->gameObject()->Layer());
    isDirty = true;
    isFullyDirty = true;
    meshToRenderer[key] = mesh.Renderer();
    trianglesValid = false;
}

void BatchFinal::UnRegister(FilterKey filter) {
    isDirty = true;
    isFullyDirty = true;
    meshToRenderer.erase(filter);
    std::erase_if(data.filterWithSubmeshIndecies, [filter](const auto& m) { return m.key == filter; });
    trianglesValid = false;
}

void BatchFinal::SetVisible(bool /*visible*/, FilterKey filter) {
    if (meshToRenderer.contains(filter)) isDirty = true;
}

void BatchFinal::RebuildFully() { StartCoroutine(FullRoutine()); }

void BatchFinal::RebuildDirty() { StartCoroutine(DirtyRoutine()); }

engine::Routine BatchFinal::FullRoutine() {
    co_await engine::NextFrame();
    BuildFully();
}

engine::Routine BatchFinal::DirtyRoutine() {
    co_await engine::NextFrame();
    // With no vertices yet there is nothing for triangles to point at; the first full rebuild
    // writes both.
    if (combinedMesh && combinedMesh->VertexCount() > 0) BuildTriangles();
}

void BatchFinal::BuildFully() {
    if (!combinedMesh) return;
    const auto count = static_cast<size_t>(std::max(CalculateVertexCount(), 0));
    vertices.assign(count, engine::Vector3::Zero());
    normals.assign(count, engine::Vector3::Zero());
    uvs.assign(count, engine::Vector2{});
    size_t a = 0;
    for (auto& member : data.filterWithSubmeshIndecies) {
        // The range is reset before the checks, so a skipped member stays at -1 and BuildTriangles
        // leaves it out.
        member.builtBase = -1;
        member.builtCount = 0;
        const Batchable* b = member.batchable.Get();
        if (b == nullptr || !meshToRenderer.contains(member.key)) continue;
        // Takes the smallest of the stated count, the two cached arrays and the room left, so the
        // copies stay inside both source and target. A member stating 24 vertices with only 20
        // normals contributes 20.
        const size_t n = std::min({static_cast<size_t>(std::max(b->vertexCount, 0)), b->verticesInWorldSpace.size(),
                                   b->normals.size(), count - a});
        std::copy_n(b->verticesInWorldSpace.begin(), n, vertices.begin() + static_cast<ptrdiff_t>(a));
        std::copy_n(b->normals.begin(), n, normals.begin() + static_cast<ptrdiff_t>(a));
        // A uv array shorter than n is allowed; the remaining entries keep the zeros assigned
        // above.
        std::copy_n(b->uv.begin(), std::min(n, b->uv.size()), uvs.begin() + static_cast<ptrdiff_t>(a));
        member.builtBase = static_cast<int32_t>(a);
        member.builtCount = static_cast<int32_t>(n);
        a += n;
    }
    combinedMesh->Clear(true);
    combinedMesh->SetVertices(vertices);
    combinedMesh->SetNormals(normals);
    combinedMesh->SetUVs(0, std::span<const engine::Vector2>(uvs));
    // The triangles of these vertices at once: the mesh is never left with none. The flags
    // are the parent's to clear (when it starts a rebuild), so a request made while this
    // rebuild waited is not lost.
    trianglesValid = false;
    BuildTriangles();
}

// Compares each built member's visible flag with what the list last showed. No difference returns
// true with nothing written, and a second difference returns false before anything is touched.
// With exactly one, the array and the mesh get the same edits. A failure partway may leave them
// half changed, which is fine because the caller then rewrites the whole list from the members.
bool BatchFinal::UpdateOneMember() {
    auto& members = data.filterWithSubmeshIndecies;
    size_t changed = members.size();
    for (size_t i = 0; i < members.size(); ++i) {
        const Batchable* b = members[i].batchable.Get();
        if (b == nullptr || members[i].builtBase < 0) continue;
        if (b->visible == members[i].shown) continue;
        if (changed != members.size()) return false;  // more than one change
        changed = i;
    }
    if (changed == members.size()) return true;
    engine::Mesh& mesh = *combinedMesh;
    // Partial writes use the same offsets in both lists, so their lengths must match.
    if (mesh.GetTriangles(0).size() != indecies.size()) return false;
    FilterWithSubMeshIndecies& m = members[changed];
    const Batchable& b = *m.batchable.Get();
    const size_t start = m.triStart;
    size_t count = 0;
    if (m.shown) {
        // Hide: the triangles behind move down over the member's, zeros fill the end.
        count = m.triCount;
        // With three shown members of 6 indices each, writtenEnd is 18. Hiding the second gives
        // start 6, count 6 and tail 18 - 12 = 6: entries 12 to 17 move to 6, zeros fill 12 to 17
        // and writtenEnd becomes 12.
        const size_t tail = writtenEnd - (start + count);
        // Source and target can overlap when the tail is longer than the gap, which memmove allows
        // and memcpy does not.
        std::memmove(indecies.data() + start, indecies.data() + start + count, tail * sizeof(uint32_t));
        std::fill_n(indecies.begin() + static_cast<ptrdiff_t>(writtenEnd - count), count, 0u);
        if (!mesh.MoveTriangles(0, start + count, start, tail) || !mesh.FillTriangles(0, writtenEnd - count, count, 0))
            return false;
        writtenEnd -= count;
        // Later members shift whether shown or hidden, since a hidden one's triStart marks where
        // its triangles go when it is shown.
        for (size_t j = changed + 1; j < members.size(); ++j) members[j].triStart -= count;
        m.triCount = 0;
    } else {
        // Show: the triangles behind move up, the member's go in the gap.
        for (int32_t s : m.subMeshIndecies) {
            if (s >= 0 && static_cast<size_t>(s) < b.indecies.size()) count += b.indecies[s].size();
        }
        if (writtenEnd + count > indecies.size()) return false;
        // This must come before the member's own indices are written, or it would carry them along
        // instead of the triangles they replace.
        std::memmove(indecies.data() + start + count, indecies.data() + start, (writtenEnd - start) * sizeof(uint32_t));
        const auto base = static_cast<uint32_t>(m.builtBase);
        const auto limit = static_cast<uint32_t>(m.builtCount);
        size_t p = start;
        for (int32_t s : m.subMeshIndecies) {
            if (s < 0 || static_cast<size_t>(s) >= b.indecies.size()) continue;
            // Offsets the index to the member's place in the merged mesh. An index beyond the
            // copied vertices falls back to the member's first one: with base 100 and limit 24, 5
            // becomes 105 and 30 becomes 100.
            for (uint32_t index : b.indecies[s]) indecies[p++] = index < limit ? index + base : base;
        }
        if (!mesh.MoveTriangles(0, start, start + count, writtenEnd - start) ||
            !mesh.WriteTriangles(0, start, std::span<const uint32_t>(indecies.data() + start, count)))
            return false;
        writtenEnd += count;
        for (size_t j = changed + 1; j < members.size(); ++j) members[j].triStart += count;
        m.triCount = count;
    }
    m.shown = b.visible;
    return true;
}

void BatchFinal::BuildTriangles() {
    if (!combinedMesh) return;
    if (trianglesValid && UpdateOneMember()) return;
    trianglesValid = false;
    // Hidden members count as well, so showing them later needs no larger array.
    size_t need = 0;
    for (const auto& member : data.filterWithSubmeshIndecies) {
        const Batchable* b = member.batchable.Get();
        if (b == nullptr || member.builtBase < 0) continue;
        for (int32_t s : member.subMeshIndecies) {
            if (s >= 0 && static_cast<size_t>(s) < b->indecies.size()) need += b->indecies[s].size();
        }
    }
    // The old contents are not copied over because the whole array is written again below. A need
    // of 300 gives 300 + 111 = 411 entries, and a smaller need later keeps that size.
    if (indecies.size() < need) indecies = std::vector<uint32_t>(need + kIndexSlack, 0u);
    size_t p = 0;
    for (auto& member : data.filterWithSubmeshIndecies) {
        // Set before the visibility check so that hidden members also get an insertion point for
        // UpdateOneMember.
        member.triStart = p;
        member.triCount = 0;
        member.shown = false;
        const Batchable* b = member.batchable.Get();
        if (b == nullptr || member.builtBase < 0 || !b->visible) continue;
        const auto base = static_cast<uint32_t>(member.builtBase);
        const auto limit = static_cast<uint32_t>(member.builtCount);
        for (int32_t s : member.subMeshIndecies) {
            if (s < 0 || static_cast<size_t>(s) >= b->indecies.size()) continue;
            for (uint32_t index : b->indecies[s]) indecies[p++] = index < limit ? index + base : base;
        }
        member.triCount = p - member.triStart;
        member.shown = true;
    }
    // Clears what a longer earlier list left behind. Three equal indices form a triangle without
    // area, so the padding draws nothing.
    std::fill(indecies.begin() + static_cast<ptrdiff_t>(p), indecies.end(), 0u);
    writtenEnd = p;
    // Only a list the mesh has accepted may be edited in place; otherwise trianglesValid stays
    // false and the next call rewrites it.
    if (combinedMesh->VertexCount() > 0 && combinedMesh->SetTriangles(std::span<const uint32_t>(indecies), 0)) {
        trianglesValid = true;
    }
}

}  // namespace tilehop

/*
 * Hands a world-space copy of a mesh object to the BatchPosition tree of its tag, so that the
 * object stops drawing itself. StartBatching runs the checks, the copy and the registration in
 * that order; later calls go to RegisterInCurrentTree, which copies again only when the remembered
 * tree has ended. SetVisible and OnObjectChanged branch on batchable, which is set once and not
 * cleared here. The key stored in Awake identifies the object to the tree from then on.
 * PreCalculate works in the shared vector oldToNew, so two copies must not run at the same time.
 */
#include "visuals/batching/Batchable.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "visuals/batching/BatchPosition.h"

namespace tilehop {

std::vector<int32_t> Batchable::oldToNew;

engine::Vector3 Batchable::CullDirection() { return engine::Vector3{0.6f, -0.5f, 0.6f}.Normalized(); }

void Batchable::Awake() {
    filter = GetComponent<engine::MeshFilter>();
    renderer = GetComponent<engine::MeshRenderer>();
    filterKey = AbstractBatcher::Key(filter.Get());
}

void Batchable::Start() {
    if (batchOnStart) StartBatching(false);
}

void Batchable::OnDestroy() {
    // Uses the key stored in Awake, so leaving the tree does not depend on the filter still being
    // there.
    if (BatchPosition* t = Tree()) t->UnRegister(filterKey);
    tree.Reset();
}

BatchPosition* Batchable::Tree() const {
    BatchPosition* t = tree.Get();
    // A tree already marked for destruction counts as ended, so nothing registers with a tree
    // about to disappear.
    return t != nullptr && !t->IsDestroyPending() ? t : nullptr;
}

bool Batchable::NullCheck() const {
    const std::string& name = gameObject()->Name();
    engine::MeshFilter* f = filter.Get();
    if (f == nullptr) {
        Logger::Log("MeshFilter is null on " + name);
        return false;
    }
    if (!f->SharedMesh()) {
        Logger::Log("Mesh is null on " + name);
        return false;
    }
    engine::MeshRenderer* r = renderer.Get();
    if (r == nullptr) {
        Logger::Log("MeshRenderer is null on " + name);
        return false;
    }
    if (r->MaterialCount() == 0) {
        Logger::Log("SharedMaterials.Length is 0 on " + name);
        return false;
    }
    for (size_t i = 0; i < r->MaterialCount(); ++i) {
        if (!r->SharedMaterialAt(i)) {
            Logger::Log("There is an empty material slot on [" + name + "]");
            return false;
        }
    }
    // The merged mesh takes one normal per vertex from every member.
    const engine::Mesh& mesh = *f->SharedMesh();
    // A mesh with no vertices passes this check even without normals.
    if (mesh.VertexCount() > 0 && mesh.Normals().size() != mesh.VertexCount()) {
        Logger::Log("Mesh has no normals on " + name);
        return false;
    }
    return true;
}

void Batchable::StartBatching(bool useCameraCulling) {
    if (batchable) {
        RegisterInCurrentTree();
        return;
    }
    if (!mergingEnabled || !NullCheck()) return;
    // Must come before the renderer is switched off: PreCalculate derives visible from the
    // renderer's enabled state, and a disabled one would leave the merged part hidden.
    PreCalculate(useCameraCulling);
    batchable = true;
    renderer->SetEnabled(false);
    RegisterWith(*BatchPosition::InstanceWithTag(batchingTag));
}

bool Batchable::RegisterInCurrentTree() {
    if (!batchable) return false;
    if (Tree() != nullptr) return true;
    if (!filter || !renderer || !filter->SharedMesh()) return false;
    // The object may have moved with its new scene: copy it again, keeping its visibility.
    const bool wasVisible = visible;
    // The object's own renderer is off by now, so this call sets visible to false; the saved value
    // is put back before registering. The stored culled flag repeats the culling choice of the
    // first merge.
    PreCalculate(culled);
    visible = wasVisible;
    RegisterWith(*BatchPosition::InstanceWithTag(batchingTag));
    return true;
}

void Batchable::RegisterWith(BatchPosition& t) {
    tree = &t;
    t.Register(*this);
}

void Batchable::SetVisible(bool visible_) {
    if (!batchable) {
        if (engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(visible_);
    }
    // Stored even when the tree has ended, so a later RegisterInCurrentTree brings the object back
    // with the latest request.
    visible = visible_;
    if (BatchPosition* t = Tree()) t->SetVisible(visible_, filterKey);
}

void Batchable::OnObjectChanged() {
    if (!batchable) return;
    if (BatchPosition* t = Tree()) {
        t->UnRegister(filterKey);
        t->Register(*this);
    }
}

void Batchable::PreCalculate(bool useCameraCulling) {
    culled = useCameraCulling;
    const engine::MeshFilter* f = filter.Get();
    const engine::MeshRenderer* r = renderer.Get();
    sharedMesh = f != nullptr ? f->SharedMesh() : nullptr;
    if (!sharedMesh || r == nullptr) return;
    const engine::Mesh& mesh = *sharedMesh;
    vertexCount = static_cast<int32_t>(mesh.VertexCount());

    const engine::Matrix4x4 toWorld = r->LocalToWorldMatrix();
    // Keeps normals perpendicular under uneven scale. With scale (2, 1, 1), the normal (1, 1, 0)
    // becomes (0.5, 1, 0) before normalising, still at right angles to the surface direction (1,
    // -1, 0), which is stretched to (2, -1, 0).
    const engine::Matrix4x4 normalMatrix = toWorld.Inverse().Transpose();
    const auto& v = mesh.Vertices();
    verticesInWorldSpace.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) verticesInWorldSpace[i] = toWorld.MultiplyPoint3x4(v[i]);
    const auto& n = mesh.Normals();
    normals.resize(n.size());
    for (size_t i = 0; i < n.size(); ++i) normals[i] = normalMatrix.MultiplyVector(n[i]).Normalized();
    colors = mesh.Colors();
    tangents = mesh.Tangents();
    mesh.GetUVs(0, uv);
    mesh.GetUVs(1, uv2);
    mesh.GetUVs(2, uv3);
    mesh.GetUVs(3, uv4);
    indecies.resize(mesh.SubMeshCount());
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) indecies[s] = mesh.GetTriangles(s);

    if (useCameraCulling) {
        const engine::Vector3 d = CullDirection();
        for (auto& list : indecies) {
            // Compacts the list in place: kept never passes i, so no unread index is overwritten.
            size_t kept = 0;
            for (size_t i = 0; i + 2 < list.size(); i += 3) {
                const engine::Vector3& p0 = verticesInWorldSpace[list[i]];
                const engine::Vector3& p1 = verticesInWorldSpace[list[i + 1]];
                const engine::Vector3& p2 = verticesInWorldSpace[list[i + 2]];
                // The corner order decides the side. Corners (0,0,0), (1,0,0), (0,0,1) give the
                // normal (0, -1, 0), whose dot product with the cull direction is about 0.51, so
                // the triangle is dropped; swapping the last two corners gives about -0.51 and
                // keeps it.
                const engine::Vector3 normal = engine::Vector3::Cross(p0 - p1, p0 - p2).Normalized();
                if (static_cast<double>(engine::Vector3::Dot(normal, d)) >= kCullDot) continue;
                list[kept++] = list[i];
                list[kept++] = list[i + 1];
                list[kept++] = list[i + 2];
            }
            list.resize(kept);
        }
        // Number the used vertices in ascending order of their old index, moving each kept
        // vertex down to its new place (a new index is never above its old one).
        oldToNew.assign(verticesInWorldSpace.size(), -1);
        // Marks used vertices with 0 and leaves the others at -1. If triangles use only vertices
        // 0, 2 and 3 of four, the marks 0, -1, 0, 0 become the new indices 0, -1, 1, 2, and the
        // triangle 0, 2, 3 becomes 0, 1, 2.
        for (const auto& list : indecies) {
            for (uint32_t i : list) oldToNew[i] = 0;
        }
        int32_t next = 0;
        // Arrays whose length differs from the vertex count, such as an empty uv, are not indexed
        // by vertex.
        const bool compactNormals = normals.size() == verticesInWorldSpace.size();
        const bool compactUv = uv.size() == verticesInWorldSpace.size();
        for (size_t old = 0; old < oldToNew.size(); ++old) {
            if (oldToNew[old] < 0) continue;
            const auto to = static_cast<size_t>(next);
            verticesInWorldSpace[to] = verticesInWorldSpace[old];
            if (compactNormals) normals[to] = normals[old];
            if (compactUv) uv[to] = uv[old];
            oldToNew[old] = next++;
        }
        for (auto& list : indecies) {
            for (uint32_t& i : list) i = static_cast<uint32_t>(oldToNew[i]);
        }
        verticesInWorldSpace.resize(static_cast<size_t>(next));
        if (compactNormals) normals.resize(static_cast<size_t>(next));
        if (compactUv) uv.resize(static_cast<size_t>(next));
        vertexCount = next;
    }
    visible = gameObject()->ActiveInHierarchy() && r->Enabled();
}

void Batchable::Reflect(engine::FieldVisitor& v) {
    v.Field("batchOnStart", batchOnStart);
    v.Field("batchingTag", batchingTag);
}

}  // namespace tilehop

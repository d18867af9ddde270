#pragma once
// Marks a mesh object whose drawing may be merged with other static meshes of the same
// batching tag. The object's mesh filter and mesh renderer are taken when the component is
// created.
//
// StartBatching checks the object can be merged (each failure logged with the object's name,
// the object is then left as it is), keeps a world-space copy of its mesh (PreCalculate),
// switches its own renderer off and registers it with the tree of its tag
// (BatchPosition::InstanceWithTag). From then on its part of a merged chunk is drawn, and
// SetVisible shows or hides that part (only the chunk's triangle list is rebuilt).
//
// Trees belong to a scene. An object merged into a tree that has ended with its scene (a
// level or an environment kept across a scene load) is registered again in the current
// scene's tree by StartBatching, BatchingUtility::Combine or RegisterInCurrentTree, with its
// world-space copy taken anew and its visibility kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/IBatchableMesh.h"
#include "visuals/batching/AbstractBatcher.h"

namespace tilehop {

class BatchPosition;

class Batchable : public IBatchableMesh {
    ENGINE_COMPONENT(Batchable)

  public:
    // The direction the game camera looks along; culling drops the triangles facing along it.
    static engine::Vector3 CullDirection();
    // A triangle whose normal has at least this dot product with CullDirection is dropped.
    static constexpr double kCullDot = 0.2;

    // ---- template fields
    // Merge by itself when the object starts (without camera culling).
    bool batchOnStart = false;
    // Selects the tree (and its grid) the object joins; every object of a tag shares one.
    std::string batchingTag;

    // ---- the world-space copy, filled when the object is merged
    std::vector<engine::Vector3> verticesInWorldSpace;
    // Turned by the inverse transpose of the renderer's matrix and renormalised.
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> uv, uv2, uv3, uv4;
    std::shared_ptr<engine::Mesh> sharedMesh;
    // Vertices kept (after culling).
    int32_t vertexCount = 0;
    // The kept triangles per sub-mesh, indexing verticesInWorldSpace.
    std::vector<std::vector<uint32_t>> indecies;
    // Whether the object's part of the merged mesh is drawn.
    bool visible = true;

    // Tools and benchmarks: with merging off, StartBatching leaves every object drawing
    // itself (the unmerged picture, for comparison). On by default.
    static void SetMergingEnabled(bool enabled) { mergingEnabled = enabled; }
    static bool MergingEnabled() { return mergingEnabled; }

    // Checks, copies and registers the object (once per tree; see above).
    void StartBatching(bool useCameraCulling) override;
    // Merged: shows or hides the part in its chunk (a tree that has ended is not looked for
    // again, and none is made). Not merged: switches the object's own renderer.
    void SetVisible(bool visible) override;
    void AppendToBatchingTag(std::string_view suffix) override { batchingTag += suffix; }
    // Merged: leaves the tree and joins it again (the world-space copy is kept). A tree that
    // has ended is not looked for again (see RegisterInCurrentTree).
    void OnObjectChanged() override;
    // Merged into a tree that has ended: joins the current scene's tree of its tag. True when
    // the object is registered in a live tree afterwards.
    bool RegisterInCurrentTree();
    const std::vector<engine::Vector3>& GetWorldSpaceVertices() const { return verticesInWorldSpace; }

    // Copies the mesh into world space; with culling, drops the triangles facing along
    // CullDirection and the vertices only they used.
    void PreCalculate(bool useCameraCulling);

    // True once the object is merged.
    bool IsBatched() const { return batchable; }
    bool IsMerged() const override { return batchable; }
    bool Visible() const { return visible; }
    engine::MeshFilter* Filter() const { return filter.Get(); }
    engine::MeshRenderer* Renderer() const { return renderer.Get(); }
    // The filter's key in the trees (fixed when the component is created).
    AbstractBatcher::FilterKey FilterKey() const { return filterKey; }
    // The tree the object is registered in (null when none, or when it has ended).
    BatchPosition* Tree() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The checks a mesh must pass to be merged; false (logged) when one fails.
    bool NullCheck() const;
    void RegisterWith(BatchPosition& tree);

    // Shared by every Batchable, used only inside one PreCalculate.
    static std::vector<int32_t> oldToNew;
    static inline bool mergingEnabled = true;

    engine::Handle<engine::MeshFilter> filter;
    engine::Handle<engine::MeshRenderer> renderer;
    AbstractBatcher::FilterKey filterKey = 0;
    engine::Handle<BatchPosition> tree;
    bool batchable = false;
    bool culled = false;
};

}  // namespace tilehop

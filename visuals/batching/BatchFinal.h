#pragma once
// A chunk: the last level of a batching tree. It owns a merged mesh ("ScriptedMesh", world
// space, 32-bit indices) with its own mesh filter and renderer drawn with the chunk's
// material, and rebuilds it from the cached world-space data of its members (Batchable).
//
// A full rebuild writes the vertex channels (position, normal, first uv) of every member in
// member order, then the triangle list; a triangle rebuild writes only the triangle list:
// the triangles of the shown members, each offset by where the member's vertices start, then
// zeros to the end of the index array. Hidden members keep their vertices, so showing and
// hiding never moves vertices. The index array only grows (to need + 111), so showing and
// hiding allocates nothing once it has grown. RebuildFully and RebuildDirty start routines
// that do the work one frame later.
//
// A triangle rebuild after one member was shown or hidden (the usual case on the beat) moves
// the triangles behind it along and writes or clears only its own, in the index array and in
// the mesh; any other change rewrites the whole list.
//
// The triangle list always matches the vertices of the last full rebuild: a member that
// joined since then is left out until the next full rebuild, and the full rebuild writes the
// triangles itself, so a chunk is never drawn with vertices and no triangles.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/routine/Routine.h"
#include "visuals/batching/AbstractBatcher.h"

namespace tilehop {

class BatchFinal : public AbstractBatcher {
    ENGINE_COMPONENT(BatchFinal)

  public:
    static constexpr size_t kIndexSlack = 111;

    // Which vertex channels are merged (position, normal and first uv).
    struct PresentMeshChannels {
        bool vertex = true;
        bool normal = true;
        bool tangent = false;
        bool color = false;
        bool uv = true;
        bool uv2 = false;
        bool uv3 = false;
        bool uv4 = false;
    };

    PresentMeshChannels channels;
    // The chunk's vertex total (-1 until first counted).
    int32_t vertexCount = -1;
    // The triangle list handed to the mesh; it only grows.
    std::vector<uint32_t> indecies = std::vector<uint32_t>(kIndexSlack, 0u);

    // The sum of the members' vertex counts (stored in vertexCount).
    int32_t CalculateVertexCount();
    // The chunk's renderer draws with this material.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // The member entry of a mesh (appended when missing).
    FilterWithSubMeshIndecies& MemberOf(Batchable& mesh);

    const std::shared_ptr<engine::Mesh>& CombinedMesh() const { return combinedMesh; }
    engine::MeshRenderer* OwnRenderer() const { return myRenderer.Get(); }
    size_t MemberCount() const { return data.filterWithSubmeshIndecies.size(); }

    void Register(Batchable& mesh) override;
    void UnRegister(FilterKey filter) override;
    void SetVisible(bool visible, FilterKey filter) override;
    void RebuildFully() override;
    void RebuildDirty() override;

    // The work of the two routines, at once.
    void BuildFully();
    void BuildTriangles();

  protected:
    void Awake() override;

  private:
    // Applies the one visibility change since the last triangle rebuild; false when the
    // whole list must be rewritten instead.
    bool UpdateOneMember();
    engine::Routine FullRoutine();
    engine::Routine DirtyRoutine();

    std::unordered_map<FilterKey, engine::Handle<engine::MeshRenderer>> meshToRenderer;
    engine::Handle<engine::MeshFilter> myFilter;
    engine::Handle<engine::MeshRenderer> myRenderer;
    std::shared_ptr<engine::Mesh> combinedMesh;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uvs;
    // The triangle list of the last rebuild fits the members (no member joined or left).
    bool trianglesValid = false;
    // Where the last rebuild's triangles end (zeros follow).
    size_t writtenEnd = 0;
};

}  // namespace tilehop

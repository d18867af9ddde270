/*
 * Hands the sink the mesh of the MeshFilter on the same object together with the mesh's x, y
 * bounds, measured anew on each call.
 */
#include "engine/ui/MeshGraphic.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void MeshGraphic::Populate(IUiMeshSink& sink, const Rect& rect) {
    MeshFilter* filter = filter_.Get();
    // A lookup that found nothing is repeated on the next call, so a filter added later is picked
    // up.
    if (filter == nullptr) {
        filter = gameObject()->GetComponent<MeshFilter>();
        filter_ = filter;
    }
    if (filter == nullptr) return;
    const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
    if (!mesh || mesh->VertexCount() == 0) return;
    const std::vector<Vector3>& vertices = mesh->Vertices();
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const Vector3& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    sink.AddMesh(mesh, rect, Rect::MinMax(x0, y0, x1, y1), DrawColor());
}

}  // namespace engine

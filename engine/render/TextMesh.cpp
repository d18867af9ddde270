/*
 * Registers enabled text meshes in the shared ActiveList and removes them on disable or destroy;
 * Active compacts that list before returning it, and Reflect passes the text and its look to a
 * field visitor.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/ActiveList.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

void TextMesh::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("color", color);
    v.Field("fontSize", fontSize);
    v.Field("characterSize", characterSize);
    v.Field("font", font);
}

const std::vector<Handle<TextMesh>>& TextMesh::Active() {
    ActiveList<TextMesh>::Compact();
    return ActiveList<TextMesh>::Items();
}

void TextMesh::OnEnable() { ActiveList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { ActiveList<TextMesh>::Remove(this); }
void TextMesh::OnDestroy() { ActiveList<TextMesh>::Remove(this); }

}  // namespace engine

#include "engine/render/TextMesh.h"

#include "engine/template/FieldVisitor.h"

namespace engine {

void TextMesh::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("color", color);
    v.Field("fontSize", fontSize);
    v.Field("characterSize", characterSize);
    v.Field("font", font);
}

}  // namespace engine

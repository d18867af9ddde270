/*
 * Passes the texture and its uvRect through reflection, packing the rectangle into a Vector4 and
 * back.
 */
#include "engine/ui/RawImage.h"

#include "engine/template/FieldVisitor.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("texture", texture);
    Vector4 uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    v.Field("uvRect", uv);
    uvRect = {uv.x, uv.y, uv.z, uv.w};
}

}  // namespace engine

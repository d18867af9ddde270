/*
 * Names the overlay settings for a field visitor; the strings are separate from the member names,
 * so renaming a member leaves the name the visitor sees unchanged.
 */
#include "visuals/effects/PostRenderData.h"

namespace tilehop {

void PostRenderData::Reflect(engine::FieldVisitor& v) {
    v.Field("textureDrops", textureDrops);
    v.Field("colorDrops", colorDrops);
    v.Field("texture", texture);
    v.Field("color", color);
    v.Field("animType", animType);
    v.Field("animSpeed", animSpeed);
    v.Field("animSpeed2", animSpeed2);
    v.Field("texSegmentsX", texSegmentsX);
    v.Field("texSegmentsY", texSegmentsY);
    v.Field("texSegmentTime", texSegmentTime);
}

}  // namespace tilehop

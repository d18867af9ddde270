#pragma once
// One picture of the lens flare: a part of the flare texture drawn at a point on the line
// from the light through the screen centre.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct FlareElement {
    // Two opposite corners (x, y) and (z, w) of the picture in the flare texture, y counted
    // from the top.
    engine::Vector4 uvOffset{0, 0, 1, 1};
    engine::Color color = engine::Color::White();
    // Turns with the light's position.
    bool rotate = false;
    float scale = 1.0f;
    // 0 at the light, growing toward and past the centre.
    float offset = 0.0f;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("uvOffset", uvOffset);
        v.Field("color", color);
        v.Field("rotate", rotate);
        v.Field("scale", scale);
        v.Field("offset", offset);
    }
};

}  // namespace tilehop

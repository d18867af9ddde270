#pragma once
// Text placed in the 3D world (headless: the string and its look only).
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;
    std::string font;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine

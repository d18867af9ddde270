#pragma once
// Text placed in the 3D world (headless: the string and its look only).
#include <string>
#include <vector>

#include "engine/core/Handle.h"

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class ActiveList;

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)
  public:
    std::string text;
    Color color = Color::White();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;
    std::string font;

    void Reflect(FieldVisitor& v) override;

    // The active-and-enabled text meshes, in the order they became active (may hold nulls).
    static const std::vector<Handle<TextMesh>>& Active();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ActiveList<TextMesh>;
    int activeListIndex_ = -1;
};

}  // namespace engine

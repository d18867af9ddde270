/*
 * Colours the renderers of a block once, in Awake, through Paint. The shuffled colour list serves
 * the randomColor renderers and the text, while edge and inner use their fixed colours.
 */
#include "visuals/decor/BuildingBlock.h"

#include <memory>
#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "gameplay/generation/ListShuffler.h"

namespace tilehop {

// Needs mat to be set, which Awake checks first; a null renderer is skipped. Each call copies the
// material, so a colour stays with its renderer and mat itself is unchanged.
void BuildingBlock::Paint(engine::MeshRenderer* renderer, const engine::Color& color) const {
    if (renderer == nullptr) return;
    auto copy = std::make_shared<engine::Material>(*mat.get());
    copy->SetColor("_Color", color);
    renderer->SetSharedMaterial(std::move(copy));
}

void BuildingBlock::Awake() {
    if (!mat) {
        Logger::LogError("BuildingBlock: no material on " + gameObject()->Name());
        return;
    }
    if (colors.empty()) {
        // Only the random colours and the text are skipped here; edge and inner are still painted
        // below.
        Logger::LogWarning("BuildingBlock: no colours on " + gameObject()->Name());
    } else {
        if (colors.size() < randomColor.size()) {
            Logger::LogWarning("BuildingBlock: " + std::to_string(colors.size()) + " colours for " +
                               std::to_string(randomColor.size()) + " renderers on " + gameObject()->Name() +
                               "; colours repeat");
        }
        ListShuffler::Shuffle(colors);
        for (size_t i = 0; i < randomColor.size(); ++i) {
            // With 3 colours and 5 renderers the indices run 0, 1, 2, 0, 1.
            engine::Color c = colors[i % colors.size()];
            c.a = 1.0f;
            Paint(randomColor[i].Get(), c);
            if (i == 0) {
                if (engine::TextMesh* t = text.Get()) {
                    // Not clamped here: a red of 0.8 becomes 1.12.
                    t->color = {c.r * kTextBrightness, c.g * kTextBrightness, c.b * kTextBrightness, 1.0f};
                }
            }
        }
    }
    Paint(edge.Get(), edgeColor);
    Paint(inner.Get(), innerColor);
}

void BuildingBlock::Reflect(engine::FieldVisitor& v) {
    v.Field("colors", colors);
    v.Field("mat", mat);
    v.Field("randomColor", randomColor);
    v.Field("edge", edge);
    v.Field("edgeColor", edgeColor);
    v.Field("inner", inner);
    v.Field("innerColor", innerColor);
    v.Field("text", text);
}

}  // namespace tilehop

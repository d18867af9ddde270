#pragma once
// What a theme brings to a level: the game camera template, the background template and the
// glow materials that tiles take.
#include <memory>

#include "core/model/ThemeId.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

struct ThemeData {
    ThemeId theme = ThemeId::Laboratory;
    engine::TemplateRef gameCamera;                            // the theme's camera template
    engine::TemplateRef background;                            // a template carrying a Background
    engine::AssetRef<engine::Material> platformGlow;           // the glowing cylinder copy's material
    engine::AssetRef<engine::Material> glow;                   // the glow mesh's material
    engine::AssetRef<engine::Material> belowPlatformMaterial;  // the glow under each platform

    void Reflect(engine::FieldVisitor& v) {
        v.Field("theme", theme);
        v.Field("gameCamera", gameCamera);
        v.Field("background", background);
        v.Field("platformGlow", platformGlow);
        v.Field("glow", glow);
        v.Field("belowPlatformMaterial", belowPlatformMaterial);
    }
};

}  // namespace tilehop

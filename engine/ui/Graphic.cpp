/*
 * Holds the colour side of a drawn element. A fade stores only its endpoints, start time and
 * duration; the tint is computed from the clock whenever it is asked for, so no per-frame update
 * is needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(gameObject()); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool /*ignoreTimeScale*/, bool useAlpha) {
    // Starting from the tint at this moment lets a new fade interrupt a running one without a
    // jump.
    const Color now = CurrentTint();
    tintFrom_ = now;
    tintTo_ = useAlpha ? target : Color{target.r, target.g, target.b, now.a};
    tintStart_ = Time::RealtimeAsDouble();
    tintDuration_ = duration > 0.0f ? duration : 0.0f;
}

Color Graphic::CurrentTint() const {
    // Also keeps the division below from dividing by zero. A 2 s fade read after 0.5 s gives t =
    // 0.25.
    if (tintDuration_ <= 0.0f) return tintTo_;
    const double t = (Time::RealtimeAsDouble() - tintStart_) / tintDuration_;
    if (t >= 1.0) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, static_cast<float>(t < 0.0 ? 0.0 : t));
}

Color Graphic::DrawColor() const {
    const Color t = CurrentTint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("material", material);
}

}  // namespace engine

/*
 * Keeps a carousel model's starting yaw and turns the model back to it with a routine. Initialize
 * records the yaw in q, which RotateBackToOrigin takes as its target, so it has to run before the
 * model is first turned.
 */
#include "meta/characters/SampleCharacter.h"

#include <cmath>

namespace tilehop {

void SampleCharacter::Initialize() {
    q = transform()->LocalEulerAngles().y;
    animator = GetComponent<engine::Animator>();
    // Cleared first, so that a second Initialize does not list the components twice.
    callAudioEventList.clear();
    for (CallAudioEvent* e : gameObject()->GetComponentsInChildren<CallAudioEvent>(true))
        callAudioEventList.push_back(e);
}

void SampleCharacter::SetSoundsEnabled(bool enabled) {
    for (const auto& handle : callAudioEventList) {
        if (CallAudioEvent* e = handle.Get()) e->SetEnabled(enabled);
    }
}

void SampleCharacter::Selected(bool value) {
    if (value) return;
    rotateCo = StartCoroutine(RotateBackToOrigin());
}

namespace {
// The signed difference a - b folded into (-180, 180].
float AngleDelta(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 - 10 = 340
    // becomes -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

engine::Routine SampleCharacter::RotateBackToOrigin() {
    const float y = transform()->LocalEulerAngles().y;
    const float d = y - q;
    const float step = (std::fabs(d) > 180.0f || d < 0.0f) ? kTurnBackStep : -kTurnBackStep;
    float recorded = y;
    // Tests the yaw read before the latest turn, so one more step follows the first reading within
    // tolerance: from 10 towards 0 the last reading is 5 and the model stops at about 4.
    while (std::fabs(AngleDelta(recorded, q)) > kTurnBackTolerance) {
        recorded = transform()->LocalEulerAngles().y;
        transform()->Rotate(engine::Vector3::Up(), step, engine::Space::Self);
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop

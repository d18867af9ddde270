/*
 * Each handler writes the global time scale outright and then toggles overlay objects. The earlier
 * scale is not kept, so leaving either overlay sets it to 1.
 */
#include "meta/services/guankanshipjiemian.h"

#include "engine/time/Time.h"

namespace tilehop {

namespace {

// An unset handle is skipped, so the time scale changes even without an overlay.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void guankanshipjiemian::Reflect(engine::FieldVisitor& v) {
    v.Field("guazai", guazai);
    v.Field("huode100jinbi", huode100jinbi);
}

void guankanshipjiemian::dakai() {
    engine::Time::SetTimeScale(0.0f);
    Show(guazai, true);
}

void guankanshipjiemian::fanhui() {
    engine::Time::SetTimeScale(1.0f);
    Show(guazai, false);
}

void guankanshipjiemian::guankan() {
    engine::Time::SetTimeScale(0.0f);
    Show(guazai, false);
    Show(huode100jinbi, true);
}

void guankanshipjiemian::zhengque() {
    engine::Time::SetTimeScale(1.0f);
    Show(huode100jinbi, false);
}

}  // namespace tilehop

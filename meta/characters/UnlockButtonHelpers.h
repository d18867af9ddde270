#pragma once
// What the character and the accessory unlock buttons share: their reflected views, hiding
// them, the template calls of the three buttons, and paying a price from the balance.
#include <optional>
#include <string_view>

#include "core/model/UnlockType.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

// The condition type a template call presses ("OnSoftClick" coins, "OnHardClick" diamonds,
// "OnVideoClick" a video), none for any other method.
std::optional<UnlockType> UnlockClickType(std::string_view method);

// Takes a coin or diamond price from the balance in one step. When the balance falls short,
// coins open the coins offer (counted under analyticsPoint) and diamonds the
// not-enough-diamonds message; false then.
bool PayUnlockPrice(UnlockType type, int price, const char* analyticsPoint);

// The views both kinds of unlock button reflect under the same names.
template <class Button>
void ReflectUnlockViews(engine::FieldVisitor& v, Button& b) {
    v.Field("softText", b.softText);
    v.Field("hardText", b.hardText);
    v.Field("achiObject", b.achiObject);
    v.Field("videoObject", b.videoObject);
    v.Field("boxObject", b.boxObject);
    v.Field("softObject", b.softObject);
    v.Field("hardObject", b.hardObject);
    v.Field("panel", b.panel);
}

template <class Button>
void HideUnlockViews(Button& b) {
    for (auto* object : {&b.achiObject, &b.videoObject, &b.boxObject, &b.softObject, &b.hardObject}) {
        if (auto* o = object->Get()) o->SetActive(false);
    }
}

}  // namespace tilehop

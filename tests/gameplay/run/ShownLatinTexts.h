#pragma once
// The texts shown under an interface object that still hold a Latin word (two letters or more
// in a row): in a game set to Chinese, a template text nobody translated. Numbers, units of one
// letter ("20.68 s") and symbols pass.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tilehop {

inline std::vector<std::string> ShownLatinTexts(engine::GameObject& root) {
    std::vector<std::string> found;
    for (const engine::Text* t : root.GetComponentsInChildren<engine::Text>()) {
        if (!t->IsActiveAndEnabled()) continue;
        int run = 0;
        for (const char c : t->text) {
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            run = letter ? run + 1 : 0;
            if (run == 2) {
                found.push_back(t->gameObject()->Name() + ": " + t->text);
                break;
            }
        }
    }
    return found;
}

}  // namespace tilehop

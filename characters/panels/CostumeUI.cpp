/*
 * Fills four drop-downs from the costume chooser's template lists and writes later selections back
 * into the chooser. Start fills them first and then subscribes the change methods, which hand the
 * option to Choose. Fill and Choose depend on the same shift by one, since entry 0 is the "NONE"
 * entry. The chooser is looked up again at each change, and without one the change does nothing.
 */
#include "characters/panels/CostumeUI.h"

#include "characters/panels/CostumeChooser.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

namespace {

// The template's name: the object's name, else its resource path.
std::string NameOf(const engine::TemplateRef& t) {
    const engine::GameObject* go = t.Get();
    return go ? go->Name() : t.Path();
}

// Clears the list first, so a repeated call leaves no duplicates; with null prefabs only the
// "NONE" entry remains, and the list is filled even without a drop-down.
void Fill(std::vector<std::string>& list, const std::vector<engine::TemplateRef>* prefabs, engine::Dropdown* dropdown) {
    list.clear();
    list.emplace_back(CostumeUI::kNone);
    if (prefabs != nullptr) {
        for (const auto& p : *prefabs) list.push_back(NameOf(p));
    }
    if (dropdown != nullptr) {
        dropdown->ClearOptions();
        dropdown->AddOptions(list);
    }
}

void Choose(int option, const std::vector<engine::TemplateRef>& prefabs, engine::TemplateRef& chosen) {
    // With 3 prefabs, option 3 stores prefabs[2], while 0, -1 and 4 clear the choice.
    if (option < 1 || static_cast<size_t>(option - 1) >= prefabs.size()) {
        chosen = {};
        return;
    }
    chosen = prefabs[static_cast<size_t>(option - 1)];
}

}  // namespace

void CostumeUI::Start() {
    CostumeChooser* c = CostumeChooser::Instance();
    Fill(headList, c ? &c->headPrefabs : nullptr, head.Get());
    Fill(faceList, c ? &c->facePrefabs : nullptr, face.Get());
    Fill(leftHandList, c ? &c->leftHandPrefabs : nullptr, leftHand.Get());
    Fill(rightHandList, c ? &c->rightHandPrefabs : nullptr, rightHand.Get());
    struct Binding {
        engine::Dropdown* dropdown;
        void (CostumeUI::*change)(int);
    };
    for (const Binding& b :
         {Binding{head.Get(), &CostumeUI::HeadChange}, Binding{face.Get(), &CostumeUI::FaceChange},
          Binding{leftHand.Get(), &CostumeUI::LeftHandChange}, Binding{rightHand.Get(), &CostumeUI::RightHandChange}}) {
        if (b.dropdown == nullptr) continue;
        // Captures a handle rather than this, so a change raised after the component is gone finds
        // null and is dropped.
        engine::Handle<CostumeUI> self(this);
        auto change = b.change;
        b.dropdown->onValueChanged.Add([self, change](int k) {
            if (CostumeUI* ui = self.Get()) (ui->*change)(k);
        });
    }
}

void CostumeUI::HeadChange(int option) {
    if (CostumeChooser* c = CostumeChooser::Instance()) Choose(option, c->headPrefabs, c->head);
}
void CostumeUI::FaceChange(int option) {
    if (CostumeChooser* c = CostumeChooser::Instance()) Choose(option, c->facePrefabs, c->face);
}
void CostumeUI::LeftHandChange(int option) {
    if (CostumeChooser* c = CostumeChooser::Instance()) Choose(option, c->leftHandPrefabs, c->leftHand);
}
void CostumeUI::RightHandChange(int option) {
    if (CostumeChooser* c = CostumeChooser::Instance()) Choose(option, c->rightHandPrefabs, c->rightHand);
}

}  // namespace tilehop

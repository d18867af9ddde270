/*
 * Previews a character and grants it as a trial once a video has been watched. OnOpened takes the
 * character and a closing callback from the messages and spawns the model. The close button and a
 * completed video both close the popup and then run the callback; an unfinished video leaves the
 * popup open for another try.
 */
#include "meta/menu/TrialCharacterPopup.h"

#include <vector>

#include "characters/model/IPlayingBall.h"
#include "characters/model/LayerUtility.h"
#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop {

void TrialCharacterPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("selectedCharacterPosition", selectedCharacterPosition);
}

void TrialCharacterPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // Both values are reset first, so that reopening the popup with incomplete messages cannot
    // reuse the callback or character of an earlier opening.
    onClose = nullptr;
    trialRole = CharacterId::Blob;
    if (messages) {
        if (const auto* f = messages->Get<std::function<void()>>(OnClose_)) onClose = *f;
        if (const auto* role = messages->Get<CharacterId>(TrialRole_)) trialRole = *role;
    }
    SpawnCharacter();
}

void TrialCharacterPopup::SpawnCharacter() {
    // The old model goes before the prefab is checked, so a character without a prefab leaves the
    // place empty instead of showing the previous one.
    if (engine::GameObject* shown = selectedCharaterObject.Get()) engine::Destroy(shown);
    selectedCharaterObject = nullptr;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    engine::GameObject* prefab = registry ? registry->GetBallPrefab(trialRole) : nullptr;
    engine::Transform* place = selectedCharacterPosition.Get();
    if (prefab == nullptr) return;
    // A model takes its parent's layer once it has dressed itself, so the place carries it too.
    engine::Transform* parent = place ? place : transform();
    parent->gameObject()->SetLayer(kModelLayer);
    engine::GameObject* model = engine::Instantiate(*prefab, parent);
    SwitchOffPlay(*model);
    model->transform()->SetLocalPosition(engine::Vector3::Zero());
    // Applied to the whole hierarchy, because a layer set on the root alone does not reach its
    // children.
    SetLayerRecursive(*model, kModelLayer);
    for (engine::ParticleSystem* ps : model->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // This switches off the whole object holding the particles, including its children and
        // other components.
        ps->gameObject()->SetActive(false);
    }
    selectedCharaterObject = model;
}

bool TrialCharacterPopup::OnAction(std::string_view method) {
    if (method == "OnCloseButtonPressed") {
        OnCloseButtonPressed();
        return true;
    }
    if (method == "OnVideoButtonPressed") {
        OnVideoButtonPressed();
        return true;
    }
    return false;
}

void TrialCharacterPopup::OnCloseButtonPressed() {
    Close();
    if (onClose) onClose();
}

void TrialCharacterPopup::OnVideoButtonPressed() {
    engine::Log::Info("看广告，获得角色体验点！");
    AdvertManager* ads = AdvertManager::Instance();
    if (ads != nullptr) {
        engine::Handle<TrialCharacterPopup> self(this);
        // The popup may be destroyed while the video plays; the handle then yields null and the
        // result is dropped.
        ads->onRewardVideoResult = [self](bool result) {
            if (TrialCharacterPopup* popup = self.Get()) popup->OnVideoResult(result);
        };
        ads->ShowRewardVideo();
    }
    // The click is reported even when there is no advert manager; completion is reported
    // separately, and only for a successful video.
    if (AnalysisManager* analytics = AnalysisManager::Instance()) {
        analytics->onEvent("ClickAd", nlohmann::json{{"point", "TrialCharacter"}});
    }
}

void TrialCharacterPopup::OnVideoResult(bool result) {
    if (!result) return;
    if (AnalysisManager* analytics = AnalysisManager::Instance()) {
        analytics->onEvent("AdComplete", nlohmann::json{{"point", "TrialCharacter"}});
    }
    Close();
    // The trial is recorded before the callback runs, so a callback that reads the save already
    // finds the new character.
    if (SaveManager* save = SaveManager::Instance()) {
        save->AddTrialCharacter(trialRole);
        save->SetTrialCharacter(trialRole);
    }
    if (onClose) onClose();
}

}  // namespace tilehop

/*
 * Builds the carousel from the pooled models and keeps the labels and buttons in step with the
 * model in the middle. While the panel is open, the snap widget's events arrive at StartScrolling,
 * Scrolling and EndScrolling, and Scrolling does the actual refresh. It skips a position it has
 * already shown, unless isBoughtNow forces it through. Opening, buying and choosing a character
 * feed the same refresh methods, which share selectedCharIndex, prevScrollingIndex and
 * currentlyInUsedCharacterId. characterList and trashList are filled in the same pass, so one
 * index means the same character in both.
 */
#include "meta/characters/CharacterSelectionPanelController.h"

#include <algorithm>
#include <cmath>

#include "characters/model/IPlayingBall.h"
#include "characters/model/LayerUtility.h"
#include "characters/model/MovableAccessories.h"
#include "characters/model/Preloader.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/widgets/ScrollListTouchyToEdge.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/characters/CarouselLayout.h"
#include "meta/characters/CharacterPanelHelpers.h"
#include "meta/characters/UnlockedByButton.h"

namespace tilehop {

// The selection, the scrolling state and the two lists are not visited, so they begin with the
// defaults in the class.
void CharacterSelectionPanelController::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("scrollRectSnap", scrollRectSnap);
    v.Field("content", content);
    v.Field("selectButtonGameobject", selectButtonGameobject);
    v.Field("usingTextObject", usingTextObject);
    v.Field("tapiPrefab", tapiPrefab);
    v.Field("rotationRate", rotationRate);
    v.Field("rarityCommonObject", rarityCommonObject);
    v.Field("rarityRareObject", rarityRareObject);
    v.Field("rarityLegendaryObject", rarityLegendaryObject);
    v.Field("unlockObject", unlockObject);
    v.Field("unlockedByHolder", unlockedByHolder);
    v.Field("NewTips", NewTips);
    v.Field("TipsText", TipsText);
    v.Field("accessoryButtonHolder", accessoryButtonHolder);
    v.Field("characterNameText", characterNameText);
    v.Field("mid", mid);
    v.Field("radius", radius);
    v.Field("spacing", spacing);
    v.Field("modelScale", modelScale);
    v.Field("unlockButton", unlockButton);
}

void CharacterSelectionPanelController::Awake() {
    GiuPanel::Awake();
    // Added in Awake and not in OnOpened, because another listener, and so another save, would
    // pile up with every opening.
    SaveMainMenuOnClose(*this);
}

// Both marks start hidden because the state of the middle character is not known until a refresh
// has run.
void CharacterSelectionPanelController::Start() {
    ShowObject(unlockObject, false);
    ShowObject(usingTextObject, false);
    InitializeScrollList();
}

// Gives null for an index outside the list and also for a model that no longer exists, so callers
// check the result before using it.
SampleCharacter* CharacterSelectionPanelController::Character(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return characterList[static_cast<size_t>(index)].Get();
}

// An index outside the list becomes 0, not the nearest end: with 5 characters, both -1 and 7 give
// 0. An empty list gives 0 too, which Character then answers with null.
int CharacterSelectionPanelController::Clamp(int index) const { return index < 0 || index >= Count() ? 0 : index; }

void CharacterSelectionPanelController::InitializeScrollList() {
    if (built_) return;
    // Set before the checks below, so a run that finds no table or pool is not repeated and the
    // list stays empty.
    built_ = true;
    characterList.clear();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    Preloader* pool = Preloader::Instance();
    if (registry == nullptr || pool == nullptr) {
        Logger::LogError("The character carousel has no character table or display-model pool");
        return;
    }
    engine::Transform* parent = content.Get() ? content.Get() : transform();
    for (engine::GameObject* prefab : registry->GetAllBallPrefab()) {
        const MovableAccessories* dressing = prefab ? prefab->GetComponent<MovableAccessories>() : nullptr;
        // Prefabs without MovableAccessories are passed over, since that component is where the
        // character's id comes from.
        if (dressing == nullptr) continue;
        const CharacterId id = dressing->thisCharacter;
        engine::GameObject* container = nullptr;
        engine::GameObject* model = nullptr;
        pool->GetCharacter(id, container, model);
        if (container == nullptr || model == nullptr) {
            Logger::LogError(std::string("The display-model pool has no model of ") + std::string(ToName(id)));
            // Skipping here, before either list is touched, keeps characterList and trashList
            // aligned.
            continue;
        }
        container->transform()->SetParent(parent, false);
        container->SetLayer(kModelLayer);
        StartCoroutine(SetLayer(model));
        const engine::Vector3 local = model->transform()->LocalPosition();
        // Keeps the model's own x and drops y to 0. The depth is only a starting value, as
        // CurveList later replaces the world z.
        model->transform()->SetLocalPosition({local.x, 0.0f, -1000.0f});
        SampleCharacter* sample = model->AddComponent<SampleCharacter>();
        sample->animator = model->GetComponent<engine::Animator>();
        sample->id = id;
        container->SetName(std::string(ToName(id)) + "'s Container");
        SaveManager* save = SaveManager::Instance();
        // Without a save manager every character counts as locked.
        sample->isUnlocked = save != nullptr && save->HasOwnedCharacter(id);
        const BallPrefabEntry entry = registry->GetBallPrefabEntry(id);
        sample->unlockedByList = entry.unlockedBy;
        sample->rarity = entry.rarity;
        sample->Selected(false);
        characterList.push_back(sample);
        sample->Initialize();
        // Multiplies the model's own scale instead of replacing it, so differences between models
        // survive: with a modelScale of 200, a model at 0.5 ends at 100 and one at 1 ends at 200.
        model->transform()->SetLocalScale(model->transform()->LocalScale() * modelScale);
        SwitchOffPlay(*model);
        HideParticles(*model);
        // Adds one page to the snap widget for each character listed. RefreshPoints runs after the
        // loop, when the count is complete.
        if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->screens += 1;
        trashList.push_back(container);
    }
    if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->RefreshPoints();
    LayOut();
    if (characterList.empty()) return;
    // Puts a spacer beside the first and the last model, under the same parent. With a single
    // character both ends are the same model, which then gets two.
    for (SampleCharacter* end : {Character(0), Character(Count() - 1)}) {
        engine::GameObject* spacer = tapiPrefab.Get();
        if (spacer == nullptr || end == nullptr) break;
        engine::GameObject* made = engine::World::Current().Instantiate(*spacer, end->transform()->Parent());
        if (auto* edge = made->GetComponent<ScrollListTouchyToEdge>()) edge->DO();
    }
}

// Sets the layer at once and again seven frames later, so that parts joining the model in between
// are moved to it as well. The handle is taken by value because the coroutine outlives the call,
// and it is looked up again after the wait because the model may be gone by then.
engine::Routine CharacterSelectionPanelController::SetLayer(engine::Handle<engine::GameObject> model) {
    if (engine::GameObject* m = model.Get()) SetLayerRecursive(*m, kModelLayer);
    for (int i = 0; i < 7; ++i) co_await engine::NextFrame();
    if (engine::GameObject* m = model.Get()) SetLayerRecursive(*m, kModelLayer);
}

void CharacterSelectionPanelController::LayOut() {
    ScrollRectSnap* snap = scrollRectSnap.Get();
    if (snap == nullptr) return;
    std::vector<engine::Transform*> containers;
    // A container that no longer exists stays in the list as null, so the ones after it keep their
    // index.
    for (const auto& container : trashList) containers.push_back(container.Get() ? container->transform() : nullptr);
    LayOutCarousel(SnapScrollView(*snap), containers, spacing);
    // The curve depends on each model's world x, so it has to be applied after the containers have
    // been placed.
    CurveList();
}

// subscribed_ keeps repeated calls from adding the scroll listeners twice or removing them twice.
// The two callbacks are set again on every call.
void CharacterSelectionPanelController::Subscribe(bool on) {
    ScrollRectSnap* snap = scrollRectSnap.Get();
    if (on && !subscribed_ && snap != nullptr) {
        startToken_ = snap->StartScrollingEvent.Add([this](int i) { StartScrolling(i); });
        scrollToken_ = snap->ScrollingEvent.Add([this](int i) { Scrolling(i); });
        endToken_ = snap->EndScrollingEvent.Add([this](int i) { EndScrolling(i); });
        subscribed_ = true;
    } else if (!on && subscribed_) {
        if (snap != nullptr) {
            snap->StartScrollingEvent.Remove(startToken_);
            snap->ScrollingEvent.Remove(scrollToken_);
            snap->EndScrollingEvent.Remove(endToken_);
        }
        subscribed_ = false;
    }
    // Switching off installs functions that do nothing instead of empty ones, because
    // OnCharacterBought and the turning buttons call them unchecked.
    onCharacterPurchased = on ? std::function<void()>([this] { OnCharacterPurchased(); }) : [] {};
    onRotate = on ? std::function<void(bool)>([this](bool r) { OnRotate(r); }) : [](bool) {};
}

void CharacterSelectionPanelController::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    Subscribe(true);
    LayOut();
    // The coroutine waits a frame before it changes the selection, so the loop below still sees
    // the selectedCharId of the previous opening and dresses that model again.
    StartCoroutine(GoToUsedCharacter());
    for (const auto& handle : characterList) {
        SampleCharacter* c = handle.Get();
        if (c == nullptr || c->id != selectedCharId) continue;
        Logger::Log("onopened " + std::string(ToName(c->id)));
        if (auto* dressing = c->GetComponent<MovableAccessories>()) dressing->DressUp();
        break;
    }
}

void CharacterSelectionPanelController::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    Subscribe(false);
}

// Takes the used character from the save data and moves the carousel to it. Without a save manager
// or any listed character it ends and changes nothing.
engine::Routine CharacterSelectionPanelController::GoToUsedCharacter() {
    co_await engine::NextFrame();
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || characterList.empty()) co_return;
    const CharacterId used = save->GetUsedCharacter();
    SetSelected(used);
    currentlyInUsedCharacterId = used;
    ScrollRectSnap* snap = scrollRectSnap.Get();
    if (snap != nullptr) {
        // Target() is read before the jump to deselect the old model and again after it to select
        // the new one. Reversing the order would deselect the model just chosen.
        StartScrolling(snap->Target());
        snap->SetSelectedID(selectedCharIndex);
        EndScrolling(snap->Target());
    } else {
        EndScrolling(selectedCharIndex);
    }
    // Needed when the panel reopens at the position shown last: Scrolling then returns early and
    // would leave the select button and the in-use label as they were.
    SetUsedTextObject(selectedCharIndex);
}

void CharacterSelectionPanelController::StartScrolling(int index) {
    if (SampleCharacter* c = Character(Clamp(index))) c->Selected(false);
}

// Selects the model and then goes through Scrolling, so the final position is shown even if no
// scrolling event reported it.
void CharacterSelectionPanelController::EndScrolling(int index) {
    if (SampleCharacter* c = Character(Clamp(index))) c->Selected(true);
    Scrolling(index);
}

// Brings everything that depends on the middle character up to date. The curve is recomputed on
// every call, because the models move even while the index stays the same.
void CharacterSelectionPanelController::Scrolling(int index) {
    if (characterList.empty()) return;
    index = Clamp(index);
    CurveList();
    // If position 4 is reported three times, only the first report gets past this line. After a
    // purchase the index is unchanged too, and isBoughtNow lets that one refresh through.
    if (prevScrollingIndex != -1 && index == prevScrollingIndex && !isBoughtNow) return;
    // Must be stored before ShowUnlockedGameobjectsForCharacter runs, which reads it to decide
    // whether this position has a tip.
    prevScrollingIndex = index;
    SampleCharacter* c = Character(index);
    if (c == nullptr) return;
    if (UnlockedByButton* button = unlockButton.Get()) button->Refresh(c->id, c->unlockedByList);
    ShowUnlockedGameobjectsForCharacter(c->isUnlocked);
    SetSelected(c->id);
    for (const auto& other : characterList) {
        // All models are silenced first, so only the middle one can be heard, whichever had its
        // sounds on before.
        if (SampleCharacter* o = other.Get()) o->SetSoundsEnabled(false);
    }
    c->SetSoundsEnabled(true);
    // Comes after the lock state has been shown, because for the used character it only hides the
    // select button again and shows the label.
    SetUsedTextObject(index);
    Logger::Log("传入的值是：" + std::to_string(index));
    if (engine::Text* name = characterNameText.Get()) {
        name->SetText(StringExtensions::Localize("Character.Name." + std::string(ToName(c->id))));
    }
    ShowRarityBadge(c->rarity, rarityCommonObject, rarityRareObject, rarityLegendaryObject);
    isBoughtNow = false;
}

// With mid at zero and a radius of 3, x = 0 gives 3 and x = 4 gives sqrt(9 + 16) = 5. With radius
// 1, mid.z = 2 and x = 0 the argument is 1 - 4 = -3, which is taken as 0, so the result is mid.x.
// Without that limit the square root would give NaN as a position.
float CharacterSelectionPanelController::CurveZ(const engine::Vector3& mid, float radius, float x) {
    const float argument = radius * radius + x * x + 2.0f * x * mid.z - mid.z * mid.z;
    return mid.x + std::sqrt(std::max(argument, 0.0f));
}

void CharacterSelectionPanelController::CurveList() {
    for (const auto& handle : characterList) {
        SampleCharacter* c = handle.Get();
        if (c == nullptr) continue;
        engine::Vector3 p = c->transform()->Position();
        p.z = CurveZ(mid, radius, p.x);
        c->transform()->SetPosition(p);
    }
}

// The tip depends on the position alone, so it also appears for an owned character and takes the
// place of the unlock buttons. The lock mark and the accessory and select buttons follow ownership
// in both cases.
void CharacterSelectionPanelController::ShowUnlockedGameobjectsForCharacter(bool isCharacterUnlocked) {
    ShowObject(unlockObject, !isCharacterUnlocked);
    const bool tip =
        std::find(std::begin(kTipPositions), std::end(kTipPositions), prevScrollingIndex) != std::end(kTipPositions);
    if (tip) {
        ShowObject(NewTips, true);
        ShowObject(unlockedByHolder, false);
        if (engine::Text* t = TipsText.Get()) {
            t->SetText(StringExtensions::Localize(prevScrollingIndex == 23 ? "CharacterPrompt23" : "CharacterPrompt"));
        }
    } else {
        ShowObject(unlockedByHolder, !isCharacterUnlocked);
        ShowObject(NewTips, false);
    }
    ShowObject(accessoryButtonHolder, isCharacterUnlocked);
    ShowObject(selectButtonGameobject, isCharacterUnlocked);
}

// Select button and in-use label exclude each other. For any character but the used one the whole
// lock state is shown again, which brings back a select button hidden earlier.
void CharacterSelectionPanelController::SetUsedTextObject(int index) {
    SampleCharacter* c = Character(Clamp(index));
    if (c == nullptr) return;
    if (c->id == currentlyInUsedCharacterId) {
        ShowObject(selectButtonGameobject, false);
        ShowObject(usingTextObject, true);
    } else {
        ShowUnlockedGameobjectsForCharacter(c->isUnlocked);
        ShowObject(usingTextObject, false);
    }
}

void CharacterSelectionPanelController::SetSelected(CharacterId id) {
    // Count() lies just past the last index and stands for "not found"; Clamp below turns it into
    // 0.
    selectedCharIndex = Count();
    for (int i = 0; i < Count(); ++i) {
        if (Character(i) != nullptr && Character(i)->id == id) {
            selectedCharIndex = i;
            break;
        }
    }
    // A character that is not listed lands on the first position.
    selectedCharIndex = Clamp(selectedCharIndex);
    // Keeps the requested id even when it is not listed and the index fell back to 0. The next
    // full refresh in Scrolling replaces it with the id of the model shown.
    selectedCharId = id;
}

void CharacterSelectionPanelController::SetUsedCharacter() {
    // Must change before SetUsedTextObject, which compares against it to choose between the label
    // and the select button.
    currentlyInUsedCharacterId = selectedCharId;
    SetUsedTextObject(selectedCharIndex);
    Logger::Log("SET USED CHAR TO: " + std::string(ToName(selectedCharId)));
    if (SaveManager* save = SaveManager::Instance()) save->SetUsedCharacter(selectedCharId);
}

void CharacterSelectionPanelController::OnCharacterBought(CharacterId id) {
    Logger::Log("CharSelectionPanel.OnCharacterBought: " + std::string(ToName(id)));
    if (SaveManager* save = SaveManager::Instance()) {
        save->AddOwnedCharacter(id);
        save->SetUsedCharacter(id);
    }
    // Reaches OnCharacterPurchased only while the panel is subscribed. After closing, the save
    // data still changes but the carousel is not refreshed.
    onCharacterPurchased();
}

void CharacterSelectionPanelController::OnCharacterPurchased() {
    Logger::Log("Character Purchased!!", "magenta");
    // Both the unlocked flag and isBoughtNow have to be set before Scrolling: the first is what it
    // displays, the second gets it past the check for an unchanged index.
    if (SampleCharacter* c = Character(selectedCharIndex)) c->isUnlocked = true;
    isBoughtNow = true;
    Scrolling(selectedCharIndex);
    if (AnalysisManager* analytics = AnalysisManager::Instance()) {
        analytics->onEvent("UnlockCharacter", nlohmann::json{{"character", static_cast<int32_t>(selectedCharId)}});
    }
}

// The index travels in the messages under ACCESSORY; OnAction sends 0 for hats and 1 for hands.
void CharacterSelectionPanelController::OpenPanel(int index) {
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(ACCESSORY, index);
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) {
        manager->OpenPanel("Character Customization Controller Panel", messages);
    }
}

void CharacterSelectionPanelController::StartRotateLeft() { PressTurnButton(isPressingRotateLeft, true, onRotate); }
void CharacterSelectionPanelController::StartRotateRight() { PressTurnButton(isPressingRotateRight, true, onRotate); }
void CharacterSelectionPanelController::EndRotateLeft() { PressTurnButton(isPressingRotateLeft, false, onRotate); }
void CharacterSelectionPanelController::EndRotateRight() { PressTurnButton(isPressingRotateRight, false, onRotate); }

// Passes a null animator when there is no character at the index, which CrossFadeTurning accepts.
void CharacterSelectionPanelController::OnRotate(bool isRotating) {
    SampleCharacter* c = Character(selectedCharIndex);
    CrossFadeTurning(c ? c->animator.Get() : nullptr, isRotating);
}

void CharacterSelectionPanelController::Rotate(bool right) {
    if (SampleCharacter* c = Character(selectedCharIndex)) TurnModel(*c->transform(), right, rotationRate);
}

// With both buttons held, the right and left turns of the same frame cancel out and the model
// stays where it is.
void CharacterSelectionPanelController::Update() { TurnWhileHeld(*this); }

// Names not handled here go on to TurnAction, whose false tells the caller that the method is
// unknown.
bool CharacterSelectionPanelController::OnAction(std::string_view method) {
    if (method == "SetUsedCharacter")
        SetUsedCharacter();
    else if (method == "OpenHats")
        OpenPanel(0);
    else if (method == "OpenHands")
        OpenPanel(1);
    else
        return TurnAction(*this, method);
    return true;
}

}  // namespace tilehop

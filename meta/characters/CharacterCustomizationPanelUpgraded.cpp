/*
 * Runs the panel where the player browses hats and hands, sees them on the character in use, and
 * equips, tries on or unlocks them. Initialization builds the two carousels once; OnOpened reads
 * the character from the save and ChangeToPanel picks a tab. From there control goes through
 * GoToUsedAccessory and Scrolling to EquipOrTryOnAccessory, which either writes to the save
 * through Equip or only dresses the preview through TryOn. Both end in SpawnSelectedCharacter,
 * which replaces the preview model. The entry list and item list of each kind are parallel, so one
 * index serves both.
 */
#include "meta/characters/CharacterCustomizationPanelUpgraded.h"

#include "characters/data/AccesoriesDatabase.h"
#include "characters/model/AccessoryColorHelper.h"
#include "characters/model/IPlayingBall.h"
#include "characters/model/LayerUtility.h"
#include "characters/model/MovableAccessories.h"
#include "characters/model/Preloader.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "engine/scene/World.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/characters/CarouselLayout.h"
#include "meta/characters/CharacterPanelHelpers.h"
#include "meta/characters/CharacterSelectionPanelController.h"
#include "meta/characters/UnlockedByButtonForAccessories.h"

namespace tilehop {

namespace {
// Gives null both for an index outside the list and for a handle whose object is gone, so callers
// need one check only.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}
// An index out of range becomes 0, not the nearest end: 9 in a list of 5 gives 0. For an empty
// list the result is 0 as well, so callers must rule that out first.
int ClampIndex(int index, size_t size) { return index >= 0 && index < static_cast<int>(size) ? index : 0; }
}  // namespace

void CharacterCustomizationPanelUpgraded::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("selectedCharacterPosition", selectedCharacterPosition);
    v.Field("accessoryNameText", accessoryNameText);
    v.Field("rarityCommonObject", rarityCommonObject);
    v.Field("rarityRareObject", rarityRareObject);
    v.Field("rarityLegendaryObject", rarityLegendaryObject);
    v.Field("unlockByButtonHolder", unlockByButtonHolder);
    v.Field("unlockByButton", unlockByButton);
    v.Field("selectButton", selectButton);
    v.Field("deselectButton", deselectButton);
    v.Field("lockedObject", lockedObject);
    v.Field("warningObject", warningObject);
    v.Field("hatButton", hatButton);
    v.Field("handButton", handButton);
    v.Field("mid", mid);
    v.Field("radius", radius);
    v.Field("spacing", spacing);
    v.Field("previewScale", previewScale);
    v.Field("itemScale", itemScale);
    v.Field("hatScrollRectSnap", hatScrollRectSnap);
    v.Field("hatContent", hatContent);
    v.Field("handScrollRectSnap", handScrollRectSnap);
    v.Field("handContent", handContent);
    v.Field("rotationRate", rotationRate);
}

void CharacterCustomizationPanelUpgraded::Awake() {
    GiuPanel::Awake();
    Initialization();
    SaveMainMenuOnClose(*this);
}

// Keeps the flag and the warning object in step. TryOn switches them on and an Equip that goes
// through switches them off.
void CharacterCustomizationPanelUpgraded::SetIsTryingOn(bool value) {
    isTryingOn_ = value;
    ShowObject(warningObject, value);
}

// Builds nothing: it only logs a warning when an accessory has no way of being unlocked listed,
// since the unlock button would have nothing to offer for it.
void CharacterCustomizationPanelUpgraded::SetupUnlockedObjects(const SampleAccessory& item,
                                                               const std::vector<UnlockedBy>& list) {
    if (!list.empty()) return;
    const std::string name =
        item.acc == SampleAccessory::AccType::hand ? std::string(ToName(item.handId)) : std::string(ToName(item.hatId));
    Logger::Log("WARNING: " + name + " not have unlockedBy", engine::Color::Red());
}

void CharacterCustomizationPanelUpgraded::Initialization() {
    if (initialised_) return;
    // Set before the work starts, so the carousels are never filled twice. It also stays set when
    // the method stops early below, and a later call then does nothing.
    initialised_ = true;
    ShowObject(lockedObject, false);
    ShowObject(warningObject, false);
    ShowObject(selectButton, false);
    AccesoriesDatabase* db = AccesoriesDatabase::Instance();
    Preloader* pool = Preloader::Instance();
    SaveManager* save = SaveManager::Instance();
    if (db == nullptr || pool == nullptr || save == nullptr) {
        Logger::LogError("The accessory panel has no accessory database, display-model pool or save");
        return;
    }
    for (const HatAccesoryPrefabEntry& listed : db->hatAccesoryEntries) {
        HatAccesoryPrefabEntry e = db->GetHat(listed.id);
        // Entries without a prefab are left out, so a carousel index is not an index into the
        // database. Use hatObjectList to get from a page to its entry.
        if (e.Prefab() == nullptr) continue;
        engine::GameObject *container = nullptr, *hat = nullptr, *holder = nullptr;
        pool->GetHat(e.id, container, hat, holder);
        if (container == nullptr || hat == nullptr) continue;
        container->transform()->SetParent(hatContent.Get() ? hatContent.Get() : transform(), false);
        container->transform()->SetLocalScale(container->transform()->LocalScale() * itemScale);
        // The component goes on the hat itself, not on its container. LayOut relies on this when
        // it climbs two parents to reach the container.
        SampleAccessory* item = hat->AddComponent<SampleAccessory>();
        container->SetName(std::string(ToName(e.id)) + "'s Container");
        hat->transform()->SetLocalScale(hat->transform()->LocalScale() / 1.5f);
        hat->transform()->SetLocalPosition(engine::Vector3::Zero());
        hat->transform()->SetLocalRotation(engine::Quaternion::Identity());
        item->acc = SampleAccessory::AccType::hat;
        item->hatId = e.id;
        item->isUnlocked = save->HasOwnedAccesory(e.id);
        item->rarity = e.rarity;
        item->unlockedByList = e.unlockedBy;
        SetupUnlockedObjects(*item, e.unlockedBy);
        if (auto* helper = hat->GetComponent<AccessoryColorHelper>()) accessoryColorHelperList.push_back(helper);
        SetLayerRecursive(*hat, kCarouselLayer);
        // Entry, item and page count grow together. Scrolling and EquipOrTryOnAccessory use one
        // index for both lists, so anything that skips an item must do so before this point.
        hatObjectList.push_back(e);
        hatList.push_back(item);
        if (ScrollRectSnap* snap = hatScrollRectSnap.Get()) snap->screens += 1;
    }
    for (const HandAccesoryPrefabEntry& listed : db->handAccesoryEntries) {
        HandAccesoryPrefabEntry e = db->GetHand(listed.id);
        engine::GameObject* leftTemplate = e.PrefabLeftHand();
        engine::GameObject* rightTemplate = e.PrefabRightHand();
        // One hand is enough: an accessory is skipped only when it has neither a left nor a right
        // template.
        if (leftTemplate == nullptr && rightTemplate == nullptr) continue;
        engine::GameObject *container = nullptr, *holder = nullptr, *left = nullptr, *right = nullptr;
        pool->GetHand(e.id, container, holder, left, right);
        if (container == nullptr) continue;
        container->transform()->SetParent(handContent.Get() ? handContent.Get() : transform(), false);
        container->transform()->SetLocalScale(container->transform()->LocalScale() * itemScale);
        if (leftTemplate != nullptr && left != nullptr) {
            engine::Vector3 scale = left->transform()->LocalScale() / 1.5f;
            // When both hands use the same template, the left one is mirrored by a negative x
            // scale: 1.5 is divided to 1.0 and then becomes -1.0. Separate templates are taken to
            // have their own shape and are not flipped.
            if (leftTemplate == rightTemplate) scale.x = -scale.x;
            left->transform()->SetLocalScale(scale);
            left->transform()->SetLocalPosition({-0.3f, 0.0f, 0.0f});
            left->transform()->SetLocalRotation(engine::Quaternion::Identity());
            if (auto* helper = left->GetComponent<AccessoryColorHelper>()) accessoryColorHelperList.push_back(helper);
        }
        if (rightTemplate != nullptr && right != nullptr) {
            right->transform()->SetLocalScale(right->transform()->LocalScale() / 1.5f);
            right->transform()->SetLocalPosition({0.3f, 0.0f, 0.0f});
            right->transform()->SetLocalRotation(engine::Quaternion::Identity());
            if (auto* helper = right->GetComponent<AccessoryColorHelper>()) accessoryColorHelperList.push_back(helper);
        }
        // One object has to carry the item data for the pair. The right hand is preferred and the
        // left one stands in when there is no right hand.
        engine::GameObject* carrier = rightTemplate != nullptr && right != nullptr ? right : left;
        if (carrier == nullptr) continue;
        SampleAccessory* item = carrier->AddComponent<SampleAccessory>();
        item->acc = SampleAccessory::AccType::hand;
        item->handId = e.id;
        container->SetName(std::string(ToName(e.id)) + "'s Container");
        item->isUnlocked = save->HasOwnedAccesory(e.id);
        item->rarity = e.rarity;
        item->unlockedByList = e.unlockedBy;
        SetupUnlockedObjects(*item, e.unlockedBy);
        // The layer is set from the container down, so that it reaches both hands and not just the
        // carrier.
        SetLayerRecursive(*container, kCarouselLayer);
        handObjectList.push_back(e);
        handList.push_back(item);
        if (ScrollRectSnap* snap = handScrollRectSnap.Get()) snap->screens += 1;
    }
    // Done after both loops, so that the points are refreshed once, with the final number of
    // screens.
    for (ScrollRectSnap* snap : {hatScrollRectSnap.Get(), handScrollRectSnap.Get()}) {
        if (snap) snap->RefreshPoints();
    }
    LayOut();
}

// Collects the container of each item and spreads them along the scroll content. It runs at set-up
// and again at each opening, so the view's width is measured anew.
void CharacterCustomizationPanelUpgraded::LayOut() {
    auto lay = [this](ScrollRectSnap* snap, const std::vector<engine::Handle<SampleAccessory>>& items) {
        if (snap == nullptr) return;
        std::vector<engine::Transform*> containers;
        for (const auto& item : items) {
            engine::Transform* t = item.Get() ? item->transform()->Parent() : nullptr;
            // An item sits under its holder (the transformer), under the container.
            if (t != nullptr) t = t->Parent();
            // A missing item is passed on as null instead of being dropped, which keeps the items
            // after it on their own pages.
            containers.push_back(t);
        }
        LayOutCarousel(SnapScrollView(*snap), containers, spacing);
    };
    lay(hatScrollRectSnap.Get(), hatList);
    lay(handScrollRectSnap.Get(), handList);
    // The curve comes last because it works out depth from the x positions that the layout has
    // just set.
    CurveList();
}

// Connects or disconnects the carousel listeners and the panel's own callbacks. The subscribed_
// flag makes repeated calls harmless: opening twice does not add a second listener, and closing
// twice does not remove one twice.
void CharacterCustomizationPanelUpgraded::Subscribe(bool on) {
    ScrollRectSnap* hats = hatScrollRectSnap.Get();
    ScrollRectSnap* hands = handScrollRectSnap.Get();
    if (on && !subscribed_) {
        if (hats) hatToken_ = hats->ScrollingEvent.Add([this](int i) { Scrolling(i); });
        if (hands) handToken_ = hands->ScrollingEvent.Add([this](int i) { Scrolling(i); });
        subscribed_ = true;
    } else if (!on && subscribed_) {
        if (hats) hats->ScrollingEvent.Remove(hatToken_);
        if (hands) hands->ScrollingEvent.Remove(handToken_);
        subscribed_ = false;
    }
    // When switched off, the callbacks become empty functions rather than null.
    // OnAccessoryBoughtViaPopup calls onAccessoryPurchased without a check, and calling an empty
    // std::function would throw.
    onAccessoryPurchased = on ? std::function<void()>([this] { OnAccessoryPurchased(); }) : [] {};
    onRotate = on ? std::function<void(bool)>([this](bool r) { OnRotate(r); }) : [](bool) {};
}

// Reads the used character afresh at each opening, colours the carousel items to match it, spawns
// the preview and then opens the requested tab. Without a save it stops after the subscription and
// layout; without messages it stops once the preview stands, and no tab is changed.
void CharacterCustomizationPanelUpgraded::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    Subscribe(true);
    LayOut();
    panelJustOpened = true;
    SaveManager* save = SaveManager::Instance();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (save == nullptr) return;
    usedCharId = save->GetUsedCharacter();
    characterSave = save->GetCharacter(usedCharId);
    engine::GameObject* prefab = registry ? registry->GetBallPrefab(usedCharId) : nullptr;
    const MovableAccessories* dressing = prefab ? prefab->GetComponent<MovableAccessories>() : nullptr;
    // The first colour in the list stands for the character. If the prefab has none, the colour
    // from the previous opening stays in use.
    if (dressing != nullptr && !dressing->colorWithFloatList.empty()) {
        usedCharacterColor = dressing->colorWithFloatList.front().color;
    }
    for (const auto& helper : accessoryColorHelperList) {
        if (AccessoryColorHelper* h = helper.Get()) h->Colorize(usedCharacterColor);
    }
    SpawnSelectedCharacter(false);
    if (!messages) return;
    const int index = messages->GetOr<int>(CharacterSelectionPanelController::ACCESSORY, HAT);
    // No tab has the index -1, so ChangeToPanel cannot take its "same panel" exit. Without this,
    // reopening on the tab used last would leave the old selection on screen.
    previousAccessoryPanelIndex = -1;
    activeAccessoryPanelIndex = index;
    ChangeToPanel(index);
}

// Undoes the subscription made in OnOpened. The listeners capture this panel, so they should not
// stay connected while it is closed.
void CharacterCustomizationPanelUpgraded::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    Subscribe(false);
}

// Destroys the old preview and makes a new one from the used character's prefab. Each change of
// accessory goes through here, so do not hold on to the model or its animator across a call to
// Equip or TryOn.
void CharacterCustomizationPanelUpgraded::SpawnSelectedCharacter(bool isForSelectionOnly) {
    if (engine::GameObject* old = selectedCharaterObject.Get()) engine::Destroy(old);
    // Cleared at once, so that the early return for a missing prefab does not leave a handle to
    // the destroyed model.
    selectedCharaterObject = nullptr;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    engine::GameObject* prefab = registry ? registry->GetBallPrefab(usedCharId) : nullptr;
    if (prefab == nullptr) return;
    engine::Transform* place = selectedCharacterPosition.Get() ? selectedCharacterPosition.Get() : transform();
    place->gameObject()->SetLayer(kPreviewLayer);
    engine::GameObject* model = engine::Instantiate(*prefab, place);
    SwitchOffPlay(*model);
    selectedCharacterAnimator = model->GetComponent<engine::Animator>();
    if (isForSelectionOnly) {
        if (auto* dressing = model->GetComponent<MovableAccessories>()) {
            // Set on this new model only. Both TryOn forms ask for it, after they have put the id
            // to show into the static selection fields.
            dressing->isSpawnNeededForCharCustomizationSelection = true;
        }
    }
    model->transform()->SetLocalPosition(engine::Vector3::Zero());
    // The factor is applied to a fresh copy each time, so it does not build up over repeated
    // spawns.
    model->transform()->SetLocalScale(model->transform()->LocalScale() * previewScale);
    SetLayerRecursive(*model, kPreviewLayer);
    HideParticles(*model);
    selectedCharaterObject = model;
}

// Switches between the hat and hand tabs. Choosing the tab that is already open does nothing,
// which keeps the player's place in the carousel.
void CharacterCustomizationPanelUpgraded::ChangeToPanel(int index) {
    activeAccessoryPanelIndex = index;
    if (index == previousAccessoryPanelIndex) {
        Logger::Log("Same panel");
        return;
    }
    Logger::Log("Change panel");
    previousAccessoryPanelIndex = index;
    // With -1 the next Scrolling call counts as the first one for the tab, so it fills in the
    // name, rarity and buttons even if the index is the same as before.
    hatPrevScrollingIndex = handPrevScrollingIndex = -1;
    if (ScrollRectSnap* s = hatScrollRectSnap.Get()) s->gameObject()->SetActive(index == HAT);
    if (ScrollRectSnap* s = handScrollRectSnap.Get()) s->gameObject()->SetActive(index == HAND);
    // Both tabs are switched off before one is switched on, so at most one is highlighted; an
    // index that is neither HAT nor HAND leaves both off.
    for (AccessoryPanel* tab : {hatButton.Get(), handButton.Get()}) {
        if (tab) tab->Off();
    }
    if (AccessoryPanel* tab = index == HAT ? hatButton.Get() : index == HAND ? handButton.Get() : nullptr) tab->On();
    // Must be set before the next call. That call ends in EquipOrTryOnAccessory on the item being
    // worn, which would otherwise treat it as a second press and take the item off.
    panelJustOpened = true;
    GoToUsedAccessory();
}

// These fields are static and so outlive both the model and the panel. An id left over from trying
// something on has to be cleared here before the saved look is shown again.
void CharacterCustomizationPanelUpgraded::ClearSelectedAccessoriesForCharacter() {
    MovableAccessories::hatAccesorySelected = HatId::None;
    MovableAccessories::handAccesorySelected = HandId::None;
}

// Drops whatever was being tried on and moves the open tab to the accessory stored in the save.
void CharacterCustomizationPanelUpgraded::GoToUsedAccessory() {
    ClearSelectedAccessoriesForCharacter();
    SpawnSelectedCharacter(false);
    selectedHatIndex = selectedHandIndex = 0;
    if (!characterSave) return;
    if (activeAccessoryPanelIndex == HAND) {
        const HandId h = characterSave->handAccesory ? characterSave->handAccesory->handId : HandId::None;
        // GetHandInt gives -1 when the saved hand is not in the carousel; the maximum turns that
        // into the first page.
        selectedHandIndex = std::max(GetHandInt(), 0);
        currentlyEquippedHandId = h;
        if (ScrollRectSnap* s = handScrollRectSnap.Get(); s && s->gameObject()->ActiveSelf()) {
            for (int i = 0; i < 3; ++i) s->SetSelectedID(selectedHandIndex);
        }
        // Called directly rather than left to the scroll event, so the details are filled in even
        // when the carousel is missing or inactive.
        Scrolling(selectedHandIndex);
    } else if (activeAccessoryPanelIndex == HAT) {
        const HatId h = characterSave->hatAccesory ? characterSave->hatAccesory->hatId : HatId::None;
        selectedHatIndex = std::max(GetHatInt(), 0);
        currentlyEquippedHatId = h;
        if (ScrollRectSnap* s = hatScrollRectSnap.Get(); s && s->gameObject()->ActiveSelf()) {
            s->SetSelectedID(selectedHatIndex);
        }
        Scrolling(selectedHatIndex);
    }
}

// Brings the panel in line with the page now in front: name, rarity, unlock button and locked
// state. It then hands over to EquipOrTryOnAccessory, so merely scrolling to an owned item puts it
// on the character and into the save. An empty carousel leaves everything as it is.
void CharacterCustomizationPanelUpgraded::Scrolling(int index) {
    CurveList();
    if (activeAccessoryPanelIndex == HAND) {
        if (handList.empty()) return;
        index = ClampIndex(index, handList.size());
        SampleAccessory* item = At(handList, index);
        if (handPrevScrollingIndex == -1) {
            if (auto* b = unlockByButton.Get(); b && item) b->Refresh(item->handId, item->unlockedByList);
        } else if (index == handPrevScrollingIndex && !isHandBoughtNow) {
            return;
        }
        handPrevScrollingIndex = selectedHandIndex = index;
        const HandAccesoryPrefabEntry& e = handObjectList[static_cast<size_t>(index)];
        RefreshRarity(e.rarity);
        if (engine::Text* t = accessoryNameText.Get()) {
            t->SetText(StringExtensions::Localize("Accessories.Hand." + std::string(ToName(e.id))));
        }
        if (auto* b = unlockByButton.Get(); b && item) b->Refresh(item->handId, item->unlockedByList);
        // An item whose object is gone counts as locked.
        ShowLockedObjectsAndUnlockedByButtons(item && item->isUnlocked);
        isHandBoughtNow = false;
    } else if (activeAccessoryPanelIndex == HAT) {
        if (hatList.empty()) return;
        index = ClampIndex(index, hatList.size());
        SampleAccessory* item = At(hatList, index);
        if (hatPrevScrollingIndex == -1) {
            if (auto* b = unlockByButton.Get(); b && item) b->Refresh(item->hatId, item->unlockedByList);
        } else if (index == hatPrevScrollingIndex && !isHatBoughtNow) {
            return;
        }
        hatPrevScrollingIndex = selectedHatIndex = index;
        const HatAccesoryPrefabEntry& e = hatObjectList[static_cast<size_t>(index)];
        RefreshRarity(e.rarity);
        if (engine::Text* t = accessoryNameText.Get()) {
            t->SetText(StringExtensions::Localize("Accessories.Hat." + std::string(ToName(e.id))));
        }
        if (auto* b = unlockByButton.Get(); b && item) b->Refresh(item->hatId, item->unlockedByList);
        ShowLockedObjectsAndUnlockedByButtons(item && item->isUnlocked);
        isHatBoughtNow = false;
    }
    EquipOrTryOnAccessory();
}

// Sets the depth of each item from its x position, so the row bends as it scrolls. Only z changes.
// Scrolling calls this before any of its early returns, so the curve follows even when the page
// stays the same.
void CharacterCustomizationPanelUpgraded::CurveList() {
    for (const auto& handle : hatList) {
        if (SampleAccessory* a = handle.Get()) {
            engine::Vector3 p = a->transform()->Position();
            p.z = CharacterSelectionPanelController::CurveZ(mid, radius, p.x);
            a->transform()->SetPosition(p);
        }
    }
    for (const auto& handle : handList) {
        SampleAccessory* a = handle.Get();
        // For hands the parent holder is moved, not the item. The item is only one hand of the
        // pair, and moving it alone would pull the two apart.
        engine::Transform* moved = a ? a->transform()->Parent() : nullptr;
        if (moved == nullptr) continue;
        engine::Vector3 p = moved->Position();
        p.z = CharacterSelectionPanelController::CurveZ(mid, radius, p.x);
        moved->SetPosition(p);
    }
}

void CharacterCustomizationPanelUpgraded::RefreshRarity(Rarity r) {
    ShowRarityBadge(r, rarityCommonObject, rarityRareObject, rarityLegendaryObject);
}

// The lock and the unlock button go together, opposite to the select button. The deselect button
// is not touched here; EquipOrTryOnAccessory settles it afterwards.
void CharacterCustomizationPanelUpgraded::ShowLockedObjectsAndUnlockedByButtons(bool unlocked) {
    ShowObject(lockedObject, !unlocked);
    ShowObject(unlockByButtonHolder, !unlocked);
    ShowObject(selectButton, unlocked);
}

// Shows exactly one of the two buttons. For a locked item neither fits, so that case hides both
// directly instead of calling this.
void CharacterCustomizationPanelUpgraded::SetActiveSelectOrDeselectButton(bool select) {
    ShowObject(selectButton, select);
    ShowObject(deselectButton, !select);
}

// Gives the entry that Equip needs to take a hat off, so that removal takes the same path as
// putting one on.
HatAccesoryPrefabEntry CharacterCustomizationPanelUpgraded::NoHat() {
    HatAccesoryPrefabEntry none;
    if (AccesoriesDatabase* db = AccesoriesDatabase::Instance()) none = db->GetHat(HatId::None);
    // Without an entry of its own, None would be the database's first hat.
    if (none.id != HatId::None) none = HatAccesoryPrefabEntry{};
    return none;
}

HandAccesoryPrefabEntry CharacterCustomizationPanelUpgraded::NoHand() {
    HandAccesoryPrefabEntry none;
    if (AccesoriesDatabase* db = AccesoriesDatabase::Instance()) none = db->GetHand(HandId::None);
    if (none.id != HandId::None) none = HandAccesoryPrefabEntry{};
    return none;
}

// Acts on the selected item in one of three ways: an item already on the model is taken off, an
// owned one is equipped, and a locked one is only tried on. The select button and Scrolling both
// lead here, which is why the first case needs panelJustOpened to tell an opening tab from a real
// press.
void CharacterCustomizationPanelUpgraded::EquipOrTryOnAccessory() {
    if (activeAccessoryPanelIndex == HAT) {
        SampleAccessory* a = At(hatList, selectedHatIndex);
        if (a == nullptr) return;
        if (a->hatId == currentlyEquippedHatId) {
            SetActiveSelectOrDeselectButton(true);
            // On opening, the worn item is merely shown, with the deselect button. The flag is
            // used up here, so the next call for the same item takes it off.
            if (panelJustOpened) {
                panelJustOpened = false;
                SetActiveSelectOrDeselectButton(false);
                return;
            }
            // Equip sets the current id to None when it succeeds, so a further press on an owned
            // hat finds no match and puts it back on.
            Equip(NoHat());
        } else if (a->isUnlocked) {
            Equip(hatObjectList[static_cast<size_t>(selectedHatIndex)]);
            SetActiveSelectOrDeselectButton(false);
        } else {
            TryOn(hatObjectList[static_cast<size_t>(selectedHatIndex)]);
            // The saved hand is tried on as well, so that the preview shows the locked hat
            // together with the hand the character already wears. An index of -1 means that the
            // saved hand has no page, and it is then left out.
            if (const int hand = GetHandInt(); hand != -1) TryOn(handObjectList[static_cast<size_t>(hand)]);
            ShowObject(selectButton, false);
            ShowObject(deselectButton, false);
        }
    } else if (activeAccessoryPanelIndex == HAND) {
        SampleAccessory* a = At(handList, selectedHandIndex);
        if (a == nullptr) return;
        if (a->handId == currentlyEquippedHandId) {
            SetActiveSelectOrDeselectButton(true);
            if (panelJustOpened) {
                panelJustOpened = false;
                SetActiveSelectOrDeselectButton(false);
                return;
            }
            // Works as for hats: this removes the pair, and the next press on an owned one equips
            // it again.
            Equip(NoHand());
        } else if (a->isUnlocked) {
            Equip(handObjectList[static_cast<size_t>(selectedHandIndex)]);
            SetActiveSelectOrDeselectButton(false);
        } else {
            TryOn(handObjectList[static_cast<size_t>(selectedHandIndex)]);
            // The counterpart of the hat case: the saved hat joins the hand being tried on.
            if (const int hat = GetHatInt(); hat != -1) TryOn(hatObjectList[static_cast<size_t>(hat)]);
            ShowObject(selectButton, false);
            ShowObject(deselectButton, false);
        }
    }
}

// Stores the hat on the used character and shows it. Both the hat and the character must be owned;
// if not, a warning is logged and the save, the preview and the current id all stay as they were.
// NoHat passes the same test, so None has to count as owned for a hat to come off.
void CharacterCustomizationPanelUpgraded::Equip(const HatAccesoryPrefabEntry& hat) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (!save->HasOwnedAccesory(hat.id)) {
        Logger::LogWarning("You don't own this accesory: " + std::string(ToName(hat.id)));
        return;
    }
    if (!save->HasOwnedCharacter(usedCharId)) {
        Logger::LogWarning("You don't own this character: " + std::string(ToName(usedCharId)));
        return;
    }
    save->GetCharacter(usedCharId)->hatAccesory = std::make_shared<SaveManager::Hat>(hat.id);
    // Fetched again, so that GetHatInt and GoToUsedAccessory look at the entry just changed.
    characterSave = save->GetCharacter(usedCharId);
    SpawnSelectedCharacter(false);
    currentlyEquippedHatId = hat.id;
    SetIsTryingOn(false);
}

// Follows the same steps and ownership checks as the hat form, but writes the hand slot and leaves
// the hat slot alone.
void CharacterCustomizationPanelUpgraded::Equip(const HandAccesoryPrefabEntry& hand) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (!save->HasOwnedAccesory(hand.id)) {
        Logger::LogWarning("You don't own this accesory: " + std::string(ToName(hand.id)));
        return;
    }
    if (!save->HasOwnedCharacter(usedCharId)) {
        Logger::LogWarning("You don't own this character: " + std::string(ToName(usedCharId)));
        return;
    }
    save->GetCharacter(usedCharId)->handAccesory = std::make_shared<SaveManager::Hand>(hand.id);
    characterSave = save->GetCharacter(usedCharId);
    SpawnSelectedCharacter(false);
    currentlyEquippedHandId = hand.id;
    SetIsTryingOn(false);
}

// Dresses the preview without touching the save. The current id therefore means what the model
// shows, not what is stored; use GetHatInt for the stored hat.
void CharacterCustomizationPanelUpgraded::TryOn(const HatAccesoryPrefabEntry& hat) {
    MovableAccessories::hatAccesorySelected = hat.id;
    SpawnSelectedCharacter(true);
    currentlyEquippedHatId = hat.id;
    SetIsTryingOn(true);
}

void CharacterCustomizationPanelUpgraded::TryOn(const HandAccesoryPrefabEntry& hand) {
    MovableAccessories::handAccesorySelected = hand.id;
    SpawnSelectedCharacter(true);
    currentlyEquippedHandId = hand.id;
    SetIsTryingOn(true);
}

// Finds the page of the hat in the save, whatever is being tried on. A character with no hat
// stored is searched for as None, so the result is the page of None if the carousel has one and -1
// if not.
int CharacterCustomizationPanelUpgraded::GetHatInt() const {
    const HatId saved = characterSave && characterSave->hatAccesory ? characterSave->hatAccesory->hatId : HatId::None;
    for (size_t i = 0; i < hatObjectList.size(); ++i) {
        if (hatObjectList[i].id == saved) return static_cast<int>(i);
    }
    return -1;
}

int CharacterCustomizationPanelUpgraded::GetHandInt() const {
    const HandId saved =
        characterSave && characterSave->handAccesory ? characterSave->handAccesory->handId : HandId::None;
    for (size_t i = 0; i < handObjectList.size(); ++i) {
        if (handObjectList[i].id == saved) return static_cast<int>(i);
    }
    return -1;
}

// Marks the selected item as owned in the save and on the page, reports it to analytics and then
// acts on it. No price is checked or charged here, so the caller must have settled that
// beforehand.
void CharacterCustomizationPanelUpgraded::Buy() {
    SaveManager* save = SaveManager::Instance();
    AnalysisManager* analytics = AnalysisManager::Instance();
    if (activeAccessoryPanelIndex == HAND) {
        if (SampleAccessory* item = At(handList, selectedHandIndex)) {
            Logger::Log("Buy: " + std::string(ToName(item->handId)));
            if (save) save->AddOwnedAccesory(item->handId);
            item->isUnlocked = true;
            // Lets the next Scrolling call through for the page it is already on; Scrolling clears
            // it again.
            isHandBoughtNow = true;
            ShowObject(lockedObject, false);
            if (analytics)
                analytics->onEvent("UnlockHand", nlohmann::json{{"hand", static_cast<int32_t>(item->handId)}});
        }
    } else if (activeAccessoryPanelIndex == HAT) {
        if (SampleAccessory* item = At(hatList, selectedHatIndex)) {
            Logger::Log("Buy: " + std::string(ToName(item->hatId)));
            if (save) save->AddOwnedAccesory(item->hatId);
            item->isUnlocked = true;
            isHatBoughtNow = true;
            ShowObject(lockedObject, false);
            if (analytics) analytics->onEvent("UnlockHat", nlohmann::json{{"hat", static_cast<int32_t>(item->hatId)}});
        }
    }
    SetActiveSelectOrDeselectButton(false);
    EquipOrTryOnAccessory();
}

// The id is ignored: the purchase applies to the selected page. A locked hat was being tried on,
// so Buy may first take it off as the current item. The Scrolling call after it then finds the hat
// owned and equips it, so keep the two in this order.
void CharacterCustomizationPanelUpgraded::OnAccessoryBoughtViaPopup(HatId) {
    Buy();
    Scrolling(selectedHatIndex);
    onAccessoryPurchased();
}

void CharacterCustomizationPanelUpgraded::OnAccessoryBoughtViaPopup(HandId) {
    Buy();
    Scrolling(selectedHandIndex);
    onAccessoryPurchased();
}

void CharacterCustomizationPanelUpgraded::OnAccessoryPurchased() { Logger::Log("ON ACCESSORY PURCHASED"); }

// Returns the preview to the saved look by dropping the tried-on ids. The save itself is not
// changed.
void CharacterCustomizationPanelUpgraded::Reset() {
    Logger::Log("Reset all accessories to usedCharacter");
    ClearSelectedAccessoriesForCharacter();
    SpawnSelectedCharacter(false);
}

// The four press and release handlers differ only in which held flag they pass and its new value.
// They go through onRotate, which does nothing while the panel is closed.
void CharacterCustomizationPanelUpgraded::StartRotateLeft() { PressTurnButton(isPressingRotateLeft, true, onRotate); }
void CharacterCustomizationPanelUpgraded::StartRotateRight() { PressTurnButton(isPressingRotateRight, true, onRotate); }
void CharacterCustomizationPanelUpgraded::EndRotateLeft() { PressTurnButton(isPressingRotateLeft, false, onRotate); }
void CharacterCustomizationPanelUpgraded::EndRotateRight() { PressTurnButton(isPressingRotateRight, false, onRotate); }

void CharacterCustomizationPanelUpgraded::OnRotate(bool isRotating) {
    CrossFadeTurning(selectedCharacterAnimator.Get(), isRotating);
}

void CharacterCustomizationPanelUpgraded::Rotate(bool right) {
    if (engine::GameObject* model = selectedCharaterObject.Get()) TurnModel(*model->transform(), right, rotationRate);
}

// Only the sign of the drag counts: 2 and 200 turn the model by the same step, and 0 does not turn
// it.
void CharacterCustomizationPanelUpgraded::Rotate(float pointerDeltaX) {
    if (pointerDeltaX > 0.0f)
        Rotate(true);
    else if (pointerDeltaX < 0.0f)
        Rotate(false);
}

void CharacterCustomizationPanelUpgraded::Update() { TurnWhileHeld(*this); }

// Maps a button's action name to a method. Names not listed here go to TurnAction, whose result is
// returned, so a new action has to be added before that last branch.
bool CharacterCustomizationPanelUpgraded::OnAction(std::string_view method) {
    if (method == "ChangeToHats")
        ChangeToPanel(HAT);
    else if (method == "ChangeToHands")
        ChangeToPanel(HAND);
    else if (method == "EquipOrTryOnAccessory")
        EquipOrTryOnAccessory();
    else if (method == "Reset")
        Reset();
    else
        return TurnAction(*this, method);
    return true;
}

}  // namespace tilehop

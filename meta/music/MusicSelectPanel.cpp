/*
 * Builds one disk per track in Awake, picks the saved track a frame after Start, and from then on
 * sends pager events and forced refreshes through Centre, which bends the row, moves the rotation
 * to the new disk and lets OnChange refresh texts and buttons. The index in selected is the shared
 * state: the preview, select and unlock actions work on the disk it points to. The track in use is
 * kept in the save instead, so scrolling alone does not change it. An unlock refreshes the panel
 * by running OnOpened again.
 */
#include "meta/music/MusicSelectPanel.h"

#include <algorithm>
#include <cmath>

#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;

void MusicSelectPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("radius", radius);
    v.Field("musicPrefab", musicPrefab);
    v.Field("mid", mid);
    v.Field("scrollRectSnap", scrollRectSnap);
    v.Field("nameText", nameText);
    v.Field("descriptionText", descriptionText);
    v.Field("parentForDisks", parentForDisks);
    v.Field("selectButton", selectButton);
    v.Field("buyButton", buyButton);
    v.Field("usingMusicObj", usingMusicObj);
    v.Field("diskSpacing", diskSpacing);
}

void MusicSelectPanel::Awake() {
    GiuPanel::Awake();
    onPreOpenedAction.AddListener([this] { onMusicSelectOpened.Invoke(); });
    // OnSelectPressed makes no Save call itself; this one comes as the panel is about to close,
    // before the closed event.
    onPreWillClosedAction.AddListener([this] {
        if (SaveManager* save = SaveManager::Instance()) save->Save(SaveDataType::MainMenuSaveData, false);
        onMusicSelectClosed.Invoke();
    });
    // The disks exist before the pager starts, so that it counts their pages.
    if (PrefabDatabase* registry = PrefabDatabase::Instance()) {
        PopulateScrollList(registry->musicList);
    } else {
        Logger::LogError("MusicSelectPanel: no template registry; no tracks to show");
    }
}

void MusicSelectPanel::Start() {
    GiuPanel::Start();
    if (ScrollRectSnap* snap = scrollRectSnap.Get()) {
        const engine::Handle<MusicSelectPanel> self(this);
        // The listener goes through a handle, so an event raised after the panel is destroyed does
        // nothing; OnDestroy also removes it by the token.
        scrollingToken_ = snap->ScrollingEvent.Add([self](int index) {
            if (MusicSelectPanel* panel = self.Get()) panel->Scrolling(index);
        });
    }
    StartCoroutine(SelectSavedTrack());
}

void MusicSelectPanel::OnDestroy() {
    if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->ScrollingEvent.Remove(scrollingToken_);
    GiuPanel::OnDestroy();
}

// While selected is still -1, OnOpened skips its centring and leaves the first one to this
// routine.
engine::Routine MusicSelectPanel::SelectSavedTrack() {
    co_await engine::NextFrame();
    if (disks.empty()) co_return;
    SaveManager* save = SaveManager::Instance();
    const MusicType saved = save != nullptr ? save->GetSelectedMusic() : disks.front()->music.musicType;
    int index = -1;
    for (size_t i = 0; i < disks.size(); ++i) {
        if (Disk* disk = disks[i].Get(); disk != nullptr && disk->music.musicType == saved) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        // A save from another set of tracks: the first one stands in for it.
        index = 0;
        Logger::LogWarning(std::string("MusicSelectPanel: the selected track ") + std::string(ToName(saved)) +
                           " is not in the list; using the first one");
        // Without this no disk would match the save, and none would show the in-use mark.
        if (save != nullptr) save->SetSelectedMusic(disks.front()->music.musicType);
    }
    selected = index;
    if (ScrollRectSnap* snap = scrollRectSnap.Get()) snap->SetSelectedID(selected);
    // selected already equals the index here, so an unforced call would return early and leave the
    // disk still and the texts unset.
    ForceScrolling(selected);
}

void MusicSelectPanel::PopulateScrollList(const std::vector<MusicPrefabEntry>& musicList) {
    disks.clear();
    const engine::GameObject* source = musicPrefab.Get();
    engine::Transform* parent = parentForDisks.Get();
    if (source == nullptr || parent == nullptr) {
        Logger::LogError("MusicSelectPanel: no disk template or no parent for the disks");
        return;
    }
    ScrollRectSnap* snap = scrollRectSnap.Get();
    engine::World& world = gameObject()->world();
    // Page i shows the content from i disks in: disk i sits half a view from that edge.
    const float halfView = ViewWidth() * 0.5f;
    for (const MusicPrefabEntry& entry : musicList) {
        engine::GameObject* made = world.Instantiate(*source, parent);
        Disk* disk = made != nullptr ? made->GetComponent<Disk>() : nullptr;
        // Every copy comes from the same template, so the first one without a Disk ends the build;
        // it is destroyed so that no stray object stays in the row.
        if (disk == nullptr) {
            Logger::LogError("MusicSelectPanel: the disk template carries no Disk");
            if (made != nullptr) world.Destroy(made);
            return;
        }
        disk->music = entry;
        // disks.size() is this disk's index until emplace_back below: with a view 1000 wide and a
        // spacing of 320, the first disks sit at 500, 820 and 1140.
        if (engine::RectTransform* rect = engine::RectTransform::Of(made))
            rect->SetAnchoredPosition({halfView + diskSpacing * static_cast<float>(disks.size()), 0.0f});
        disks.emplace_back(disk);
        if (snap != nullptr) snap->screens += 1;
        disk->UpdateStatus();
    }
    // The pages lie a disk apart: the content is one view wide plus a spacing per further disk,
    // growing to the right of its left edge.
    if (engine::RectTransform* content = engine::RectTransform::Of(parent->gameObject())) {
        engine::Vector2 size = content->SizeDelta();
        // Five disks give 4 * 320 = 1280. The empty list is handled apart because size() - 1 is
        // unsigned and would wrap to a huge width.
        size.x = diskSpacing * static_cast<float>(disks.empty() ? 0 : disks.size() - 1);
        content->SetSizeDelta(size);
        content->SetPivot({0.0f, content->Pivot().y});
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y});
    }
}

// Takes the scroll view from the pager's handle, else from the pager's object, and measures its
// viewport or, without one, its own rectangle. When nothing is found the result is 0 and disk 0 is
// placed at x 0.
float MusicSelectPanel::ViewWidth() const {
    const ScrollRectSnap* snap = scrollRectSnap.Get();
    const engine::ScrollRect* scroll = snap != nullptr ? snap->scroll.Get() : nullptr;
    if (scroll == nullptr && snap != nullptr) scroll = snap->gameObject()->GetComponent<engine::ScrollRect>();
    if (scroll == nullptr) return 0.0f;
    const engine::RectTransform* view = scroll->viewport.Get();
    if (view == nullptr) view = engine::RectTransform::Of(scroll->gameObject());
    if (view == nullptr) return 0.0f;
    // A view of a fixed width says so itself; a stretched one is measured.
    if (view->AnchorMin().x == view->AnchorMax().x) return view->SizeDelta().x;
    return view->Width();
}

// UpdateStatus makes the models anew, and their animators lack the rotate flag, so the centred
// disk is forced through Centre afterwards to set it again.
void MusicSelectPanel::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    for (const auto& handle : disks)
        if (Disk* disk = handle.Get()) disk->UpdateStatus();
    if (selected >= 0) ForceScrolling(selected);
    if (SaveManager* save = SaveManager::Instance()) save->SetNewMusicAvailable(false);
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent("EnterMusicPanel");
}

void MusicSelectPanel::Scrolling(int index) { Centre(index, false); }

void MusicSelectPanel::ForceScrolling(int index) { Centre(index, true); }

// The row is bent before the checks, so a call for the disk already centred, or for an index
// outside the list, still updates the curve. With force, the deselect, select and OnChange are
// repeated for the same index.
void MusicSelectPanel::Centre(int index, bool force) {
    CurveList();
    if (index < 0 || index >= static_cast<int>(disks.size())) return;
    if (!force && index == selected) return;
    if (selected >= 0 && selected < static_cast<int>(disks.size()))
        if (Disk* old = disks[static_cast<size_t>(selected)].Get()) old->Deselect();
    selected = index;
    if (Disk* disk = disks[static_cast<size_t>(selected)].Get()) disk->Select();
    OnChange();
}

// x and y are written back unchanged and z is computed from x, not from the old z, so repeated
// calls do not add up. With radius 2000 and mid at zero, a disk at x 0 gets z 2000 and its lock
// 1925.
void MusicSelectPanel::CurveList() {
    for (const auto& handle : disks) {
        Disk* disk = handle.Get();
        engine::Transform* render = disk != nullptr ? disk->render.Get() : nullptr;
        if (render == nullptr) continue;
        const engine::Vector3 at = render->Position();
        const float x = at.x, y = at.y;
        // A disk far enough out for the root to turn negative sits on the curve's edge.
        const float root = radius * radius + x * x + 2.0f * x * mid.z - mid.z * mid.z;
        const float z = mid.x + std::sqrt(std::max(root, 0.0f));
        render->SetPosition({x, y, z});
        if (engine::GameObject* lock = disk->lockObject.Get()) lock->transform()->SetPosition({x, y, z - kLockDepth});
    }
}

Disk* MusicSelectPanel::Centred() const {
    if (selected < 0 || selected >= static_cast<int>(disks.size())) return nullptr;
    return disks[static_cast<size_t>(selected)].Get();
}

// In use is tested before unlocked, so the track in use shows only the mark, even if it is locked.
// The stop event is raised in every case, also when no sample has been played yet.
void MusicSelectPanel::OnChange() {
    Disk* disk = Centred();
    if (disk != nullptr) {
        const std::string name(ToName(disk->music.musicType));
        if (engine::Text* text = nameText.Get()) text->SetText(GuiText::Localized("Music.Name." + name));
        if (engine::Text* text = descriptionText.Get()) text->SetText(GuiText::Localized("Music.Description." + name));
        SaveManager* save = SaveManager::Instance();
        const bool inUse = save != nullptr && save->GetSelectedMusic() == disk->music.musicType;
        const bool unlocked = disk->music.IsUnlocked();
        if (engine::GameObject* o = usingMusicObj.Get()) o->SetActive(inUse);
        if (engine::GameObject* o = selectButton.Get()) o->SetActive(!inUse && unlocked);
        if (engine::GameObject* o = buyButton.Get()) o->SetActive(!inUse && !unlocked);
    }
    OnStopSample.Invoke(playingSampleType);
}

void MusicSelectPanel::PlayPreview() {
    Disk* disk = Centred();
    if (disk == nullptr) return;
    // Remembered so that OnChange can name this sample when it raises the stop event, by which
    // time another disk may be centred.
    playingSampleType = disk->music.sampleType;
    OnPlaySample.Invoke(playingSampleType);
}

void MusicSelectPanel::OnSelectPressed() {
    Disk* disk = Centred();
    if (disk == nullptr) return;
    if (SaveManager* save = SaveManager::Instance()) save->SetSelectedMusic(disk->music.musicType);
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->BackToPreviousPanel();
}

void MusicSelectPanel::OnBuySelectedPressed() {
    GuiPanelManager* manager = GuiPanelManager::Instance();
    if (manager == nullptr) return;
    // The popup's video callback may run after the panel is gone, hence the handle. Closing the
    // popup unlocks nothing.
    const engine::Handle<MusicSelectPanel> self(this);
    manager->OpenPopup("GenericPopup", GenericMessageData::New()
                                           ->Message({GuiText::Localized("Popup.UnlockMusic.Message")})
                                           ->Header(GuiText::UpperLocalized("Popup.UnlockMusic.Title"))
                                           ->Closeable([] {})
                                           ->Video([self] {
                                               if (MusicSelectPanel* panel = self.Get()) panel->WatchUnlockVideo();
                                           })
                                           ->ToDictionary());
}

void MusicSelectPanel::WatchUnlockVideo() {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    const engine::Handle<MusicSelectPanel> self(this);
    // Owner and callback are set before the video is shown, so that a result finds them however
    // soon it comes.
    ads->rewardOwner = self;
    ads->onRewardVideoResult = [self](bool result) {
        if (MusicSelectPanel* panel = self.Get()) panel->OnUnlockVideoResult(result);
    };
    ads->ShowRewardVideo();
}

void MusicSelectPanel::OnUnlockVideoResult(bool result) {
    // The callback is dropped before the result is looked at, so a failed video leaves none behind
    // either.
    if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->onRewardVideoResult = nullptr;
    if (!result) return;
    Disk* disk = Centred();
    SaveManager* save = SaveManager::Instance();
    if (disk == nullptr || save == nullptr) return;
    // Recorded before the refresh below, so that the lock and the buttons are worked out with the
    // new unlock in place.
    save->GetWatchAds().unlockMusic = disk->music.musicType;
    save->Save(SaveDataType::InGameSaveData, false);
    OnOpened(nullptr);
    OnChange();
}

// Does nothing outside debug mode. Ownership is added for every type in kMusicTypeNames, whether
// or not it has a disk.
void MusicSelectPanel::DEBUG_UnlockAllMusicMethod() {
    if (!Varel::DebugMode::IsDebug()) return;
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    for (const auto& entry : kMusicTypeNames) save->AddOwnedMusic(entry.value);
    OnOpened(nullptr);
    OnChange();
}

// The strings must match the calls in the panel's template; an unlisted name gives false, which
// tells the caller that nothing was run.
bool MusicSelectPanel::OnAction(std::string_view method) {
    if (method == "PlayPreview") {
        PlayPreview();
    } else if (method == "OnSelectPressed") {
        OnSelectPressed();
    } else if (method == "OnBuySelectedPressed") {
        OnBuySelectedPressed();
    } else if (method == "DEBUG_UnlockAllMusicMethod") {
        DEBUG_UnlockAllMusicMethod();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop

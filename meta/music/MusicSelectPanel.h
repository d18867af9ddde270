#pragma once
// The music selection of the main menu: every track of the template registry as a disk on a
// snapping horizontal pager bent into a curve. The centred disk names its track; the selected
// track shows the in-use mark, an unlocked one the select button, a locked one the unlock
// button (one track at a time may be unlocked by a rewarded video; unlocking another locks the
// previous one again unless it is owned). The preview button plays the centred track's sample.
// Its events reach the audio director through MusicSelectAudioEvents on the same object.
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/model/MusicType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "gameplay/level/MusicPrefabEntry.h"
#include "meta/music/Disk.h"

namespace tilehop {

class MusicSelectPanel : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(MusicSelectPanel)
  public:
    static constexpr const char* kPanelId = "MusicSelectPanel";
    static constexpr float kLockDepth = 75.0f;

    engine::Event<> onMusicSelectOpened;
    engine::Event<> onMusicSelectClosed;
    engine::Event<MusicType> OnPlaySample;
    engine::Event<MusicType> OnStopSample;
    float radius = 2000.0f;
    engine::TemplateRef musicPrefab;
    engine::Vector3 mid;
    engine::Handle<ScrollRectSnap> scrollRectSnap;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Transform> parentForDisks;
    engine::Handle<engine::GameObject> selectButton;
    engine::Handle<engine::GameObject> buyButton;
    engine::Handle<engine::GameObject> usingMusicObj;
    // Distance between the centres of neighbouring disks along the pager.
    float diskSpacing = 320.0f;
    std::vector<engine::Handle<Disk>> disks;
    int selected = -1;
    MusicType playingSampleType = static_cast<MusicType>(0);

    void PlayPreview();
    void OnSelectPressed();
    void OnBuySelectedPressed();
    void Scrolling(int index);
    void ForceScrolling(int index);
    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void PopulateScrollList(const std::vector<MusicPrefabEntry>& musicList);
    void CurveList();
    void OnChange();
    void DEBUG_UnlockAllMusicMethod();
    // The reward of the unlock video (also what the popup's video button leads to).
    void OnUnlockVideoResult(bool result);
    Disk* Centred() const;

    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine SelectSavedTrack();
    void WatchUnlockVideo();
    void Centre(int index, bool force);
    float ViewWidth() const;

    engine::EventToken scrollingToken_{};
};

}  // namespace tilehop

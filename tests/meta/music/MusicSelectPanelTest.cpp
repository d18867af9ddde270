// The music selection from its template in the menu: the disks of the registry's tracks on the
// pager, the centred track's texts and buttons, the previews, the one video slot, selecting, and
// a saved track that is not in the list.
#include "meta/music/MusicSelectPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiText.h"
#include "core/save/GameSaveDatabase.h"
#include "engine/io/FileSystem.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/MenuPanelFixture.h"
#include "meta/music/MusicSelectAudioEvents.h"

namespace tilehop {

namespace {

using Panel = MusicSelectPanel;

// Opens the real panel over the main menu and records the sample events it raises. Shown() packs
// the three exclusive button states into one vector, so a single comparison also catches two of
// them showing together.
class MusicSelectPanelTest : public MenuPanelFixture {
  protected:
    // The panel open, with the samples it stops and plays recorded.
    Panel* Open() {
        Panel* panel = OpenOverMain<Panel>(Panel::kPanelId);
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        auto* audio = panel->gameObject()->GetComponent<MusicSelectAudioEvents>();
        EXPECT_NE(audio, nullptr) << "what the audio director listens to";
        // The listeners are added once the panel is open, so samples stopped or started during the
        // first opening are not recorded; stopped and played hold what happens afterwards.
        audio->StopSampleEvent().Add([this](MusicType t) { stopped.push_back(t); });
        audio->PlaySampleEvent().Add([this](MusicType t) { played.push_back(t); });
        return panel;
    }
    static MusicType Track(Panel* panel, size_t i) { return panel->disks[i]->music.musicType; }
    // in use, select, unlock
    static std::vector<bool> Shown(Panel* panel) {
        return {panel->usingMusicObj->ActiveSelf(), panel->selectButton->ActiveSelf(), panel->buyButton->ActiveSelf()};
    }
    // Gives -1 when no disk has the track, so callers check for that before they use the result as
    // an index.
    static int IndexOf(Panel* panel, MusicType type) {
        for (size_t i = 0; i < panel->disks.size(); ++i)
            if (Track(panel, i) == type) return static_cast<int>(i);
        return -1;
    }
    std::vector<MusicType> stopped, played;
};

TEST_F(MusicSelectPanelTest, EveryTrackIsADiskAndTheSelectedOneIsCentredInUse) {
    const auto& tracks = PrefabDatabase::Instance()->musicList;
    ASSERT_GE(tracks.size(), 3u);
    // Must be set before the panel opens, because the opening picks the centred disk from it. The
    // second track is used so that simply starting at the first one cannot pass.
    save->SetSelectedMusic(tracks[1].musicType);
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->disks.size(), tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_EQ(Track(panel, i), tracks[i].musicType) << "in the registry's order";
        EXPECT_EQ(panel->disks[i]->lockObject->ActiveSelf(), !tracks[i].IsUnlocked()) << i;
        EXPECT_NE(panel->disks[i]->prefabInstance.Get(), nullptr) << "the track's model is shown";
    }
    EXPECT_EQ(panel->scrollRectSnap->screens, static_cast<int>(tracks.size()));
    EXPECT_EQ(panel->selected, 1);
    EXPECT_EQ(Shown(panel), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(panel->nameText->text, GuiText::Localized("Music.Name." + std::string(ToName(tracks[1].musicType))));
    // rfind with position 0 can match only at the very start, so this fails exactly when the text
    // begins with "Music.", as an untranslated key would.
    EXPECT_NE(panel->nameText->text.rfind("Music.", 0), 0u) << "a text, not a key";
    EXPECT_FALSE(save->IsNewMusicAvailable());
    // Opened again: the opening stops the sample last started, none yet.
    save->SetNewMusicAvailable(true);
    // The panel is closed and opened again rather than built anew: the same pointer is used
    // afterwards, and the listeners from Open() are still attached to record the stop.
    menu->BackToPreviousPanel();
    run.RunSeconds(2.0);
    menu->OpenPanel(Panel::kPanelId);
    run.RunSeconds(2.0);
    ASSERT_EQ(menu->CurrentPanel(), Panel::kPanelId);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back(), static_cast<MusicType>(0)) << "nothing was previewed yet";
    EXPECT_EQ(Shown(panel), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(save->IsNewMusicAvailable());
    // The disks lie on the curve: z from their x.
    for (const auto& disk : panel->disks) {
        // Under the root mid.z shifts the curve, and mid.x is added outside it. With radius 5,
        // mid.x 1 and mid.z 3, a disk at x = 0 lies at z = 1 + sqrt(25 - 9) = 5.
        const engine::Vector3 at = disk->render->Position();
        const float r = panel->radius;
        EXPECT_NEAR(
            at.z, panel->mid.x + std::sqrt(r * r + at.x * at.x + 2 * at.x * panel->mid.z - panel->mid.z * panel->mid.z),
            0.01f);
    }
}

TEST_F(MusicSelectPanelTest, CentringAnotherTrackRefreshesTheButtonsAndStopsTheLastPreview) {
    save->SetSelectedMusic(PrefabDatabase::Instance()->musicList[0].musicType);
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->PlayPreview();
    ASSERT_EQ(played.size(), 1u);
    // A preview plays the track's sampleType, which is a separate field from its musicType.
    EXPECT_EQ(played[0], panel->disks[0]->music.sampleType);
    const size_t stops = stopped.size();
    // Disk 0 is already centred, so Scrolling returns without touching the sample, while
    // ForceScrolling below does the whole refresh for the same index and stops the preview.
    panel->Scrolling(0);
    EXPECT_EQ(stopped.size(), stops) << "the same disk again changes nothing";
    panel->ForceScrolling(0);
    ASSERT_EQ(stopped.size(), stops + 1);
    EXPECT_EQ(stopped.back(), played[0]);

    const int locked = IndexOf(panel, MusicType::Forest001);
    ASSERT_GE(locked, 0);
    // The unlock button is only expected for a locked track, so the test first makes sure that
    // this save does not have it.
    ASSERT_FALSE(panel->disks[static_cast<size_t>(locked)]->music.IsUnlocked());
    panel->Scrolling(locked);
    EXPECT_EQ(Shown(panel), (std::vector<bool>{false, false, true})) << "locked: the unlock button";
    // Only the centred disk turns: the one scrolled away from must stop as the new one starts.
    EXPECT_FALSE(panel->disks[0]->rotate);
    EXPECT_TRUE(panel->disks[static_cast<size_t>(locked)]->rotate);
    panel->Scrolling(1);
    EXPECT_EQ(Shown(panel), (std::vector<bool>{false, true, false})) << "unlocked: the select button";
}

TEST_F(MusicSelectPanelTest, TheVideoSlotHoldsOneTrackAtATimeAndIsSavedAtOnce) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Two tracks that are both bought by video are needed, as the second purchase has to push the
    // first out of the slot.
    const int a = IndexOf(panel, MusicType::Forest001), b = IndexOf(panel, MusicType::Forest002);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    std::string path, backup;
    ASSERT_TRUE(GameSaveDatabase::GetFilePath(SaveDataType::InGameSaveData, path, backup));

    panel->Scrolling(a);
    panel->OnBuySelectedPressed();
    run.RunSeconds(1.0);
    EXPECT_EQ(menu->GetTopPopup(), "GenericPopup");
    // The result is handed in directly, so no ad is played. It applies to the track that is
    // centred at that moment, which is why Scrolling comes first.
    panel->OnUnlockVideoResult(false);
    EXPECT_FALSE(save->HasMusic(MusicType::Forest001)) << "a refused video changes nothing";

    panel->OnUnlockVideoResult(true);
    EXPECT_TRUE(save->HasMusic(MusicType::Forest001));
    EXPECT_FALSE(panel->disks[static_cast<size_t>(a)]->lockObject->ActiveSelf());
    EXPECT_EQ(Shown(panel), (std::vector<bool>{false, true, false}));
    // The file is read with no run step after the result, so the save has to happen inside the
    // call and not at some later frame.
    const std::string written = engine::FileSystem::ReadAllText(path).value_or("");
    EXPECT_FALSE(written.empty());

    // Centring the second track makes the next result count for it: Forest002 is gained and
    // Forest001 is lost in the same call.
    panel->Scrolling(b);
    panel->OnUnlockVideoResult(true);
    EXPECT_TRUE(save->HasMusic(MusicType::Forest002));
    EXPECT_FALSE(save->HasMusic(MusicType::Forest001)) << "the slot moved on";
    // The disk that lost the slot is no longer centred, yet its lock must come back at once too.
    EXPECT_TRUE(panel->disks[static_cast<size_t>(a)]->lockObject->ActiveSelf());
    EXPECT_NE(engine::FileSystem::ReadAllText(path).value_or(""), written);
}

TEST_F(MusicSelectPanelTest, SelectingATrackGoesBackAndTheChoiceIsWrittenWhenTheClosingStarts) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    std::vector<int> events;
    // The listener is added after the opening, and the size check below expects one call for one
    // closing.
    panel->onMusicSelectClosed.Add([&] { events.push_back(0); });
    panel->Scrolling(1);
    // Selecting also leaves the panel; the seconds after it let the closing and the way back to
    // the main menu play out.
    panel->OnSelectPressed();
    run.RunSeconds(2.0);
    EXPECT_EQ(menu->CurrentPanel(), "Main Menu Controller Panel");
    EXPECT_EQ(events.size(), 1u);
    const MusicType chosen = Track(panel, 1);
    // Destroying the manager drops the live settings, so the value read below can only come from
    // the written section.
    world.DestroyImmediate(save->gameObject());  // as at the next start: the sections read again
    // The fixture's pointer dangles after the destruction and must be fetched again before any
    // use.
    save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetSelectedMusic(), chosen);
}

TEST_F(MusicSelectPanelTest, ASavedTrackThatIsNotInTheListFallsBackToTheFirst) {
    // Playroom002 is a valid enum value without an entry in the registry's list, so no disk can
    // match it.
    save->SetSelectedMusic(MusicType::Playroom002);
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->selected, 0);
    // The fallback is written back into the save, not just shown, so the unknown track does not
    // stay selected.
    EXPECT_EQ(save->GetSelectedMusic(), Track(panel, 0));
    EXPECT_EQ(Shown(panel), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Playroom002"));
}

}  // namespace

}  // namespace tilehop

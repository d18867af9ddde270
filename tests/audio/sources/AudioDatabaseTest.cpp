/*
 * Follows audio rows from JSON to a configured source: LoadRows checks and stores them,
 * GetAudioData finds one by type or returns null, and ConfiguredTemplate applies one to an
 * AudioSource. One test loads the project's own rows and compares them with what the content
 * generator declares; the others parse small documents, each aimed at a few rules. Captured logs
 * show which problems are reported and at what severity.
 */
#include <gtest/gtest.h>

#include "AudioContent.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/sources/AudioListenerManager.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {
namespace {

class AudioDatabaseTest : public ::testing::Test {
  protected:
    engine::World world;
    // Members are initialised in the order they are declared, so world has to stay above db, whose
    // initialiser creates an object in it.
    AudioDatabase* db = world.CreateGameObject("db")->AddComponent<AudioDatabase>();
};

// The checked-in rows: a row for every sound, voice and track, each naming generated content.
TEST_F(AudioDatabaseTest, CheckedInRowsCoverEveryTypeAndNameTheGeneratedFiles) {
    engine::LogCapture logs;
    auto rows = engine::Resources::LoadJson("Databases/Audio Rows");
    ASSERT_TRUE(rows.has_value());
    ASSERT_TRUE(db->LoadRows(*rows));
    // Even a warning fails the test, so a row that would be logged and kept is not accepted here.
    EXPECT_EQ(logs.Count(engine::LogSeverity::Error) + logs.Count(engine::LogSeverity::Warning), 0u);
    for (const auto& e : kSoundTypeNames) {
        if (e.value == SoundType::None) continue;
        const SoundEntry* row = db->GetAudioData(e.value);
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ(row->androidSoundName, e.name);
    }
    for (const auto& e : kVoiceTypeNames) {
        const VoiceEntry* row = db->GetAudioData(e.value);
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ(row->extension, AudioExtension::wav);
        // Recordings are saved at full scale: the row leaves the mix its headroom.
        EXPECT_FLOAT_EQ(row->volume, static_cast<float>(audiogen::kVoiceVolume)) << e.name;
    }
    for (const audiogen::Track& t : audiogen::Tracks()) {
        // The null pointer carries no value; its type tells FromName which enum to search.
        auto type = FromName(t.name, static_cast<const MusicType*>(nullptr));
        ASSERT_TRUE(type.has_value()) << t.name;
        const MusicEntry* row = db->GetAudioData(*type);
        ASSERT_NE(row, nullptr) << t.name;
        if (t.kind == audiogen::TrackKind::Game) {
            EXPECT_EQ(row->playingMode, PlayingMode::Native_Android) << t.name;
            EXPECT_EQ(row->androidMusicCutsNumber, t.cuts) << t.name;
            // The row stores only the part of the file name before the number, so adding "01.wav"
            // must give the generator's name for the first cut.
            EXPECT_EQ(row->androidMusicCutsPrefix + "01.wav", audiogen::CutFileName(t, 1)) << t.name;
            EXPECT_TRUE(row->audioSourceData.loop) << t.name;
        } else {
            EXPECT_NE(row->Clip(), nullptr) << t.name;
        }
    }
}

// Bad rows: unknown names and path separators are dropped, a cut row that does not loop and a
// voice that is not wav are logged and kept; the first of duplicate rows wins.
TEST_F(AudioDatabaseTest, RowsAreCheckedAsTheyLoad) {
    engine::LogCapture logs;
    // A raw string leaves backslashes alone, so the JSON parser sees the doubled one and reads it
    // as a single path separator.
    auto doc = nlohmann::ordered_json::parse(R"({
      "musicEntries": [
        {"type": "Forest001", "playingMode": "Native_Android", "androidMusicCutsFolderName": "../x",
         "audioSourceData": {"loop": true}},
        {"type": "Forest002", "playingMode": "Native_Android", "androidMusicCutsNumber": 3},
        {"type": "NoSuchTrack"}
      ],
      "soundEntries": [
        {"type": "Game_Die", "androidSoundName": "a\\b"},
        {"type": "Game_Checkpoint", "androidSoundName": "First"},
        {"type": "Game_Checkpoint", "androidSoundName": "Second"}
      ],
      "voiceEntries": [{"type": "Jump001", "name": "BallJump", "extension": "ogg", "eqvivalentSoundType": "JumpOver01"}]
    })");
    ASSERT_TRUE(db->LoadRows(doc));
    EXPECT_EQ(db->GetAudioData(MusicType::Forest001), nullptr);
    ASSERT_NE(db->GetAudioData(MusicType::Forest002), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogSeverity::Warning, "does not loop"));
    // Of three music rows one is left: Forest001 is dropped for the separator in its folder name,
    // NoSuchTrack for its type, and Forest002 stays although it does not loop.
    EXPECT_EQ(db->musicEntrties.size(), 1u);
    EXPECT_EQ(db->GetAudioData(SoundType::Game_Die), nullptr);
    EXPECT_EQ(db->GetAudioData(SoundType::Game_Checkpoint)->androidSoundName, "First");
    ASSERT_NE(db->GetAudioData(VoiceType::Jump001), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogSeverity::Warning, "not wav"));
    // A root that is not an object is refused as a whole, whereas the document above returned true
    // in spite of its bad rows.
    EXPECT_FALSE(db->LoadRows(nlohmann::ordered_json::array()));
}

TEST_F(AudioDatabaseTest, MissingRowsAreLoggedByKind) {
    engine::LogCapture logs;
    db->LoadRows(nlohmann::ordered_json::object());
    EXPECT_EQ(db->GetAudioData(VoiceType::Jump004), nullptr);
    EXPECT_EQ(db->GetAudioData(SoundType::PCBeep01), nullptr);
    EXPECT_EQ(db->GetAudioData(MusicType::Menu001), nullptr);
    // Three lookups miss, yet there is only one error and one warning, so a miss of one kind is
    // not logged at either severity.
    EXPECT_EQ(logs.Count(engine::LogSeverity::Error), 1u);
    EXPECT_EQ(logs.Count(engine::LogSeverity::Warning), 1u);
}

// The template: mixer volume (the last matching channel wins), 3D distance scaled only while a
// listener manager exists, 2D rows always at 500 and blend 0, native rows without a clip.
TEST_F(AudioDatabaseTest, TemplateIsConfiguredPerRow) {
    auto doc = nlohmann::ordered_json::parse(R"({
      "soundDistanceScale": 5,
      "mixer": [{"mixerChannelTypes": "Character", "volume": 0.5}, {"mixerChannelTypes": "Character", "volume": 0.8}],
      "soundEntries": [
        {"type": "Bubble01", "playingMode": "Native_Android",
         "audioSourceData": {"_3DSound": true, "maxDistance": 15, "spatialBlend": 1, "mixerChannel": "Character", "volume": 0.5}},
        {"type": "PCBeep01", "playingMode": "Tolvan_Editor_iOS", "audioClip": "Audio/Sound/PCBeep01",
         "audioSourceData": {"spatialBlend": 1, "maxDistance": 40}}
      ]
    })");
    ASSERT_TRUE(db->LoadRows(doc));
    engine::AudioSource* t = db->ConfiguredTemplate(*db->GetAudioData(SoundType::Bubble01));
    ASSERT_NE(t, nullptr);
    // The row's 0.5 times the last Character channel's 0.8 gives 0.4; the first channel would have
    // given 0.25.
    EXPECT_FLOAT_EQ(t->volume, 0.4f);
    EXPECT_FLOAT_EQ(t->maxDistance, 15.0f);
    EXPECT_EQ(t->rolloffMode, engine::AudioRolloffMode::Custom);
    // From here on the distance scale applies: 15 times 5 gives 75. The template has to be
    // configured again to pick it up.
    world.CreateGameObject("listener")->AddComponent<AudioListenerManager>();
    t = db->ConfiguredTemplate(*db->GetAudioData(SoundType::Bubble01));
    EXPECT_FLOAT_EQ(t->maxDistance, 75.0f);
    t = db->ConfiguredTemplate(*db->GetAudioData(SoundType::PCBeep01));
    // This row is not marked as 3D, so its own maxDistance of 40 and spatialBlend of 1 are
    // overridden.
    EXPECT_FLOAT_EQ(t->maxDistance, 500.0f);
    EXPECT_FLOAT_EQ(t->spatialBlend, 0.0f);
    EXPECT_TRUE(t->clip);
    // Going back to the native row after one with a clip shows that the earlier clip does not stay
    // on the template.
    t = db->ConfiguredTemplate(*db->GetAudioData(SoundType::Bubble01));
    EXPECT_FALSE(t->clip);
}

}  // namespace
}  // namespace tilehop

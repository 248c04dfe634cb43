/*
 * Tests the music system: which themes qualify for an action and emotion level, how candidates are
 * scored, how loud music should be, how a context's track starts and fades out, and how
 * announcements are drawn. The fixture writes six music records, loads them into the sound pool
 * and installs a fake host that maps player indices to theme lists owned by the fixture. Theme
 * lists hold names alone, so a theme becomes a candidate only when its name finds a record in the
 * pool. Game time starts at 10000 seconds, which scores, timers and the debug page then use. Tests
 * that need a channel create a fake audio device first, give the window focus and ramp the volumes
 * before they play anything.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sound/music_system.h"
#include "sound_fixture.h"
#include "engine/debug/debug_text.h"
#include "support/debug_lines.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::FakeAudioDevice;
using Testing::Music;
using Testing::ReportRecorder;

SoundIDVector Names(std::initializer_list<const char16_t*> names) {
    SoundIDVector list;
    for (const char16_t* name : names) list.Add(SoundID(name));
    return list;
}

// Stands in for the game behind the music system. Tests change its public fields between calls,
// and the next query sees the new value.
class FakePlayers : public MusicSystem::Host {
public:
    int GetActivePlayerIndex() override { return activePlayer; }
    // A player missing from the map yields null, which differs from a player whose entry exists
    // but has null lists in it. The returned pointer stays valid while the entry exists, since
    // std::map does not move its elements.
    const MusicThemeLists* GetPlayerThemes(int playerIndex) override {
        auto it = races.find(playerIndex);
        return it != races.end() ? &it->second : nullptr;
    }
    float GetCameraZoomDistance() override { return zoom; }
    const Char* GetPlaceName(const Entity*) override { return u"Home"; }
    bool ShowValidMusicTracks() override { return showValidTracks; }

    int activePlayer = 0;
    std::map<int, MusicThemeLists> races;
    float zoom = 20000.0f;
    bool showValidTracks = false;
};

class MusicSystemTest : public Testing::SoundTest {
protected:
    // The music file has to be written before the pool loads, because the pool reads its records
    // from disk. The four numbers of each record are action level, action range, emotion level and
    // emotion range.
    void SetUp() override {
        SoundTest::SetUp();
        WriteMusic({Music(u"WAR", 0.5f, 0.2f, 0.0f, 1.0f), Music(u"PEACE", 0.1f, 0.1f, 0.5f, 0.5f),
                    Music(u"SCARY", 0.5f, 0.5f, -0.5f, 0.5f), Music(u"START", 0.5f, 0.5f, 0.0f, 1.0f),
                    Music(u"FRONT", 0.5f, 0.5f, 0.0f, 1.0f), Music(u"CHEER", 0.5f, 0.5f, 0.0f, 1.0f)});
        Pool().Load();
        // UNKNOWN deliberately has no record in the pool, so collecting from this list also covers
        // a name that cannot be resolved.
        neutral = Names({u"WAR", u"PEACE", u"UNKNOWN"});
        scare = Names({u"SCARY"});
        startup = Names({u"START"});
        announcements = Names({u"CHEER", u"WAR", u"PEACE"});
        // The entries are pointers in the order startup, neutral, scare, announcements. Player 0
        // has no scare themes and player 3 has nothing else, so a SCARY candidate can only have
        // come from player 3.
        players.races[0] = {&startup, &neutral, nullptr, &announcements};
        players.races[3] = {nullptr, nullptr, &scare, nullptr};
        System().SetHost(&players);
        // A new music system starts with its track locked, which would limit candidates to that
        // one track.
        System().isCurrentTrackLocked = false;
        time.system.SetGameTime(0, 10000.0);
    }
    void TearDown() override {
        // The host lives in this fixture, so the system lets go of it before the fixture's members
        // are destroyed.
        System().SetHost(nullptr);
        SoundTest::TearDown();
    }

    MusicSystem& System() { return music.object; }
    // Keeps order and duplicates, so tests can check which list a candidate came from and not just
    // that it is present.
    std::vector<std::u16string> Collect(float action, float emotion, const Char* exclude = nullptr) {
        MusicSystem::ValidMusicVector list;
        System().CollectValidMusic(exclude, list, action, emotion);
        std::vector<std::u16string> names;
        for (const MusicSystem::ValidMusic& candidate : list) names.push_back(candidate.soundData->GetName());
        return names;
    }

    // Declared before players, which holds pointers to these lists: members are destroyed in
    // reverse order, so the lists outlive it.
    SoundIDVector neutral, scare, startup, announcements;
    FakePlayers players;
    Testing::ScopedGlobal<MusicSystem, &g_MusicSystem> music;
};

using Names16 = std::vector<std::u16string>;

TEST_F(MusicSystemTest, CandidatesMatchActionAndEmotionWithinTheirRanges) {
    // WAR covers action 0.3 .. 0.7; unknown names are skipped silently.
    ReportRecorder reports;
    // The upper bound is inclusive: 0.5 + 0.2 = 0.7 still matches, while 0.71 does not.
    EXPECT_EQ(Collect(0.7f, 0.0f), Names16{u"WAR"});
    EXPECT_EQ(Collect(0.71f, 0.0f), Names16{});
    EXPECT_EQ(Collect(0.1f, 0.5f), Names16{u"PEACE"});
    // PEACE covers emotion 0.0 to 1.0, so -0.1 rules it out although the action level is an exact
    // match. Both values have to fit.
    EXPECT_EQ(Collect(0.1f, -0.1f), Names16{});
    // WAR would match here; it is missing because its name is passed as the excluded one.
    EXPECT_EQ(Collect(0.5f, 0.0f, u"WAR"), Names16{});
    EXPECT_TRUE(reports.IsEmpty());
    // Without an active player, or one without race music, nothing is collected.
    players.activePlayer = -1;
    EXPECT_EQ(Collect(0.5f, 0.0f), Names16{});
    players.activePlayer = 7;
    EXPECT_EQ(Collect(0.5f, 0.0f), Names16{});
}

TEST_F(MusicSystemTest, TheLockDecidesWhetherOnlyTheCurrentTrackQualifies) {
    System().SetCurrentTrackName(u"WAR");
    // While unlocked, the track that is already current does not qualify, so a change cannot
    // choose the same theme again.
    EXPECT_EQ(Collect(0.5f, 0.0f), Names16{});
    System().isCurrentTrackLocked = true;
    EXPECT_EQ(Collect(0.5f, 0.0f), Names16{u"WAR"});
    // PEACE fits these levels but is not the current track, and WAR is current but covers action
    // 0.3 to 0.7. The lock narrows the choice without waiving the range check.
    EXPECT_EQ(Collect(0.1f, 0.5f), Names16{});
}

// Neutral themes, then the scare themes of the current context's scare player, then the game's.
TEST_F(MusicSystemTest, CandidateListsInOrderAndTheStartupPhase) {
    System().GetGameThemes() = Names({u"WAR", u"FRONT"});
    MusicSystem::MusicContext* context = System().CreateContext(nullptr);
    System().SetCurrentContext(context);
    // WAR appears twice, once from the neutral list and once from the game's list: duplicates are
    // kept. Emotion -0.2 lies within SCARY's -1.0 to 0.0, so SCARY is absent just because no scare
    // player is set yet.
    EXPECT_EQ(Collect(0.5f, -0.2f), (Names16{u"WAR", u"WAR", u"FRONT"}));
    context->scarePlayer = 3;
    EXPECT_EQ(Collect(0.5f, -0.2f), (Names16{u"WAR", u"SCARY", u"WAR", u"FRONT"}));
    // In the startup phase the race's startup themes replace everything, even what the list held.
    System().OnGalaxyStart();
    MusicSystem::ValidMusicVector list;
    // Puts a foreign entry into the list first, so that a final size of 1 proves the startup
    // themes replaced it instead of being appended.
    System().AddValidMusic(list, Find(u"PEACE"), 0.0f, 0.0f);
    System().CollectValidMusic(nullptr, list, 0.5f, -0.2f);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(std::u16string(list[0].soundData->GetName()), u"START");
    // A race without startup themes keeps its neutral ones.
    players.races[0].startupThemes = nullptr;
    // The scare player is still 3 and the game themes still name WAR and FRONT, yet a single WAR
    // comes back: during the startup phase neither of those lists is added.
    EXPECT_EQ(Collect(0.5f, -0.2f), Names16{u"WAR"});
}

// Score: recency over 1800 game seconds, plus the distances (emotion at half weight).
TEST_F(MusicSystemTest, ScoresPenaliseRecentTracks) {
    SoundData& war = *Find(u"WAR");
    // Sets the play time on the pool's own record, then scores it in a fresh list, so entry 0 is
    // the one just added.
    const auto score = [&](float lastPlayTime, float action, float emotion) {
        war.lastPlayTime = lastPlayTime;
        MusicSystem::ValidMusicVector list;
        System().AddValidMusic(list, &war, action, emotion);
        return list[0].score;
    };
    EXPECT_FLOAT_EQ(score(10000.0f - 900.0f, 0.5f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(score(10000.0f - 1800.0f, 0.5f, 0.0f), 0.0f);
    // 5000 seconds is past the 1800 second window; the recency part stops at 0 and does not go
    // negative.
    EXPECT_FLOAT_EQ(score(10000.0f - 5000.0f, 0.5f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(score(10000.0f, 0.5f, 0.0f), 1.0f);
    // Half the window has passed, giving 0.5. The action is off by 0.1, and the emotion is off by
    // 0.4, which counts half and adds 0.2, for a total of 0.8.
    EXPECT_FLOAT_EQ(score(10000.0f - 900.0f, 0.6f, -0.4f), 0.5f + 0.1f + 0.2f);
    time.system.SetGameTime(0, 1000.0);
    // -1 is the play time a freshly loaded record has, and it is treated as an ordinary time. At
    // 1000 seconds that is 1001 seconds ago, so even an unplayed track scores about 0.44 early in
    // a game.
    EXPECT_FLOAT_EQ(score(-1.0f, 0.5f, 0.0f), (1800.0f - 1001.0f) / 1800.0f);
}

TEST_F(MusicSystemTest, BestVolumeFollowsTheLockDangerZoomAndDialogue) {
    // The base level is 0.7 of full volume: 0.7 * 255 = 178.5.
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 178.5f);
    System().danger = 0.5f;
    players.zoom = 5000.0f;
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 255.0f);
    players.zoom = 1000.0f;  // closer than 5000 counts as 5000
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 255.0f);
    players.zoom = 12500.0f;
    // 12500 is halfway between 5000 and 20000, so half of the 0.3 boost applies: 0.85 * 255 =
    // 216.75.
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 216.75f);
    players.zoom = 50000.0f;
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 178.5f);
    // With this setting off, danger and a close camera no longer raise the volume, so the base
    // level returns even at zoom 5000.
    g_Settings->SetBool(34, false);
    players.zoom = 5000.0f;
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 178.5f);
    // The lock gives full volume although the setting that allows the boost is still off.
    System().isCurrentTrackLocked = true;
    EXPECT_FLOAT_EQ(System().GetBestVolume(), 255.0f);
}

TEST_F(MusicSystemTest, BestVolumeDropsWhileDialoguePlays) {
    Testing::SoundTest::WriteDialogue({Testing::Dialogue(u"HELLO")});
    // SetUp has already loaded the pool, so the dialogue file written above is picked up only
    // after an unload and a second load.
    Pool().Unload();
    Pool().Load();
    WriteSoundFiles({"HELLO.wav"});
    FakeAudioDevice device;
    sounds.object.SetWindowHasFocus(true);
    RampVolumes();
    sounds.object.CreateStereoSound(u"HELLO");
    ASSERT_TRUE(sounds.object.IsDialoguePlaying());
    // Dialogue takes 0.3 of full volume off the base: 178.5 - 76.5 = 102.
    EXPECT_NEAR(System().GetBestVolume(), 178.5f - 0.3f * 255.0f, 1e-3f);
}

TEST_F(MusicSystemTest, PlayTrackStartsTheContextsTrackWhereItStopped) {
    WriteSoundFiles({"WAR.ogg"});
    FakeAudioDevice device;
    sounds.object.SetWindowHasFocus(true);
    RampVolumes();
    MusicSystem::MusicContext* context = System().CreateContext(nullptr);
    context->trackName = u"WAR";
    // Stored in seconds; the device takes milliseconds, hence the 42000 expected below.
    context->position = 42.0f;
    context->targetVolume = 200.0f;
    // Without a fade-in the sound has its target volume at once, so 200 can be checked without
    // advancing the clock.
    context->fadeInTime = 0.0f;
    System().isChangeRequested = true;
    // Music not allowed yet: nothing happens.
    System().PlayTrack(context);
    EXPECT_EQ(System().GetMusicSound().GetChannel(), -1);
    // The request stays pending while music is not allowed, so the change can still happen later.
    EXPECT_TRUE(System().isChangeRequested);

    System().allowMusic = true;
    // Moves time away from the fixture's 10000, so the change timer's start of 10500 can only come
    // from this PlayTrack call.
    time.system.SetGameTime(0, 10500.0);
    System().PlayTrack(context);
    const int channel = System().GetMusicSound().GetChannel();
    ASSERT_NE(channel, -1);
    EXPECT_EQ(device.channels[channel].position, 42000);
    EXPECT_EQ(System().GetMusicSound().GetVolume(), 200.0f);
    EXPECT_FALSE(System().isChangeRequested);
    EXPECT_FLOAT_EQ(System().GetChangeTimer().GetStartTime(), 10500.0f);

    // An unknown track is reported once and nothing plays.
    System().FadeOutCurrentTrack(0.0f);
    context->trackName = u"MISSING";
    ReportRecorder reports;
    System().PlayTrack(context);
    System().PlayTrack(context);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Sound not found: MISSING"});
    // A failed lookup leaves the music sound without a record as well as without a channel, not
    // holding on to WAR.
    EXPECT_EQ(System().GetMusicSound().GetSoundData(), nullptr);
    EXPECT_EQ(System().GetMusicSound().GetChannel(), -1);
}

TEST_F(MusicSystemTest, FadeOutHandsTheChannelToAManagedInstance) {
    const int before = sounds.object.GetNumSoundsPlaying();
    System().FadeOutCurrentTrack(2.0f);  // no channel: nothing
    EXPECT_EQ(sounds.object.GetNumSoundsPlaying(), before);

    WriteSoundFiles({"WAR.ogg"});
    FakeAudioDevice device;
    sounds.object.SetWindowHasFocus(true);
    RampVolumes();
    System().allowMusic = true;
    MusicSystem::MusicContext* context = System().CreateContext(nullptr);
    context->trackName = u"WAR";
    context->targetVolume = 255.0f;
    System().PlayTrack(context);
    const int channel = System().GetMusicSound().GetChannel();
    ASSERT_NE(channel, -1);
    ASSERT_EQ(sounds.object.GetNumSoundsPlaying(), 1);

    System().FadeOutCurrentTrack(2.0f);
    EXPECT_EQ(System().GetMusicSound().GetChannel(), -1);
    ASSERT_EQ(sounds.object.GetNumSoundsPlaying(), 1);
    Sound* fading = sounds.object.GetPlayingSound(0);
    // The channel moves to a separate instance, which leaves the system's own music sound free for
    // the next track while the old one is still fading.
    EXPECT_NE(fading, &System().GetMusicSound());
    EXPECT_TRUE(fading->IsManagedBySoundSystem());
    EXPECT_EQ(fading->GetKind(), SoundKind::Music);
    EXPECT_EQ(fading->GetChannel(), channel);
    // Falling from 255 to 0 in two seconds is -127.5 per second.
    EXPECT_EQ(fading->GetFadeRate(), -127.5f);
    // The fade ends with the instance stopped and its stream closed.
    time.clock.Advance(2500);
    sounds.object.Update();
    EXPECT_EQ(sounds.object.GetNumSoundsPlaying(), 0);
    EXPECT_EQ(device.liveStreams.size(), 0u);
    // The managed instance also goes back to the sound pool; a count above zero would mean it
    // leaked.
    EXPECT_EQ(sounds.object.GetSoundPool().GetFixedElementCount(), 0u);
}

// The pick draws from the simulation's stream, so the same seed picks the same theme.
TEST_F(MusicSystemTest, AnnouncementsArePickedFromTheRacesThemes) {
    System().PickAnnouncement(0);  // no current context
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), u"");
    MusicSystem::MusicContext* context = System().CreateContext(nullptr);
    System().SetCurrentContext(context);
    System().PickAnnouncement(-1);
    System().PickAnnouncement(3);  // a race without announcements
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), u"");

    RandomStream& stream = g_Core->GetRandomStream(0);
    // The stream belongs to the global core, not to this fixture, so its state is put back at the
    // end to keep this test from affecting others.
    const RandomStream saved = stream;
    stream.Seed(77);
    // Copied after seeding and before the pick, so the copy can predict the index. That the two
    // streams are equal afterwards shows that the pick drew exactly as much as one
    // GetRandomIndex(3) call.
    RandomStream copy = stream;
    System().PickAnnouncement(0);
    const int expected = copy.GetRandomIndex(3);
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), std::u16string(announcements[expected].GetName()));
    EXPECT_EQ(stream, copy);
    context->blockAnnouncements = true;
    // The earlier pick is cleared first; otherwise its name would still be there and hide whether
    // the block worked.
    System().ClearAnnouncementName();
    System().PickAnnouncement(0);
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), u"");
    stream = saved;
}

// A player's announcement is heard on one machine: the pick draws from the core's second
// stream and only while music is on.
TEST_F(MusicSystemTest, APlayersAnnouncementMusicDrawsFromThePresentationStreamWhileMusicIsOn) {
    System().SetCurrentContext(System().CreateContext(nullptr));
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream& presentation = g_Core->GetRandomStream(1);
    const RandomStream savedSimulation = simulation;
    const RandomStream savedPresentation = presentation;
    System().allowMusic = false;
    PlayPlayerAnnouncementMusic(0);
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), u"") << "music is off";
    System().allowMusic = true;
    PlayPlayerAnnouncementMusic(-1);
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), u"");
    presentation.Seed(91);
    RandomStream copy = presentation;
    const RandomStream simulationBefore = simulation;
    PlayPlayerAnnouncementMusic(0);
    const int expected = copy.GetRandomIndex(3);
    EXPECT_EQ(std::u16string(System().GetAnnouncementName()), std::u16string(announcements[expected].GetName()));
    EXPECT_EQ(presentation, copy);
    EXPECT_EQ(simulation, simulationBefore) << "the simulation's stream is not drawn from";
    // The global is taken away for one call and put back straight after, so the rest of the test
    // and the teardown find it as before.
    MusicSystem* const installed = g_MusicSystem;
    g_MusicSystem = nullptr;
    PlayPlayerAnnouncementMusic(0);  // without a music system nothing happens
    g_MusicSystem = installed;
    simulation = savedSimulation;
    presentation = savedPresentation;
}

TEST_F(MusicSystemTest, GameThemesLoadFromTheirFileAndContextsClear) {
    folder.MakeFolder("GameInfo");
    ASSERT_TRUE(Testing::WriteArchiveFile(folder.Wide("GameInfo/Game.musicdata"), ArchiveType::Text, [](Archive& a) {
        SoundIDVector themes = Names({u"WAR", u"FRONT"});
        themes.Write(a, u"musicThemeCount", u"musicTheme");
    }));
    // Loading replaces the list: OLD is gone afterwards and the size is 2, not 3.
    System().GetGameThemes() = Names({u"OLD"});
    System().LoadGameMusicData();
    ASSERT_EQ(System().GetGameThemes().Size(), 2);
    EXPECT_EQ(std::u16string(System().GetGameThemes()[1].GetName()), u"FRONT");
    EXPECT_NE(folder.ReadBytes("GameInfo/Game.musicdata").find("musicThemeCount 2"), std::string::npos);

    System().SetCurrentContext(System().CreateContext(nullptr));
    System().CreateContext(nullptr);
    EXPECT_EQ(System().GetContextCount(), 2);
    // Clearing also resets the current context, which would otherwise point at a context that no
    // longer exists.
    System().ClearContexts();
    EXPECT_EQ(System().GetContextCount(), 0);
    EXPECT_EQ(System().GetCurrentContext(), nullptr);
}

TEST_F(MusicSystemTest, StartStateAndTheGalaxyStart) {
    MusicSystem fresh;
    EXPECT_EQ(std::u16string(fresh.GetCurrentTrackName()), u"MUSIC_FRONTEND");
    EXPECT_FALSE(fresh.allowMusic);
    EXPECT_TRUE(fresh.isCurrentTrackLocked);
    EXPECT_FALSE(fresh.isStartupPhase);
    EXPECT_TRUE(fresh.GetChangeTimer().IsValid());
    fresh.OnGalaxyStart();
    EXPECT_TRUE(fresh.isStartupPhase);
    // The galaxy start sets the timer's start to -1000000, so at game time 10000 it reads 1010000
    // seconds, as if the last change were long ago.
    EXPECT_FLOAT_EQ(fresh.GetChangeTimer().GetElapsedTime(), 10000.0f + 1000000.0f);
}

TEST_F(MusicSystemTest, DebugPageShowsTheStateContextsAndChoices) {
    MusicSystem::MusicContext* context = System().CreateContext(nullptr);
    // This names the context's track, not the system's current one, so WAR still qualifies as a
    // choice while the track is unlocked.
    context->trackName = u"WAR";
    System().SetCurrentContext(context);
    System().action = 0.5f;
    players.showValidTracks = true;
    DebugTextRender::StringInfoVector lines;
    System().BuildDebugText(lines);
    System().RenderDebugText();
    const Names16 texts = Testing::LineTexts(lines);
    // BestVolume is shown as a fraction, 178.5 / 255 = 0.70. WAR's correlation is 0.00 because
    // action 0.5 and emotion 0 are its exact levels and it was not played within the last 1800
    // seconds. Trailing spaces are part of the expected lines.
    const Names16 expected = {
        u"AllowMusic: False IsPlaying: False",
        u"ChangeTimer: 10000.00 ",
        u"Local: No BestVolume: 0.70",
        u"Current Action: 0.50 Emotion: 0.00 ",
        u"No track playing",
        u"Danger: 0.00 Importance: 0.00",
        u"Action from weaponfire: 0.00 supply: 0.00, fighterZoom: 0.00",
        u"LocalFriendlySupply: 0 LocalEnemySupply: 0 ImportantSupply: 0",
        u"",
        u"**Contexts",
        u"* Space Track: WAR Position: 0.0 LastVisited: 0.00 Scare: -1",
        u"",
        u"**Choices",
        u"* WAR Correlation: 0.00",
    };
    EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace Zorv

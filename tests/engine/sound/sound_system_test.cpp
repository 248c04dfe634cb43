/*
 * Drives a sound system, fake device and fake host through starts, fades, pauses, limits and
 * restarts, and checks what reaches the device channels. A fixture writes small data files, loads
 * them and installs the host; a test then changes settings, the host's flags or the clock and
 * calls Update, which is where ramps, fades, pauses and clean-up of finished channels take effect.
 * Most tests first ramp the category volumes, because a category at zero starts nothing. Two tests
 * at the end do without the fixture: one uses the program's own sound system with no device
 * started, the other checks plain position arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sound/audio_system.h"
#include "engine/sound/sound_system.h"
#include "sound_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Dialogue;
using Testing::Effect;
using Testing::FakeAudioDevice;
using Testing::Music;
using Testing::ReportRecorder;

// Stands in for the game behind the sound system: a test sets the public fields, and the sound
// system reads them through the overrides.
class FakeGame : public SoundSystem::Host {
public:
    bool IsGamePaused() override { return paused; }
    // Reading the request also clears it, so one request stops the sounds once and does not
    // silence later updates as well.
    bool TakeStopAllSoundsRequest() override {
        const bool request = stopAllRequested;
        stopAllRequested = false;
        return request;
    }
    int GetMovingSoundPeriod() override { return movingSoundPeriod; }
    // Records the game tick of the call, so that a test can compare the whole schedule and not
    // just the number of calls.
    void UpdateMovingSounds() override { movingSoundTicks.push_back(g_TimeSystem->GetGameTick()); }

    bool paused = false;
    bool stopAllRequested = false;
    int movingSoundPeriod = 1;
    std::vector<int> movingSoundTicks;
};

// A started fake device, a focused window, and a few sounds of each kind.
class SoundSystemTest : public Testing::SoundTest {
protected:
    // The device member is constructed before SetUp runs, so audio is already started when the
    // pool loads. The data files and sound files have to be on disk before Load.
    void SetUp() override {
        SoundTest::SetUp();
        SoundDataPool::EffectData boom = Effect(u"BOOM");
        // The Effect helper allows 4 at a time. 100 lies above the system's limit of 64, so a test
        // with many BOOMs meets the system's limit first.
        boom.maxNumPlayingSimultaneously = 100;
        SoundDataPool::EffectData shot = Effect(u"SHOT");
        shot.minRespawnTime = 0.5f;
        // The shared group name ties SHOT and SHOT2 together: starting one also starts the other's
        // respawn wait.
        shot.alternateGroup = u"Shots";
        SoundDataPool::EffectData shot2 = Effect(u"SHOT2");
        shot2.minRespawnTime = 0.5f;
        shot2.alternateGroup = u"Shots";
        SoundDataPool::EffectData ping = Effect(u"PING");
        ping.is3D = true;
        // FadeOut takes its duration from here: from 255 to 0 in 2 seconds is 127.5 per second.
        ping.fadeOutTime = 2.0f;
        // These six effects, with the one music track and two dialogues below, make the nine
        // entries that the restart test counts.
        WriteEffects({boom, shot, shot2, ping, Effect(u"BUTTONPRESS", SoundType::UI),
                      Effect(u"BUTTONHOVER", SoundType::UI)});
        WriteMusic({Music(u"CALM", 0.5f, 0.5f, 0.0f, 1.0f)});
        WriteDialogue({Dialogue(u"HELLO"), Dialogue(u"BYE")});
        WriteSoundFiles({"BOOM.wav", "SHOT.wav", "SHOT2.wav", "PING.wav", "BUTTONPRESS.wav", "BUTTONHOVER.wav",
                         "CALM.ogg", "HELLO.wav", "BYE.wav"});
        Pool().Load();
        System().SetWindowHasFocus(true);
        System().SetHost(&game);
        // Every category at full volume.
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
    }
    void TearDown() override {
        // The host is a member of this class and is destroyed before the sound system in the base
        // class, so the pointer is cleared while both still exist.
        System().SetHost(nullptr);
        SoundTest::TearDown();
    }

    SoundSystem& System() { return sounds.object; }
    // Advances real time (and so the fades) by the milliseconds given.
    void AdvanceMs(uint32_t ms) { time.clock.Advance(ms); }
    // Counts the pool's instances in use. Sounds a test declares on its own stack are not among
    // them.
    int Managed() const { return static_cast<int>(sounds.object.GetSoundPool().GetFixedElementCount()); }

    FakeAudioDevice device;
    FakeGame game;
};

// Each category volume moves 1/150 per update towards its setting.
TEST_F(SoundSystemTest, CategoryVolumesRampTowardsTheSettings) {
    // Running ten updates past the 150 needed shows that the ramp stops at its setting and does
    // not overshoot.
    for (int n = 1; n <= 160; ++n) {
        System().Update();
        if (n == 1 || n == 75 || n == 149 || n == 150 || n == 160) {
            const float expected = n >= 150 ? 1.0f : static_cast<float>(n) / 150.0f;
            EXPECT_NEAR(System().GetCategoryVolume(SoundType::Effect), expected, 1e-5f) << n;
        }
        if (n == 75) {
            // Started in the middle of the ramp, at 75/150 = 0.5, so that this sound's volume can
            // be told from that of one started at full volume.
            System().CreateStereoSound(u"BOOM");
            ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
            EXPECT_EQ(System().GetPlayingSound(0)->GetActualVolume(), 128.0f);  // ceil(0.5 x 255)
        }
    }
    // The first BOOM has now played through 85 further updates. Its channel is still expected at
    // 128 below, so the ramp alone does not change the volume of a sound already playing.
    EXPECT_EQ(System().GetCategoryVolume(SoundType::Effect), 1.0f);
    System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetPlayingSound(1)->GetActualVolume(), 255.0f);
    // The channel of the first sound started silent and was then set to its volume.
    EXPECT_EQ(device.channels[System().GetPlayingSound(0)->GetChannel()].volume, 128.0f);
    // A silent category starts nothing.
    g_Settings->SetFloat(28, 0.0f);
    RampVolumes(160);
    System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetNumSoundsPlaying(), 2);
}

// Music plays at 0.8 of its category, or at twice that (at most 1) as the chosen track.
TEST_F(SoundSystemTest, MusicMixAndTheChosenTrack) {
    // The volume calculation looks up the chosen track in the global music system. A scoped one
    // keeps the choice made here from reaching later tests.
    Testing::ScopedGlobal<MusicSystem, &g_MusicSystem> music;
    RampVolumes();
    SoundMusic track(Find(u"CALM"));
    EXPECT_EQ(track.CalculateActualVolume(100.0f), 80.0f);
    music.object.SetCurrentTrackName(u"CALM");
    // Twice the mix would be 2 x 1 x 0.8 = 1.6, which is capped at 1, so the 100 comes through
    // unchanged.
    EXPECT_EQ(track.CalculateActualVolume(100.0f), 100.0f);
    g_Settings->SetFloat(27, 0.25f);
    // Going from 1 down to 0.25 takes 113 steps of 1/150, so the default 150 updates are enough.
    RampVolumes();
    EXPECT_EQ(track.CalculateActualVolume(100.0f), 40.0f);  // 2 x 0.25 x 0.8
    SoundMusic silent(nullptr);
    ReportRecorder reports;
    // Without sound data the calculation reports an assert and still returns 0, so a caller gets
    // silence and not a read through null.
    EXPECT_EQ(silent.CalculateActualVolume(100.0f), 0.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pSoundData != NULL"});
}

TEST_F(SoundSystemTest, WhilePausedOnlyMusicAndInterfaceSoundsStart) {
    RampVolumes();
    game.paused = true;
    // The flag alone changes nothing on the device; channels are paused and resumed in Update, so
    // an Update follows each change of it.
    System().Update();
    System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    EXPECT_EQ(Managed(), 0);  // the refused instance went back to the pool
    System().PlayUISound(0);
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);

    // Pausing and resuming pauses the channels of the other kinds only.
    game.paused = false;
    System().Update();
    System().CreateStereoSound(u"BOOM");
    // The interface sound started during the pause is still playing at index 0, so the new effect
    // is at index 1.
    const int effectChannel = System().GetPlayingSound(1)->GetChannel();
    const int uiChannel = System().GetPlayingSound(0)->GetChannel();
    game.paused = true;
    System().Update();
    EXPECT_TRUE(device.channels[effectChannel].paused);
    EXPECT_FALSE(device.channels[uiChannel].paused);
    game.paused = false;
    System().Update();
    EXPECT_FALSE(device.channels[effectChannel].paused);
}

TEST_F(SoundSystemTest, OneDialogueAtATime) {
    RampVolumes();
    System().CreateStereoSound(u"HELLO");
    EXPECT_TRUE(System().IsDialoguePlaying());
    // The second dialogue is refused, not queued, and the first plays on. The effect after it
    // shows that other kinds are not held back.
    System().CreateStereoSound(u"BYE");
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetNumSoundsPlaying(), 2);
    // When the dialogue ends, the next can start.
    device.FinishChannel(System().GetPlayingSound(0)->GetChannel());
    // The end of a channel is noticed in Update, so the dialogue slot is not free before this
    // call.
    System().Update();
    EXPECT_FALSE(System().IsDialoguePlaying());
    System().CreateStereoSound(u"BYE");
    EXPECT_TRUE(System().IsDialoguePlaying());
}

TEST_F(SoundSystemTest, InterfaceSoundsByIndex) {
    RampVolumes();
    ReportRecorder reports;
    // An index outside the known interface sounds raises an assert and plays nothing.
    System().PlayUISound(4);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    System().SetInterfaceSoundsEnabled(false);
    // The same index is tried with the switch off and then on, so the switch alone accounts for
    // the difference.
    System().PlayUISound(1);
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    System().SetInterfaceSoundsEnabled(true);
    System().PlayUISound(1);
    ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(std::u16string(System().GetPlayingSound(0)->GetSoundData()->GetName()), u"BUTTONHOVER");
}

TEST_F(SoundSystemTest, PositionalSoundsStartWithinTheirThreshold) {
    RampVolumes();
    System().CreateSound3D(u"PING", Vector3(600.0f, 0.0f, 800.0f));  // 1000 away
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    // The distance is the length of the vector itself: 480 and 640 give exactly 800, the threshold
    // set by the Effect helper, so the limit is inclusive.
    System().CreateSound3D(u"PING", Vector3(0.0f, 480.0f, 640.0f));  // 800 away
    ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
    const Sound* sound = System().GetPlayingSound(0);
    EXPECT_EQ(sound->GetKind(), SoundKind::ThreeD);
    EXPECT_EQ(device.channels[sound->GetChannel()].position3D, Vector3(0.0f, 480.0f, 640.0f));
    EXPECT_TRUE(device.lastSampleIs3D);
}

// Sound data at hand starts the same way, without a look-up by name; null starts nothing.
TEST_F(SoundSystemTest, PositionalSoundOfDataAtHandKeepsTheThreshold) {
    RampVolumes();
    System().Start3DSound(nullptr, Vector3(1.0f, 0.0f, 0.0f));
    System().Start3DSound(Find(u"PING"), Vector3(600.0f, 0.0f, 800.0f));  // 1000 away
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    System().Start3DSound(Find(u"PING"), Vector3(0.0f, 480.0f, 640.0f));  // 800 away
    ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(System().GetPlayingSound(0)->GetKind(), SoundKind::ThreeD);
}

TEST_F(SoundSystemTest, SetVolumeFadesOrSetsAtOnce) {
    // This instance is not played and has no channel, so the test covers just the volume
    // bookkeeping.
    SoundStereo sound(Find(u"BOOM"));
    sound.SetVolume(100.0f, 0.0f);
    sound.SetVolume(200.0f, 2.0f);
    // (200 - 100) / 2 s = 50 per second. The volume itself stays at 100 until an update advances
    // the fade.
    EXPECT_EQ(sound.GetFadeRate(), 50.0f);
    EXPECT_EQ(sound.GetVolume(), 100.0f);
    EXPECT_EQ(sound.GetTargetVolume(), 200.0f);
    sound.SetVolume(100.0f, 0.0f);
    // A change of 0.05 is too small to be worth a fade, so it is applied at once in spite of the 2
    // seconds asked for.
    sound.SetVolume(100.05f, 2.0f);
    EXPECT_EQ(sound.GetFadeRate(), 0.0f);
    EXPECT_EQ(sound.GetVolume(), 100.05f);
    ReportRecorder reports;
    sound.SetVolume(256.0f, 0.0f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"destination <= AudioSystem::Constants::MAX_CHANNEL_VOLUME"});
}

// A managed instance that fades out to 0 is stopped and goes back to the pool.
TEST_F(SoundSystemTest, FadesAdvanceWithRealTimeAndEndFadedOutInstances) {
    RampVolumes();
    System().CreateSound3D(u"PING", Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
    Sound* sound = System().GetPlayingSound(0);
    // Kept in a local because the instance goes back to the pool when the fade ends, and the
    // pointer must not be used after that.
    const int channel = sound->GetChannel();
    EXPECT_EQ(Managed(), 1);
    sound->FadeOut();  // 255 to 0 over 2 seconds
    EXPECT_EQ(sound->GetFadeRate(), -127.5f);
    AdvanceMs(1000);
    System().Update();
    // One second at -127.5 takes 255 to 127.5. The device gets that rounded up, 128.
    EXPECT_EQ(sound->GetVolume(), 127.5f);
    EXPECT_EQ(device.channels[channel].volume, 128.0f);
    AdvanceMs(1000);
    System().Update();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    EXPECT_FALSE(device.channels[channel].playing);
    EXPECT_EQ(Managed(), 0);
}

TEST_F(SoundSystemTest, FinishedChannelsAreStoppedAndTheirInstancesFreed) {
    RampVolumes();
    System().CreateStereoSound(u"BOOM");
    System().CreateStereoSound(u"BOOM");
    System().CreateStereoSound(u"BOOM");
    ASSERT_EQ(System().GetNumSoundsPlaying(), 3);
    EXPECT_EQ(Find(u"BOOM")->m_SoundPlayingCount, 3);
    device.FinishChannel(System().GetPlayingSound(0)->GetChannel());
    // The first and last entries finish before the same Update, so the clean-up has to cope with
    // removing several entries in one pass over the list.
    device.FinishChannel(System().GetPlayingSound(2)->GetChannel());
    System().Update();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(Find(u"BOOM")->m_SoundPlayingCount, 1);
    EXPECT_EQ(Managed(), 1);
    EXPECT_EQ(g_AudioSystem.GetChannelsPlaying(), 1);  // the device's count
    System().StopAllSounds();
    EXPECT_EQ(Managed(), 0);
    EXPECT_EQ(Find(u"BOOM")->m_SoundPlayingCount, 0);
}

// No more than 64 sounds play at once; instances come from the reserved pool.
TEST_F(SoundSystemTest, AtMost64SoundsPlay) {
    RampVolumes();
    for (int i = 0; i < 70; ++i) System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetNumSoundsPlaying(), SoundSystem::MAX_NUM_SOUNDS);
    // The 64 instances fit the reserved part of the pool, and the six refused starts leave no
    // extra allocation behind.
    EXPECT_EQ(System().GetSoundPool().GetDynamicElementCount(), 0u);
    EXPECT_EQ(Managed(), 64);
}

TEST_F(SoundSystemTest, NoChannelFromTheDeviceDeletesTheInstance) {
    RampVolumes();
    // With no channel to be had, the start fails after the instance was created. Neither the pool
    // nor the play count may keep a trace of it, or later starts would run into limits too early.
    device.channelLimit = 0;
    System().CreateStereoSound(u"BOOM");
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    EXPECT_EQ(Managed(), 0);
    EXPECT_EQ(Find(u"BOOM")->m_SoundPlayingCount, 0);
}

// A sound with a respawn time of 0.5 s, and its alternate, wait that long after a start.
TEST_F(SoundSystemTest, RespawnTimeHoldsBackTheSoundAndItsAlternates) {
    RampVolumes();
    time.clock.Set(10000);
    System().CreateStereoSound(u"SHOT");
    ASSERT_EQ(System().GetNumSoundsPlaying(), 1);
    // The clock counts milliseconds and the play time is in seconds, so 10000 becomes 10.0. SHOT2
    // carries the stamp although it was not played itself.
    EXPECT_EQ(Find(u"SHOT2")->lastPlayTime, 10.0f);
    time.clock.Set(10300);
    EXPECT_FALSE(Find(u"SHOT")->CanPlay(System()));
    EXPECT_FALSE(Find(u"SHOT2")->CanPlay(System()));
    // Exactly 0.5 s after the start the wait is over: the limit belongs to the allowed side.
    time.clock.Set(10500);
    EXPECT_TRUE(Find(u"SHOT")->CanPlay(System()));
    EXPECT_TRUE(Find(u"SHOT2")->CanPlay(System()));
    // A clock that went back does not hold a sound back.
    time.clock.Set(9000);
    // The elapsed time is 9 - 10 = -1 s, which is below 0.5. A bare comparison would refuse the
    // sound until the clock caught up again.
    EXPECT_TRUE(Find(u"SHOT")->CanPlay(System()));
}

TEST_F(SoundSystemTest, SoundIsAllowedWithFocusOrWhenFocusDoesNotMatter) {
    EXPECT_TRUE(System().IsSoundAllowed());
    System().SetWindowHasFocus(false);
    EXPECT_FALSE(System().IsSoundAllowed());
    // Setting 33 makes sound depend on focus. Turning it off allows sound without focus, muting
    // overrides that, and playing while unfocused overrides the mute.
    g_Settings->SetBool(33, false);
    EXPECT_TRUE(System().IsSoundAllowed());
    System().SetMuted(true);
    EXPECT_FALSE(System().IsSoundAllowed());
    System().SetPlayWhileUnfocused(true);
    EXPECT_TRUE(System().IsSoundAllowed());
    System().SetPlayWhileUnfocused(false);
    System().SetMuted(false);
}

// A stream that another instance plays is handed over to the new one.
TEST_F(SoundSystemTest, StreamsAreTakenOver) {
    RampVolumes();
    SoundMusic first(Find(u"CALM"));
    SoundMusic second(Find(u"CALM"));
    ASSERT_TRUE(System().PlaySound(&first, 12.5f, 200.0f, 0.0f));
    // The start position is given in seconds and reaches the device in milliseconds: 12.5 becomes
    // 12500.
    EXPECT_EQ(device.channels[first.GetChannel()].position, 12500);
    EXPECT_EQ(Find(u"CALM")->totalTime, device.streamLength);
    const int channel = first.GetChannel();
    ASSERT_TRUE(System().PlaySound(&second, -1.0f, 200.0f, 4.0f));
    // The channel moves from one instance to the other, so the play count stays at 1 although two
    // instances are listed for the moment.
    EXPECT_EQ(second.GetChannel(), channel);
    EXPECT_EQ(first.GetChannel(), -1);
    EXPECT_EQ(Find(u"CALM")->m_SoundPlayingCount, 1);
    EXPECT_EQ(second.GetVolume(), 200.0f);  // fades on from where the other was
    EXPECT_EQ(System().GetNumSoundsPlaying(), 2);
    // The old instance, without a channel, is stopped at the next check; the stream stays open.
    System().Update();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(device.liveStreams.size(), 1u);
    // Both instances live on this test's stack and are gone before TearDown stops the remaining
    // sounds, so the last one is stopped here. That also closes the stream.
    System().StopSound(&second);
    EXPECT_EQ(device.liveStreams.size(), 0u);
    EXPECT_EQ(Find(u"CALM")->m_SoundPlayingCount, 0);
}

TEST_F(SoundSystemTest, DebugStopRequestAndMovingSoundPeriods) {
    RampVolumes();
    System().CreateStereoSound(u"BOOM");
    game.stopAllRequested = true;
    System().Update();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    game.movingSoundPeriod = 20;
    // Drops ticks recorded by the updates above, which ran with a period of 1.
    game.movingSoundTicks.clear();
    for (int tick = 0; tick <= 200; ++tick) {
        time.system.SetGameTime(tick, tick * 0.1);
        System().Update();
    }
    // A period of 20 gives a call at every hundredth tick, not every twentieth, with tick 0
    // included.
    EXPECT_EQ(game.movingSoundTicks, (std::vector<int>{0, 100, 200}));
}

// Switching "SoundUseHardware" restarts the device and reloads the sound data.
TEST_F(SoundSystemTest, ChangingTheHardwareSettingRestartsAudio) {
    RampVolumes();
    System().CreateStereoSound(u"BOOM");
    const int starts = device.startCount;
    // Writing the setting is enough: the sound system listens to the settings and restarts the
    // device within this call, without an Update.
    g_Settings->SetBool(32, true);
    EXPECT_EQ(device.startCount, starts + 1);
    EXPECT_TRUE(device.lastUseHardware);
    EXPECT_EQ(device.lastStreamBufferSize, 2000);
    EXPECT_TRUE(g_AudioSystem.IsStarted());
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    // The entry is looked up afresh, since pointers taken before the reload must not be relied on.
    EXPECT_NE(Find(u"BOOM"), nullptr);
    EXPECT_EQ(Pool().GetCount(), 9);
    g_Settings->SetBool(32, true);  // no change, no restart
    EXPECT_EQ(device.startCount, starts + 1);
    g_Settings->SetBool(32, false);
    EXPECT_EQ(device.startCount, starts + 2);
}

TEST(SoundSystemWithoutDeviceTest, NothingPlaysAndNothingIsLoaded) {
    // A precondition: a device left started by another test would make the checks below
    // meaningless.
    ASSERT_FALSE(g_AudioSystem.IsStarted());
    SoundStereo sound(nullptr);
    ReportRecorder reports;
    EXPECT_FALSE(g_SoundSystem->PlaySound(&sound, -1.0f, 255.0f, 0.0f));
    g_SoundSystem->CreateStereoSound(u"ANYTHING");
    EXPECT_EQ(g_SoundSystem->GetNumSoundsPlaying(), 0);
    g_SoundSystem->Update();  // nothing while the audio system is not started
    // The volume is still 0 because Update returns before the ramp while audio is not started.
    EXPECT_EQ(g_SoundSystem->GetCategoryVolume(SoundType::Effect), 0.0f);
}

TEST(ListenerRelativePositionTest, SameCellDifferentCellsAndTheListenersFrame) {
    GalaxyPosition entity;
    entity.SectorPosition = Vector3(150.0f, 20.0f, 30.0f);
    GalaxyPosition listener;
    listener.SectorPosition = Vector3(100.0f, 10.0f, 10.0f);
    const Matrix33 identity = Matrix33::Identity();
    EXPECT_EQ(GetListenerRelativePosition(entity, listener, identity), Vector3(50.0f, 10.0f, 20.0f));
    // One cell apart on x: (1 x 100000 + 50) - (0 x 100000 + 99950) = 100.
    entity.SectorIndexX = 1;
    entity.SectorPosition = Vector3(50.0f, 20.0f, 30.0f);
    listener.SectorPosition = Vector3(99950.0f, 10.0f, 10.0f);
    EXPECT_EQ(GetListenerRelativePosition(entity, listener, identity), Vector3(100.0f, 10.0f, 20.0f));
    // The listener's axes in rows: a listener turned a quarter round the up axis.
    Matrix33 turned = Matrix33::Identity();
    turned.m[0] = 0.0f;
    turned.m[2] = -1.0f;
    turned.m[6] = 1.0f;
    turned.m[8] = 0.0f;
    // The offset is still (100, 10, 20). Each component scales three consecutive matrix elements
    // and the results are added: 100 x (0, 0, -1) + 10 x (0, 1, 0) + 20 x (1, 0, 0) = (20, 10,
    // -100). Multiplying the other way round would flip the signs of x and z.
    EXPECT_EQ(GetListenerRelativePosition(entity, listener, turned), Vector3(20.0f, 10.0f, -100.0f));
}

}  // namespace
}  // namespace Zorv

// An entity's sound handle: it plays its named sound at a position and keeps playing it there,
// and stops with a fade-out when the sound has one (the sound system finishes the fade), at
// once otherwise.
#include <gtest/gtest.h>

#include "engine/sound/sound_instance_handle.h"
#include "engine/sound/sound_system.h"
#include "sound_fixture.h"

namespace Zorv {
namespace {

class SoundInstanceHandleTest : public Testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        SoundDataPool::EffectData hum = Testing::Effect(u"HUM");
        hum.is3D = true;
        hum.isLooping = true;
        hum.fadeOutTime = 2.0f;
        SoundDataPool::EffectData click = Testing::Effect(u"CLICK");
        click.is3D = true;
        click.isLooping = true;
        WriteEffects({hum, click});
        WriteSoundFiles({"HUM.wav", "CLICK.wav"});
        Pool().Load();
        System().SetWindowHasFocus(true);
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
        RampVolumes();
    }
    SoundSystem& System() { return sounds.object; }
    int Managed() const { return static_cast<int>(sounds.object.GetSoundPool().GetFixedElementCount()); }

    Testing::FakeAudioDevice device;
};

TEST_F(SoundInstanceHandleTest, PlaysAndKeepsPlayingAtTheGivenPosition) {
    SoundInstanceHandle handle(SoundID(u"HUM"));
    EXPECT_EQ(handle.GetHandle(), -1);
    handle.PlayAt(Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(handle.IsPlaying());
    const int channel = handle.GetHandle();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    // Playing on moves it without starting it again.
    handle.PlayAt(Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(handle.GetHandle(), channel);
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(handle.GetInstance().position.x, 20.0f);
    handle.Stop();
}

TEST_F(SoundInstanceHandleTest, StoppingFadesOutASoundWithAFadeOutAndCutsOthers) {
    SoundInstanceHandle hum(SoundID(u"HUM"));
    hum.PlayAt(Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(hum.IsPlaying());
    hum.Stop();
    EXPECT_EQ(hum.GetHandle(), -1);
    // The sound system plays the fade to its end.
    EXPECT_EQ(System().GetNumSoundsPlaying(), 1);
    EXPECT_EQ(Managed(), 1);
    time.clock.Advance(2000);
    System().Update();
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    EXPECT_EQ(Managed(), 0);

    SoundInstanceHandle click(SoundID(u"CLICK"));
    click.PlayAt(Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(click.IsPlaying());
    click.Stop();
    EXPECT_EQ(click.GetHandle(), -1);
    EXPECT_EQ(System().GetNumSoundsPlaying(), 0);
    EXPECT_EQ(Managed(), 0);
}

TEST_F(SoundInstanceHandleTest, AnUnknownSoundPlaysNothing) {
    SoundInstanceHandle handle(SoundID(u"NOSUCHSOUND"));
    handle.PlayAt(Vector3());
    EXPECT_FALSE(handle.IsPlaying());
    SoundInstanceHandle empty;
    empty.PlayAt(Vector3());
    EXPECT_FALSE(empty.IsPlaying());
    empty.Stop();
}

}  // namespace
}  // namespace Zorv

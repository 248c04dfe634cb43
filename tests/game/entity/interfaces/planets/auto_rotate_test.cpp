// Turning structures: facing rules, the speed limit, a turn already complete, the shield
// generator's reversed facing and the constant spin.
#include "game/entity/interfaces/planets/auto_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "engine/sound/sound_fixture.h"
#include "support/fake_render_scene.h"
#include "game/entity/support/entity_enums.h"
#include "support/expect_near.h"

namespace Zorv::Testing {
namespace {

// A base class of its own, because bases are built in declaration order and before members. As
// plain members of Turner, the definitions would not exist yet when the IPlanetModule and
// IAutoRotate constructors receive their addresses.
struct TurnerDefinitions {
    IAutoRotateDef rotate;
    IPlanetModuleDefinition module;
};

// TurnerDefinitions must stay first in this list, ahead of the bases that are given pointers into
// it.
class Turner : public TurnerDefinitions, public Entity, public ISpatial, public IPlanetModule, public IAutoRotate {
public:
    Turner() : IPlanetModule(&module, this), IAutoRotate(this, &rotate) {
        rotate.angularSpeed = 10.0f;
        rotate.rotateFacingType = AutoRotateFacingType::TowardsOrbitBody;
    }
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(AutoRotate, IAutoRotate)
};

class Body : public Entity, public ISpatial {
public:
    ZV_ENTITY_PART(Spatial, ISpatial)
};

// Compares with a small tolerance, since the forward axis comes out of a computed rotation and
// seldom hits whole numbers exactly.
void ExpectForward(const Turner& t, const Vector3& expected) {
    const Vector3 f = t.basis.Rot.GetForward();
    EXPECT_NEAR(f.x, expected.x, 1e-4f);
    EXPECT_NEAR(f.y, expected.y, 1e-4f);
    EXPECT_NEAR(f.z, expected.z, 1e-4f);
}

TEST(AutoRotate, AStructureTurnsTowardsOrAwayFromItsOrbitBody) {
    Body body;
    // The turner stays at the origin, so the direction to the body is exactly +x.
    body.basis.Pos.SectorPosition = Vector3(100.0f, 0.0f, 0.0f);
    Turner t;
    // One second at the speed of 10 set by Turner is more than the turn needs, so a single update
    // completes it. The same holds for the half turn after the type is switched.
    t.UpdateFacing(&t, &body, 1.0f);
    ExpectForward(t, Vector3(1.0f, 0.0f, 0.0f));
    t.rotate.rotateFacingType = AutoRotateFacingType::AwayFromOrbitBody;
    t.UpdateFacing(&t, &body, 1.0f);
    ExpectForward(t, Vector3(-1.0f, 0.0f, 0.0f));

    // With the type None the start direction +z is kept, and the structure does not count as
    // turning, although a body is given.
    Turner still;
    still.rotate.rotateFacingType = AutoRotateFacingType::None;
    still.UpdateFacing(&still, &body, 1.0f);
    ExpectForward(still, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(still.IsTurning());
}

TEST(AutoRotate, AShieldGeneratorFacesTheOtherWay) {
    Body body;
    body.basis.Pos.SectorPosition = Vector3(100.0f, 0.0f, 0.0f);
    Turner t;
    // The facing type is still TowardsOrbitBody; the role alone reverses the result.
    t.module.planetModuleRoleType = PlanetModuleRoleType::SHIELDGENERATOR;
    t.UpdateFacing(&t, &body, 1.0f);
    ExpectForward(t, Vector3(-1.0f, 0.0f, 0.0f));
}

TEST(AutoRotate, TheSpeedLimitsEachTurnAndACompleteTurnReportsReached) {
    Turner t;
    EXPECT_TRUE(t.RotateTowards(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f), 1.0f, 0.0f))
        << "already facing, even at speed 0";
    // Time 1 at speed 0 gives a step of 0, so nothing moves. IsTurning is still true, because it
    // tells that the target has not been reached, not that the structure moved.
    EXPECT_FALSE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 1.0f, 0.0f));
    ExpectForward(t, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(t.IsTurning());
    // Half a second at speed 0.5 gives a step of 0.25.
    EXPECT_FALSE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.5f, 0.5f));
    const Vector3 f = t.basis.Rot.GetForward();
    // The engine's turn measures its step on the rotations' quaternions, whose angle is half
    // the turn: a step of a quarter turns the forward axis by half a radian.
    EXPECT_NEAR(f.x, std::sin(0.5f), 1e-4f);
    // A step of 10 is larger than what is left, so the turn ends on the target instead of passing
    // it.
    EXPECT_TRUE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 1.0f, 10.0f));
    ExpectForward(t, Vector3(1.0f, 0.0f, 0.0f));
}

TEST(AutoRotate, TheConstantSpinTurnsAboutTheForwardAxis) {
    Turner t;
    t.rotate.angularSpeed = 1.0f;
    // Speed 1 for 0.5 seconds tilts the up axis by half a radian, so its x part is sin(0.5), about
    // 0.479. Unlike in RotateTowards, the angle is not doubled. The absolute value leaves the
    // direction of spin open.
    t.SpinAboutForward(0.5f);
    ExpectForward(t, Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 up = t.basis.Rot.GetUp();
    EXPECT_NEAR(std::fabs(up.x), std::sin(0.5f), 1e-4f);
}

// A turning structure with a rotate sound, seen by the camera close enough to hear it.
struct HummingDefinitions {
    HummingDefinitions() { rotate.rotateSoundName = u"HUM"; }
    IAutoRotateDef rotate;
};

// The definitions come first for the same reason as in Turner, and ISpatial stands before IRender,
// which is handed a pointer to it.
class HummingTurner : public HummingDefinitions, public Entity, public ISpatial, public IRender, public IAutoRotate {
public:
    HummingTurner() : IRender(static_cast<const ISpatial*>(this)), IAutoRotate(this, &rotate) {
        MarkVisible(0);
        SetDistanceToCamera(0, 10.0f);
    }
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(AutoRotate, IAutoRotate)
};

class AutoRotateSound : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        SoundDataPool::EffectData hum = Effect(u"HUM");
        hum.is3D = true;
        // A looping sound does not end by itself, so when it stops in the test, the finished turn
        // has stopped it.
        hum.isLooping = true;
        // The effect data and the wave file must both be written before the pool loads.
        WriteEffects({hum});
        WriteSoundFiles({"HUM.wav"});
        Pool().Load();
        sounds.object.SetWindowHasFocus(true);
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
        RampVolumes();
    }
    FakeAudioDevice device;
    FakeRenderScene scene;
};

TEST_F(AutoRotateSound, TheRotateSoundPlaysWhileTheStructureTurnsAndStopsWhenTheTurnIsComplete) {
    HummingTurner t;
    EXPECT_FALSE(t.GetRotateSound().IsPlaying());
    // Each step here is 0.1, while a quarter turn needs about 0.785 in the halved quaternion
    // angle, so two calls leave the turn unfinished and the sound playing.
    EXPECT_FALSE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.1f, 1.0f));
    EXPECT_TRUE(t.GetRotateSound().IsPlaying());
    EXPECT_EQ(sounds.object.GetNumSoundsPlaying(), 1);
    EXPECT_FALSE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.1f, 1.0f));
    EXPECT_EQ(sounds.object.GetNumSoundsPlaying(), 1) << "kept playing, not started again";
    EXPECT_TRUE(t.RotateTowards(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 1.0f, 10.0f));
    EXPECT_FALSE(t.GetRotateSound().IsPlaying());
}

}  // namespace
}  // namespace Zorv::Testing

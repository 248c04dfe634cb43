// Where a buff's weapon effect starts: an attach point of the targetter (none without points),
// or a point around the target at the drawn radius, plus the target's radius for the impact
// rules that measure from its edge; drawn from the stream the caller names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "support/headless_game.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::TargetTestEntity;
using Spawn = TargetCentricEffectPointSpawnInfo::SpawnType;

// A planet at the origin holding a targetter at 50 along -z and a target of radius 5 at 50
// along +z.
class WeaponEffectPointTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, planetParts, 10.0f, {0.0f, 0.0f, 0.0f});
        MotionParts ship = TargetTestEntity::WithOwner();
        ship.frigate = true;
        targetter = Make(1, ship, 1.0f, {0.0f, 0.0f, -50.0f});
        target = Make(2, ship, 5.0f, {0.0f, 0.0f, 50.0f});
        // Parents are handed over as raw pointers, so the planet has to outlive both links;
        // TearDown cuts them while all three entities still exist.
        targetter->SetParent(planet.get());
        target->SetParent(planet.get());
        def.hasWeaponEffects = true;
        def.weaponEffectOriginType = WeaponEffectOriginType::Target;
        def.weaponEffectImpactOffsetType = ImpactOffsetType::Center;
        def.targetCentricEffectPointSpawnInfo.spawnType = Spawn::CompletelyRandom;
        // Equal bounds pin the drawn radius to 20, so only the direction stays random and the
        // tests can compare distances with fixed numbers.
        def.targetCentricEffectPointSpawnInfo.minRadius = 20.0f;
        def.targetCentricEffectPointSpawnInfo.maxRadius = 20.0f;
    }
    void TearDown() override {
        targetter->SetParent(nullptr);
        target->SetParent(nullptr);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, const MotionParts& parts, float radius, const Vector3& at) {
        auto e = std::make_unique<TargetTestEntity>(id, parts);
        e->SetGalaxy(&game.GetGalaxy());
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        return e;
    }
    std::unique_ptr<TargetTestEntity> planet, targetter, target;
    BuffInstantAction def;
};

// The target has radius 5 throughout: Center keeps the drawn 20, while the other three rules give
// 20 + 5 = 25. The direction is random, so the length of the offset is checked and not its
// components.
TEST_F(WeaponEffectPointTest, APointAroundTheTargetLiesAtTheRadiusPlusTheTargetsForEdgeRules) {
    struct Case {
        ImpactOffsetType::Enum impact;
        float distance;
    };
    const Case cases[] = {
        {ImpactOffsetType::Center, 20.0f},
        {ImpactOffsetType::CenterOffsetBySpatialRadius, 25.0f},
        {ImpactOffsetType::RandomMesh, 25.0f},
        {ImpactOffsetType::RandomSpatialRadius, 25.0f},
    };
    for (const Case& c : cases) {
        def.weaponEffectImpactOffsetType = c.impact;
        GalaxyOrientation orientation;
        const GalaxyPositionOffset point =
            ComputeWeaponEffectPoint(targetter.get(), target.get(), def, false, &orientation);
        // The offset is measured from the target's centre, not from the galaxy origin: the target
        // stands 50 away from the origin, yet the length comes out as 20 or 25.
        EXPECT_EQ(point.Space, 0) << c.impact;
        EXPECT_NEAR(point.Offset.GetLength(), c.distance, 1e-3f) << c.impact;
        // The frame faces the target's centre from the point.
        const Vector3 forward = orientation.orientation.GetForward();
        // Scaling by minus one over the length reverses the offset and makes it a unit vector, so
        // a dot product of 1 with the forward axis means that both point the same way.
        const Vector3 inward = point.Offset * (-1.0f / point.Offset.GetLength());
        EXPECT_NEAR(Vector3::Dot(forward, inward), 1.0f, 1e-4f) << c.impact;
        EXPECT_EQ(orientation.space, 0);
    }
}

TEST_F(WeaponEffectPointTest, FromTheUpAxisOfTheTargetsOrbitBodyInGalaxyAxes) {
    def.targetCentricEffectPointSpawnInfo.spawnType = Spawn::RandomFromUp;
    // No variance leaves no spread around the up axis, so the point is exact: radius 20 along +y
    // gives (0, 20, 0), with nothing added for the target's radius because SetUp chose the Center
    // rule.
    def.targetCentricEffectPointSpawnInfo.angleVariance = 0.0f;
    GalaxyOrientation orientation;
    const GalaxyPositionOffset point = ComputeWeaponEffectPoint(targetter.get(), target.get(), def, false, &orientation);
    EXPECT_EQ(point.Space, 1);
    EXPECT_NEAR(point.Offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(point.Offset.y, 20.0f, 1e-3f);
    EXPECT_NEAR(point.Offset.z, 0.0f, 1e-3f);
    EXPECT_EQ(orientation.space, 1);
}

// A changed generator state shows that numbers were drawn. Passing false has to advance stream 1
// and leave stream 0 alone, passing true the reverse; the random direction set in SetUp ensures
// there is something to draw.
TEST_F(WeaponEffectPointTest, TheCallerChoosesTheStream) {
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream& presentation = g_Core->GetRandomStream(1);
    int s = simulation.GetState(), p = presentation.GetState();
    ComputeWeaponEffectPoint(targetter.get(), target.get(), def, false);
    EXPECT_EQ(simulation.GetState(), s);
    EXPECT_NE(presentation.GetState(), p);
    s = simulation.GetState();
    p = presentation.GetState();
    ComputeWeaponEffectPoint(targetter.get(), target.get(), def, true);
    EXPECT_NE(simulation.GetState(), s);
    EXPECT_EQ(presentation.GetState(), p);
}

TEST_F(WeaponEffectPointTest, WithoutAttachPointsOrWeaponEffectsThePointIsTheDefault) {
    auto expectDefault = [&](const char* what) {
        GalaxyOrientation orientation;
        // Starts at 0 so that the 1 expected below proves the call wrote the orientation even when
        // it has no point to offer.
        orientation.space = 0;
        const GalaxyPositionOffset point =
            ComputeWeaponEffectPoint(targetter.get(), target.get(), def, false, &orientation);
        EXPECT_EQ(point.Space, 0) << what;
        EXPECT_FLOAT_EQ(point.Offset.GetLength(), 0.0f) << what;
        EXPECT_EQ(orientation.space, 1) << what;
        EXPECT_FLOAT_EQ(orientation.orientation.GetForward().z, 1.0f) << what;
    };
    def.weaponEffectOriginType = WeaponEffectOriginType::Targetter;
    expectDefault("no buff container");
    // Called for its side effect: it gives the targetter a buff container, still without attach
    // points, so the second check gets one step further than the first.
    targetter->Buffs();
    expectDefault("no attach points");
    def.weaponEffectOriginType = WeaponEffectOriginType::Target;
    def.hasWeaponEffects = false;
    expectDefault("no weapon effects");
}

}  // namespace
}  // namespace Zorv

// A planet's elevator that goes explodes on the planet: the definition's explosion as an
// effect of the weapons-hit kind attached to the planet, at the elevator's place in the
// planet's frame and facing outward from the planet's centre; after a pause of a second or
// more (a first update, a jump in time) it goes without one.
#include <gtest/gtest.h>

#include <cmath>

#include "game/render/effect/effect_fixture.h"
#include "game/render/planet_elevators.h"
#include "game/session/game.h"

namespace Zorv::Testing {
namespace {

class PlanetElevatorExplosionTest : public EffectTest {};

TEST_F(PlanetElevatorExplosionTest, AnElevatorThatGoesExplodesOnItsPlanetUnlessAfterAPause) {
    ASSERT_NE(g_Game, nullptr);
    PlanetElevatorsDef def;
    def.explosionEffectName = Define("ElevatorBoom", false, 1.0f);
    PlanetElevatorsDef* saved = TheGame()->planetElevatorsDef;
    TheGame()->planetElevatorsDef = &def;

    EffectTestEntity& planet = NewEntity();
    planet.SetMesh(&LoadMesh({}));
    PlanetElevators elevators(&planet);
    const int one[PlanetElevators::kTypeCount] = {1, 0, 0, 0, 0, 0, 0};
    const int none[PlanetElevators::kTypeCount] = {};
    const auto& hits = g_EffectSystem->m_AttachedWeaponsHit.GetEffects();
    const auto at = [&](double seconds) { time.system.SetGameTime(static_cast<int>(seconds * 100.0), seconds); };

    at(0.0);
    elevators.Update(one);
    ASSERT_EQ(elevators.GetCount(), 1);
    const Vector3 place = elevators.GetElevator(0).position;
    ASSERT_GT(place.GetLength(), 0.0f);
    EXPECT_EQ(hits.Size(), 0);

    at(0.5);
    elevators.Update(none);
    EXPECT_EQ(elevators.GetCount(), 0);
    ASSERT_EQ(hits.Size(), 1) << "removed within a second of the update before";
    const AttachedEffectParams& params = (*hits.Begin())->GetParams();
    EXPECT_EQ(params.targetEntity, &planet);
    ASSERT_NE(params.definition, nullptr);
    EXPECT_EQ(std::u16string(params.definition->GetName()), u"ElevatorBoom");
    EXPECT_EQ(params.positionOffset.Space, 0) << "in the planet's frame";
    EXPECT_NEAR(params.positionOffset.Offset.x, place.x, 1e-4f);
    EXPECT_NEAR(params.positionOffset.Offset.y, place.y, 1e-4f);
    EXPECT_NEAR(params.positionOffset.Offset.z, place.z, 1e-4f);
    const Vector3 outward = place * (1.0f / place.GetLength());
    const Vector3 facing = params.orientation.GetOrientation(Matrix33::Identity()).GetForward();
    EXPECT_NEAR(facing.x, outward.x, 1e-3f);
    EXPECT_NEAR(facing.y, outward.y, 1e-3f);
    EXPECT_NEAR(facing.z, outward.z, 1e-3f);

    // Back, then gone again after a pause of 1.5 seconds: no explosion.
    at(0.6);
    elevators.Update(one);
    ASSERT_EQ(elevators.GetCount(), 1);
    at(2.1);
    elevators.Update(none);
    EXPECT_EQ(elevators.GetCount(), 0);
    EXPECT_EQ(hits.Size(), 1);

    TheGame()->planetElevatorsDef = saved;
}

}  // namespace
}  // namespace Zorv::Testing

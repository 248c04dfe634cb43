// Where a buff's weapon effect strikes: the centre, the hull or shields of a damageable target,
// a planet's surface, a point within the target's radius, and which stream each rule draws on.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/support/buffs/buff_instant_action_impact.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using IT = ImpactOffsetType;

// Runs ComputeWeaponEffectImpact from a source at the origin against a ship 1000 units along x and
// a planet 1000 units along z, then checks the hit flags, the end point and the random draws used.
// The tests mostly go through the fixture's Impact helper, which fills a fresh result, so no case
// inherits flags from another. Draws are counted by copying the core's streams before the call and
// replaying the copies afterwards, so a copy must be taken before the impact is computed.
int DrawsSince(RandomStream& stream, RandomStream copy) {
    // Takes one value from the live stream and looks for it in the copy; the index of the match is
    // the number of draws made since the copy. After two draws the live stream yields its third
    // value, which the copy reaches at n = 2. The live stream ends up one draw further on.
    const float next = stream.GetRandomFloat();
    for (int n = 0; n < 100; ++n) {
        if (copy.GetRandomFloat() == next) return n;
    }
    // No match within 100 draws gives -1, which fails against the counts expected here.
    return -1;
}

class BuffWeaponImpactTest : public BuffTest {
protected:
    BuffWeaponImpactTest() : source(1), ship(2, ShipParts()), planet(3, PlanetParts()) {
        // The targets lie on the axes so that the direction back to the source is a plain unit
        // vector: -x from the ship, -z from the planet.
        source.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
        ship.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        planet.PlaceAt(Vector3(0.0f, 0.0f, 1000.0f));
        ship.maxHullPoints = 100.0f;
        ship.hullPoints = 100.0f;
        // With a maximum of 100, the shield points set in a test read directly as a percentage.
        ship.maxShieldPoints = 100.0f;
    }
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.damage = true;
        return parts;
    }
    static MotionParts PlanetParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = true;
        return parts;
    }
    WeaponEffectImpact Impact(int type, bool hull, bool shields, MotionTestEntity& target) {
        WeaponEffectImpact impact;
        ComputeWeaponEffectImpact(impact, type, hull, shields, &source, &target, GalaxyPositionOffset(0, Vector3()),
                                  WeaponEffectOriginType::Targetter);
        return impact;
    }
    MotionTestEntity source;
    MotionTestEntity ship;
    MotionTestEntity planet;
};

TEST_F(BuffWeaponImpactTest, TheCentreNeverHitsHullOrShieldsAndFacesTheSource) {
    const WeaponEffectImpact impact = Impact(IT::Center, true, true, ship);
    EXPECT_FALSE(impact.hitHull);
    EXPECT_FALSE(impact.hitShields);
    EXPECT_EQ(impact.endPoint.impactOffset.Offset, Vector3());
    EXPECT_EQ(impact.endPoint.impactOrientation.space, 1);
    // From the ship at x = 1000 to the source at 0 the normalised direction is (-1, 0, 0).
    EXPECT_NEAR(impact.endPoint.impactOrientation.orientation.GetForward().x, -1.0f, 1e-5f);
    EXPECT_FALSE(impact.endPoint.impactPending);
}

TEST_F(BuffWeaponImpactTest, ADamageableTargetIsStruckOnItsShieldsOnlyAboveFivePercent) {
    struct Case {
        float shields;
        bool canHull, canShields;
        bool hull, shieldsHit;
    };
    // The shield threshold is strict: 5 of 100 leaves the hull alone struck, 6 of 100 sets both
    // flags, so hull and shields do not exclude each other. The last two rows have ample shields
    // and show that the permissions passed in still switch either hit off.
    const Case cases[] = {
        {5.0f, true, true, true, false},   // at 5 % the shields are not struck
        {6.0f, true, true, true, true},
        {50.0f, false, true, false, true},
        {50.0f, true, false, true, false},
    };
    for (const Case& c : cases) {
        ship.shieldPoints = c.shields;
        for (int type : {IT::CenterOffsetBySpatialRadius, IT::RandomMesh}) {
            reports.Clear();
            const WeaponEffectImpact impact = Impact(type, c.canHull, c.canShields, ship);
            // The test ship has no shield mesh; its absence is reported on a shield hit.
            reports.Clear();
            EXPECT_EQ(impact.hitHull, c.hull) << c.shields;
            EXPECT_EQ(impact.hitShields, c.shieldsHit) << c.shields;
            EXPECT_EQ(impact.endPoint.target, &ship);
            EXPECT_FALSE(impact.endPoint.impactPending);
        }
    }
}

TEST_F(BuffWeaponImpactTest, APlanetImpactTakesTwoSimulationDraws) {
    for (int type : {IT::CenterOffsetBySpatialRadius, IT::RandomMesh}) {
        // The copies are taken anew for each type, because both the impact and DrawsSince move the
        // live streams on.
        RandomStream simulation = g_Core->GetRandomStream(0);
        const RandomStream presentation = g_Core->GetRandomStream(1);
        const WeaponEffectImpact impact = Impact(type, true, true, planet);
        EXPECT_FALSE(impact.hitHull);
        EXPECT_FALSE(impact.hitShields) << "no bombing absorption: the surface";
        EXPECT_EQ(impact.endPoint.impactOffset.Space, 1);
        EXPECT_EQ(impact.endPoint.impactOrientation.space, 1);
        EXPECT_NEAR(impact.endPoint.impactOrientation.orientation.GetForward().z, -1.0f, 1e-5f);
        // Two draws are expected on stream 0 and none on stream 1: a planet impact must leave the
        // presentation stream where it was.
        EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), simulation), 2) << type;
        EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(1), presentation), 0) << type;
    }
}

TEST_F(BuffWeaponImpactTest, ARandomPointWithinTheRadiusDrawsFromThePresentationStreamOnly) {
    // A zero radius makes the expected offset exactly zero while the draws still take place.
    ship.ISpatial::radius = 0.0f;
    RandomStream simulation = g_Core->GetRandomStream(0);
    RandomStream presentation = g_Core->GetRandomStream(1);
    WeaponEffectImpact impact = Impact(IT::RandomSpatialRadius, true, true, ship);
    EXPECT_FALSE(impact.hitHull);
    EXPECT_FALSE(impact.hitShields);
    EXPECT_EQ(impact.endPoint.impactOffset.Offset.GetLength(), 0.0f) << "radius 0: the centre";
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), simulation), 0);
    // Four presentation draws are spent even though radius 0 makes the point certain, so the count
    // does not shrink in that case.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(1), presentation), 1 + 3);
    ship.ISpatial::radius = 50.0f;
    impact = Impact(IT::RandomSpatialRadius, true, true, ship);
    EXPECT_EQ(impact.endPoint.impactOffset.Space, 1);
    // The small margin absorbs float rounding when the point lies near the edge of the radius.
    EXPECT_LE(impact.endPoint.impactOffset.Offset.GetLength(), 50.0f + 1e-3f);
    EXPECT_EQ(impact.endPoint.impactOrientation.space, 0);
}

TEST_F(BuffWeaponImpactTest, UnknownRulesAndTargetsLeaveTheImpactAsConstructed) {
    MotionTestEntity plain(9);
    // The first case pairs a known rule with an entity built without the damage or planet parts;
    // the other two pair an unhandled type with the ship, so there the type alone is at fault.
    for (int type : {static_cast<int>(IT::CenterOffsetBySpatialRadius), static_cast<int>(IT::Invalid), 7}) {
        reports.Clear();
        const WeaponEffectImpact impact = Impact(type, true, true, type == IT::CenterOffsetBySpatialRadius ? plain : ship);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << type;
        reports.Clear();
        // A pending impact is the constructed state; the resolved cases above expect the flag to
        // be false.
        EXPECT_TRUE(impact.endPoint.impactPending);
        EXPECT_FALSE(impact.hitHull);
    }
    // The origin is the target by its type; a missing origin is reported.
    WeaponEffectImpact impact;
    reports.Clear();
    ComputeWeaponEffectImpact(impact, IT::Center, true, true, &source, nullptr, GalaxyPositionOffset(0, Vector3()),
                              WeaponEffectOriginType::Target);
    EXPECT_EQ(reports.CountAsserts(u"positionOffsetEntity != NULL"), 1);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing

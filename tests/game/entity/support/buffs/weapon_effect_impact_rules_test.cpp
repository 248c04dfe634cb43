// Where a buff's weapon effect strikes a ship: the centre, the hull or the shields by the
// shields' fraction and the definition's two flags, or a point within the ship's radius drawn
// from the presentation stream alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action_impact.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "support/headless_game.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::TargetTestEntity;
using I = ImpactOffsetType;

// A ship with a shield part (no mesh), so that a strike may land on its shields.
class ShieldedTarget : public TargetTestEntity {
public:
    using TargetTestEntity::TargetTestEntity;
    using Entity::GetIShieldPtr;
    // Hands out the target's own member, so the pointer is good only as long as the target lives.
    IShield* GetIShieldPtr() override { return &shield; }
    IShield shield;
};

// A source ship at the origin and a target ship of radius 5 at 100 along +z, shields 1000 at
// most.
class WeaponEffectImpactRulesTest : public Testing::HeadlessGameTest {
protected:
    // Both ships are built from the same parts. The target starts with full shields and hull, so a
    // test that changes nothing works with a shield fraction of 1.
    void SetUp() override {
        MotionParts parts = TargetTestEntity::WithOwner();
        parts.frigate = parts.damage = true;
        source = Make(1, parts, 1.0f, {0.0f, 0.0f, 0.0f});
        target = std::make_unique<ShieldedTarget>(2, parts);
        target->SetGalaxy(&game.GetGalaxy());
        target->ISpatial::radius = 5.0f;
        // Without rotation the target's axes match the world's, so directions can be read off the
        // positions.
        target->ISpatial::basis.Rot.SetIdentity();
        target->PlaceAt({0.0f, 0.0f, 100.0f});
        target->maxShieldPoints = 1000.0f;
        target->shieldPoints = 1000.0f;
        target->maxHullPoints = target->hullPoints = 1000.0f;
    }
    // Serves for plain targets only. The shielded one needs its own type, so SetUp goes through
    // the same steps for it by hand.
    std::unique_ptr<TargetTestEntity> Make(int id, const MotionParts& parts, float radius, const Vector3& at) {
        auto e = std::make_unique<TargetTestEntity>(id, parts);
        e->SetGalaxy(&game.GetGalaxy());
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        return e;
    }
    // The impact is filled in through a reference. Source, target and the zero start offset are
    // fixed, so a test varies only the type, the two flags and the target's own state. The type is
    // a plain int, which lets a loop run over several kinds.
    WeaponEffectImpact Compute(int type, bool canHitHull, bool canHitShields) {
        WeaponEffectImpact impact;
        ComputeWeaponEffectImpact(impact, type, canHitHull, canHitShields, source.get(), target.get(),
                                  GalaxyPositionOffset(0, Vector3()), WeaponEffectOriginType::Targetter);
        return impact;
    }
    std::unique_ptr<TargetTestEntity> source;
    std::unique_ptr<ShieldedTarget> target;
};

TEST_F(WeaponEffectImpactRulesTest, TheShieldsAreStruckOnlyAboveFivePercent) {
    struct Case {
        float shields;
        float maxShields;
        bool canHitHull;
        bool canHitShields;
        bool hull;
        bool shieldsHit;
    };
    // The limit is 0.05: 50 / 1000 is exactly that and leaves the shields out, while 51 / 1000 =
    // 0.051 brings them in. Hull and shields are not struck together in these rows, and when the
    // shields are too low and the hull is not allowed, neither is. The last row has a maximum of
    // zero, where no fraction can be formed, and the hull is struck.
    const Case cases[] = {
        {50.0f, 1000.0f, true, true, true, false},    // 5 %: not above
        {51.0f, 1000.0f, true, true, true, true},
        {1000.0f, 1000.0f, true, false, true, false},  // the shields may not be struck
        {1000.0f, 1000.0f, false, true, false, true},
        {50.0f, 1000.0f, false, true, false, false},
        {2000.0f, 1000.0f, false, true, false, true},  // a fraction above 1 counts as 1
        {0.0f, 0.0f, true, true, true, false},          // no shields at all
    };
    // Both kinds must follow the same rule for hull and shields, so the whole table runs for each.
    for (int type : {static_cast<int>(I::CenterOffsetBySpatialRadius), static_cast<int>(I::RandomMesh)}) {
        for (const Case& c : cases) {
            target->shieldPoints = c.shields;
            target->maxShieldPoints = c.maxShields;
            const WeaponEffectImpact impact = Compute(type, c.canHitHull, c.canHitShields);
            EXPECT_EQ(impact.hitHull, c.hull) << type << " " << c.shields << "/" << c.maxShields;
            EXPECT_EQ(impact.hitShields, c.shieldsHit) << type << " " << c.shields << "/" << c.maxShields;
            // The target is named in the impact even in the row where neither hull nor shields are
            // struck.
            EXPECT_EQ(impact.endPoint.target, target.get());
        }
    }
}

TEST_F(WeaponEffectImpactRulesTest, TheCentreStrikesNeitherAndFacesTheStart) {
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream& presentation = g_Core->GetRandomStream(1);
    // A draw changes a stream's state, so equal states before and after show that no number was
    // taken from it.
    const int simulationBefore = simulation.GetState();
    const int presentationBefore = presentation.GetState();
    const WeaponEffectImpact impact = Compute(I::Center, true, true);
    // Both flags are true and the shields are full, yet the centre counts as neither, so the type
    // outweighs the flags.
    EXPECT_FALSE(impact.hitHull);
    EXPECT_FALSE(impact.hitShields);
    EXPECT_EQ(impact.endPoint.impactOffset.Space, 0);
    EXPECT_FLOAT_EQ(impact.endPoint.impactOffset.Offset.GetLength(), 0.0f);
    EXPECT_EQ(impact.endPoint.impactOrientation.space, 1);
    const Vector3 forward = impact.endPoint.impactOrientation.orientation.GetForward();
    // The target is at z = 100 and the start at the origin, so facing the start means looking
    // along -z.
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    EXPECT_EQ(simulation.GetState(), simulationBefore);
    EXPECT_EQ(presentation.GetState(), presentationBefore);
}

TEST_F(WeaponEffectImpactRulesTest, ARandomPointWithinTheRadiusDrawsFromThePresentationStreamOnly) {
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream& presentation = g_Core->GetRandomStream(1);
    const int simulationBefore = simulation.GetState();
    // Repeated because the point is random, and a single one could lie within the radius by luck.
    for (int i = 0; i < 20; ++i) {
        // Read anew in each round, so that each call has to draw for itself.
        const int presentationBefore = presentation.GetState();
        const WeaponEffectImpact impact = Compute(I::RandomSpatialRadius, true, true);
        EXPECT_FALSE(impact.hitHull);
        EXPECT_FALSE(impact.hitShields);
        EXPECT_EQ(impact.endPoint.impactOffset.Space, 1);
        // The bound is the target's radius of 5, with a little room for rounding.
        EXPECT_LE(impact.endPoint.impactOffset.Offset.GetLength(), 5.0f + 1e-4f);
        EXPECT_EQ(impact.endPoint.impactOrientation.space, 0);
        EXPECT_NE(presentation.GetState(), presentationBefore);
    }
    EXPECT_EQ(simulation.GetState(), simulationBefore);
    // A target of radius 0: its centre.
    target->ISpatial::radius = 0.0f;
    const WeaponEffectImpact impact = Compute(I::RandomSpatialRadius, true, true);
    // With a radius of zero only the centre is left. Whether the presentation stream moves in this
    // case is left open; the simulation stream must still stand where it began.
    EXPECT_FLOAT_EQ(impact.endPoint.impactOffset.Offset.GetLength(), 0.0f);
    EXPECT_EQ(simulation.GetState(), simulationBefore);
}

}  // namespace
}  // namespace Zorv

// The cosmetic plan of a weapon's shots: the spacing of hull hits, shield flashes and muzzle
// sounds within a burst, the critical chance by the hull left, which staggered points sound
// their muzzle, and where a projectile is aimed at a moving target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

std::vector<int> Where(const std::vector<WeaponEffectShot>& shots, bool WeaponEffectShot::*flag) {
    std::vector<int> out;
    for (size_t k = 0; k < shots.size(); ++k) {
        if (shots[k].*flag) out.push_back(static_cast<int>(k));
    }
    return out;
}

TEST(WeaponBurstPlan, HitsWaitForTheHitEffectsLifetimeAndShieldsForTwoSeconds) {
    // Hit spacing values 1.2, 0.5, 1.0, 1.5: shots 0 and 3.
    const auto burst = PlanWeaponEffectBurst(4, 0.5f, 0.25f, 1.2f, false, true, 0.0f, -1);
    ASSERT_EQ(burst.size(), 4u);
    EXPECT_EQ(Where(burst, &WeaponEffectShot::playHit), (std::vector<int>{0, 3}));
    EXPECT_TRUE(Where(burst, &WeaponEffectShot::playShield).empty());
    EXPECT_TRUE(Where(burst, &WeaponEffectShot::critical).empty());
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(burst[k].delay, 0.25f + 0.5f * static_cast<float>(k));
    // Shields struck on a burst of five: 0 and 4.
    const auto shielded = PlanWeaponEffectBurst(5, 0.5f, 0.0f, 0.0f, true, true, 0.0f, 2);
    EXPECT_EQ(Where(shielded, &WeaponEffectShot::playShield), (std::vector<int>{0, 4}));
    // Without a hit effect every shot plays its hit; the critical shot is the one named.
    EXPECT_EQ(Where(shielded, &WeaponEffectShot::playHit), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Where(shielded, &WeaponEffectShot::critical), std::vector<int>{2});
}

TEST(WeaponBurstPlan, MuzzleSoundsKeepAtLeastATenthOfASecondApart) {
    struct Case {
        float minRespawn;
        bool allowed;
        std::vector<int> sounding;
    };
    // Shots 0.04 apart: a respawn time of 0.05 still waits 0.1 (0, 3, 6); 0.25 waits 0.25.
    const Case cases[] = {
        {0.05f, true, {0, 3, 6}},
        {0.0f, true, {0, 3, 6}},
        {0.25f, true, {0, 7}},
        {0.05f, false, {}},
    };
    for (const Case& c : cases) {
        const auto burst = PlanWeaponEffectBurst(9, 0.04f, 0.0f, 0.0f, false, c.allowed, c.minRespawn, -1);
        EXPECT_EQ(Where(burst, &WeaponEffectShot::playMuzzleSound), c.sounding) << c.minRespawn << " " << c.allowed;
    }
}

TEST(WeaponBurstPlan, StaggeredPointsSoundTheirMuzzleOncePerSlot) {
    struct Case {
        float stagger;
        std::vector<int> sounding;
    };
    const Case cases[] = {
        {0.05f, {0, 4, 7, 11}},
        {0.0f, {0}},
        {0.2f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        std::vector<int> sounding;
        for (int i = 0; i <= 12; ++i) {
            if (DoesWeaponPointSoundMuzzle(i, c.stagger)) sounding.push_back(i);
        }
        EXPECT_EQ(sounding, c.sounding) << c.stagger;
    }
}

TEST(WeaponBurstPlan, TheCriticalChanceGrowsWithTheHullLost) {
    Testing::HeadlessGame game;
    Testing::CombatTestEntity ship{1};
    ship.maxHullPoints = 1000.0f;
    struct Case {
        float hull;
        float chance;
    };
    for (const Case& c : {Case{1000.0f, 0.05f}, Case{900.0f, 0.05f}, Case{250.0f, 0.1875f}, Case{0.0f, 0.25f}}) {
        ship.hullPoints = c.hull;
        EXPECT_FLOAT_EQ(GetCriticalHitChance(ship), c.chance) << c.hull;
    }
}

TEST(WeaponBurstPlan, AProjectileLeadsAMovingTargetLessItsLength) {
    Testing::HeadlessGame game;
    Testing::TargetTestEntity owner(1), target(2);
    for (Testing::TargetTestEntity* e : {&owner, &target}) {
        e->SetGalaxy(&game.GetGalaxy());
        e->ISpatial::basis.Rot.SetIdentity();
    }
    owner.PlaceAt({0.0f, 0.0f, 0.0f});
    target.PlaceAt({0.0f, 0.0f, 100.0f});
    target.ILinearVelocity::velocity = Vector3(10.0f, 0.0f, 0.0f);
    // 100 units at 50 per second: 2 seconds of flight, 20 units ahead; 5 back for the length.
    const GalaxyPosition aim = GetProjectileAimPosition(owner, GalaxyPositionOffset(0, Vector3()), target,
                                                        GalaxyPositionOffset(0, Vector3()), 50.0f, 0.0f, 5.0f);
    const Vector3 at = GalaxyPosition().GetVectorTo(aim);
    EXPECT_NEAR(at.x, 20.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_NEAR(at.z, 95.0f, 1e-3f);
    // A shot's delay adds to the flight: 0.5 more is 5 more units ahead.
    const GalaxyPosition later = GetProjectileAimPosition(owner, GalaxyPositionOffset(0, Vector3()), target,
                                                          GalaxyPositionOffset(0, Vector3()), 50.0f, 0.5f, 5.0f);
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(later).x, 25.0f, 1e-3f);
}

}  // namespace
}  // namespace Zorv

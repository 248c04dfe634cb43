// The looks of shots: burst spacing, critical chances, muzzle sound slots, impact points, and
// that none of it draws from the simulation stream.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/damage_data.h"
#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/render/effect/effect_system.h"
#include "support/combat_test_entity.h"
#include "support/effect_test_entity.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::vector<int> Shots(const std::vector<WeaponEffectShot>& shots, bool WeaponEffectShot::*flag) {
    std::vector<int> out;
    for (size_t k = 0; k < shots.size(); ++k) {
        if (shots[k].*flag) out.push_back(static_cast<int>(k));
    }
    return out;
}

TEST(WeaponEffectSpawning, BurstsSpaceTheirHitsShieldFlashesAndMuzzleSounds) {
    const auto hits = PlanWeaponEffectBurst(4, 0.5f, 0.0f, 1.2f, false, true, 0.0f, -1);
    EXPECT_EQ(Shots(hits, &WeaponEffectShot::playHit), (std::vector<int>{0, 3}));
    EXPECT_FLOAT_EQ(hits[3].delay, 1.5f);
    const auto shields = PlanWeaponEffectBurst(5, 0.5f, 0.25f, 0.0f, true, true, 0.05f, 2);
    EXPECT_EQ(Shots(shields, &WeaponEffectShot::playShield), (std::vector<int>{0, 4}));
    EXPECT_EQ(Shots(shields, &WeaponEffectShot::critical), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(shields[1].delay, 0.75f);
    // A minimum respawn time of 0.05 still leaves 0.1 seconds between muzzle sounds.
    const auto quick = PlanWeaponEffectBurst(4, 0.05f, 0.0f, 0.0f, false, true, 0.05f, -1);
    EXPECT_EQ(Shots(quick, &WeaponEffectShot::playMuzzleSound), (std::vector<int>{0, 2}));
    const auto silent = PlanWeaponEffectBurst(3, 0.5f, 0.0f, 0.0f, false, false, 0.0f, -1);
    EXPECT_TRUE(Shots(silent, &WeaponEffectShot::playMuzzleSound).empty());
}

TEST(WeaponEffectSpawning, MuzzleSoundsStartOncePerSlotOfAStaggeredBank) {
    std::vector<int> sounding;
    for (int i = 0; i < 12; ++i) {
        if (DoesWeaponPointSoundMuzzle(i, 0.05f)) sounding.push_back(i);
    }
    EXPECT_EQ(sounding, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_FALSE(DoesWeaponPointSoundMuzzle(3, 0.0f));
    EXPECT_TRUE(DoesWeaponPointSoundMuzzle(3, 0.2f));
}

TEST(WeaponEffectSpawning, TheCriticalChanceGrowsWithHullDamage) {
    CombatTestEntity ship(1);
    ship.maxHullPoints = 1000.0f;
    ship.hullPoints = 1000.0f;
    EXPECT_FLOAT_EQ(GetCriticalHitChance(ship), 0.05f);
    ship.hullPoints = 250.0f;
    EXPECT_FLOAT_EQ(GetCriticalHitChance(ship), 0.1875f);
}

TEST(WeaponEffectSpawning, EffectsDrawOnlyFromTheSecondStream) {
    HeadlessGame game;
    CombatTestEntity owner(1), target(2);
    target.maxHullPoints = 1000.0f;
    target.hullPoints = 100.0f;
    target.basis.Pos.SetSectorPosition(Vector3(0, 0, 500));
    WeaponHitInfo hit(&owner, &target, 1, false);
    EXPECT_EQ(hit.bestDirection, Direction::BACK);  // the target's back faces the attacker
    hit.ChooseImpactPoint(false);
    EXPECT_FALSE(hit.impactPending);
    EXPECT_EQ(hit.impactOffset.Offset.x, 100.0f);  // no mesh: the default impact

    WeaponEffectsDef effects;
    effects.burstCount = 4;
    effects.burstDelay = 0.5f;
    WeaponEffectParams params;
    params.effects = &effects;
    params.owner = &owner;
    params.target = &target;
    params.hitsHull = true;
    params.hitInfo = &hit;
    const RandomStream simulation = g_Core->GetRandomStream(0);
    const RandomStream cosmetic = g_Core->GetRandomStream(1);
    for (int i = 0; i < 20; ++i) SpawnWeaponEffects(params);
    RandomStream simulationCopy = simulation;
    RandomStream cosmeticCopy = cosmetic;
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), simulationCopy.GetRandomFloat());
    EXPECT_NE(g_Core->GetRandomStream(1).GetRandomFloat(), cosmeticCopy.GetRandomFloat());
}

// While the effect system's visibility test is on, a beam or projectile whose owner and target
// were both left undrawn by camera 0 in this frame is dropped before anything: no draw from
// the second stream, no look-up of its effects. Missiles, a drawn end, or the test turned
// off let the request through.
TEST(WeaponEffectSpawning, UnseenBeamsAndProjectilesAreDroppedBeforeAnything) {
    HeadlessGame game;
    FakeRenderScene scene;
    ASSERT_NE(g_EffectSystem, nullptr);
    struct Case {
        WeaponType::Enum type;
        bool ownerDrawn, targetDrawn, testOn, dropped;
    };
    const Case cases[] = {
        {WeaponType::Beam, false, false, true, true},     {WeaponType::Projectile, false, false, true, true},
        {WeaponType::Missile, false, false, true, false}, {WeaponType::Beam, true, false, true, false},
        {WeaponType::Projectile, false, true, true, false}, {WeaponType::Beam, false, false, false, false},
    };
    for (const Case& c : cases) {
        EffectTestEntity owner, target;
        owner.hasMesh = target.hasMesh = false;
        target.PlaceAt(Vector3(0, 0, 500));
        if (c.ownerDrawn) owner.SeenAt(100.0f);
        if (c.targetDrawn) target.SeenAt(100.0f);
        WeaponHitInfo hit(&owner, &target, 1, false);
        hit.ChooseImpactPoint(false);
        WeaponEffectsDef effects;
        effects.weaponType = c.type;
        effects.burstCount = 2;
        effects.hitEffectName.SetName(u"NoSuchHitEffect");
        WeaponEffectParams params;
        params.effects = &effects;
        params.owner = &owner;
        params.target = &target;
        params.hitsHull = true;
        params.hitInfo = &hit;
        g_EffectSystem->m_OnlyCreateVisibleEffects = c.testOn;
        ReportRecorder reports;
        const RandomStream cosmetic = g_Core->GetRandomStream(1);
        const RandomStream simulation = g_Core->GetRandomStream(0);
        SpawnWeaponEffects(params);
        RandomStream cosmeticCopy = cosmetic;
        RandomStream simulationCopy = simulation;
        const bool drew = g_Core->GetRandomStream(1).GetRandomFloat() != cosmeticCopy.GetRandomFloat();
        EXPECT_EQ(drew, !c.dropped) << c.type << " " << c.ownerDrawn << c.targetDrawn << c.testOn;
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), simulationCopy.GetRandomFloat());
        if (c.dropped) {
            EXPECT_TRUE(reports.IsEmpty()) << "nothing was looked up";
        }
    }
    g_EffectSystem->m_OnlyCreateVisibleEffects = true;
}

}  // namespace
}  // namespace Zorv::Testing

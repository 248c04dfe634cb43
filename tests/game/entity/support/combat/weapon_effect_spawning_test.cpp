// The looks of shots: burst spacing, critical chances, muzzle sound slots, impact points, that
// none of it draws from the simulation stream, and the effects each weapon type's shot makes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/render/effect/effect_fixture.h"
#include "game/render/effect/effect_system.h"
#include "support/combat_test_entity.h"
#include "support/effect_test_entity.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs the look of weapon fire from plan to finished effects. The first tests call the planning
// functions with plain numbers; the later ones fill a WeaponEffectParams, pass it to
// SpawnWeaponEffects and read the outcome from the global effect system and the two random streams
// of g_Core. The request holds pointers to its definition, entities and hit info, so these are set
// up first, and the hit info has its impact point chosen before the spawn. Effects gather in the
// shared system, so tests that loop over cases release them between cases. The helper here turns
// one flag of a burst into a list of shot indexes, which lets an expectation compare the whole
// pattern.
std::vector<int> Shots(const std::vector<WeaponEffectShot>& shots, bool WeaponEffectShot::*flag) {
    std::vector<int> out;
    for (size_t k = 0; k < shots.size(); ++k) {
        if (shots[k].*flag) out.push_back(static_cast<int>(k));
    }
    return out;
}

TEST(WeaponEffectSpawning, BurstsSpaceTheirHitsShieldFlashesAndMuzzleSounds) {
    // Shots leave at 0, 0.5, 1.0 and 1.5. After the hit on shot 0 the next must wait 1.2, so shots
    // 1 and 2 stay silent and shot 3 is the first late enough.
    const auto hits = PlanWeaponEffectBurst(4, 0.5f, 0.0f, 1.2f, false, true, 0.0f, -1);
    EXPECT_EQ(Shots(hits, &WeaponEffectShot::playHit), (std::vector<int>{0, 3}));
    EXPECT_FLOAT_EQ(hits[3].delay, 1.5f);
    // The start delay of 0.25 shifts the whole burst but not the gaps within it: shot 4 still
    // comes 2.0 after shot 0 and may flash the shield again. The last argument names shot 2 as the
    // critical one; -1 in the other calls names none.
    const auto shields = PlanWeaponEffectBurst(5, 0.5f, 0.25f, 0.0f, true, true, 0.05f, 2);
    EXPECT_EQ(Shots(shields, &WeaponEffectShot::playShield), (std::vector<int>{0, 4}));
    EXPECT_EQ(Shots(shields, &WeaponEffectShot::critical), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(shields[1].delay, 0.75f);
    // A minimum respawn time of 0.05 still leaves 0.1 seconds between muzzle sounds.
    const auto quick = PlanWeaponEffectBurst(4, 0.05f, 0.0f, 0.0f, false, true, 0.05f, -1);
    // Shot 1 comes 0.05 after the first sound and is too early; shot 2 comes 0.1 after it and
    // sounds. Shot 3 is again 0.05 after the last sound.
    EXPECT_EQ(Shots(quick, &WeaponEffectShot::playMuzzleSound), (std::vector<int>{0, 2}));
    // Shots half a second apart would all be far enough from each other to sound, so the empty
    // list comes from the sixth argument, which forbids muzzle sounds for the burst.
    const auto silent = PlanWeaponEffectBurst(3, 0.5f, 0.0f, 0.0f, false, false, 0.0f, -1);
    EXPECT_TRUE(Shots(silent, &WeaponEffectShot::playMuzzleSound).empty());
}

TEST(WeaponEffectSpawning, MuzzleSoundsStartOncePerSlotOfAStaggeredBank) {
    std::vector<int> sounding;
    for (int i = 0; i < 12; ++i) {
        if (DoesWeaponPointSoundMuzzle(i, 0.05f)) sounding.push_back(i);
    }
    // The gaps are 4, 3 and 4 points: a slot is not a whole number of points long, so the point
    // that opens a slot can't be found by a fixed step through the bank.
    EXPECT_EQ(sounding, (std::vector<int>{0, 4, 7, 11}));
    // With no stagger the points share one moment, and point 3 leaves the sound to the first. With
    // a stagger of 0.2, point 3 already falls in a slot of its own.
    EXPECT_FALSE(DoesWeaponPointSoundMuzzle(3, 0.0f));
    EXPECT_TRUE(DoesWeaponPointSoundMuzzle(3, 0.2f));
}

TEST(WeaponEffectSpawning, TheCriticalChanceGrowsWithHullDamage) {
    CombatTestEntity ship(1);
    ship.maxHullPoints = 1000.0f;
    ship.hullPoints = 1000.0f;
    // An undamaged hull has lost nothing, yet the chance does not drop to zero: 0.05 is the floor.
    EXPECT_FLOAT_EQ(GetCriticalHitChance(ship), 0.05f);
    ship.hullPoints = 250.0f;
    // Three quarters of the hull are gone, and 0.75 times 0.25 gives 0.1875, which is above the
    // floor.
    EXPECT_FLOAT_EQ(GetCriticalHitChance(ship), 0.1875f);
}

TEST(WeaponEffectSpawning, EffectsDrawOnlyFromTheSecondStream) {
    HeadlessGame game;
    CombatTestEntity owner(1), target(2);
    target.maxHullPoints = 1000.0f;
    target.hullPoints = 100.0f;
    // The target is moved before the hit info is built, because the constructor already works out
    // which side of the target faces the owner.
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
    // These are copies by value, taken before the spawn. A copy keeps the state of that moment, so
    // its next number is the one the live stream would give if nobody had drawn from it since.
    const RandomStream simulation = g_Core->GetRandomStream(0);
    const RandomStream cosmetic = g_Core->GetRandomStream(1);
    for (int i = 0; i < 20; ++i) SpawnWeaponEffects(params);
    RandomStream simulationCopy = simulation;
    RandomStream cosmeticCopy = cosmetic;
    // Equal numbers mean the simulation stream did not move during the twenty bursts. Were a
    // cosmetic choice to draw from it, the simulation's later results would depend on which
    // effects were made.
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), simulationCopy.GetRandomFloat());
    // The second stream must have moved; without this check the test would also pass if the bursts
    // made no random choice at all.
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
    // The first two cases are dropped. Each of the others changes one condition: the weapon type,
    // a drawn owner, a drawn target, or the test switched off.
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
        // No effect has this name, so looking it up leaves a report. That makes the look-up
        // visible: a dropped request must leave the recorder empty.
        effects.hitEffectName.SetName(u"NoSuchHitEffect");
        WeaponEffectParams params;
        params.effects = &effects;
        params.owner = &owner;
        params.target = &target;
        params.hitsHull = true;
        params.hitInfo = &hit;
        g_EffectSystem->m_OnlyCreateVisibleEffects = c.testOn;
        // The recorder and the stream copies are made after the setup, so what they show comes
        // from the spawn call alone.
        ReportRecorder reports;
        const RandomStream cosmetic = g_Core->GetRandomStream(1);
        const RandomStream simulation = g_Core->GetRandomStream(0);
        SpawnWeaponEffects(params);
        RandomStream cosmeticCopy = cosmetic;
        RandomStream simulationCopy = simulation;
        // A live stream that has moved on gives a different number from its saved copy. A dropped
        // request must leave the two equal.
        const bool drew = g_Core->GetRandomStream(1).GetRandomFloat() != cosmeticCopy.GetRandomFloat();
        EXPECT_EQ(drew, !c.dropped) << c.type << " " << c.ownerDrawn << c.targetDrawn << c.testOn;
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), simulationCopy.GetRandomFloat());
        if (c.dropped) {
            EXPECT_TRUE(reports.IsEmpty()) << "nothing was looked up";
        }
        // The shots let through made effects of this case's entities: gone with them.
        g_EffectSystem->ReleaseAllEffects();
    }
    // The last case switched the visibility test off; it is switched on again before the test
    // ends.
    g_EffectSystem->m_OnlyCreateVisibleEffects = true;
}

// The shots of each weapon type: a beam from the weapon point to the impact after the fire
// delay, which nothing waits for; a missile or a projectile that the hit and the shield flash
// wait for; a projectile whose travel effect names nothing makes no path, and its hit comes
// after the shot's delay as a beam's does.
class WeaponShotEffectsTest : public EffectTest {
protected:
    void SetUp() override {
        // The base setup runs first, since the entities and the effect definition below are made
        // through the base fixture.
        EffectTest::SetUp();
        owner = &NewEntity();
        target = &NewEntity();
        owner->hasMesh = target->hasMesh = false;
        target->PlaceAt(Vector3(0, 0, 1000));
        target->SeenAt(10.0f);
        // Built after the target has been placed, as the facing side is taken from the positions
        // at construction. Neither entity has a mesh, so the impact is the default one.
        hit = WeaponHitInfo(owner, target, 1, false);
        hit.ChooseImpactPoint(false);
        effects.burstCount = 1;
        effects.fireDelay = 0.25f;
        effects.hitEffectName = Define("Hit");
        // The request points at the fixture's own definition, so a test may still change that
        // definition after this setup and the spawn sees the change.
        params.effects = &effects;
        params.owner = owner;
        params.target = target;
        params.hitsHull = true;
        params.hitsShields = true;
        params.hitInfo = &hit;
        params.originOffset = GalaxyPositionOffset(0, Vector3(0, 0, 5));
        // The shot's delay of 0.5 and the fire delay of 0.25 differ, so a start at 0.75 shows that
        // both were added and a start at 0.5 that the fire delay was left out.
        params.delay = 0.5f;
        params.travelSpeed = 1000.0f;
        params.duration = 2.0f;
    }
    // Gives null for no hit effect and also for more than one, so a non-null result proves that
    // exactly one was made.
    static AttachedEffect* OnlyHit() {
        const auto& hits = g_EffectSystem->m_AttachedWeaponsHit.GetEffects();
        return hits.Size() == 1 ? *hits.Begin() : nullptr;
    }
    static ShieldEffect* OnlyShield() {
        const auto& shields = g_EffectSystem->m_Shields.GetEffects();
        return shields.Size() == 1 ? *shields.Begin() : nullptr;
    }

    EffectTestEntity* owner = nullptr;
    EffectTestEntity* target = nullptr;
    WeaponHitInfo hit;
    WeaponEffectsDef effects;
    WeaponEffectParams params;
};

TEST_F(WeaponShotEffectsTest, ABeamJoinsTheWeaponPointToTheImpactAfterTheFireDelay) {
    effects.weaponType = WeaponType::Beam;
    effects.beamWidth = 12.5f;
    effects.beamGlowTextureName = u"Glow";
    effects.beamCoreTextureName = u"Core";
    // A made-up address that is never followed: it can't equal the new beam, so the comparison
    // below shows that the spawn call wrote the pointer.
    BeamEffect* made = reinterpret_cast<BeamEffect*>(1);
    params.createdBeam = &made;
    SpawnWeaponEffects(params);
    ASSERT_EQ(g_EffectSystem->m_Beams.GetCount(), 1);
    BeamEffect* beam = *g_EffectSystem->m_Beams.GetEffects().Begin();
    EXPECT_EQ(made, beam) << "handed back";
    const BeamEffect::Params& p = beam->GetParams();
    EXPECT_EQ(p.sourceEntity, owner);
    EXPECT_EQ(p.targetEntity, target);
    EXPECT_EQ(p.sourceOffset.Offset, Vector3(0, 0, 5));
    EXPECT_EQ(p.targetOffset.Offset, hit.impactOffset.Offset);
    EXPECT_FLOAT_EQ(p.width, 12.5f);
    EXPECT_FLOAT_EQ(p.duration, 2.0f);
    EXPECT_FLOAT_EQ(beam->startDelay, 0.75f) << "the fire delay after the shot's delay";
    // Nothing waits for a beam: the hit and the shield flash come after the shot's delay.
    ASSERT_NE(OnlyHit(), nullptr);
    EXPECT_EQ(OnlyHit()->m_pParent, nullptr);
    EXPECT_FLOAT_EQ(OnlyHit()->startDelay, 0.5f);
    ASSERT_NE(OnlyShield(), nullptr);
    EXPECT_EQ(OnlyShield()->m_pParent, nullptr);
    EXPECT_EQ(g_EffectSystem->m_LinearPaths.GetCount() + g_EffectSystem->m_Missiles.GetCount(), 0);
}

TEST_F(WeaponShotEffectsTest, TheHitAndShieldFlashOfAMissileOrProjectileWaitForItToArrive) {
    struct Case {
        WeaponType::Enum type;
        bool travelEffectExists;
        int paths, missiles;
    };
    for (const Case& c : {Case{WeaponType::Missile, true, 0, 1}, Case{WeaponType::Projectile, true, 1, 0},
                          Case{WeaponType::Projectile, false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.travelEffectExists);
        g_EffectSystem->ReleaseAllEffects();
        // A copy for this case, so its type and travel effect don't carry over to the next. The
        // copied request still points at the fixture's definition and has to be turned to this
        // one.
        WeaponEffectsDef shot = effects;
        shot.weaponType = c.type;
        const ParticleSimulationDefinitionRef travel =
            c.travelEffectExists ? Define("Shell") : ParticleSimulationDefinitionRef(u"NoSuchShell");
        shot.missileTravelEffectName = travel;
        shot.projectileTravelEffectName = travel;
        shot.missileStartTurningDistance = 300.0f;
        WeaponEffectParams request = params;
        request.effects = &shot;
        ReportRecorder reports;
        SpawnWeaponEffects(request);
        EXPECT_EQ(g_EffectSystem->m_LinearPaths.GetCount(), c.paths);
        EXPECT_EQ(g_EffectSystem->m_Missiles.GetCount(), c.missiles);
        EXPECT_EQ(g_EffectSystem->m_Beams.GetCount(), 0);
        // Stays null when neither a path nor a missile was made. The checks below then expect a
        // hit and a shield flash that hang on nothing.
        EffectParent* parent = nullptr;
        float delay = 0.0f;
        if (c.paths == 1) {
            LinearPathEffect* path = *g_EffectSystem->m_LinearPaths.GetEffects().Begin();
            parent = path;
            delay = path->startDelay;
            EXPECT_EQ(path->GetParams().sourceEntity, owner);
            EXPECT_TRUE(path->GetParams().startAtSource);
            EXPECT_FLOAT_EQ(path->GetParams().speed, 1000.0f);
        } else if (c.missiles == 1) {
            MissileEffect* missile = *g_EffectSystem->m_Missiles.GetEffects().Begin();
            parent = missile;
            delay = missile->startDelay;
            EXPECT_EQ(missile->GetParams().targetOffset.Offset, hit.impactOffset.Offset);
            EXPECT_FLOAT_EQ(missile->GetParams().startTurningDistance, 300.0f);
            EXPECT_FLOAT_EQ(missile->GetParams().travelSpeed, 1000.0f);
        }
        ASSERT_NE(OnlyHit(), nullptr);
        ASSERT_NE(OnlyShield(), nullptr);
        EXPECT_EQ(OnlyHit()->m_pParent, parent);
        EXPECT_EQ(OnlyShield()->m_pParent, parent);
        if (parent != nullptr) {
            EXPECT_FLOAT_EQ(delay, 0.75f) << "the fire delay after the shot's delay";
            EXPECT_FLOAT_EQ(OnlyHit()->startDelay, 0.0f) << "starts when its parent arrives";
        } else {
            // Without a path to wait for, the hit keeps the shot's own delay of 0.5; the fire
            // delay is not added.
            EXPECT_FLOAT_EQ(OnlyHit()->startDelay, 0.5f);
        }
        g_EffectSystem->ReleaseAllEffects();
    }
}

// A projectile aims at the impact point led by the target's velocity over the flight, less its
// own length back along its way.
TEST_F(WeaponShotEffectsTest, AProjectileLeadsAMovingTarget) {
    target->velocity = Vector3(10, 0, 0);
    const GalaxyPositionOffset impact(0, Vector3(0, 0, -100));
    // 900 units at 900 per second and a shot delay of 1 second: two seconds of flight.
    const GalaxyPosition aim =
        GetProjectileAimPosition(*owner, GalaxyPositionOffset(0, Vector3()), *target, impact, 900.0f, 1.0f, 30.0f);
    const Vector3 at = GalaxyPosition().GetVectorTo(aim);
    // Two seconds at 10 per second give 20 to the side. Along z the impact lies at 1000 - 100 =
    // 900, and the projectile's length of 30 is taken off, leaving 870.
    EXPECT_NEAR(at.x, 20.0f, 1e-3f);
    EXPECT_NEAR(at.z, 870.0f, 1e-3f);
    target->velocity = Vector3();
    // With a speed of zero, distance over speed has no finite value, so this call checks that a
    // usable position still comes back.
    const GalaxyPosition still =
        GetProjectileAimPosition(*owner, GalaxyPositionOffset(0, Vector3()), *target, impact, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(still).z, 900.0f, 1e-3f) << "a shell that does not move aims at the impact";
}

}  // namespace
}  // namespace Zorv::Testing

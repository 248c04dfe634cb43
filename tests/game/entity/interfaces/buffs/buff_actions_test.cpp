// What the buffs' actions do to their entities: the over-time steps, the instant actions that
// hand buffs on (to the owner, the spawners, with travel), interrupts, the capture's slot test
// and the teleport toward a target.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/render/effect/attached_effect.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using OT = BuffOverTimeActionType;
using K = BuffInstantActionType;

// Builds the parameters and actions that the tests pass to Perform. The offset and the run state
// are members, so they last for the whole test, and one state is shared by the instant actions
// that a test performs with it.
class BuffActionsTest : public BuffTest {
protected:
    // The level picks a value from the action's per-level settings. The tests also pass a level of
    // -1, which makes the rate count as 0, and a step of 0, which still runs the action.
    BuffOverTimeActionParams StepFor(Entity* owner, Entity* firstSpawner, Entity* target, int level, float dt) {
        BuffOverTimeActionParams params;
        params.owner = owner;
        params.firstSpawner = firstSpawner;
        params.target = target;
        params.level = level;
        params.timeStep = dt;
        return params;
    }
    // Both spawners become the same entity, so a test that must tell them apart replaces
    // lastSpawner afterwards. The offset goes in by address and has to outlive the params, hence
    // the member.
    BuffInstantActionParams ParamsFor(Entity* owner, Entity* firstSpawner = nullptr, Entity* target = nullptr) {
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = firstSpawner;
        params.lastSpawner = firstSpawner;
        params.target = target;
        params.level = 0;
        params.offset = &offset;
        return params;
    }
    // Makes an action that refers to its buff by definition name. Range and travel speed are left
    // to the test, and a travelling kind needs a speed above 0.
    BuffInstantAction Giving(K::Enum kind, const char16_t* buff = u"BuffPlain") {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        action.buffType = EntityDefName(buff);
        return action;
    }
    Vector3 offset{1.0f, 2.0f, 3.0f};
    BuffInstantActionRunState state;
};

// Damage is the level's rate times the step, dealt as one hit. The dealer is the first spawner,
// whether the owner or the target is hit.
TEST_F(BuffActionsTest, OverTimeHitsTakeTheRateTimesTheStep) {
    struct Case {
        OT::Enum kind;
        int level;
        float dt;
        bool onTarget;
        float expected;
    };
    // At a rate of 200, a step of 0.25 gives 50 and a step of 0.5 gives 100. A level of -1 or a
    // step of 0 makes the damage 0, but the hit is still delivered: each row expects exactly one.
    const Case cases[] = {
        {OT::DoDamage, 0, 0.25f, false, 50.0f},
        {OT::DoDamage, -1, 0.5f, false, 0.0f},
        {OT::DoDamage, 0, 0.0f, false, 0.0f},
        {OT::DoDamageToTarget, 1, 0.5f, true, 100.0f},
    };
    for (const Case& c : cases) {
        AbilityTestEntity& owner = NewOwner();
        AbilityTestEntity& spawner = NewOwner();
        AbilityTestEntity& target = NewOwner();
        BuffOverTimeAction action;
        action.buffOverTimeActionType = c.kind;
        action.damageRate.SetAll(200.0f);
        action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
        action.damageType = DamageType::PHYSICAL;
        action.isDamageShared = true;
        action.Perform(StepFor(&owner, &spawner, &target, c.level, c.dt));
        AbilityTestEntity& victim = c.onTarget ? target : owner;
        ASSERT_EQ(victim.damageTaken.size(), 1u);
        EXPECT_FLOAT_EQ(victim.damageTaken[0].info.m_damageAmount, c.expected);
        EXPECT_EQ(victim.damageTaken[0].dealer, &spawner);
        EXPECT_EQ(victim.damageTaken[0].info.m_enums.m_DamageType, DamageType::PHYSICAL);
        EXPECT_EQ(victim.damageTaken[0].info.m_enums.m_AttackType, AttackType::CAPITALABILITY);
        EXPECT_TRUE(victim.damageTaken[0].allowSharing);
    }
}

// This kind ties its damage to the drain: rate x step x (drained / wanted). An owner short of
// antimatter loses what it has and is hurt less.
TEST_F(BuffActionsTest, DrainsScaleTheirDamageByWhatWasDrained) {
    AbilityTestEntity& owner = NewOwner();
    owner.SetAntiMatter(30.0f);
    BuffOverTimeAction action;
    action.buffOverTimeActionType = OT::DrainAntiMatterAndDoDamage;
    action.drainAntiMatterRate.SetAll(100.0f);
    action.damageRate.SetAll(40.0f);
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));  // wants 50, has 30
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 0.0f);
    ASSERT_EQ(owner.damageTaken.size(), 1u);
    // Drained 30 of the 50 wanted, so the share is 0.6 and the damage 0.6 x 20 = 12.
    EXPECT_FLOAT_EQ(owner.damageTaken[0].info.m_damageAmount, 0.6f * 40.0f * 0.5f);
    EXPECT_EQ(owner.damageTaken[0].info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_ONLY_HULL);
    EXPECT_EQ(owner.damageTaken[0].info.m_enums.m_DamageType, DamageType::ENERGY);
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));  // nothing left
    ASSERT_EQ(owner.damageTaken.size(), 2u);
    // The share is now 0 / 50 = 0. The hit is still dealt, with a damage of 0.
    EXPECT_FLOAT_EQ(owner.damageTaken[1].info.m_damageAmount, 0.0f);
    // A plain drain never goes below 0; without a pool it is reported and does nothing.
    action.buffOverTimeActionType = OT::DrainAntiMatter;
    owner.SetAntiMatter(10.0f);
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 1.0f));
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 0.0f);
    owner.hasPool = false;
    reports.Clear();
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 1.0f));
    EXPECT_EQ(reports.CountAsserts(u"params.owner->GetIAntiMatterPoolPtr() != NULL"), 1);
    reports.Clear();
}

// The amount restored is rate x step x the scalar of the owner's matching modifier, and the result
// is capped at the maximum. Antimatter and hull have separate modifier types.
TEST_F(BuffActionsTest, RestoresFollowTheOwnersRestorationModifiers) {
    AbilityTestEntity& owner = NewOwner();
    owner.SetAntiMatter(50.0f);
    owner.AddFloatModifier(BuffEntityModifierType::AntimatterRestoration, 0.5f);
    BuffOverTimeAction antiMatter;
    antiMatter.buffOverTimeActionType = OT::RestoreAntiMatter;
    antiMatter.antiMatterRestoreRate.SetAll(60.0f);
    // 60 x 0.5 = 30, times the scalar 1.5 is 45, so 50 becomes 95.
    antiMatter.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));  // 30 at +0.5
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 95.0f);

    owner.hullPoints = 1100.0f;  // above its maximum of 1000
    owner.maxHullPoints = 1000.0f;
    BuffOverTimeAction hull;
    hull.buffOverTimeActionType = OT::RestoreHull;
    hull.hullRestoreRate.SetAll(10.0f);
    // The cap applies to the final value and not to the amount added, so hull above the maximum is
    // pulled down even when nothing is restored.
    hull.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.0f));  // a step of 0 still caps
    EXPECT_FLOAT_EQ(owner.hullPoints, 1000.0f);
    owner.hullPoints = 500.0f;
    owner.AddFloatModifier(BuffEntityModifierType::HullPointRestoration, -1.0f);
    // A modifier of -1 halves the restoration instead of stopping it: 1 / (1 + 1) = 0.5, so 10
    // becomes 5.
    hull.Perform(StepFor(&owner, nullptr, nullptr, 0, 1.0f));
    EXPECT_FLOAT_EQ(owner.hullPoints, 505.0f);

    owner.shieldPoints = 0.0f;
    owner.maxShieldPoints = 100.0f;
    BuffOverTimeAction shields;
    shields.buffOverTimeActionType = OT::RestoreShields;
    shields.shieldRestoreRate.SetAll(300.0f);
    shields.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));
    EXPECT_FLOAT_EQ(owner.shieldPoints, 100.0f);
}

// The player is found through the owner's playerOwnerIndex, and the income is the rate times the
// step: 8 x 0.5 = 4.
TEST_F(BuffActionsTest, IncomeGoesToTheOwnersPlayer) {
    Entity* player = NewPlayer(0);
    AbilityTestEntity& owner = NewOwner();
    owner.playerOwnerIndex = 0;
    IPlayer& economy = *player->GetIPlayerPtr();
    const float credits = economy.GetResource(Resource::Credits);
    BuffOverTimeAction action;
    action.buffOverTimeActionType = OT::EarnCredits;
    action.earnRate.SetAll(8.0f);
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));
    EXPECT_FLOAT_EQ(economy.GetResource(Resource::Credits), credits + 4.0f);
    // EarnResources pays the full 4 to metal and again to crystal instead of splitting it. The
    // credits stay at what the first action earned.
    action.buffOverTimeActionType = OT::EarnResources;
    const float metal = economy.GetResource(Resource::Metal);
    const float crystal = economy.GetResource(Resource::Crystal);
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));
    EXPECT_FLOAT_EQ(economy.GetResource(Resource::Metal), metal + 4.0f);
    EXPECT_FLOAT_EQ(economy.GetResource(Resource::Crystal), crystal + 4.0f);
    EXPECT_FLOAT_EQ(economy.GetResource(Resource::Credits), credits + 4.0f);
    // Without a player nothing is earned.
    owner.playerOwnerIndex = 5;
    action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));
    EXPECT_FLOAT_EQ(economy.GetResource(Resource::Metal), metal + 4.0f);
}

TEST_F(BuffActionsTest, KindsWhosePartsAreMissingReportAndDoNothing) {
    AbilityTestEntity& owner = NewOwner();
    // A planet kind without a target planet reports; stealing needs the owner to be a planet
    // and quietly does nothing otherwise.
    for (OT::Enum kind : {OT::DoDamageToPlanet, OT::StealPlanetProduction}) {
        BuffOverTimeAction action;
        action.buffOverTimeActionType = kind;
        reports.Clear();
        action.Perform(StepFor(&owner, nullptr, nullptr, 0, 0.5f));
        EXPECT_EQ(reports.Asserts().size(), kind == OT::DoDamageToPlanet ? 1u : 0u) << int(kind);
        reports.Clear();
        EXPECT_TRUE(owner.damageTaken.empty());
    }
}

// The entity that performs the action becomes the last spawner of the new buff, while the first
// spawner is passed on unchanged, so a chain of buffs keeps its origin.
TEST_F(BuffActionsTest, BuffsToTheOwnerAndTheSpawners) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& spawner = NewOwner();
    AbilityTestEntity& target = NewOwner();
    // ApplyBuffToSelf: the params' target goes along.
    Giving(K::ApplyBuffToSelf).Perform(state, ParamsFor(&owner, &spawner, &target));
    // The list holds pointers to entities, hence the double dereference before asking for the buff
    // part. The size is asserted first because an empty list has no element to read.
    ASSERT_EQ(owner.GetAddedBuffs().Size(), 1);
    const IBuff& self = *(*owner.GetAddedBuffs().Begin())->GetIBuffPtr();
    EXPECT_EQ(self.target, &target);
    EXPECT_EQ(self.lastSpawner, &owner);
    EXPECT_EQ(self.firstSpawner, &spawner);
    EXPECT_EQ(self.offset, offset);
    // ApplyBuffToFirstSpawnerNoFilterNoRange: the owner becomes the last spawner.
    BuffInstantAction toFirst = Giving(K::ApplyBuffToFirstSpawnerNoFilterNoRange);
    toFirst.range.SetAll(700.0f);
    toFirst.Perform(state, ParamsFor(&owner, &spawner));
    ASSERT_EQ(spawner.GetAddedBuffs().Size(), 1);
    const IBuff& back = *(*spawner.GetAddedBuffs().Begin())->GetIBuffPtr();
    EXPECT_EQ(back.lastSpawner, &owner);
    EXPECT_EQ(back.firstSpawner, &spawner);
    EXPECT_EQ(back.target, nullptr);
    EXPECT_FLOAT_EQ(back.range, 700.0f);
    Commit();
    // ApplyOrRemoveBuffToSelf toggles.
    const BuffInstantAction toggle = Giving(K::ApplyOrRemoveBuffToSelf, u"BuffNew1");
    toggle.Perform(state, ParamsFor(&target));
    Commit();
    EXPECT_TRUE(target.DoesBuffExist(EntityDefName(u"BuffNew1")));
    // The first use added the buff, which is found after Commit. This one finds it there and
    // removes it, and the check waits until the galaxy has processed the released entities.
    toggle.Perform(state, ParamsFor(&target));
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(target.DoesBuffExist(EntityDefName(u"BuffNew1")));
}

// The buffs handed back to the last spawner, at once or after the travel, and the one that
// travels to the owner's own gravity well: the owner is their last spawner, the first spawner
// stays the chain's, and only the unfiltered hand-over carries the action's range.
TEST_F(BuffActionsTest, TheLastSpawnerAndTheOwnersWellReceiveTheirBuffs) {
    MotionParts wellParts;
    wellParts.orbitBody = true;
    MotionTestEntity well(10, wellParts);
    MotionTestEntity owner(11), first(12), last(13);
    for (MotionTestEntity* e : {&well, &owner, &first, &last}) {
        e->SetGalaxy(&game.GetGalaxy());
        e->Buffs();
        e->ISpatial::radius = 10.0f;
    }
    owner.SetParent(&well);
    well.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    // The radii of 10 count at both ends: 520 - 10 - 10 = 500 and 1020 - 10 - 10 = 1000.
    owner.PlaceAt(Vector3(520.0f, 0.0f, 0.0f));   // 500 from the well's surface
    last.PlaceAt(Vector3(520.0f, 0.0f, 1020.0f));  // 1000 from the owner's surface
    At(3.0f);
    struct Case {
        K::Enum kind;
        MotionTestEntity* receiver;
        float startTime;
        float range;
    };
    // The clock stands at 3. At a speed of 250 the travelling buff for the last spawner starts
    // 1000 / 250 = 4 later, at 7, and the one for the well 500 / 250 = 2 later, at 5. All three
    // actions have a range of 700, but just the first buff carries it.
    const Case cases[] = {
        {K::ApplyBuffToLastSpawnerNoFilterNoRange, &last, 3.0f, 700.0f},
        {K::ApplyBuffToLastSpawnerWithTravelNoFilterNoRange, &last, 3.0f + 1000.0f / 250.0f, 0.0f},
        {K::ApplyBuffToLocalOrbitBodyWithTravel, &well, 3.0f + 500.0f / 250.0f, 0.0f},
    };
    for (const Case& c : cases) {
        BuffInstantAction action = Giving(c.kind);
        action.range.SetAll(700.0f);
        action.travelSpeed = 250.0f;
        BuffInstantActionParams params = ParamsFor(&owner, &first);
        params.lastSpawner = &last;
        action.Perform(state, params);
        for (MotionTestEntity* e : {&well, &owner, &first, &last}) {
            EXPECT_EQ(e->Buffs().GetAddedBuffs().Size(), e == c.receiver ? 1 : 0) << int(c.kind) << " " << e->GetEntityID();
        }
        // A wrong count has already failed above. Skipping here avoids reading the front of an
        // empty list and lets the other rows run.
        if (c.receiver->Buffs().GetAddedBuffs().Size() != 1) continue;
        const IBuff& buff = *(*c.receiver->Buffs().GetAddedBuffs().Begin())->GetIBuffPtr();
        EXPECT_EQ(buff.lastSpawner, &owner) << int(c.kind);
        EXPECT_EQ(buff.firstSpawner, &first) << int(c.kind);
        EXPECT_EQ(buff.target, nullptr) << int(c.kind);
        EXPECT_NEAR(buff.startTime, c.startTime, 1e-3f) << int(c.kind);
        EXPECT_FLOAT_EQ(buff.range, c.range) << int(c.kind);
        EXPECT_EQ(buff.offset, offset) << int(c.kind);
        // The last spawner receives a buff in two rows running, so each buff is committed, removed
        // and released before the next row expects a single new one.
        Commit();
        c.receiver->Buffs().RemoveAllBuffs(true);
        game.GetGalaxy().ProcessReleasedEntities();
    }
    // Unlinks the owner while the well still exists; both are locals that are destroyed when the
    // test ends.
    owner.SetParent(nullptr);
}

// The immunity stops the plain interrupt but not the ultimate one. The definition is marked
// interruptable before the buff is added.
TEST_F(BuffActionsTest, InterruptsFinishInterruptableBuffs) {
    Def(u"BuffNew1").isInterruptable = true;
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffNew1", 0);
    Commit();
    Pass();
    owner.boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable] = true;
    Giving(K::DoInterrupt).Perform(state, ParamsFor(&owner));
    // Released entities are processed before each count. Without this, a count of 1 could just
    // mean that a finished buff had not been taken out yet.
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 1);
    Giving(K::DoInterruptUltimate).Perform(state, ParamsFor(&owner));
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 0);
}

// The buff enters the receiver's container at once, and the travel is expressed by a start time in
// the future.
TEST_F(BuffActionsTest, ATravellingBuffStartsWhenItWouldArrive) {
    MotionTestEntity owner(1), receiver(2);
    owner.SetGalaxy(&game.GetGalaxy());
    receiver.SetGalaxy(&game.GetGalaxy());
    owner.Buffs();
    IBuffContainer& buffs = receiver.Buffs();
    owner.ISpatial::radius = 50.0f;
    receiver.ISpatial::radius = 30.0f;
    owner.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    receiver.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    At(4.0f);
    BuffInstantAction travel = Giving(K::ApplyBuffToTargetWithTravelNoFilterNoRange);
    // The distance runs from surface to surface: 1000 - 50 - 30 = 920, and 920 / 460 = 2. Between
    // the centres it would be about 2.17.
    travel.travelSpeed = 460.0f;
    travel.Perform(state, ParamsFor(&owner, &owner, &receiver));
    ASSERT_EQ(buffs.GetAddedBuffs().Size(), 1);
    const IBuff& buff = *(*buffs.GetAddedBuffs().Begin())->GetIBuffPtr();
    EXPECT_FLOAT_EQ(buff.startTime, 4.0f + 2.0f);
    EXPECT_EQ(buff.lastSpawner, &owner);
    EXPECT_FLOAT_EQ(buff.range, 0.0f);
    // No speed: a definition error, nothing added.
    travel.travelSpeed = 0.0f;
    {
        // A speed of 0 gives no arrival time, so the action reports it and adds nothing. The count
        // of 1 below is the buff from the first action.
        reports.Clear();
        travel.Perform(state, ParamsFor(&owner, &owner, &receiver));
        EXPECT_EQ(reports.CountAsserts(u"def.travelSpeed > 0.f"), 1);
        reports.Clear();
    }
    EXPECT_EQ(buffs.GetAddedBuffs().Size(), 1);
    Commit();
}

TEST_F(BuffActionsTest, WeaponEffectPointsAroundTheTargetAddItsRadius) {
    MotionTestEntity owner(1), target(2);
    target.ISpatial::radius = 40.0f;
    BuffInstantAction def;
    def.hasWeaponEffects = true;
    def.weaponEffectOriginType = WeaponEffectOriginType::Target;
    // Equal minimum and maximum fix the distance at 100, so the length can be checked whatever the
    // direction.
    def.targetCentricEffectPointSpawnInfo.minRadius = 100.0f;
    def.targetCentricEffectPointSpawnInfo.maxRadius = 100.0f;
    for (ImpactOffsetType::Enum type : {ImpactOffsetType::Center, ImpactOffsetType::RandomSpatialRadius}) {
        def.weaponEffectImpactOffsetType = type;
        const GalaxyPositionOffset point = ComputeWeaponEffectPoint(&owner, &target, def, true);
        EXPECT_EQ(point.Space, 0);
        // The centre type gives 100 as it stands; the spatial radius type adds the target's
        // radius, 100 + 40 = 140.
        EXPECT_NEAR(point.Offset.GetLength(), type == ImpactOffsetType::Center ? 100.0f : 140.0f, 1e-3f);
    }
    // A targetter without attach points gives the default point.
    def.weaponEffectOriginType = WeaponEffectOriginType::Targetter;
    owner.Buffs();
    const GalaxyPositionOffset none = ComputeWeaponEffectPoint(&owner, &target, def, true);
    EXPECT_EQ(none.Offset, Vector3());
}

// The teleport distance is the gap left between the two surfaces, not the length of the jump.
TEST_F(BuffActionsTest, TeleportStopsTheOffsetShortOfTheTargetsEdge) {
    MotionTestEntity owner(1), target(2);
    owner.ISpatial::radius = 300.0f;
    target.ISpatial::radius = 200.0f;
    owner.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    target.PlaceAt(Vector3(0.0f, 0.0f, 10000.0f));
    BuffInstantAction teleport;
    teleport.buffInstantActionType = K::TeleportTowardsTarget;
    teleport.teleportDistance = 500.0f;
    teleport.Perform(state, ParamsFor(&owner, nullptr, &target));
    // The centres end 300 + 200 + 500 = 1000 apart, so from 10000 away the owner travels 9000.
    // This is measured from the origin, where it started.
    EXPECT_NEAR(owner.Position().GetVectorTo(GalaxyPosition()).GetLength(), 9000.0f, 0.01f);
    // Already closer than the offset: it moves back out.
    teleport.teleportDistance = 9500.0f;
    // The owner is 1000 from the target and has to be 10000 away, so the same rule moves it back
    // by 9000.
    teleport.Perform(state, ParamsFor(&owner, nullptr, &target));
    EXPECT_NEAR(owner.Position().GetVectorTo(target.Position()).GetLength(), 300.0f + 200.0f + 9500.0f, 0.05f);
    // A target in a jump leaves the owner where it is.
    MotionParts jumping;
    jumping.hyperspace = true;
    MotionTestEntity away(3, jumping);
    away.PlaceAt(Vector3(5000.0f, 0.0f, 0.0f));
    away.m_state = HyperspaceState::Hyperspace;
    const GalaxyPosition before = owner.Position();
    teleport.Perform(state, ParamsFor(&owner, nullptr, &away));
    EXPECT_EQ(owner.Position().GetVectorTo(before).GetLength(), 0.0f);
}

// A minimal ship to capture: an entity with a frigate definition, the frigate part and an owning
// player. The definition comes in by pointer, and the test declares it before the frigates so that
// it is destroyed after them.
class FrigateStandIn : public Entity, public IFrigate, public IPlayerOwned {
public:
    explicit FrigateStandIn(const FrigateDef* def) : Entity(def), IPlayerOwned(this) {}
    ZV_ENTITY_PART(Frigate, IFrigate)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
};

// The capture hands the frigate to the first spawner's player. Free supply slots matter when
// failIfNotEnoughShipSlots is set; otherwise the frigate is taken even if it overfills them.
TEST_F(BuffActionsTest, ACaptureNeedsRoomForTheFrigateWhenAsked) {
    Entity* player = NewPlayer(3);
    PlayerEconomyShipSlots& slots = player->GetIPlayerPtr()->GetEconomy().shipSlots;
    slots.maxQueuedSupplySlots = 20.0f;
    slots.supplySlotsUsedByFrigates = 10.0f;
    slots.supplySlotsUsedByCapitalShips = 4.0f;
    slots.supplySlotsUsedByTitans = 2.0f;  // 4 free
    FrigateDef def;
    def.type = EntityType::Frigate;
    def.frigate.slotCount = 5.0f;
    AbilityTestEntity spawner;
    spawner.playerOwnerIndex = 3;
    BuffInstantAction capture;
    capture.buffInstantActionType = K::ChangePlayerIndexToFirstSpawner;
    capture.isPermanent = true;
    // The frigate needs 5 slots and 20 - 10 - 4 - 2 = 4 are free. With the room check on it stays
    // with player 1, without it it goes to player 3. Each pass starts with a new frigate of player
    // 1.
    for (bool failIfNoRoom : {true, false}) {
        FrigateStandIn frigate(&def);
        frigate.playerOwnerIndex = 1;
        capture.failIfNotEnoughShipSlots = failIfNoRoom;
        BuffInstantActionParams params = ParamsFor(&frigate, &spawner);
        params.firstSpawnerPlayerOwner = player;
        capture.Perform(state, params);
        EXPECT_EQ(frigate.playerOwnerIndex, failIfNoRoom ? 1 : 3);
    }
    // Exactly as many free slots as it needs is enough.
    def.frigate.slotCount = 4.0f;
    // 4 needed against 4 free: equality counts as enough, so the capture succeeds with the room
    // check on.
    FrigateStandIn fits(&def);
    fits.playerOwnerIndex = 1;
    capture.failIfNotEnoughShipSlots = true;
    BuffInstantActionParams params = ParamsFor(&fits, &spawner);
    params.firstSpawnerPlayerOwner = player;
    capture.Perform(state, params);
    EXPECT_EQ(fits.playerOwnerIndex, 3);
}

// The count is tested after rounding, so a setting above 0 can still be reported.
TEST_F(BuffActionsTest, OrbitBodiesWithinDistanceNeedACountAboveZero) {
    OrbitBodyTestEntity body;
    AbilityTestEntity& owner = NewOwner();
    owner.SetParent(&body);
    BuffInstantAction within = Giving(K::ApplyBuffToLocalOrbitBodiesWithinDistance);
    // This body stands for an orbit body without being one, so it lists no lanes: with no
    // jump allowed none is asked for (the bodies served at a count of 0 are tested with real
    // lanes in the control actions' tests).
    within.connectionDistance = 0;
    within.maxTargetCount.SetAll(0.4f);  // rounds to 0: reported
    {
        reports.Clear();
        within.Perform(state, ParamsFor(&owner));
        EXPECT_EQ(reports.CountAsserts(u"targetCount > 0"), 1);
        EXPECT_EQ(reports.Asserts().size(), 1u);
        reports.Clear();
    }
    // The body is a local, while the owner is a reference to an entity kept elsewhere, so the link
    // is cut before the body is destroyed.
    owner.SetParent(nullptr);
}

// The theft is limited by what the victim has. The thief's modifier scales what it gains, not what
// is taken.
TEST_F(BuffActionsTest, StolenAntiMatterIsScaledByTheThiefsRestoration) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& thief = NewOwner();
    owner.SetAntiMatter(30.0f);
    thief.SetAntiMatter(0.0f);
    thief.AddFloatModifier(BuffEntityModifierType::AntimatterRestoration, 0.5f);
    BuffInstantAction steal;
    steal.buffInstantActionType = K::StealAntiMatterForFirstSpawner;
    steal.antiMatter.SetAll(50.0f);
    // Wanted 50, found 30, so the owner drops to 0. The thief gets 30 x 1.5 = 45, more than was
    // lost.
    steal.Perform(state, ParamsFor(&owner, &thief));
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 0.0f);
    EXPECT_FLOAT_EQ(thief.GetAntiMatter(), 45.0f);
}


// The entity's parts choose the name. Null, an entity with none of the four parts and a frigate
// all get the small name; a capital ship gets the medium one.
TEST_F(BuffActionsTest, EffectNamesFollowTheEntitysSize) {
    BuffInstantActionState::BuffEffectInfo info;
    info.smallEffectName.SetName(u"Small");
    info.mediumEffectName.SetName(u"Medium");
    info.largeEffectName.SetName(u"");
    struct Case {
        bool capitalShip, titan, starBase, frigate;
        const char16_t* expected;
    };
    const Case cases[] = {
        {false, false, false, false, u"Small"}, {false, false, false, true, u"Small"}, {true, false, false, false, u"Medium"},
        {false, true, false, false, u""},       {false, false, true, false, u""},
    };
    EXPECT_EQ(std::u16string(info.GetEffectNameForEntity(nullptr).GetName()), u"Small");
    for (const Case& c : cases) {
        MotionParts parts;
        parts.capitalShip = c.capitalShip;
        parts.titan = c.titan;
        parts.starBase = c.starBase;
        parts.frigate = c.frigate;
        MotionTestEntity entity(1, parts);
        EXPECT_EQ(std::u16string(info.GetEffectNameForEntity(&entity).GetName()), std::u16string(c.expected));
    }
}

// The effect point decides when the travelling buff starts, which is game state, so its draws must
// come from stream 0 and leave stream 1 alone.
TEST_F(BuffActionsTest, TravelPointsDrawFromTheSimulationStreamOnly) {
    MotionTestEntity owner(1), receiver(2);
    owner.SetGalaxy(&game.GetGalaxy());
    receiver.SetGalaxy(&game.GetGalaxy());
    owner.Buffs();
    receiver.Buffs();
    receiver.PlaceAt(Vector3(500.0f, 0.0f, 0.0f));
    BuffInstantAction travel = Giving(K::ApplyBuffToTargetWithTravel);
    travel.travelSpeed = 100.0f;
    travel.hasWeaponEffects = true;
    travel.weaponEffectOriginType = WeaponEffectOriginType::Target;
    travel.weaponEffectImpactOffsetType = ImpactOffsetType::Center;
    travel.targetCentricEffectPointSpawnInfo.minRadius = 0.0f;
    travel.targetCentricEffectPointSpawnInfo.maxRadius = 200.0f;
    // A copy taken before the action, so that the test can replay the same draws. A reference
    // would advance along with the original.
    RandomStream simulation = g_Core->GetRandomStream(0);
    const RandomStream presentation = g_Core->GetRandomStream(1);
    travel.Perform(state, ParamsFor(&owner, &owner, &receiver));
    // The same draws on a copy of the simulation stream give the same point, and so the
    // buff's delay: the point's distance from the receiver over the speed.
    const float r = simulation.GetRandomFloat() * 200.0f;
    Vector3 direction;
    // The distance is drawn before the direction, in the order the action uses. Equal next values
    // then show that the action took neither more nor fewer draws.
    simulation.GetRandomDirection(direction);
    EXPECT_EQ(simulation.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
    RandomStream presentationNow = g_Core->GetRandomStream(1);
    RandomStream presentationBefore = presentation;
    EXPECT_EQ(presentationNow.GetRandomFloat(), presentationBefore.GetRandomFloat());
    ASSERT_EQ(receiver.Buffs().GetAddedBuffs().Size(), 1);
    // The delay uses the point's distance r from the receiver: r = 50 would give 0.5, and the
    // largest r of 200 gives 2.
    EXPECT_NEAR((*receiver.Buffs().GetAddedBuffs().Begin())->GetIBuffPtr()->startTime, r / 100.0f, 1e-4f);
    Commit();
}

// The run state's effect references stay null when no effect starts. The same state goes through
// both attempts, so neither may leave anything in it.
TEST_F(BuffActionsTest, AttachedEffectsNeedAResolvableEffectAndNoFighterOwner) {
    MotionParts fighterParts;
    fighterParts.fighter = true;
    MotionTestEntity fighter(1, fighterParts);
    MotionTestEntity ship(2);
    BuffInstantAction play;
    play.buffInstantActionType = K::PlayPersistantAttachedEffect;
    play.effectInfo.smallEffectName.SetName(u"NoSuchParticleEffect");
    // A fighter never looks its effect up; an empty name resolves to nothing.
    play.Perform(state, ParamsFor(&fighter));
    EXPECT_EQ(state.buffEffectReference.attachedEffect, nullptr);
    play.effectInfo.smallEffectName.SetName(u"");
    play.Perform(state, ParamsFor(&ship));
    EXPECT_EQ(state.buffEffectReference.attachedEffect, nullptr);
    // Stopping with nothing referenced does nothing.
    state.buffEffectReference.StopEffects();
    EXPECT_EQ(state.buffEffectReference.beamEffect, nullptr);
    // Detached effects need an orbit body around the owner.
    play.buffInstantActionType = K::PlayDetachedEffectsInRadius;
    play.numEffects = 3;
    // The copy is compared with the stream after the action: equal next values show that none of
    // the three effects drew a random place.
    const RandomStream presentation = g_Core->GetRandomStream(1);
    play.Perform(state, ParamsFor(&ship));
    RandomStream before = presentation;
    EXPECT_EQ(before.GetRandomFloat(), g_Core->GetRandomStream(1).GetRandomFloat());
}

TEST_F(BuffActionsTest, ASecondPersistentEffectStopsTheFirst) {
    auto first = std::make_unique<AttachedEffect>();
    auto second = std::make_unique<AttachedEffect>();
    // The holder and an effect point at each other, but the unique_ptrs own the effects. When the
    // link ends, both pointers must be cleared or one would be left dangling.
    BuffReferenceToEffect holder;
    holder.SetAttachedEffect(first.get());
    EXPECT_EQ(first->GetReference(), &holder);
    // Taking a second effect while one is held is reported but still goes through: the first is
    // detached and marked finished, and the second takes its place.
    holder.SetAttachedEffect(second.get());
    EXPECT_EQ(reports.CountAsserts(u"buffEffectReference.attachedEffect == NULL"), 1);
    reports.Clear();
    EXPECT_EQ(holder.attachedEffect, second.get());
    EXPECT_EQ(first->GetReference(), nullptr);
    EXPECT_TRUE(first->finished);
    // An effect that goes away on its own clears its field.
    second.reset();
    EXPECT_EQ(holder.attachedEffect, nullptr);
    first.reset();
    // Stopping detaches and finishes what is still referenced.
    auto third = std::make_unique<AttachedEffect>();
    holder.SetAttachedEffect(third.get());
    // Stopping does not destroy the effect. It cuts both pointers and sets finished, which can
    // still be read because the test owns the object.
    holder.StopEffects();
    EXPECT_EQ(holder.attachedEffect, nullptr);
    EXPECT_EQ(third->GetReference(), nullptr);
    EXPECT_TRUE(third->finished);
}

// This owner has no capital ship part. The action reports that once and stops; the total count
// shows that no further report follows.
TEST_F(BuffActionsTest, OnlyCapitalShipsAreResurrected) {
    AbilityTestEntity& owner = NewOwner();
    BuffInstantAction resurrect;
    resurrect.buffInstantActionType = K::ResurrectCapitalShip;
    resurrect.Perform(state, ParamsFor(&owner));
    EXPECT_EQ(reports.CountAsserts(u"params.owner->GetICapitalShipPtr() != NULL"), 1);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing

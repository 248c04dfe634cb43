// The attacker's evaluation: the automatic target comes from the attackable enemies the
// owner's player knows in its well, is kept through the evaluation period and replaced after
// it only by a preferred target; a doomed target is dropped (none left: no target); an
// invalid user target is dropped and the search runs; with auto attack off nothing is taken;
// the banks are filled after the update.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "engine/debug/debug_menu.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::CombatKind;
using Testing::CombatTestEntity;
using Testing::HeadlessGame;
using Testing::MotionParts;
using Testing::MotionTestEntity;

IWeaponDefinition Gun() {
    IWeaponDefinition weapon;
    weapon.m_WeaponType = WeaponType::Beam;
    weapon.damageEnums = DamageInfoEnums(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                                         DamageApplyType::BACKLOADED, DamageType::ENERGY, WeaponClassType::BEAM);
    for (float& damage : weapon.damagePerBank) damage = 100.0f;
    weapon.range = 3000.0f;
    weapon.preBuffCooldownTime = 2.0f;
    return weapon;
}

MotionParts WellParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

// Two players at war in one well that player 0 has detected; an armed ship of player 0 at the
// well's centre facing +z.
class AttackerEvaluationTest : public testing::Test {
protected:
    AttackerEvaluationTest() {
        for (int a = 0; a < DamageData::kAttackTypeCount; ++a) {
            for (int t = 0; t < DamageData::kTargetTypeCount; ++t) data.chanceToHitTargetType[a][t] = 1.0f;
            for (int r = 0; r < DamageData::kArmorTypeCount; ++r) data.damagePercentBonus[a][r] = 1.0f;
        }
        data.damagePercentBonus[AttackType::ANTIHEAVY][ArmorType::Medium] = 2.0f;
        data.DeriveSortedArmorTypes();
        SetDamageData(&data);
        game.AddTestPlayerDefinition("PlayerA");
        game.AddDefinition("WeaponA", "entityType \"Weapon\"\n");
        game.LoadRegistry();
        names.weaponDefName = EntityDefName(u"WeaponA");
        SetMiscEntityDefNames(&names);
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        well.SetGalaxy(&game.GetGalaxy());
        well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(2);
        Player(0).GetEntities().detectedOrbitBodies.PushBack(&well);
        ship.weaponOwnerDefinition.weapons.push_back(Gun());
        ship.weaponOwnerDefinition.mainAttackType = AttackType::ANTIHEAVY;
        for (int& count : ship.weaponOwnerDefinition.targetCountPerBank) count = 1;
        ship.SetAutoAttackRange(AutoAttackRange::GravityWell);
        Place(ship, 0, Vector3(0.0f, 0.0f, 0.0f));
        SetSeconds(100.0f);
        ship.CreateWeapons(false);
        std::vector<Mesh::Point> points(1);
        points[0].DataString = u"Weapon-0";
        points[0].Orientation.SetOrientation(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f));
        ship.AttachWeaponsToMeshPoints(&ship.layout, points.data(), 1);
    }
    ~AttackerEvaluationTest() override {
        ship.ClearWeapons(false);
        Attackable().Clear();
        Player(0).GetEntities().detectedOrbitBodies.Clear();
        SetMiscEntityDefNames(nullptr);
        SetDamageData(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }

    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    Galaxy::EntityList& Attackable() {
        return well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->attackableEnemyChildren;
    }
    static void SetSeconds(float seconds) { g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), seconds); }
    void Place(CombatTestEntity& entity, int owner, const Vector3& position) {
        entity.SetGalaxy(&game.GetGalaxy());
        entity.SetParent(&well);
        entity.playerOwnerIndex = owner;
        entity.basis.Pos.SetSectorPosition(position);
        entity.maxHullPoints = entity.hullPoints = 1000.0f;
        entity.lastFastUpdateTime = entity.lastSlowUpdateTime = 100.0f;
    }
    std::unique_ptr<CombatTestEntity> Enemy(int id, const Vector3& position) {
        auto target = std::make_unique<CombatTestEntity>(id);
        Place(*target, 1, position);
        return target;
    }

    HeadlessGame game;
    DamageData data;
    MiscEntityDefNames names;
    MotionTestEntity well{900, WellParts()};
    CombatTestEntity ship{10};
};

TEST_F(AttackerEvaluationTest, TheAutomaticTargetIsKeptThroughThePeriodAndReplacedOnlyByAPreferredOne) {
    auto first = Enemy(11, Vector3(0, 0, 1000));
    Attackable().PushBack(first.get());
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), first.get());
    EXPECT_TRUE(ship.DoesBankHaveTarget(first.get(), WeaponBank::FRONT)) << "the banks follow the update";

    // A nearer candidate ahead of it in the list: within the 5 s nothing is searched.
    auto nearer = Enemy(12, Vector3(0, 0, 500));
    Attackable().PushFront(nearer.get());
    SetSeconds(102.0f);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), first.get());
    // After the period the search finds the nearer one, which is not preferred: kept.
    SetSeconds(110.0f);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), first.get());
    // An armed candidate of the armour the ship's attack type damages most is preferred.
    nearer->damageDefinition.armorType = ArmorType::Medium;
    nearer->weaponOwnerDefinition.weapons.push_back(Gun());
    nearer->CreateWeapons(false);
    ASSERT_TRUE(IsPreferredTarget(&ship, nearer.get()));
    SetSeconds(120.0f);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), nearer.get());
    nearer->ClearWeapons(false);
}

// The evaluation tells which target the bank fill found allowed (asked quietly) only while no
// shot has been fired at this game time: a shot's damage and buffs may change the answer.
TEST_F(AttackerEvaluationTest, TheAllowedPrimaryTargetIsToldOnlyWhileNoShotIsFiredNow) {
    auto target = Enemy(11, Vector3(0, 0, 1000));
    Attackable().PushBack(target.get());
    const IWeapon* gun = ship.GetWeapons().at(0)->GetIWeaponPtr();
    const auto lastShot = [&] { return gun->banks[static_cast<size_t>(WeaponBank::FRONT)].lastFireTime; };
    struct Step {
        float seconds;
        bool fires;
        bool told;
    };
    // A shot at 100 s; again in the same tick (no shot: the cooldown runs, but the last one is
    // now); half a second on (no shot); after the cooldown (a shot).
    const Step steps[] = {{100.0f, true, false}, {100.0f, false, false}, {100.5f, false, true}, {103.0f, true, false}};
    for (const Step& step : steps) {
        SetSeconds(step.seconds);
        const float before = lastShot();
        const Entity* allowed = &ship;
        ship.EvaluateTargets(&allowed);
        ASSERT_EQ(ship.GetAITarget(), target.get()) << step.seconds;
        EXPECT_EQ(lastShot() != before, step.fires) << step.seconds;
        EXPECT_EQ(allowed, step.told ? target.get() : nullptr) << step.seconds;
        if (allowed != nullptr) {
            EXPECT_EQ(CanAttackTarget(allowed, &ship), AttackTargetStatus::Allowed);
        }
    }
    // A refused target is never told.
    target->playerOwnerIndex = 0;
    SetSeconds(104.0f);
    const Entity* allowed = &ship;
    ship.EvaluateTargets(&allowed);
    EXPECT_EQ(allowed, nullptr);
}

TEST_F(AttackerEvaluationTest, ADoomedTargetIsDroppedAndWithNoOtherTheAutomaticTargetIsNone) {
    auto target = Enemy(11, Vector3(0, 0, 1000));
    Attackable().PushBack(target.get());
    ship.EvaluateTargets();
    ASSERT_EQ(ship.GetAITarget(), target.get());
    target->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
    ASSERT_TRUE(IDamage::IsDoomed(target.get()));
    SetSeconds(101.0f);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), nullptr);
}

TEST_F(AttackerEvaluationTest, AnInvalidUserTargetIsDroppedAndTheSearchRuns) {
    auto ordered = Enemy(11, Vector3(0, 0, 800));
    auto other = Enemy(12, Vector3(0, 0, 900));
    Attackable().PushBack(other.get());
    ship.SetUserTarget(ordered.get());
    EXPECT_EQ(ship.GetAITarget(), ordered.get()) << "a user order in a running galaxy is evaluated at once";
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetUserTarget(), ordered.get());
    EXPECT_EQ(ship.GetAITarget(), ordered.get()) << "the automatic slot mirrors a valid user target";
    // The ordered target leaves for another well the player has not detected.
    MotionTestEntity elsewhere(901, WellParts());
    ordered->SetParent(&elsewhere);
    SetSeconds(101.0f);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetUserTarget(), nullptr);
    EXPECT_EQ(ship.GetAITarget(), other.get());
    ordered->SetParent(&well);
}

TEST_F(AttackerEvaluationTest, WithAutoAttackOffNothingIsTakenAndAnUnarmedShipFindsNothing) {
    auto target = Enemy(11, Vector3(0, 0, 1000));
    Attackable().PushBack(target.get());
    ship.SetAutoAttackEnabled(false);
    ship.EvaluateTargets();
    EXPECT_EQ(ship.GetAITarget(), nullptr);
    EXPECT_FALSE(ship.DoesBankHaveTarget(target.get(), WeaponBank::FRONT));
    ship.SetAutoAttackEnabled(true);
    EXPECT_EQ(ship.FindAutoTarget(nullptr), target.get());
    // Outside any well, or without weapons, the search gives none.
    ship.SetParent(nullptr);
    EXPECT_EQ(ship.FindAutoTarget(nullptr), nullptr);
    ship.SetParent(&well);
    ship.ClearWeapons(false);
    EXPECT_EQ(ship.FindAutoTarget(nullptr), nullptr);
}

// The auto-attack area of a mobile attacker lies around the anchor its order queue keeps (set
// with the range, at the ship's place in its well), so a ship that has moved away still looks
// for targets around that place; a fixed attacker measures from itself; outside any well the
// anchor is the ship's own position.
TEST_F(AttackerEvaluationTest, TheAutoAttackAreaLiesAroundTheAttackAnchorOfAMobileAttacker) {
    ship.SetAutoAttackRange(AutoAttackRange::LocalArea);
    ship.basis.Pos.SetSectorPosition(Vector3(20000.0f, 0.0f, 0.0f));
    auto nearAnchor = Enemy(11, Vector3(0.0f, 0.0f, 7000.0f));
    auto nearShip = Enemy(12, Vector3(20000.0f, 0.0f, 1000.0f));
    EXPECT_TRUE(ship.IsWithinAutoAttackArea(nearAnchor.get(), 0.0f));
    EXPECT_FALSE(ship.IsWithinAutoAttackArea(nearShip.get(), 0.0f));
    EXPECT_FALSE(ship.IsWithinAutoAttackArea(Enemy(13, Vector3(0.0f, 0.0f, 9000.0f)).get(), 0.0f));
    EXPECT_TRUE(ship.IsWithinAutoAttackArea(Enemy(13, Vector3(0.0f, 0.0f, 9000.0f)).get(), 2000.0f))
        << "the extra range widens the area";
    // The anchor follows the well: it is an offset from the well's centre.
    well.basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 5000.0f));
    EXPECT_FALSE(ship.IsWithinAutoAttackArea(Enemy(14, Vector3(0.0f, 0.0f, -3000.0f)).get(), 0.0f));
    well.basis.Pos = GalaxyPosition();

    ship.SetCanMoveToAttack(false);
    EXPECT_FALSE(ship.IsWithinAutoAttackArea(nearAnchor.get(), 0.0f));
    EXPECT_TRUE(ship.IsWithinAutoAttackArea(nearShip.get(), 0.0f));
    ship.SetCanMoveToAttack(true);

    // A new range anchors the area where the ship now is.
    ship.SetAutoAttackRange(AutoAttackRange::LocalArea);
    EXPECT_FALSE(ship.IsWithinAutoAttackArea(nearAnchor.get(), 0.0f));
    EXPECT_TRUE(ship.IsWithinAutoAttackArea(nearShip.get(), 0.0f));

    // Anchored outside any well, the area follows the ship.
    ship.SetParent(nullptr);
    ship.SetAttackAnchor();
    ship.basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(ship.IsWithinAutoAttackArea(nearAnchor.get(), 0.0f));
    ship.SetParent(&well);
}

// The attack anchor is part of the order queue's record and checksum.
TEST_F(AttackerEvaluationTest, TheAttackAnchorIsSavedAndCheckedWithTheOrderQueue) {
    const uint32_t before = ship.IOrder::ComputeCheckSum();
    ship.basis.Pos.SetSectorPosition(Vector3(1000.0f, 0.0f, 0.0f));
    ship.SetAttackAnchor();
    EXPECT_EQ(ship.preAutoActionTarget, &well);
    EXPECT_NE(ship.IOrder::ComputeCheckSum(), before);
    ship.basis.Pos.SetSectorPosition(Vector3(4000.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(ship.GetAttackAnchorPosition().SectorPosition.x, 1000.0f);
}

// Auto attack answers the owner's toggle (with the newest queued toggle in the user
// interface's view), is forced on for an anti-mine frigate where its player last saw mines
// (not while it explores), and is off for everyone while a debug switch stops it.
TEST_F(AttackerEvaluationTest, AutoAttackFollowsTheToggleIsForcedForMineSweepersAndStopsUnderTheDebugSwitches) {
    IFrigateDefinition sweeperDefinition;
    sweeperDefinition.roleTypes = {FrigateRoleType::AntiMine};
    CombatKind frigateKind;
    frigateKind.capitalShip = false;
    frigateKind.frigate = true;
    CombatTestEntity sweeper(20, frigateKind);
    sweeper.frigateDefinition = &sweeperDefinition;
    Place(sweeper, 0, Vector3(0.0f, 0.0f, 0.0f));
    sweeper.SetAutoAttackEnabled(false);
    ship.SetAutoAttackEnabled(false);
    EXPECT_FALSE(sweeper.IsAutoAttackEnabled()) << "no mines seen yet";

    float& minesSeen = well.GetIOrbitBodyPtr()
                           ->GetPlayerOrbitBodyInfos()
                           .Find(0)
                           ->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::Mine];
    minesSeen = 1.0f;
    EXPECT_TRUE(IsAutoAttackForced(&sweeper));
    EXPECT_TRUE(sweeper.IsAutoAttackEnabled());
    EXPECT_TRUE(sweeper.IsAutoAttackEnabled(UISimulationContext::UI));
    EXPECT_FALSE(ship.IsAutoAttackEnabled()) << "only an anti-mine frigate is forced";
    sweeperDefinition.roleTypes = {FrigateRoleType::AntiFighter};
    EXPECT_FALSE(sweeper.IsAutoAttackEnabled()) << "a frigate of another role keeps its toggle";
    sweeperDefinition.roleTypes = {FrigateRoleType::AntiMine};

    // The user interface's view takes the newest toggle still on its way.
    ship.SetAutoAttackEnabled(true);
    ship.autoAttackEnabledQueue.Push(false);
    EXPECT_TRUE(ship.IsAutoAttackEnabled());
    EXPECT_FALSE(ship.IsAutoAttackEnabled(UISimulationContext::UI));
    ship.autoAttackEnabledQueue.PopOldest();

    // The debug switches stop every automatic attack, forced or not.
    GetAutoAttackDisabledToggle().value = true;
    EXPECT_FALSE(ship.IsAutoAttackEnabled());
    EXPECT_FALSE(sweeper.IsAutoAttackEnabled());
    GetAutoAttackDisabledToggle().value = false;
    ASSERT_NE(g_DebugMenu, nullptr);
    g_DebugMenu->GetItemInfo(DebugMenu::EnableAutoAttack).value.SetBool(false);
    EXPECT_FALSE(ship.IsAutoAttackEnabled());
    EXPECT_FALSE(sweeper.IsAutoAttackEnabled());
    g_DebugMenu->GetItemInfo(DebugMenu::EnableAutoAttack).value.SetBool(true);
    EXPECT_TRUE(ship.IsAutoAttackEnabled());
    minesSeen = 0.0f;
}

}  // namespace
}  // namespace Zorv

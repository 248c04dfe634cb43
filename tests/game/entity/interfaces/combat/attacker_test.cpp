// The attacker: its target slots, the attack permission test, the auto-attack ranges, the
// bank targets, weapon firing over the banks' points, and its saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/ability_test_entity.h"
#include "support/combat_setup.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A weapon whose every bank deals 100 per shot as a beam, every 2 seconds, at range 1000.
IWeaponDefinition Beam() {
    IWeaponDefinition weapon;
    weapon.m_WeaponType = WeaponType::Beam;
    weapon.damageEnums = DamageInfoEnums(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                                         DamageApplyType::BACKLOADED, DamageType::ENERGY, WeaponClassType::BEAM);
    for (float& damage : weapon.damagePerBank) damage = 100.0f;
    weapon.range = 1000.0f;
    weapon.preBuffCooldownTime = 2.0f;
    weapon.m_PointStaggerDelay = 1.0f;  // point i lands i seconds late: the point shows in the queue
    weapon.canFireAtFighter = true;
    return weapon;
}

Matrix33 Facing(float yawDegrees) {
    const float a = yawDegrees * 3.14159265f / 180.0f;
    Matrix33 m;
    m.SetRow(0, Vector3(std::cos(a), 0.0f, -std::sin(a)));
    m.SetRow(1, Vector3(0.0f, 1.0f, 0.0f));
    m.SetRow(2, Vector3(std::sin(a), 0.0f, std::cos(a)));
    return m;
}

Testing::MotionParts DetectedWellParts() {
    Testing::MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

// Two players at war, an armed ship of player 0 at the origin facing +z, and targets of player
// 1 placed around it.
class AttackerTest : public testing::Test {
protected:
    AttackerTest() {
        Testing::MakeEveryAttackHit(data);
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
        ship.weaponOwnerDefinition.weapons.push_back(Beam());
        ship.weaponOwnerDefinition.mainAttackType = AttackType::ANTIHEAVY;
        ship.weaponOwnerDefinition.canFireAtFighters = true;
        for (int& count : ship.weaponOwnerDefinition.targetCountPerBank) count = 1;
        // Everything stands in one well that player 0 has detected.
        players.normalPlayers[0]->GetIPlayerPtr()->GetEntities().detectedOrbitBodies.PushBack(&detectedWell);
        Place(ship, 0, Vector3(0.0f, 0.0f, 0.0f));
        ship.SetParent(&detectedWell);
        SetSeconds(100.0f);
        ship.CreateWeapons(false);
    }
    ~AttackerTest() override {
        ship.ClearWeapons(false);
        SetMiscEntityDefNames(nullptr);
        SetDamageData(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.normalPlayers[0]->GetIPlayerPtr()->GetEntities().detectedOrbitBodies.Clear();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }

    static void SetSeconds(float seconds) { g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), seconds); }
    void Place(CombatTestEntity& entity, int owner, const Vector3& position) {
        entity.SetGalaxy(&game.GetGalaxy());
        entity.playerOwnerIndex = owner;
        entity.basis.Pos.SetSectorPosition(position);
        entity.maxHullPoints = entity.hullPoints = 1000.0f;
        entity.lastFastUpdateTime = entity.lastSlowUpdateTime = 100.0f;
    }
    // Gives the weapon the points (each facing along the orientation) and takes the layout.
    void Mount(const std::vector<Matrix33>& orientations) {
        std::vector<Mesh::Point> points(orientations.size());
        for (size_t i = 0; i < orientations.size(); ++i) {
            points[i].DataString = u"Weapon-0";
            points[i].Orientation = orientations[i];
        }
        ship.AttachWeaponsToMeshPoints(&ship.layout, points.data(), static_cast<int>(points.size()));
    }
    std::unique_ptr<CombatTestEntity> Target(int id, const Vector3& position, int owner = 1) {
        auto target = std::make_unique<CombatTestEntity>(id);
        Place(*target, owner, position);
        target->SetParent(&detectedWell);
        return target;
    }

    HeadlessGame game;
    DamageData data;
    MiscEntityDefNames names;
    Testing::MotionTestEntity detectedWell{990, DetectedWellParts()};
    CombatTestEntity ship{10};
};

TEST_F(AttackerTest, TheTargetSlotsTakeTheTauntFirstThenTheUserThenTheAutomaticTarget) {
    auto a = Target(11, Vector3(0, 0, 100));
    auto b = Target(12, Vector3(0, 0, 200));
    auto c = Target(13, Vector3(0, 0, 300));
    // With the galaxy stopped a user order is not evaluated at once (see the evaluation tests).
    game.GetGalaxy().SetIsStartedUp(false);
    ship.SetAITarget(a.get());
    EXPECT_EQ(ship.GetCurrentTarget(), a.get());
    ship.SetUserTarget(b.get());
    EXPECT_EQ(ship.GetCurrentTarget(), b.get());
    ship.SetTauntTarget(c.get());
    EXPECT_EQ(ship.GetCurrentTarget(), c.get());
    ship.SetTauntTarget(nullptr);
    EXPECT_EQ(ship.GetCurrentTarget(), b.get());

    // A target released this tick is not taken; the old one stays.
    Entity* released = game.Create("PlayerA");
    CombatTestEntity notDamageable(14);
    notDamageable.hasDamage = false;
    {
        ReportRecorder reports;
        ship.SetUserTarget(&notDamageable);
        EXPECT_GE(reports.Asserts().size(), 1u);
    }
    EXPECT_EQ(ship.GetUserTarget(), b.get());
    game.GetGalaxy().ReleaseEntity(released);

    ship.RemoveTargetReferences(b.get());
    EXPECT_EQ(ship.GetCurrentTarget(), a.get());
    ship.RemoveTargetReferences(&ship);
    EXPECT_EQ(ship.GetCurrentTarget(), nullptr);
    game.GetGalaxy().SetIsStartedUp(true);
}

TEST_F(AttackerTest, AttackPermissionRefusesInItsOrder) {
    auto enemy = Target(11, Vector3(0, 0, 500));
    EXPECT_EQ(CanAttackTarget(enemy.get(), &ship), AttackTargetStatus::Allowed);
    EXPECT_EQ(CanAttackTarget(nullptr, &ship), AttackTargetStatus::InvalidWithNoReason);

    auto immune = Target(12, Vector3(0, 0, 500));
    immune->boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] = true;
    EXPECT_EQ(CanAttackTarget(immune.get(), &ship), AttackTargetStatus::NotDamagableDueToBuffs);

    // A dead entity that is no enemy is refused as dead: the target checks come first.
    auto deadFriend = Target(13, Vector3(0, 0, 500), 0);
    deadFriend->IsDead = true;
    EXPECT_EQ(CanAttackTarget(deadFriend.get(), &ship), AttackTargetStatus::TargetIsDead);

    CombatTestEntity squad(14, CombatKind{false, false, false, true, false});
    Place(squad, 1, Vector3(0, 0, 500));
    squad.SetParent(&detectedWell);
    squad.hasDamage = false;
    EXPECT_EQ(CanAttackTarget(&squad, &ship), AttackTargetStatus::SquadWithoutFighters);
    CombatTestEntity fighter(15, CombatKind{false, false, false, false, true});
    Place(fighter, 1, Vector3(0, 0, 500));
    squad.AddChild(&fighter);
    EXPECT_EQ(CanAttackTarget(&squad, &ship), AttackTargetStatus::Allowed);
    ship.weaponOwnerDefinition.canFireAtFighters = false;
    EXPECT_EQ(CanAttackTarget(&squad, &ship), AttackTargetStatus::CantFireAtFighters);

    auto own = Target(16, Vector3(0, 0, 500), 0);
    RecordingGameEvents events;
    EXPECT_EQ(CanAttackTarget(own.get(), &ship, true), AttackTargetStatus::NotEnemy);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY");

    // What the attacker's player does not detect (outside every detected well, no ship) is
    // refused with the plain message, after the enemy test and before the fighter test.
    own->SetParent(nullptr);
    EXPECT_EQ(CanAttackTarget(own.get(), &ship), AttackTargetStatus::NotEnemy);
    auto hidden = Target(18, Vector3(0, 0, 500));
    hidden->SetParent(nullptr);
    events.events.clear();
    EXPECT_EQ(CanAttackTarget(hidden.get(), &ship, true), AttackTargetStatus::NotDetected);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON");
    squad.SetParent(nullptr);
    EXPECT_EQ(CanAttackTarget(&squad, &ship), AttackTargetStatus::NotDetected) << "7 comes before 8";
    squad.SetParent(&detectedWell);
    // A ship of another player is detected in flight once the player has seen it.
    CombatTestEntity ship2(19, CombatKind{true, false, false, false, false});
    Place(ship2, 1, Vector3(0, 0, 500));
    EXPECT_EQ(CanAttackTarget(&ship2, &ship), AttackTargetStatus::NotDetected);
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetEntities().detectedShips.PushBack(&ship2);
    EXPECT_EQ(CanAttackTarget(&ship2, &ship), AttackTargetStatus::Allowed);
    game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr()->GetEntities().detectedShips.Clear();

    ship.weaponOwnerDefinition.canOnlyTargetStructures = true;
    EXPECT_EQ(CanAttackTarget(enemy.get(), &ship), AttackTargetStatus::CanOnlyAttackStructures);
    ship.weaponOwnerDefinition.canOnlyTargetStructures = false;

    // The ship cannot move: beyond its weapon range it may not attack.
    auto far = Target(17, Vector3(0, 0, 5000));
    EXPECT_EQ(CanAttackTarget(far.get(), &ship), AttackTargetStatus::CantMoveAndTargetNotInRange);
    squad.RemoveChild(&fighter);
}

TEST_F(AttackerTest, AKeptAlwaysFiringWeaponGoesWithTheSlotsAndTheDefinitions) {
    ReportRecorder reports;
    // An owner without a player cannot meet a research constraint.
    ship.playerOwnerIndex = -1;
    ASSERT_TRUE(IAttacker::HasUsableAttack(&ship));
    EXPECT_TRUE(ship.HoldsKeptAlwaysFiringWeapon());
    // A level's definition whose weapon needs research: the kept weapon is forgotten.
    IWeaponOwnerDefinition researched = ship.weaponOwnerDefinition;
    researched.weapons[0].fireConstraintType = WeaponFireConstaintType::Research;
    ship.SetDefinition(&researched);
    EXPECT_FALSE(ship.HoldsKeptAlwaysFiringWeapon());
    EXPECT_FALSE(IAttacker::HasUsableAttack(&ship));
    ship.SetDefinition(&ship.weaponOwnerDefinition);
    EXPECT_TRUE(IAttacker::HasUsableAttack(&ship));
    // A slot that no longer holds the kept weapon is walked again.
    Entity* weapon = ship.m_Weapons[0];
    ship.m_Weapons[0] = nullptr;
    EXPECT_FALSE(ship.HoldsKeptAlwaysFiringWeapon());
    EXPECT_FALSE(IAttacker::HasUsableAttack(&ship));
    ship.m_Weapons[0] = weapon;
    EXPECT_TRUE(IAttacker::HasUsableAttack(&ship));
    // Clearing the weapons leaves no usable attack.
    ship.ClearWeapons(false);
    EXPECT_FALSE(ship.HoldsKeptAlwaysFiringWeapon());
    EXPECT_FALSE(IAttacker::HasUsableAttack(&ship));
    EXPECT_TRUE(reports.IsEmpty());
}

// Whether the attack is usable counts only for an attacker that may attack structures only,
// but asking it reports a fire constraint that cannot be weighed: every test of a permission
// still asks it then, and reports as often, while a kept always firing weapon answers without a
// report.
TEST_F(AttackerTest, APermissionAsksTheUsableAttackWheneverAskingReports) {
    auto enemy = Target(11, Vector3(0, 0, 500));
    const std::u16string starBase = u"GetOwner()->GetIStarBasePtr() != NULL";
    IWeaponOwnerDefinition levelled = ship.weaponOwnerDefinition;
    levelled.weapons[0].fireConstraintType = WeaponFireConstaintType::StarBaseUpgradeLevel;
    struct Case {
        const char* what;
        const IWeaponOwnerDefinition* definition;
        bool onlyStructures;
        int status;
        int reportsPerTest;
    };
    const Case cases[] = {
        {"always firing", &ship.weaponOwnerDefinition, false, AttackTargetStatus::Allowed, 0},
        {"always firing, structures only", &ship.weaponOwnerDefinition, true, AttackTargetStatus::CanOnlyAttackStructures, 0},
        {"a star base level on a ship", &levelled, false, AttackTargetStatus::Allowed, 1},
        // Without a usable attack the structures-only refusal does not apply.
        {"a star base level, structures only", &levelled, true, AttackTargetStatus::Allowed, 1},
    };
    for (const Case& c : cases) {
        ReportRecorder reports;
        ship.SetDefinition(c.definition);
        ship.weaponOwnerDefinition.canOnlyTargetStructures = c.onlyStructures;
        levelled.canOnlyTargetStructures = c.onlyStructures;
        for (int ask = 1; ask <= 2; ++ask) {
            EXPECT_EQ(CanAttackTarget(enemy.get(), &ship), c.status) << c.what;
            EXPECT_EQ(reports.CountAsserts(starBase), ask * c.reportsPerTest) << c.what;
        }
        reports.Clear();
        const AttackPermission permission(&ship);
        for (int ask = 1; ask <= 2; ++ask) {
            EXPECT_EQ(permission.Status(enemy.get()), c.status) << c.what;
            EXPECT_EQ(reports.CountAsserts(starBase), ask * c.reportsPerTest) << c.what;
        }
        EXPECT_EQ(reports.All().size(), static_cast<size_t>(2 * c.reportsPerTest)) << c.what;
    }
    ship.SetDefinition(&ship.weaponOwnerDefinition);
    ship.weaponOwnerDefinition.canOnlyTargetStructures = false;
}

TEST_F(AttackerTest, AutoAttackRangesGiveTheirDistances) {
    struct Case {
        int range;
        float distance;
    };
    for (const Case& c : {Case{AutoAttackRange::None, 0.0f}, Case{AutoAttackRange::LocalArea, 7500.0f},
                          Case{AutoAttackRange::GravityWell, 3.4028235e38f}}) {
        ship.SetAutoAttackRange(c.range);
        EXPECT_EQ(ship.GetAutoAttackRangeDistance(), c.distance) << c.range;
    }
    EXPECT_EQ(IAttacker::GetCohesionRangeDistance(CohesionRange::None), 5000.0f);
    EXPECT_EQ(IAttacker::GetCohesionRangeDistance(CohesionRange::Near), 7500.0f);
    EXPECT_EQ(IAttacker::GetCohesionRangeDistance(CohesionRange::Far), 15000.0f);
    CombatTestEntity squad(14, CombatKind{false, false, false, true, false});
    squad.SetAutoAttackRange(AutoAttackRange::None);
    EXPECT_EQ(squad.GetAutoAttackRange(), AutoAttackRange::LocalArea);
    CombatTestEntity fixed(15);
    IAttacker module(&fixed, &fixed.attackerDefinition, nullptr, false);
    EXPECT_EQ(module.GetAutoAttackRange(), AutoAttackRange::None);
}

TEST_F(AttackerTest, APrimaryTargetEntersEveryBankWithWeaponsThatFacesIt) {
    // One point per bank direction.
    Mount({Facing(0), Facing(180), Facing(-90), Facing(90)});
    struct Case {
        float bearing;  // degrees to the right of the bow
        std::vector<int> banks;
    };
    for (const Case& c : {Case{0.0f, {WeaponBank::FRONT}}, Case{45.0f, {WeaponBank::FRONT, WeaponBank::RIGHT}},
                          Case{67.5f, {WeaponBank::FRONT, WeaponBank::RIGHT}}, Case{180.0f, {WeaponBank::BACK}}}) {
        const float a = c.bearing * 3.14159265f / 180.0f;
        auto target = Target(11, Vector3(500.0f * std::sin(a), 0.0f, 500.0f * std::cos(a)));
        ship.SetAITarget(target.get());
        for (int bank = 0; bank < IAttacker::kNumBanks; ++bank) ship.ClearBankTargets(bank);
        ship.AssignPrimaryTarget(target.get());
        std::vector<int> banks;
        for (int bank = 0; bank < IAttacker::kNumBanks; ++bank) {
            if (ship.DoesBankHaveTarget(target.get(), bank)) banks.push_back(bank);
        }
        EXPECT_EQ(banks, c.banks) << c.bearing;
        ship.RemoveTargetReferences(target.get());
    }
}

// While the debug menu's "Weapons Disabled" is on, an evaluation leaves the banks as they are.
TEST_F(AttackerTest, WithWeaponsDisabledTheBanksKeepWhatTheyHeld) {
    Mount({Facing(0), Facing(180), Facing(-90), Facing(90)});
    auto target = Target(11, Vector3(0.0f, 0.0f, 500.0f));
    ship.SetAITarget(target.get());
    GetWeaponsDisabledToggle().value = true;
    ship.EvaluateBankTargets(nullptr);
    EXPECT_FALSE(ship.DoesBankHaveTarget(target.get(), WeaponBank::FRONT));
    GetWeaponsDisabledToggle().value = false;
    ship.EvaluateBankTargets(nullptr);
    EXPECT_TRUE(ship.DoesBankHaveTarget(target.get(), WeaponBank::FRONT));
    GetWeaponsDisabledToggle().value = true;
    ship.EvaluateBankTargets(nullptr);
    EXPECT_TRUE(ship.DoesBankHaveTarget(target.get(), WeaponBank::FRONT)) << "the lists keep their old contents";
    GetWeaponsDisabledToggle().value = false;
    ship.RemoveTargetReferences(target.get());
}

// While the debug menu's "Weapons Disabled" is on, an evaluation leaves the bank lists as they
// were: no new target enters them and the old ones stay.
TEST_F(AttackerTest, WeaponsDisabledLeavesTheBankListsAsTheyWere) {
    Mount({Facing(0)});
    auto old = Target(11, Vector3(0, 0, 500));
    auto ahead = Target(12, Vector3(10, 0, 500));
    ship.SetAITarget(old.get());
    ship.EvaluateBankTargets(nullptr);
    ASSERT_TRUE(ship.DoesBankHaveTarget(old.get(), WeaponBank::FRONT));
    ship.SetAITarget(ahead.get());
    GetWeaponsDisabledToggle().value = true;
    ship.EvaluateBankTargets(nullptr);
    GetWeaponsDisabledToggle().value = false;
    EXPECT_TRUE(ship.DoesBankHaveTarget(old.get(), WeaponBank::FRONT));
    EXPECT_FALSE(ship.DoesBankHaveTarget(ahead.get(), WeaponBank::FRONT));
    ship.EvaluateBankTargets(nullptr);
    EXPECT_TRUE(ship.DoesBankHaveTarget(ahead.get(), WeaponBank::FRONT));
    ship.RemoveTargetReferences(old.get());
    ship.RemoveTargetReferences(ahead.get());
}

TEST_F(AttackerTest, SquadsSpreadTheirFightersOverTheBanksAndAZeroLimitTakesNothing) {
    CombatTestEntity squad(20, CombatKind{false, false, false, true, false});
    std::vector<std::unique_ptr<CombatTestEntity>> fighters;
    for (int i = 0; i < 3; ++i) {
        fighters.push_back(std::make_unique<CombatTestEntity>(21 + i, CombatKind{false, false, false, false, true}));
        squad.AddChild(fighters.back().get());
    }
    std::vector<Entity*> picked;
    for (int bank = 0; bank < 4; ++bank) picked.push_back(IAttacker::GetTargetForBank(bank, &squad));
    EXPECT_EQ(picked, (std::vector<Entity*>{fighters[0].get(), fighters[1].get(), fighters[2].get(), fighters[0].get()}));
    for (auto& f : fighters) squad.RemoveChild(f.get());
    EXPECT_EQ(IAttacker::GetTargetForBank(0, &squad), nullptr);

    Mount({Facing(0)});
    ship.bonusTargetsPerBank = 2;
    ship.weaponOwnerDefinition.targetCountPerBank[WeaponBank::FRONT] = 0;
    EXPECT_TRUE(ship.IsBankFull(WeaponBank::FRONT));
    ship.weaponOwnerDefinition.targetCountPerBank[WeaponBank::FRONT] = 1;
    EXPECT_EQ(ship.GetBankTargetLimit(WeaponBank::FRONT), 3);
}

TEST_F(AttackerTest, SecondaryTargetsFillTheFreeBankThatFacesThemMostDirectly) {
    Mount({Facing(0), Facing(90)});
    OrbitBodyTestEntity well;
    ship.SetParent(&well);
    auto ahead = Target(11, Vector3(0, 0, 500));
    auto right = Target(12, Vector3(500, 0, 100));
    auto alsoAhead = Target(13, Vector3(10, 0, 500));
    ship.FillSecondaryBankTargets({ahead.get(), right.get(), alsoAhead.get()});
    EXPECT_TRUE(ship.DoesBankHaveTarget(ahead.get(), WeaponBank::FRONT));
    EXPECT_TRUE(ship.DoesBankHaveTarget(right.get(), WeaponBank::RIGHT));
    EXPECT_FALSE(ship.DoesBankHaveTarget(alsoAhead.get(), WeaponBank::FRONT));  // the banks are full
    ship.SetParent(nullptr);
}

// A squad's banks ask for its fighters in turn and the squad is filed in the bank that faces its
// fighter most directly (the first of equals): a refused fighter of one bank refuses no other.
TEST_F(AttackerTest, SecondaryTargetsAskEachBanksOwnFighterOfASquad) {
    Mount({Facing(0), Facing(180), Facing(-90), Facing(90)});
    OrbitBodyTestEntity well;
    ship.SetParent(&well);
    struct Case {
        int docked;  // the fighter in the hangar, or -1
        std::vector<int> frontFighters;  // the fighters the front bank takes
        std::vector<int> backFighters;
    };
    for (const Case& c : {Case{-1, {0}, {}}, Case{0, {}, {1}}, Case{1, {0}, {}}}) {
        std::vector<std::unique_ptr<CombatTestEntity>> fighters;
        for (int i = 0; i < 2; ++i) {
            fighters.push_back(std::make_unique<CombatTestEntity>(21 + i, CombatKind{false, false, false, false, true}));
            // The front bank's fighter ahead, the back bank's behind.
            Place(*fighters.back(), 1, Vector3(0, 0, i == 0 ? 500.0f : -500.0f));
            fighters.back()->isDocked = i == c.docked;
        }
        CombatTestEntity squadOf(30, CombatKind{false, false, false, true, false});
        Place(squadOf, 1, Vector3(0, 0, 0));
        squadOf.SetParent(&detectedWell);
        for (auto& f : fighters) squadOf.AddChild(f.get());
        auto right = Target(12, Vector3(500, 0, 0));
        ship.FillSecondaryBankTargets({&squadOf, right.get()});
        for (const auto& [bank, expected] : {std::pair{WeaponBank::FRONT, c.frontFighters}, std::pair{WeaponBank::BACK, c.backFighters}}) {
            std::vector<int> got;
            for (int i = 0; i < 2; ++i) {
                if (ship.DoesBankHaveTarget(fighters[static_cast<size_t>(i)].get(), bank)) got.push_back(i);
            }
            EXPECT_EQ(got, expected) << c.docked << " bank " << bank;
        }
        EXPECT_TRUE(ship.DoesBankHaveTarget(right.get(), WeaponBank::RIGHT)) << c.docked;
        for (int bank = 0; bank < IAttacker::kNumBanks; ++bank) ship.ClearBankTargets(bank);
        for (auto& f : fighters) squadOf.RemoveChild(f.get());
    }
    ship.SetParent(nullptr);
}

// The points a bank fired at each target: the queued records' delays are the point indices.
std::vector<int> FiredPoints(const CombatTestEntity& target) {
    std::vector<int> points;
    for (const IDamage::DamageApplier& record : target.GetDamageAppliers()) {
        points.push_back(static_cast<int>(std::lround(record.timeOfDamageStart - 100.0f)));
    }
    return points;
}

TEST_F(AttackerTest, ABankSpreadsItsPointsOverItsTargetsAndAnOutOfRangeTargetPassesThemOn) {
    ASSERT_EQ(ship.GetWeapons().size(), 1u);
    IWeapon& weapon = *ship.GetWeapons()[0]->GetIWeaponPtr();
    EXPECT_EQ(weapon.m_pOwner, &ship);
    EXPECT_EQ(weapon.m_def, &ship.weaponOwnerDefinition.weapons[0]);
    EXPECT_EQ(weapon.randomTimeOffset, 0.0f);
    EXPECT_EQ(weapon.banks[0].lastFireTime, 98.0f);  // every bank may fire at once
    struct Case {
        int points;
        int targets;
        bool firstOutOfRange;
        std::vector<std::vector<int>> fired;
        float perPoint;
    };
    for (const Case& c :
         {Case{5, 2, true, {{}, {0, 1, 2, 3}}, 25.0f}, Case{3, 5, false, {{0}, {1}, {2}, {0}, {1}}, 100.0f},
          Case{5, 3, false, {{0}, {1}, {2}}, 100.0f}}) {
        Mount(std::vector<Matrix33>(static_cast<size_t>(c.points), Facing(0)));
        for (IWeapon::BankInfo& bank : weapon.banks) bank.lastFireTime = 0.0f;
        std::vector<std::unique_ptr<CombatTestEntity>> targets;
        IWeapon::BankTargets lists;
        for (int i = 0; i < c.targets; ++i) {
            const float z = (i == 0 && c.firstOutOfRange) ? 5000.0f : 500.0f;
            targets.push_back(Target(30 + i, Vector3(0, 0, z)));
            lists[WeaponBank::FRONT].PushBack(targets.back().get());
        }
        // One cooldown draw for the one bank that has targets and points.
        RandomStream before = g_Core->GetRandomStream(0);
        weapon.Fire(lists, false, nullptr, nullptr);
        RandomStream expected = before;
        expected.GetRandomFloat();  // the cooldown check
        for (const auto& fired : c.fired) {
            for (size_t k = 0; k < fired.size(); ++k) {
                expected.GetRandomFloat();  // the hit roll
                expected.GetRandomFloat();  // the shield roll
            }
        }
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat()) << c.points << "/" << c.targets;
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(FiredPoints(*targets[i]), c.fired[i]) << c.points << "/" << c.targets << " target " << i;
            for (const IDamage::DamageApplier& record : targets[i]->GetDamageAppliers()) {
                EXPECT_FLOAT_EQ(record.damageInfo.m_damageAmount, c.perPoint);
            }
        }
        EXPECT_EQ(weapon.banks[WeaponBank::FRONT].lastFireTime, 100.0f);
        EXPECT_EQ(weapon.banks[WeaponBank::BACK].lastFireTime, 0.0f);
    }
}

TEST_F(AttackerTest, CooldownAndRatesHaveSafeAnswersForZeroTimesAndSpeeds) {
    IWeapon weapon;
    IWeaponDefinition def = Beam();
    def.preBuffCooldownTime = 0.0f;
    weapon.m_def = &def;
    {
        ReportRecorder reports;
        EXPECT_EQ(weapon.GetDPS(), 0.0f);
        EXPECT_EQ(def.GetRawDPS(), 0.0f);
        EXPECT_EQ(reports.CountAsserts(u"PreBuffCooldownTime > 0"), 2);
    }
    def.m_WeaponType = WeaponType::Missile;
    def.m_TravelSpeed = 0.0f;
    ReportRecorder reports;
    EXPECT_EQ(weapon.GetTravelTime(100.0f), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"m_TravelSpeed > 0.f"), 1);
    def.m_TravelSpeed = 50.0f;
    EXPECT_EQ(weapon.GetTravelTime(100.0f), 2.0f);
}

// The owner's damage rate sums each weapon's own (its definition's cooldown and damage with
// the owner's terms) and asks the owner's terms afresh on every call: a change of the owner's
// buffs between two sums shows in the second, for the weapons of the buff's damage type only.
TEST_F(AttackerTest, TheTotalDamageRateIsEachWeaponsOwnAndSeesTheOwnersBuffsChange) {
    ship.ClearWeapons(false);
    IWeaponDefinition cannon = Beam();
    cannon.damageEnums = DamageInfoEnums(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                                         DamageApplyType::BACKLOADED, DamageType::PHYSICAL, WeaponClassType::AUTOCANNON);
    cannon.preBuffCooldownTime = 5.0f;
    for (float& damage : cannon.damagePerBank) damage = 30.0f;
    ship.weaponOwnerDefinition.weapons.push_back(cannon);
    ship.m_IsSetup = false;
    ship.CreateWeapons(false);
    const std::vector<Entity*>& weapons = ship.GetWeapons();
    ASSERT_EQ(weapons.size(), 2u);
    const IWeapon& beam = *weapons[0]->GetIWeaponPtr();
    const IWeapon& gun = *weapons[1]->GetIWeaponPtr();
    const auto eachOnItsOwn = [&] { return 0.0f + beam.GetDPS() + gun.GetDPS(); };
    struct Step {
        const char* name;
        int buff;  // -1: none added
        float beamCooldown;
        float gunCooldown;
        float total;
    };
    const Step steps[] = {
        {"no buffs", -1, 2.0f, 5.0f, 400.0f / 2.0f + 120.0f / 5.0f},
        {"energy cooldown doubled", BuffEntityModifierType::EnergyWeaponCooldown, 4.0f, 5.0f, 400.0f / 4.0f + 120.0f / 5.0f},
        {"every cooldown doubled too", BuffEntityModifierType::WeaponCooldown, 8.0f, 10.0f, 400.0f / 8.0f + 120.0f / 10.0f},
        {"physical cooldown doubled too", BuffEntityModifierType::PhysicalWeaponCooldown, 8.0f, 20.0f,
         400.0f / 8.0f + 120.0f / 20.0f},
    };
    for (const Step& step : steps) {
        if (step.buff >= 0) ship.AddFloatModifier(step.buff, 1.0f);
        EXPECT_FLOAT_EQ(beam.GetCooldownTime(), step.beamCooldown) << step.name;
        EXPECT_FLOAT_EQ(gun.GetCooldownTime(), step.gunCooldown) << step.name;
        EXPECT_FLOAT_EQ(ship.GetTotalDPS(), step.total) << step.name;
        EXPECT_EQ(ship.GetTotalDPS(), eachOnItsOwn()) << step.name << ": the sum of each weapon's own rate, bit for bit";
    }
    ship.ClearGatheredModifiers();
    EXPECT_FLOAT_EQ(ship.GetTotalDPS(), 400.0f / 2.0f + 120.0f / 5.0f);
}

TEST_F(AttackerTest, TheSavedRecordKeepsTargetsAndSwitchesAndTheChecksumIgnoresTheBanks) {
    Entity* a = game.Create("PlayerA");
    Entity* b = game.Create("PlayerA");
    // Saved references only need identifiers; registered entities stand for the targets.
    ship.GetBankTargets()[WeaponBank::LEFT].PushBack(a);
    ship.SetAutoAttackEnabled(false);
    ship.SetAutoAttackRange(AutoAttackRange::LocalArea);
    const uint32_t sum = ship.IAttacker::GetCheckSum();
    ship.GetBankTargets()[WeaponBank::RIGHT].PushBack(b);
    EXPECT_EQ(ship.IAttacker::GetCheckSum(), sum);

    CombatTestEntity second(10), third(10);
    const auto write = [](const CombatTestEntity& e) { return [&e](Archive& ar) { e.IAttacker::WriteContents(ar); }; };
    const auto read = [](CombatTestEntity& e) { return [&e](Archive& ar) { e.IAttacker::ReadContents(ar); }; };
    EXPECT_TRUE(game.RecordRoundTrips(write(ship), read(second), write(second), read(third), write(third)));
    EXPECT_EQ(third.GetBankTargets()[WeaponBank::RIGHT].Size(), 1);
    EXPECT_EQ(*third.GetBankTargets()[WeaponBank::RIGHT].Begin(), b);
    EXPECT_EQ(third.GetAutoAttackRange(), AutoAttackRange::LocalArea);
    EXPECT_FALSE(third.IsAutoAttackEnabled());
    const std::string text = game.RecordText(write(ship));
    EXPECT_LT(text.find("BankTargets:0"), text.find("m_canMoveToAttack"));

    // Players have no damage part: after the load such a bank target is dropped.
    ReportRecorder reports;
    third.CheckTargetsAfterLoad();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>(2, u"target->GetIDamagePtr() != NULL"));
    EXPECT_TRUE(third.GetBankTargets()[WeaponBank::LEFT].IsEmpty());
    EXPECT_TRUE(third.GetBankTargets()[WeaponBank::RIGHT].IsEmpty());
    for (auto& bank : ship.GetBankTargets()) bank.Clear();
}

TEST_F(AttackerTest, FocusFireTakesTheEarlierOfEqualCandidatesOtherwiseTheStreamPicks) {
    auto first = Target(11, Vector3(0, 0, 500));
    auto second = Target(12, Vector3(0, 0, 600));
    const std::vector<Entity*> candidates{first.get(), second.get()};
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), first.get());

    ship.attackerDefinition.prefersToFocusFire = false;
    for (int seed = 1; seed <= 6; ++seed) {
        g_Core->GetRandomStream(0).Seed(seed);
        RandomStream copy = g_Core->GetRandomStream(0);
        const int index = copy.GetRandomIndex(2);
        EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), candidates[static_cast<size_t>(index)]) << seed;
    }
}

TEST_F(AttackerTest, AFlagshipComesBeforeAnyThreatAndADoomedTargetIsPassedOver) {
    auto threat = Target(11, Vector3(0, 0, 300));
    threat->weaponOwnerDefinition.weapons.push_back(Beam());
    threat->CreateWeapons(false);
    ASSERT_TRUE(IsThreatTarget(threat.get()));
    auto flagship = Target(12, Vector3(0, 0, 900));
    game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr()->GetEntities().m_pFlagship = flagship.get();
    EXPECT_EQ(ship.FindBestTarget({threat.get(), flagship.get()}, nullptr, false), flagship.get());
    game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr()->GetEntities().m_pFlagship = nullptr;
    EXPECT_EQ(ship.FindBestTarget({flagship.get(), threat.get()}, nullptr, false), threat.get());

    // 0.75 of the queued damage covers the threat's 1000 hit points: it is passed over.
    threat->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
    ASSERT_TRUE(IDamage::IsDoomed(threat.get()));
    EXPECT_EQ(ship.FindBestTarget({threat.get(), flagship.get()}, nullptr, false), flagship.get());
    EXPECT_EQ(ship.FindBestTarget({threat.get()}, nullptr, true), threat.get());
    threat->ClearWeapons(false);
}

// A squad whose armour is neither of the attacker's two best matched yields its carrier when
// the carrier may be attacked; a squad of a well matched armour is taken itself.
TEST_F(AttackerTest, ASquadOfAPoorlyMatchedArmourYieldsItsAttackableCarrier) {
    ReportRecorder quiet;
    const auto& sorted = GetDamageData().GetSortedArmorTypes(ship.GetAttackType());
    auto carrier = Target(11, Vector3(0, 0, 600));
    CombatTestEntity squad(12, CombatKind{false, false, false, true, false});
    Place(squad, 1, Vector3(0, 0, 400));
    squad.SetParent(&detectedWell);
    squad.ISquad::m_owner = carrier.get();
    CombatTestEntity fighter(13, CombatKind{false, false, false, false, true});
    Place(fighter, 1, Vector3(0, 0, 400));
    squad.AddChild(&fighter);
    squad.damageDefinition.armorType = sorted[2];
    ASSERT_EQ(CanAttackTarget(&squad, &ship), 0);
    ASSERT_EQ(CanAttackTarget(carrier.get(), &ship), 0);
    EXPECT_EQ(ship.FindBestTarget({&squad}, nullptr, false), carrier.get());
    squad.damageDefinition.armorType = sorted[1];
    squad.ForgetKindFacts();
    EXPECT_EQ(ship.FindBestTarget({&squad}, nullptr, false), &squad);
    // A carrier that may not be attacked (the attacker's own side) leaves the squad the target.
    squad.damageDefinition.armorType = sorted[2];
    squad.ForgetKindFacts();
    carrier->playerOwnerIndex = 0;
    EXPECT_EQ(ship.FindBestTarget({&squad}, nullptr, false), &squad);
    EXPECT_EQ(quiet.Asserts(), std::vector<std::u16string>{});
    squad.ForgetKindFacts();
    squad.ISquad::m_owner = nullptr;
    squad.RemoveChild(&fighter);
    squad.SetParent(nullptr);
}

// A fighter in its carrier's hangar is out of reach (its place is the carrier's, or the one it
// docked at before the carrier jumped): no attacker may take it until it is launched.
TEST_F(AttackerTest, AFighterInItsCarriersHangarCannotBeAttacked) {
    CombatTestEntity fighter(22, CombatKind{false, false, false, false, true});
    Place(fighter, 1, Vector3(0, 0, 500));
    fighter.SetParent(&detectedWell);
    for (const bool docked : {true, false}) {
        fighter.isDocked = docked;
        const int expected = docked ? AttackTargetStatus::InvalidWithNoReason : CanAttackTarget(&fighter, nullptr);
        EXPECT_EQ(GetAttackTargetStatus(&fighter), docked ? AttackTargetStatus::InvalidWithNoReason : AttackTargetStatus::Allowed)
            << docked;
        EXPECT_EQ(CanAttackTarget(&fighter, nullptr), expected) << docked;
        const AttackPermission permission(&ship);
        EXPECT_EQ(permission.Status(&fighter), CanAttackTarget(&fighter, &ship)) << docked;
        if (docked) {
            EXPECT_EQ(CanAttackTarget(&fighter, &ship), AttackTargetStatus::InvalidWithNoReason);
        }
        if (docked) {
            EXPECT_EQ(ship.FindBestTarget({&fighter}, nullptr, false), nullptr);
        }
    }
    fighter.SetParent(nullptr);
}

// The permission prepared once for a search answers as the test of each target does, on the
// refusals of every kind; its attacker's answers hold while nothing changes.
TEST_F(AttackerTest, APreparedPermissionAnswersAsTheTestOfEachTarget) {
    auto enemy = Target(11, Vector3(0, 0, 500));
    auto immune = Target(12, Vector3(0, 0, 500));
    immune->boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] = true;
    auto deadFriend = Target(13, Vector3(0, 0, 500), 0);
    deadFriend->IsDead = true;
    CombatTestEntity squad(14, CombatKind{false, false, false, true, false});
    Place(squad, 1, Vector3(0, 0, 500));
    squad.SetParent(&detectedWell);
    squad.hasDamage = false;
    CombatTestEntity fighter(15, CombatKind{false, false, false, false, true});
    Place(fighter, 1, Vector3(0, 0, 500));
    CombatTestEntity withFighter(20, CombatKind{false, false, false, true, false});
    Place(withFighter, 1, Vector3(0, 0, 500));
    withFighter.SetParent(&detectedWell);
    withFighter.hasDamage = false;
    withFighter.AddChild(&fighter);
    auto own = Target(16, Vector3(0, 0, 500), 0);
    auto far = Target(17, Vector3(0, 0, 5000));
    auto hidden = Target(18, Vector3(0, 0, 500));
    hidden->SetParent(nullptr);
    CombatTestEntity flying(19, CombatKind{true, false, false, false, false});
    Place(flying, 1, Vector3(0, 0, 500));
    auto unowned = Target(21, Vector3(0, 0, 500), -1);
    const std::vector<const Entity*> targets{nullptr,      enemy.get(), immune.get(), deadFriend.get(), &squad, &withFighter,
                                             own.get(),    far.get(),   hidden.get(), &flying,          unowned.get()};
    struct Case {
        const char* what;
        bool canFireAtFighters;
        bool onlyStructures;
    };
    const Case cases[] = {{"as set up", true, false}, {"no fighters", false, false}, {"structures only", true, true}};
    for (const Case& c : cases) {
        ship.weaponOwnerDefinition.canFireAtFighters = c.canFireAtFighters;
        ship.weaponOwnerDefinition.canOnlyTargetStructures = c.onlyStructures;
        const AttackPermission permission(&ship);
        std::vector<int> seen;
        for (const Entity* target : targets) {
            const int expected = CanAttackTarget(target, &ship);
            seen.push_back(expected);
            EXPECT_EQ(permission.Status(target), expected) << c.what << " " << seen.size() - 1;
        }
        // Every refusal the test knows of a fixed ship shows among the cases.
        if (c.canFireAtFighters && !c.onlyStructures) {
            for (int code : {AttackTargetStatus::Allowed, AttackTargetStatus::InvalidWithNoReason,
                             AttackTargetStatus::NotDamagableDueToBuffs, AttackTargetStatus::TargetIsDead,
                             AttackTargetStatus::SquadWithoutFighters, AttackTargetStatus::NotEnemy,
                             AttackTargetStatus::NotDetected, AttackTargetStatus::CantMoveAndTargetNotInRange}) {
                EXPECT_NE(std::find(seen.begin(), seen.end(), code), seen.end()) << code;
            }
        }
    }
    ship.weaponOwnerDefinition.canFireAtFighters = true;
    ship.weaponOwnerDefinition.canOnlyTargetStructures = false;
    withFighter.RemoveChild(&fighter);
}

// The area's centre and reach are asked once per search; without an order queue each
// candidate's area test still asserts, as it did.
TEST_F(AttackerTest, ASearchWithoutAnOrderQueueReportsEachAreaTest) {
    auto a = Target(11, Vector3(0, 0, 500));
    auto b = Target(12, Vector3(0, 0, 900));
    auto c = Target(13, Vector3(0, 0, 99000));
    const std::vector<Entity*> candidates{a.get(), nullptr, b.get(), c.get()};
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), a.get());
    ship.hasOrders = false;
    ReportRecorder reports;
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), a.get());
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>(3, u"m_owner->GetIOrderPtr() != NULL"));
    ship.hasOrders = true;
    reports.Clear();
    EXPECT_EQ(ship.FindBestTarget({c.get()}, nullptr, false), nullptr) << "out of reach";
    EXPECT_TRUE(reports.IsEmpty());
}

// A search of many candidates inside the AI step asks their tests on the parallel loop: with
// any worker count it picks the same target, fills the same bank list and draws as often from
// the stream as the search on one thread; a test that reports sends the whole search back to
// the walk, so that each report is made once, in order.
TEST_F(AttackerTest, ASearchOfManyCandidatesChoosesDrawsAndReportsAsOnOneThread) {
    ship.attackerDefinition.prefersToFocusFire = false;
    Testing::MotionTestEntity otherWell{991, DetectedWellParts()};
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    std::vector<Entity*> candidates;
    constexpr int kCount = 150;
    for (int i = 0; i < kCount; ++i) {
        // Some friendly, some dead, some doomed, some evasive, two in another well; the rest
        // spread over the distance bands (within and beyond the weapons' range).
        auto target = Target(100 + i, Vector3(40.0f * static_cast<float>(i % 7), 0.0f, 300.0f + 180.0f * static_cast<float>(i)),
                             i % 11 == 3 ? 0 : 1);
        if (i % 13 == 5) target->IsDead = true;
        if (i % 17 == 6) {
            target->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
        }
        if (i % 5 == 2) target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.5f;
        if (i == 40 || i == 41) target->SetParent(&otherWell);
        candidates.push_back(i == 20 ? nullptr : target.get());
        targets.push_back(std::move(target));
    }
    struct Outcome {
        Entity* chosen = nullptr;
        std::vector<Entity*> out;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
        uint64_t askedAhead = 0;
    };
    const auto search = [&](int workers, bool shared) {
        ParallelLoop::SetWorkerCount(workers);
        Outcome outcome;
        g_Core->GetRandomStream(0).Seed(29);
        ReportRecorder reports;
        const uint64_t before = IAttacker::SharedTargetSearches::GetAskedAheadCount();
        {
            std::optional<IAttacker::SharedTargetSearches> scope;
            if (shared) scope.emplace(IAttacker::SharedTargetSearches::Sharing::Always);
            outcome.chosen = ship.FindBestTarget(candidates, &outcome.out, false);
        }
        outcome.askedAhead = IAttacker::SharedTargetSearches::GetAskedAheadCount() - before;
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        ParallelLoop::SetWorkerCount(0);
        return outcome;
    };
    for (const bool orders : {true, false}) {
        ship.hasOrders = orders;
        const Outcome alone = search(1, false);
        ASSERT_NE(alone.chosen, nullptr) << orders;
        EXPECT_FALSE(alone.out.empty()) << orders;
        EXPECT_EQ(alone.askedAhead, 0u);
        // Without an order queue every area test reports.
        EXPECT_EQ(alone.asserts.size(), orders ? 0u : static_cast<size_t>(kCount - 1)) << orders;
        const struct {
            int workers;
            bool shared;
            bool askedAhead;
        } cases[] = {{1, true, false}, {4, false, false}, {4, true, orders}, {15, true, orders}};
        for (const auto& c : cases) {
            const Outcome outcome = search(c.workers, c.shared);
            EXPECT_EQ(outcome.chosen, alone.chosen) << orders << " " << c.workers << " " << c.shared;
            EXPECT_EQ(outcome.out, alone.out) << orders << " " << c.workers << " " << c.shared;
            EXPECT_EQ(outcome.nextDraw, alone.nextDraw) << orders << " " << c.workers << " " << c.shared;
            EXPECT_EQ(outcome.asserts, alone.asserts) << orders << " " << c.workers << " " << c.shared;
            EXPECT_EQ(outcome.askedAhead, c.askedAhead ? 1u : 0u) << orders << " " << c.workers << " " << c.shared;
        }
    }
    ship.hasOrders = true;
    ship.attackerDefinition.prefersToFocusFire = true;
}

// The short walk files a candidate that can neither draw nor join the bank list by its kind and
// place, and asks its permission and doomed tests only when a pick looks at its list. In every
// set-up (focus fire or a drawn pick, a flagship that passes or fails, strike craft docked and
// out, a bank list or none, threats, failing candidates nearest) it chooses, fills the bank list
// and draws as the full walk, with one worker and with four.
TEST_F(AttackerTest, TheShortWalkChoosesListsAndDrawsAsTheFullWalk) {
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    std::vector<Entity*> candidates;
    constexpr int kCount = 160;
    const int preferred = GetDamageData().GetSortedArmorTypes(ship.GetAttackType())[0];
    for (int i = 0; i < kCount; ++i) {
        CombatKind kind;
        if (i % 10 == 4) kind = CombatKind{false, true, false, false, false};
        if (i % 23 == 8) kind = CombatKind{false, false, false, false, true};
        auto target = std::make_unique<CombatTestEntity>(100 + i, kind);
        // Distances shuffled over the candidates' order, so that the banked and the filed-late
        // candidates of a list interleave.
        // Some within the weapons' range of 1000, most in the nearest band, the rest beyond.
        const int place = i < 3 ? i : (i * 37) % kCount;
        const float distance = place < 100 ? 200.0f + 45.0f * static_cast<float>(place) : 6000.0f + 400.0f * static_cast<float>(place - 100);
        Place(*target, i % 11 == 3 ? 0 : 1, Vector3(25.0f * static_cast<float>(i % 6), 0.0f, distance));
        target->SetParent(&detectedWell);
        // Fighters out of the hangar but one in three; dead and doomed ones, the nearest among
        // them; a few evasive; threats armed.
        if (kind.fighter) target->isDocked = i % 3 == 0;
        if (i % 13 == 5 || i == 0 || i == 2) target->IsDead = true;
        if (i % 17 == 6 || i == 1) {
            target->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
        }
        if (i % 31 == 12 || (place >= 8 && place <= 17 && i % 2 == 0)) target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.4f;
        if (i % 7 == 2) {
            target->weaponOwnerDefinition.weapons.push_back(Beam());
            target->CreateWeapons(false);
            // Not the armour the weapons damage most: no threat goes to the preferred list, and
            // the threats' lists hold banked and filed-late candidates together.
            target->damageDefinition.armorType = (preferred + 1) % ArmorType::Count;
        }
        candidates.push_back(i == 30 ? nullptr : target.get());
        targets.push_back(std::move(target));
    }
    IPlayer& enemy = *game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr();
    struct Outcome {
        Entity* chosen = nullptr;
        std::vector<Entity*> out;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
        uint64_t shortWalks = 0;
    };
    const auto search = [&](int workers, bool shortWalks, bool banked) {
        ParallelLoop::SetWorkerCount(workers);
        IAttacker::SetShortTargetSearches(shortWalks);
        Outcome outcome;
        g_Core->GetRandomStream(0).Seed(37);
        ReportRecorder reports;
        const uint64_t before = IAttacker::GetShortTargetSearchCount();
        {
            const IAttacker::SharedTargetSearches scope;
            outcome.chosen = ship.FindBestTarget(candidates, banked ? &outcome.out : nullptr, false);
        }
        outcome.shortWalks = IAttacker::GetShortTargetSearchCount() - before;
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        IAttacker::SetShortTargetSearches(true);
        ParallelLoop::SetWorkerCount(0);
        return outcome;
    };
    const struct {
        bool focus;
        int flagship;  // the enemy's flagship among the candidates, -1 none
        bool banked;
        bool strikeCraftFirst;
        // An anti-light attacker: it picks among the strike craft (filed late, band by band)
        // before the threats.
        bool prefersStrikeCraft = false;
    } cases[] = {
        {false, -1, true, false}, {true, -1, true, false}, {false, -1, false, false}, {true, -1, false, false},
        {false, 2, true, false},  {true, 75, false, false}, {false, 75, true, true},  {true, -1, false, true},
        {false, -1, true, true, true}, {true, -1, false, true, true},
    };
    for (const auto& c : cases) {
        ship.attackerDefinition.prefersToFocusFire = c.focus;
        enemy.GetEntities().m_pFlagship = c.flagship >= 0 ? targets[static_cast<size_t>(c.flagship)].get() : nullptr;
        ship.weaponOwnerDefinition.canFireAtFighters = c.strikeCraftFirst;
        ship.weaponOwnerDefinition.mainAttackType = c.prefersStrikeCraft ? AttackType::ANTILIGHT : AttackType::ANTIHEAVY;
        ASSERT_EQ(PrefersStrikeCraftTargets(&ship), c.prefersStrikeCraft);
        const std::string label = std::to_string(c.focus) + " " + std::to_string(c.flagship) + " " + std::to_string(c.banked) +
                                  " " + std::to_string(c.strikeCraftFirst) + " " + std::to_string(c.prefersStrikeCraft);
        const Outcome full = search(1, false, c.banked);
        ASSERT_NE(full.chosen, nullptr) << label;
        EXPECT_EQ(full.shortWalks, 0u) << label;
        EXPECT_TRUE(full.asserts.empty()) << label;
        for (const int workers : {1, 4}) {
            const Outcome walked = search(workers, true, c.banked);
            EXPECT_EQ(walked.shortWalks, 1u) << label << " " << workers;
            EXPECT_EQ(walked.chosen, full.chosen) << label << " " << workers;
            EXPECT_EQ(walked.out, full.out) << label << " " << workers;
            EXPECT_EQ(walked.nextDraw, full.nextDraw) << label << " " << workers;
            EXPECT_EQ(walked.asserts, full.asserts) << label << " " << workers;
        }
    }
    enemy.GetEntities().m_pFlagship = nullptr;
    ship.weaponOwnerDefinition.canFireAtFighters = true;
    ship.weaponOwnerDefinition.mainAttackType = AttackType::ANTIHEAVY;
    ship.attackerDefinition.prefersToFocusFire = true;
}

// The short walk takes its first looks at every candidate before the walk, most of them with the
// attacker's side of the tests asked once; the candidates and attackers those looks leave to the
// full tests (a candidate outside the attacker's galaxy, an attacker outside any galaxy, a galaxy
// with released entities, candidates in the next sector), and the looks of a mover whose area is
// centred away from it, choose, fill the bank list, draw and report as the full walk.
TEST_F(AttackerTest, TheFirstLooksLeftToTheFullTestsChooseListAndDrawAsTheFullWalk) {
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    std::vector<Entity*> candidates;
    // 67 candidates (not a multiple of eight) over the bands, half of them behind the attacker
    // in the next sector; the nearest within the weapons' range, a few evasive, some armed.
    constexpr int kCount = 67;
    for (int i = 0; i < kCount; ++i) {
        const float distance = i < 5 ? 300.0f + 150.0f * static_cast<float>(i) : 2000.0f + 520.0f * static_cast<float>(i);
        auto target = Target(400 + i, Vector3(30.0f * static_cast<float>(i % 4), 0.0f, (i % 2 == 0 ? 1.0f : -1.0f) * distance));
        if (i % 9 == 4) target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.5f;
        if (i % 5 == 1) {
            target->weaponOwnerDefinition.weapons.push_back(Beam());
            target->CreateWeapons(false);
        }
        candidates.push_back(target.get());
        targets.push_back(std::move(target));
    }
    const struct {
        const char* label;
        std::function<void()> set;
        std::function<void()> undo;
    } cases[] = {
        {"as placed", [] {}, [] {}},
        {"candidates outside the galaxy",
         [&] {
             targets[1]->SetGalaxy(nullptr);
             targets[20]->SetGalaxy(nullptr);
         },
         [&] {
             targets[1]->SetGalaxy(&game.GetGalaxy());
             targets[20]->SetGalaxy(&game.GetGalaxy());
         }},
        {"the attacker outside any galaxy", [&] { ship.SetGalaxy(nullptr); }, [&] { ship.SetGalaxy(&game.GetGalaxy()); }},
        // A mover away from the anchor its area is centred on: the area and the distances are
        // measured from two places.
        {"the area centred on the anchor the attacker left",
         [&] {
             ASSERT_TRUE(ship.CanMoveToAttack());
             ship.SetAttackAnchor();
             ship.basis.Pos.SetSectorPosition(Vector3(200.0f, 0.0f, 9000.0f));
             EXPECT_FALSE(ship.GetAutoAttackReferencePoint() == ship.basis.Pos);
         },
         [&] {
             ship.basis.Pos.SetSectorPosition(Vector3());
             ship.preAutoActionTarget = nullptr;
             ship.preAutoActionOffset = GalaxyPositionOffset(0, Vector3());
         }},
        // Last: the release stays until the galaxy ends.
        {"an entity of the galaxy released", [&] { game.GetGalaxy().ReleaseEntity(game.Create("PlayerA")); }, [] {}},
    };
    struct Outcome {
        Entity* chosen = nullptr;
        std::vector<Entity*> out;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
        uint64_t shortWalks = 0;
    };
    const auto search = [&](bool shortWalks, bool banked) {
        ParallelLoop::SetWorkerCount(1);
        IAttacker::SetShortTargetSearches(shortWalks);
        Outcome outcome;
        g_Core->GetRandomStream(0).Seed(53);
        ReportRecorder reports;
        const uint64_t before = IAttacker::GetShortTargetSearchCount();
        outcome.chosen = ship.FindBestTarget(candidates, banked ? &outcome.out : nullptr, false);
        outcome.shortWalks = IAttacker::GetShortTargetSearchCount() - before;
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        IAttacker::SetShortTargetSearches(true);
        ParallelLoop::SetWorkerCount(0);
        return outcome;
    };
    for (const auto& c : cases) {
        c.set();
        for (const bool focus : {true, false}) {
            ship.attackerDefinition.prefersToFocusFire = focus;
            for (const bool banked : {true, false}) {
                const std::string label = std::string(c.label) + (focus ? " focus" : " drawn") + (banked ? " banked" : "");
                const Outcome full = search(false, banked);
                const Outcome walked = search(true, banked);
                EXPECT_EQ(walked.shortWalks, 1u) << label;
                EXPECT_EQ(walked.chosen, full.chosen) << label;
                EXPECT_EQ(walked.out, full.out) << label;
                EXPECT_EQ(walked.nextDraw, full.nextDraw) << label;
                EXPECT_EQ(walked.asserts, full.asserts) << label;
            }
        }
        c.undo();
    }
    ship.attackerDefinition.prefersToFocusFire = true;
}

// What an earlier unit of the step may change about a candidate (its fire dooms it, a buff makes
// it immune or evasive, it docks, changes owner, dies, loses or gains its weapons, or its damage
// definition changes) is seen by the next search: the short walk, which files most candidates by
// the kind facts they keep, chooses, fills the bank list, draws and reports as the full walk that
// asks everything afresh, with one worker and with four.
TEST_F(AttackerTest, AChangeBetweenTwoSearchesIsSeenByTheNextShortWalkAsByTheFullWalk) {
    constexpr int kCount = 150;
    const int preferred = GetDamageData().GetSortedArmorTypes(ship.GetAttackType())[0];
    // Another damage definition, of the armour the ship's weapons damage most.
    IDamageDefinition preferredArmor;
    preferredArmor.armorType = preferred;
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    std::vector<Entity*> candidates;
    const auto build = [&] {
        candidates.clear();
        targets.clear();
        for (int i = 0; i < kCount; ++i) {
            CombatKind kind;
            if (i % 10 == 4) kind = CombatKind{false, false, false, false, true};
            auto target = std::make_unique<CombatTestEntity>(100 + i, kind);
            // The nearest band holds most of them, a few within the weapons' range.
            const float distance = i < 4 ? 300.0f + 100.0f * static_cast<float>(i) : 1500.0f + 20.0f * static_cast<float>(i);
            Place(*target, 1, Vector3(10.0f * static_cast<float>(i % 5), 0.0f, distance));
            target->SetParent(&detectedWell);
            if (kind.fighter) target->isDocked = false;
            if (i % 3 == 1) {
                target->weaponOwnerDefinition.weapons.push_back(Beam());
                target->CreateWeapons(false);
                target->damageDefinition.armorType = (preferred + 1) % ArmorType::Count;
            }
            candidates.push_back(target.get());
            targets.push_back(std::move(target));
        }
    };
    struct Outcome {
        Entity* chosen = nullptr;
        std::vector<Entity*> out;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
    };
    const auto search = [&](int workers, bool shortWalks) {
        ParallelLoop::SetWorkerCount(workers);
        IAttacker::SetShortTargetSearches(shortWalks);
        Outcome outcome;
        g_Core->GetRandomStream(0).Seed(41);
        ReportRecorder reports;
        {
            const IAttacker::SharedTargetSearches scope;
            outcome.chosen = ship.FindBestTarget(candidates, &outcome.out, false);
        }
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        IAttacker::SetShortTargetSearches(true);
        ParallelLoop::SetWorkerCount(0);
        return outcome;
    };
    const struct {
        const char* change;
        int target;  // the candidate changed; -1 the one the first search chose
        std::function<void(CombatTestEntity&)> apply;
    } cases[] = {
        {"doomed by fire", -1,
         [](CombatTestEntity& t) { t.TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true); }},
        {"immune", -1, [](CombatTestEntity& t) { t.boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] = true; }},
        {"evasive", -1, [](CombatTestEntity& t) { t.floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.6f; }},
        {"evasive far", 40, [](CombatTestEntity& t) { t.floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.6f; }},
        {"docked", 14, [](CombatTestEntity& t) { t.isDocked = true; }},
        {"owner", -1, [](CombatTestEntity& t) { t.playerOwnerIndex = 0; }},
        {"dead", -1, [](CombatTestEntity& t) { t.IsDead = true; }},
        {"weapons lost", 7, [](CombatTestEntity& t) { t.ClearWeapons(false); }},
        {"weapons gained", 6,
         [](CombatTestEntity& t) {
             t.weaponOwnerDefinition.weapons.push_back(Beam());
             t.CreateWeapons(false);
         }},
        {"damage definition", 10, [&](CombatTestEntity& t) { t.SetDamageOwner(&t, &preferredArmor); }},
    };
    for (const auto& c : cases) {
        for (const int workers : {1, 4}) {
            const std::string label = std::string(c.change) + ", workers " + std::to_string(workers);
            build();
            const Outcome first = search(workers, true);
            ASSERT_NE(first.chosen, nullptr) << label;
            EXPECT_TRUE(first.asserts.empty()) << label;
            // The first search kept the kind facts of the candidates it filed.
            EXPECT_NE(targets[20]->GetKindFacts(), 0u) << label;
            CombatTestEntity* changed = c.target >= 0 ? targets[static_cast<size_t>(c.target)].get()
                                                      : static_cast<CombatTestEntity*>(first.chosen);
            c.apply(*changed);
            const Outcome full = search(workers, false);
            const Outcome walked = search(workers, true);
            EXPECT_TRUE(full.asserts.empty()) << label;
            EXPECT_EQ(walked.chosen, full.chosen) << label;
            EXPECT_EQ(walked.out, full.out) << label;
            EXPECT_EQ(walked.nextDraw, full.nextDraw) << label;
            EXPECT_EQ(walked.asserts, full.asserts) << label;
            if (c.target < 0 && std::string(c.change) != "evasive") {
                EXPECT_NE(full.chosen, first.chosen) << label;
            }
        }
    }
}

// The kind facts an entity keeps are forgotten by whatever changes them; one kept wrongly is
// caught in debug builds, which ask every kept fact afresh.
TEST_F(AttackerTest, KindFactsAreForgottenByTheirChangesAndAWrongOneIsReported) {
    auto target = Target(200, Vector3(0.0f, 0.0f, 700.0f));
    target->weaponOwnerDefinition.weapons.push_back(Beam());
    target->CreateWeapons(false);
    std::vector<Entity*> candidates{target.get()};
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), target.get());
    const uint16_t kept = target->GetKindFacts();
    EXPECT_NE(kept, 0u);
    target->ClearWeapons(false);
    EXPECT_EQ(target->GetKindFacts(), 0u) << "the weapon list";
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), target.get());
    EXPECT_NE(target->GetKindFacts(), 0u);
    EXPECT_NE(target->GetKindFacts(), kept) << "no weapons, no threat";
    target->SetDef(nullptr);
    EXPECT_EQ(target->GetKindFacts(), 0u) << "the definition";
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), target.get());
    target->SetDamageOwner(target.get(), &target->damageDefinition);
    EXPECT_EQ(target->GetKindFacts(), 0u) << "the damage definition";
#ifndef NDEBUG
    EXPECT_EQ(ship.FindBestTarget(candidates, nullptr, false), target.get());
    // The weapon list changed behind the kept facts' back.
    target->KeepKindFacts(kept);
    ReportRecorder reports;
    ship.FindBestTarget(candidates, nullptr, false);
    const std::vector<std::u16string> asserts = reports.Asserts();
    EXPECT_NE(std::find_if(asserts.begin(), asserts.end(),
                           [](const std::u16string& a) { return a.find(u"a kept target fact differs") != std::u16string::npos; }),
              asserts.end());
#endif
    target->ForgetKindFacts();
}

// An evaluation that searches twice with nothing changed between gives the second search the
// first one's answers: both choose, fill the bank list and draw exactly as two searches that
// ask every test; answers are kept only of a search whose tests reported nothing, and only
// for the very candidates they were asked of.
TEST_F(AttackerTest, ASecondSearchFilesTheFirstOnesAnswersAndChoosesAndDrawsAsIfItAskedAgain) {
    ship.attackerDefinition.prefersToFocusFire = false;
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    std::vector<Entity*> candidates;
    constexpr int kCount = 150;
    for (int i = 0; i < kCount; ++i) {
        // Friendly, dead, doomed and evasive ones among them, spread within and beyond range.
        auto target = Target(100 + i, Vector3(30.0f * static_cast<float>(i % 5), 0.0f, 300.0f + 170.0f * static_cast<float>(i)),
                             i % 9 == 4 ? 0 : 1);
        if (i % 12 == 7) target->IsDead = true;
        if (i % 14 == 3) {
            target->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
        }
        if (i % 4 == 1) target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.5f;
        candidates.push_back(target.get());
        targets.push_back(std::move(target));
    }
    struct Outcome {
        Entity* first = nullptr;
        Entity* second = nullptr;
        std::vector<Entity*> secondOut;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
        uint64_t reused = 0;
    };
    // Two searches, the second over the given candidates, with kept answers or without.
    const auto twice = [&](int workers, bool keep, const std::vector<Entity*>& secondCandidates) {
        ParallelLoop::SetWorkerCount(workers);
        Outcome outcome;
        g_Core->GetRandomStream(0).Seed(31);
        ReportRecorder reports;
        const uint64_t before = IAttacker::GetReusedAnswersSearchCount();
        {
            const IAttacker::SharedTargetSearches scope(IAttacker::SharedTargetSearches::Sharing::Always);
            IAttacker::KeptAnswers kept;
            IAttacker::KeptAnswers* answers = keep ? &kept : nullptr;
            outcome.first = ship.FindBestTarget(candidates, nullptr, false, answers);
            outcome.second = ship.FindBestTarget(secondCandidates, &outcome.secondOut, false, answers);
            EXPECT_TRUE(kept.IsEmpty()) << "the second search takes the answers or drops them";
        }
        outcome.reused = IAttacker::GetReusedAnswersSearchCount() - before;
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        ParallelLoop::SetWorkerCount(0);
        return outcome;
    };
    std::vector<Entity*> fewer = candidates;
    fewer.erase(fewer.begin() + 10);
    for (const bool orders : {true, false}) {
        ship.hasOrders = orders;
        for (const int workers : {1, 4}) {
            for (const std::vector<Entity*>* second : {&candidates, &fewer}) {
                const bool same = second == &candidates;
                const Outcome asked = twice(workers, false, *second);
                ASSERT_NE(asked.first, nullptr);
                EXPECT_EQ(asked.reused, 0u);
                const Outcome kept = twice(workers, true, *second);
                const std::string label = std::to_string(orders) + " " + std::to_string(workers) + " " + std::to_string(same);
                // Without an order queue the area tests report: nothing is kept.
                EXPECT_EQ(kept.reused, orders && same ? 1u : 0u) << label;
                EXPECT_EQ(kept.first, asked.first) << label;
                EXPECT_EQ(kept.second, asked.second) << label;
                EXPECT_EQ(kept.secondOut, asked.secondOut) << label;
                EXPECT_EQ(kept.nextDraw, asked.nextDraw) << label;
                EXPECT_EQ(kept.asserts, asked.asserts) << label;
            }
        }
    }
    // A search that fills its bank list is not searched again: it keeps nothing.
    ship.hasOrders = true;
    {
        IAttacker::KeptAnswers kept;
        std::vector<Entity*> list;
        ship.FindBestTarget(candidates, &list, false, &kept);
        EXPECT_FALSE(list.empty());
        EXPECT_TRUE(kept.IsEmpty());
    }
    // Turned off, the second search asks again.
    IAttacker::SetSecondSearchesReuseAnswers(false);
    EXPECT_EQ(twice(1, true, candidates).reused, 0u);
    IAttacker::SetSecondSearchesReuseAnswers(true);
    ship.attackerDefinition.prefersToFocusFire = true;
}

// An evaluation whose replacement search leaves the bank list empty (every enemy in range
// drawn as evasive, which the list leaves out) searches again for the list: with the first
// search's answers filed, the attacker ends with the same target and list and the stream
// where it would have been.
TEST_F(AttackerTest, AnEvaluationThatSearchesTwiceEndsAsIfTheSecondSearchAskedAgain) {
    ship.attackerDefinition.prefersToFocusFire = false;
    detectedWell.SetGalaxy(&game.GetGalaxy());
    detectedWell.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0);
    ASSERT_NE(record, nullptr);
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    for (int i = 0; i < 40; ++i) {
        // Each joins the record as it enters the well; beyond the range those not evasive.
        const float z = i % 4 == 0 ? 2000.0f + 10.0f * static_cast<float>(i) : 300.0f + 15.0f * static_cast<float>(i);
        auto target = Target(200 + i, Vector3(10.0f * static_cast<float>(i % 3), 0.0f, z));
        target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = i % 4 == 0 ? 0.0f : 1.5f;
        targets.push_back(std::move(target));
    }
    ASSERT_EQ(record->GetAttackableEnemyArray().size(), targets.size());
    struct Outcome {
        Entity* target = nullptr;
        std::vector<Entity*> list;
        float nextDraw = 0.0f;
        uint64_t reused = 0;
    };
    const auto evaluate = [&](bool reuse) {
        IAttacker::SetSecondSearchesReuseAnswers(reuse);
        // Holding a target it does not prefer, with its evaluation period over.
        ship.SetAITarget(targets.back().get());
        SetSeconds(50.0f);
        ship.EvalTargetsTimer.Start();
        SetSeconds(100.0f);
        g_Core->GetRandomStream(0).Seed(41);
        const uint64_t before = IAttacker::GetReusedAnswersSearchCount();
        Outcome outcome;
        ship.UpdateTarget(&outcome.list);
        outcome.reused = IAttacker::GetReusedAnswersSearchCount() - before;
        outcome.target = ship.GetAITarget();
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        IAttacker::SetSecondSearchesReuseAnswers(true);
        return outcome;
    };
    const Outcome asked = evaluate(false);
    const Outcome filed = evaluate(true);
    EXPECT_EQ(asked.reused, 0u);
    EXPECT_EQ(filed.reused, 1u) << "the evaluation searched once";
    ASSERT_NE(asked.target, nullptr);
    EXPECT_EQ(filed.target, asked.target);
    EXPECT_EQ(filed.list, asked.list);
    EXPECT_EQ(filed.nextDraw, asked.nextDraw);
    // A change between two evaluations is seen by the next one: the targets doomed now are
    // passed over.
    for (auto& target : targets) {
        target->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true);
    }
    const Outcome doomed = evaluate(true);
    EXPECT_EQ(doomed.reused, 1u);
    EXPECT_EQ(doomed.target, nullptr);
    EXPECT_TRUE(doomed.list.empty());
    ship.SetAITarget(nullptr);
    for (auto& target : targets) detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(target.get());
    ship.attackerDefinition.prefersToFocusFire = true;
}

// A walk prepared at the start of the AI step is taken by the search only while what it was
// taken from holds: a change made within the step before the search (a candidate made evasive
// or no longer evasive, moved, its weapons lost, its owner changed, doomed by fire, a flagship
// named, a candidate gone from the well or come into it) is seen by the prepared search exactly
// as by the walk alone; with one worker nothing is prepared, and the outcome is the same.
TEST_F(AttackerTest, AChangeWithinTheStepIsSeenByAPreparedWalkAsByTheWalkAlone) {
    detectedWell.SetGalaxy(&game.GetGalaxy());
    detectedWell.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0);
    ASSERT_NE(record, nullptr);
    IPlayer& enemy = *game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr();
    const int preferred = GetDamageData().GetSortedArmorTypes(ship.GetAttackType())[0];
    constexpr int kCount = 150;
    std::vector<std::unique_ptr<CombatTestEntity>> targets;
    const auto clear = [&] {
        for (auto& target : targets) detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(target.get());
        targets.clear();
    };
    // The candidates join the record as they enter the well; most wait in the nearest bands.
    const auto build = [&] {
        clear();
        for (int i = 0; i < kCount; ++i) {
            const float z = i < 4 ? 300.0f + 100.0f * static_cast<float>(i) : 1500.0f + 60.0f * static_cast<float>(i);
            auto target = Target(300 + i, Vector3(10.0f * static_cast<float>(i % 5), 0.0f, z));
            if (i % 3 == 1) {
                target->weaponOwnerDefinition.weapons.push_back(Beam());
                target->CreateWeapons(false);
                target->damageDefinition.armorType = (preferred + 1) % ArmorType::Count;
            }
            if (i == 9) target->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.5f;
            targets.push_back(std::move(target));
        }
    };
    struct Outcome {
        int chosen = 0;
        std::vector<int> list;
        float nextDraw = 0.0f;
        std::vector<std::u16string> asserts;
        uint64_t used = 0;
    };
    const auto id = [](const Entity* e) { return e != nullptr ? e->GetEntityID() : 0; };
    using Change = std::function<void()>;
    std::unique_ptr<CombatTestEntity> newcomer;
    const auto run = [&](int workers, bool prepare, const Change& change) {
        build();
        // The array follows the record's changes once it has been asked for, as in a game.
        record->GetAttackableEnemyArray();
        ParallelLoop::SetWorkerCount(workers);
        PreparedTargetWalks::SetPreparing(prepare ? PreparedTargetWalks::Preparing::Always : PreparedTargetWalks::Preparing::Never);
        g_Core->GetRandomStream(0).Seed(43);
        Outcome outcome;
        ReportRecorder reports;
        const uint64_t before = PreparedTargetWalks::GetUsedCount();
        {
            const IAttacker::SharedTargetSearches shared;
            const PreparedTargetWalks prepared({PreparedTargetWalks::Unit{&ship, false}});
            change();
            std::vector<Entity*> list;
            outcome.chosen = id(ship.FindAutoTarget(&list));
            for (const Entity* e : list) outcome.list.push_back(id(e));
        }
        outcome.used = PreparedTargetWalks::GetUsedCount() - before;
        outcome.nextDraw = g_Core->GetRandomStream(0).GetRandomFloat();
        outcome.asserts = reports.Asserts();
        PreparedTargetWalks::SetPreparing(PreparedTargetWalks::Preparing::WhenFaster);
        ParallelLoop::SetWorkerCount(0);
        enemy.GetEntities().m_pFlagship = nullptr;
        if (newcomer != nullptr) detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(newcomer.get());
        newcomer.reset();
        return outcome;
    };
    const auto target = [&](int i) { return targets[static_cast<size_t>(i)].get(); };
    const struct {
        const char* change;
        bool walkHolds;  // the prepared walk is still taken
        Change apply;
    } cases[] = {
        {"nothing", true, [] {}},
        // A buff makes the nearest evasive (the container notes it as it gathers its buffs).
        {"evasive", true,
         [&] {
             target(4)->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted][0] = 0.7f;
             PreparedTargetWalks::NoteChange(target(4));
         }},
        {"evasion gone", true, [&] { target(9)->RecomputeModifiers(); }},
        // A teleport or a push-out moves it into weapon range (the mover notes it).
        {"moved", true,
         [&] {
             target(30)->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 200.0f));
             PreparedTargetWalks::NoteChange(target(30));
         }},
        // A teleport toward the attacker, by an instant action, brings it into weapon range.
        {"teleported", true,
         [&] {
             BuffInstantAction teleport;
             teleport.buffInstantActionType = BuffInstantActionType::TeleportTowardsTarget;
             teleport.teleportDistance = 150.0f;
             BuffInstantActionRunState state;
             BuffInstantActionParams params;
             params.owner = target(30);
             params.target = &ship;
             teleport.Perform(state, params);
         }},
        {"weapons lost", true, [&] { target(4)->ClearWeapons(false); }},
        {"owner", true, [&] { target(4)->playerOwnerIndex = 0; }},
        {"doomed", true,
         [&] { target(4)->TakeDamage(nullptr, nullptr, nullptr, DamageInfo(0, 0, 0, 0, 0, 1400.0f), 5.0f, 0.0f, true, false, true); }},
        {"flagship", false, [&] { enemy.GetEntities().m_pFlagship = target(60); }},
        {"gone from the well", false, [&] { detectedWell.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(target(4)); }},
        {"come into the well", false, [&] { newcomer = Target(500, Vector3(0.0f, 0.0f, 250.0f)); }},
    };
    for (const auto& c : cases) {
        const Outcome alone = run(1, false, c.apply);
        ASSERT_NE(alone.chosen, 0) << c.change;
        EXPECT_TRUE(alone.asserts.empty()) << c.change;
        EXPECT_EQ(alone.used, 0u) << c.change;
        for (const bool prepare : {false, true}) {
            const Outcome walked = run(4, prepare, c.apply);
            const std::string label = std::string(c.change) + (prepare ? ", prepared" : ", walked alone");
            EXPECT_EQ(walked.used, prepare && c.walkHolds ? 1u : 0u) << label;
            EXPECT_EQ(walked.chosen, alone.chosen) << label;
            EXPECT_EQ(walked.list, alone.list) << label;
            EXPECT_EQ(walked.nextDraw, alone.nextDraw) << label;
            EXPECT_EQ(walked.asserts, alone.asserts) << label;
        }
    }
#ifndef NDEBUG
    // A move that nothing notes is caught by debug builds, which take every used look afresh.
    const Outcome unnoted = run(4, true, [&] { target(30)->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 200.0f)); });
    EXPECT_EQ(unnoted.used, 1u);
    EXPECT_NE(std::find_if(unnoted.asserts.begin(), unnoted.asserts.end(),
                           [](const std::u16string& a) { return a.find(u"a prepared target walk is the one walked afresh") != std::u16string::npos; }),
              unnoted.asserts.end());
#endif
    clear();
}

TEST_F(AttackerTest, FightersFollowTheirSquadAndSpreadOverATargetSquadOnTheStream) {
    const CombatKind squadKind{false, false, false, true, false};
    const CombatKind fighterKind{false, false, false, false, true};
    CombatTestEntity squad(40, squadKind), enemySquad(50, squadKind);
    Place(squad, 0, Vector3(0, 0, 0));
    Place(enemySquad, 1, Vector3(0, 0, 800));
    std::vector<std::unique_ptr<CombatTestEntity>> own, enemy;
    for (int i = 0; i < 2; ++i) {
        own.push_back(std::make_unique<CombatTestEntity>(41 + i, fighterKind));
        Place(*own.back(), 0, Vector3(0, 0, 0));
        own.back()->squad = &squad;
        squad.AddChild(own.back().get());
    }
    for (int i = 0; i < 3; ++i) {
        enemy.push_back(std::make_unique<CombatTestEntity>(51 + i, fighterKind));
        Place(*enemy.back(), 1, Vector3(0, 0, 800));
        enemySquad.AddChild(enemy.back().get());
    }
    RandomStream copy = g_Core->GetRandomStream(0);
    const int first = copy.GetRandomIndex(3);
    const int second = copy.GetRandomIndex(3);
    squad.SetAITarget(&enemySquad);
    EXPECT_EQ(own[0]->GetCurrentTarget(), enemy[static_cast<size_t>(first)].get());
    EXPECT_EQ(own[1]->GetCurrentTarget(), enemy[static_cast<size_t>(second)].get());
    // Asked again, each keeps its fighter and draws nothing.
    RandomStream before = g_Core->GetRandomStream(0);
    squad.UpdateSquadFighterTargets();
    EXPECT_EQ(own[0]->GetCurrentTarget(), enemy[static_cast<size_t>(first)].get());
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat());

    auto ship2 = Target(60, Vector3(0, 0, 900));
    squad.SetAITarget(ship2.get());
    EXPECT_EQ(own[1]->GetCurrentTarget(), ship2.get());
    squad.SetAITarget(nullptr);
    EXPECT_EQ(own[0]->GetCurrentTarget(), nullptr);
    for (auto& f : own) squad.RemoveChild(f.get());
    for (auto& f : enemy) enemySquad.RemoveChild(f.get());
}

TEST_F(AttackerTest, ATauntLastsWhileItsBuffDoes) {
    auto taunter = Target(11, Vector3(0, 0, 500));
    ship.boolModifiers[BuffEntityBoolModifierType::HasTauntTarget] = true;
    ship.SetTauntTarget(taunter.get());
    ship.ValidateTauntTarget();
    EXPECT_EQ(ship.GetTauntTarget(), taunter.get());
    OrbitBodyTestEntity well;
    taunter->SetParent(&well);
    ship.ValidateTauntTarget();  // no longer in one gravity well
    EXPECT_EQ(ship.GetTauntTarget(), nullptr);
    taunter->SetParent(nullptr);
    ship.SetTauntTarget(taunter.get());
    ship.boolModifiers[BuffEntityBoolModifierType::HasTauntTarget] = false;
    ship.ValidateTauntTarget();
    EXPECT_EQ(ship.GetTauntTarget(), nullptr);
}

// A taunt by instant action orders its owner to attack the first spawner when the owner may
// attack it; a spawner of its own side, a missing spawner or a dead owner gives no order.
TEST_F(AttackerTest, ATauntOrdersAnAttackOnTheFirstSpawnerOnlyWhenItMayBeAttacked) {
    auto enemy = Target(11, Vector3(0, 0, 500));
    auto friendly = Target(12, Vector3(0, 0, 400), 0);
    struct Case {
        const char* name;
        Entity* spawner;
        bool dead;
        int expectedOrder;
    };
    const Case cases[] = {
        {"enemy", enemy.get(), false, OrderType::ATTACK},
        {"own side", friendly.get(), false, OrderType::NONE},
        {"no spawner", nullptr, false, OrderType::NONE},
        {"dead owner", enemy.get(), true, OrderType::NONE},
    };
    for (const Case& c : cases) {
        ship.GetSegments().Clear();
        ship.IsDead = c.dead;
        BuffInstantAction taunt;
        taunt.buffInstantActionType = BuffInstantActionType::ForceAttackFirstSpawner;
        BuffInstantActionRunState state;
        BuffInstantActionParams params;
        params.owner = &ship;
        params.firstSpawner = c.spawner;
        taunt.Perform(state, params);
        EXPECT_EQ(ship.GetCurrentOrderType(), c.expectedOrder) << c.name;
        if (c.expectedOrder == OrderType::ATTACK) {
            ASSERT_FALSE(ship.GetSegments().IsEmpty()) << c.name;
        }
    }
    ship.IsDead = false;
    ship.GetSegments().Clear();
}

}  // namespace
}  // namespace Zorv::Testing

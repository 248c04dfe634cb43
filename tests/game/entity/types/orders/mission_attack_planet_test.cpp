// The attack-planet mission: its record, checksum and log line, its names, recruiting every
// 10 s, ally requests, the end of assembly, scouting, the finish in and out of retreat, its
// debug lines, its creation with the attack priority, and forming its ships into fleets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_attack_ai.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/types/orders/mission_attack_planet.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_economy_ship_slots.h"
#include "game/player/player_orbit_body_info.h"
#include "support/combat_test_entity.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The three flags are what Planet and PingedPlanet rely on: they set an owner and use the orbit
// body part to hold each player's view of the place.
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// A lane is neither child nor parent of anything; it takes part in the galaxy through Connect,
// which ties it to its two end planets.
MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// Rendering is off unless asked for. The fleet comparison test turns it on, because there the
// ships have to be marked visible in a frame.
MotionParts ShipParts(bool render = false) {
    MotionParts parts;
    parts.frigate = parts.move = parts.shipPhysics = parts.hyperspace = parts.order = parts.playerOwned = true;
    parts.formationMember = parts.fleetMember = true;
    parts.render = render;
    return parts;
}

// The definitions sit in a base of their own because bases are built in the order they are listed:
// they exist before IAttacker's constructor receives their addresses, and they are destroyed after
// it. As plain members of RosterShip they would be built too late.
struct AttackerDefinitions {
    IAttackerDefinition attackerDefinition;
    IWeaponOwnerDefinition weaponOwnerDefinition;
};

// A frigate of one role that can serve on a roster and attack.
class RosterShip : public AttackerDefinitions, public MotionTestEntity, public IAttacker, public IMissionRosterMember {
public:
    RosterShip(int id, int role, bool render = false)
        : MotionTestEntity(id, ShipParts(render)), IAttacker(this, &attackerDefinition, &weaponOwnerDefinition, true) {
        definition.roleTypes = {role};
        definition.slotCount = 2.0f;
        // The pointer leads to the ship's own member, so a copied or moved ship would point into
        // another object. The fixture keeps its ships in unique_ptrs, which leaves their addresses
        // unchanged when the vector grows.
        frigateDefinition = &definition;
        // A ship needs linear acceleration to leave its well by a jump. The idle frigate test sets
        // this to 0 to get a ship that is stuck.
        physicsDefinition.maxAccelerationLinear = 10.0f;
        physicsDefinition.maxSpeedLinear = 100.0f;
    }
    // The orders are detached here, while the members and bases of the ship are all still alive.
    ~RosterShip() override { orders.DetachFromEntity(this); }
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    ZV_ENTITY_PART(Attacker, IAttacker)
    IFrigateDefinition definition;
};

// Clears a mission by hand as the computer player's removal would.
void Clear(IMission& mission) {
    // Finish goes first, while the roster and the owner are still set, since it clears orders or
    // sends retreats to the ships it finds there. The fields then take the values of a mission
    // that belongs to nobody: -1 for both players and the priority, and no target.
    mission.Finish();
    mission.ClearRoster();
    mission.playerOwnerIndex = -1;
    mission.sourcePlayerIndex = -1;
    mission.priority = -1.0f;
    mission.target = nullptr;
}

// Building a string from a null pointer is undefined, so null becomes a visible text. A name that
// is missing by mistake then fails the comparison with a readable message instead of ending the
// run.
std::u16string Text(const Char* s) { return s != nullptr ? std::u16string(s) : u"(null)"; }

// Player 1 owns the mission and player 2 the target. Tests do not play a game: they write player
// 1's knowledge into View and knowledge, place ships with Ship, join planets with Lane, set the
// clock, and then call one step of the mission or of the planner and read the fields it changed.
class AttackPlanetMission : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("MissionAttackPlanet", "MissionAttackPlanet.entity");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        game.AddSampleDefinition("MissionColonize", "MissionColonize.entity");
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.AddDefinition("WeaponA", "entityType \"Weapon\"\n");
        // The registry is loaded after the last definition has been added and before the first
        // Create, which looks its type up by name.
        game.LoadRegistry();
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
        // Ticks and seconds are set separately, and the tests keep them at 100 ticks a second:
        // 1000 ticks are 10.0 s. A limit of 180 s is therefore 18000 frames in the scouting test.
        g_TimeSystem->SetGameTime(1000, 10.0);
        // One pairing of damage and armour gets a multiplier of 1.0. That makes the sums in the
        // tests simple: dps[0] works in full against hit points in slot 0 and does nothing to
        // those in slot 1.
        damage.damagePercentBonus[0][0] = 1.0f;
        SetDamageData(&damage);
        previousConstants = g_GameplayConstants;
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        // The two names are found by their key, not by a fixed position, so a change in the order
        // of kKeys does not put a name in the wrong place. Fleets formed by the mission code and
        // missions made by the planner need them.
        for (int i = 0; i < Names::kCount; ++i) {
            const std::u16string key = Names::kKeys[i];
            if (key == u"fleetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"FleetA");
            if (key == u"missionAttackPlanetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionAttackPlanet");
        }
        // The global is pointed at the fixture's own constants. The pointer it held is kept and
        // put back in TearDown, because these constants end with the fixture.
        g_GameplayConstants = &constants;
        target = Planet(2);
        Entity* entity = game.Create("MissionAttackPlanet");
        // The mission is made directly and is in no player's mission list. A test that needs it
        // there pushes it into the list itself and takes it out again before it ends, so that the
        // list and TearDown do not both deal with it.
        mission = static_cast<Mission_AttackPlanet*>(entity);
        mission->playerOwnerIndex = 1;
        mission->sourcePlayerIndex = 1;
        mission->priority = 10.0f;
        mission->target = target;
        mission->m_attackType = AttackMissionType::AttackPlanet;
    }
    void TearDown() override {
        // Ships leave their fleets first, then the mission, the player lists, the planets' records
        // and the parents let go of them. After that the game's entities are released, and the
        // ships are destroyed last. In another order something would still point at an entity that
        // is gone.
        for (auto& ship : ships) {
            if (ship->GetIFleetMemberPtr()->GetFleet() != nullptr) ship->SetFleet(nullptr);
        }
        if (mission != nullptr) Clear(*mission);
        for (int i = 0; i < 3; ++i) {
            players[i].GetMissionManagement().RemoveAllMissions();
            players[i].GetEntities().detectedOrbitBodies.Clear();
            players[i].GetEntities().ownedFrigates.Clear();
        }
        for (auto& ship : ships) {
            // The planets outlive the ships here, and their per-player records hold ship pointers,
            // so each planet forgets each ship, whichever planet it was at when the test ended.
            for (auto& body : bodies) body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
        game.ReleaseAll();
        ships.clear();
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
        g_GameplayConstants = previousConstants;
        SetDamageData(nullptr);
    }

    // Player 1 starts with full and correct knowledge of the planet: explored, with its true
    // owner. The last known owner is a copy, so a test that later writes playerOwnerIndex changes
    // the real owner and leaves the remembered one as it was.
    MotionTestEntity* Planet(int owner) {
        bodies.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(bodies.size()), PlanetParts()));
        MotionTestEntity& body = *bodies.back();
        body.SetGalaxy(&game.GetGalaxy());
        body.playerOwnerIndex = owner;
        body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        knowledge.explored.insert({&body, 1});
        knowledge.lastOwner[{&body, 1}] = owner;
        return &body;
    }
    // Planets are numbered from 100, ships from 200 and lanes from 500, each by its place in its
    // vector. The ranges stay apart for the few entities a test makes; ids chosen by hand, such as
    // 150 or 300, have to keep clear of them.
    void Lane(MotionTestEntity& a, MotionTestEntity& b) {
        lanes.push_back(std::make_unique<MotionTestEntity>(500 + static_cast<int>(lanes.size()), LaneParts()));
        Connect(*lanes.back(), a, b);
    }
    // The ship belongs to player 1 and has one role. With a null planet it gets no parent and is
    // entered in no record, which is enough for tests that do not care where it is.
    RosterShip* Ship(int role, MotionTestEntity* at) {
        ships.push_back(std::make_unique<RosterShip>(200 + static_cast<int>(ships.size()), role));
        RosterShip* ship = ships.back().get();
        ship->SetGalaxy(&game.GetGalaxy());
        ship->playerOwnerIndex = 1;
        if (at != nullptr) {
            ship->SetParent(at);
            // The parent and the entry in player 1's record are two separate facts. A test that
            // moves a ship to another planet has to move both, as the staging planet test does.
            View(*at).ownedCapitalShipsAndFrigates.PushBack(ship);
        }
        return ship;
    }
    // The result is a reference into the planet's own record, so writing to it changes what the
    // player knows. Player 1, the mission's owner, is the default.
    PlayerOrbitBodyInfo& View(Entity& body, int player = 1) {
        return *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player);
    }

    ReportRecorder reports;
    HeadlessGame game;
    // The players take the galaxy of game, so game has to be declared above them. Members are
    // destroyed in reverse, which also ends the players before the galaxy they refer to.
    TestPlayers players{game.GetGalaxy(), 3};
    FakeOrbitBodyKnowledge knowledge;
    DamageData damage;
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
    std::vector<std::unique_ptr<RosterShip>> ships;
    MotionTestEntity* target = nullptr;
    Mission_AttackPlanet* mission = nullptr;
};

TEST_F(AttackPlanetMission, ANewMissionIsDoneAndItsRecordRoundTripsWithItsChecksum) {
    Mission_AttackPlanet fresh(nullptr);
    EXPECT_TRUE(fresh.IsDone());
    // The shared defaults (0xBF80BF7F) with both times 0 and the state and purpose -1.
    const uint32_t fresh_sum = 0xBF80BF7Fu + 2u * CheckSum::Fletcher32(0.0f) - 2u;
    // The state and the purpose are both -1. In an unsigned sum each adds 0xFFFFFFFF, which is the
    // same as taking 1 away, hence the 2 subtracted from the total.
    EXPECT_EQ(fresh.ComputeCheckSum(), fresh_sum);
    // The log line prints the sum as a signed number, so the expected text casts it to int first.
    // A sum above 2147483647 appears with a minus sign.
    EXPECT_EQ(game.CheckSumLine(fresh), u"Mission_AttackPlanet:" + [&] {
        const std::string n = std::to_string(static_cast<int>(fresh_sum));
        return std::u16string(n.begin(), n.end());
    }() + u"\n");

    Entity* reference = game.Create("MissionExplore");  // a galaxy entity that a saved reference finds
    mission->target = reference;
    mission->Start();
    // The fields get values unlike those of a new mission, so that a field left out of the record
    // would show as a difference in the third mission.
    mission->state = Mission_AttackPlanet::State::Attack;
    mission->m_attackType = AttackMissionType::ClearOrbitForColonize;
    mission->isRosterComplete = true;
    mission->isForced = true;
    mission->attackStartTime = 12.5f;
    mission->nextTimeToAssignAttackFleet = 22.5f;
    Entity* second = game.Create("MissionAttackPlanet");
    Entity* third = game.Create("MissionAttackPlanet");
    // The record passes through two further missions, and the third has to come out with the
    // checksum, state and purpose of the first.
    EXPECT_TRUE(game.RecordRoundTrips(*mission->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
    const uint32_t sum = mission->ComputeCheckSum();
    EXPECT_EQ(third->GetICheckSumPtr()->ComputeCheckSum(), sum);
    // The terms are the priority 10, owner and source 1 each, the target's id, the two times, both
    // flags, then state 2 for Attack and purpose 4 for ClearOrbitForColonize. A sum does not
    // notice two values that changed places, which is why the text of the record is compared as
    // well.
    const uint32_t expected = 0u + CheckSum::Fletcher32(10.0f) + 1u + 1u + static_cast<uint32_t>(reference->GetEntityID()) +
                              CheckSum::Fletcher32(12.5f) + CheckSum::Fletcher32(22.5f) + 1u + 1u + 2u + 4u;
    EXPECT_EQ(sum, expected);
    const std::string text = game.RecordText([&](Archive& a) { mission->GetIArchivePtr()->Write(a); });
    EXPECT_NE(text.find("roster 0\nState 2\nm_attackType 4\nisRosterComplete TRUE\nisForced TRUE\nattackStartTime 12.5"),
              std::string::npos)
        << text;
    EXPECT_EQ(static_cast<Mission_AttackPlanet*>(third)->state, Mission_AttackPlanet::State::Attack);
    EXPECT_EQ(static_cast<Mission_AttackPlanet*>(third)->m_attackType, AttackMissionType::ClearOrbitForColonize);
    // Both copies read an owner and a target from the record, so they are emptied like the
    // fixture's mission before TearDown releases the entities.
    for (Entity* e : {second, third}) Clear(*e->GetIMissionPtr());
}

TEST_F(AttackPlanetMission, StatesAndAssemblyReasonsHaveNamesAndOthersAreReported) {
    const std::vector<std::u16string> states = {u"AssembleForLaunch", u"Launching", u"Attack", u"Retreat"};
    for (int i = 0; i < 4; ++i) {
        mission->state = i;
        EXPECT_EQ(Text(mission->GetStateName()), states[static_cast<size_t>(i)]);
    }
    mission->isDoneAssemblyReason = 5;
    EXPECT_EQ(Text(mission->GetIsDoneAssemblyReasonName()), u"SiegeCanTakeOutPlanet");
    // The two names treat -1 differently. For the reason it is a proper value meaning that none
    // was found, printed as "Invalid"; for the state, which is -1 once a mission has finished,
    // there is no name and the call is reported.
    mission->isDoneAssemblyReason = -1;
    EXPECT_EQ(Text(mission->GetIsDoneAssemblyReasonName()), u"Invalid");
    mission->state = -1;
    EXPECT_EQ(mission->GetStateName(), nullptr);
    // The reasons end at 5, so 6 is the first value past them. Together with the state of -1 above
    // it makes the two reports counted below.
    mission->isDoneAssemblyReason = 6;
    EXPECT_EQ(mission->GetIsDoneAssemblyReasonName(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    reports.Clear();
    mission->state = 1;
    EXPECT_TRUE(mission->IsLaunchedOrAttacking());
    mission->state = 0;
    EXPECT_FALSE(mission->IsLaunchedOrAttacking());
}

TEST_F(AttackPlanetMission, RecruitingRunsAtMostEveryTenSecondsAndEachPassClearsTheCompleteFlag) {
    mission->Start();
    EXPECT_EQ(mission->state, Mission_AttackPlanet::State::AssembleForLaunch);
    // Start sets the next pass to the current time, 10.0 s, so the first call is due at once and
    // moves it on by ten seconds to 20.0.
    EXPECT_FLOAT_EQ(mission->nextTimeToAssignAttackFleet, 10.0f);
    mission->AssignAttackFleetIfDue();
    EXPECT_FLOAT_EQ(mission->nextTimeToAssignAttackFleet, 20.0f);
    // The flag is set by hand to show whether a pass ran, since a pass clears it when the roster
    // falls short. At 19.99 s it survives; at exactly 20.0 s the pass is due and it is gone.
    mission->isRosterComplete = true;
    g_TimeSystem->SetGameTime(1999, 19.99);
    mission->AssignAttackFleetIfDue();
    EXPECT_TRUE(mission->isRosterComplete) << "not yet due";
    g_TimeSystem->SetGameTime(2000, 20.0);
    mission->AssignAttackFleetIfDue();
    EXPECT_FALSE(mission->isRosterComplete);
    EXPECT_FLOAT_EQ(mission->nextTimeToAssignAttackFleet, 30.0f);
}

TEST_F(AttackPlanetMission, RecruitingTakesFreeFightersNearTheTargetButAnAllyRequestNoNewShips) {
    // The ships stand at an own planet one lane from the target, and player 1 has that planet
    // among its detected ones. All three are free, so their roles alone decide who is taken.
    MotionTestEntity* near = Planet(1);
    Lane(*near, *target);
    players[1].GetEntities().detectedOrbitBodies.PushBack(near);
    RosterShip* light = Ship(FrigateRoleType::Light, near);
    RosterShip* colony = Ship(FrigateRoleType::Colony, near);
    RosterShip* carrier = Ship(FrigateRoleType::Carrier, near);
    mission->Start();
    mission->AssignAttackFleet(true);
    // The carrier always fights; a light frigate needs a usable attack; a colony ship never.
    EXPECT_TRUE(mission->roster.Contains(carrier));
    EXPECT_FALSE(mission->roster.Contains(colony));
    // Ships made by Ship carry no weapons, so the light frigate has no usable attack and stays
    // out, although its role is a fighting one.
    EXPECT_FALSE(mission->roster.Contains(light));
    EXPECT_EQ(carrier->m_pMission, mission);
    // The carrier is let go so that the ally request starts with an empty roster while a ship that
    // a conquest would take is free nearby.
    mission->ClearRoster();

    mission->m_attackType = AttackMissionType::AllyRequestAttackPlanet;
    mission->AssignAttackFleet(false);
    EXPECT_TRUE(mission->roster.IsEmpty());
    EXPECT_FALSE(mission->isRosterComplete);
    // The ship is put on the roster by hand, because the request did not take it by itself. The
    // pass then leaves the size at 1 and calls the roster complete without comparing strengths.
    mission->AssignToRoster(carrier);
    mission->AssignAttackFleet(false);
    EXPECT_EQ(mission->roster.Size(), 1);
    EXPECT_TRUE(mission->isRosterComplete) << "an ally request is complete once it has a ship";
}

// A roster is complete once it beats the defence last seen at the target by more than half
// again (its time to destroy the enemy's fighting hit points against the enemy's time to
// destroy its own) and destroys the other hit points there within 300 s; how much fleet supply
// is left does not matter, for the first conquest neither. The enemy: 100 hit points, 10 damage
// a second; the roster deals 10 a second.
TEST_F(AttackPlanetMission, ARosterIsCompleteAboveHalfAgainTheDefenceWithinThreeHundredSeconds) {
    MotionTestEntity* near = Planet(1);
    RosterShip* ship = Ship(FrigateRoleType::Carrier, near);
    // The mission is listed with its player for the length of this test and removed at the end, so
    // that TearDown's RemoveAllMissions does not meet the mission that the fixture clears by hand.
    players[1].GetMissionManagement().GetMissions().PushBack(mission);
    PlayerEconomyShipSlots& slots = players[1].GetEconomy().shipSlots;
    mission->Start();
    mission->AssignToRoster(ship);
    struct Case {
        float rosterHitPoints, otherHitPoints, maxSupply;
        bool complete;
    };
    // The roster needs 100 / 10 = 10 s for the enemy's fighting hit points. With 150 of its own it
    // lasts 15 s, a ratio of exactly 1.5, which is not enough; with 151 the ratio is 1.51. The
    // other hit points take 3000 / 10 = 300 s, still allowed, or 301 s, which is too long.
    const Case cases[] = {
        {150.0f, 0.0f, 1000.0f, false},    // exactly half again
        {151.0f, 0.0f, 1000.0f, true},     //
        {151.0f, 3000.0f, 1000.0f, true},  // 300 s for the other hit points
        {151.0f, 3010.0f, 1000.0f, false}, // 301 s
        {151.0f, 0.0f, 0.0f, true},        // no supply left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rosterHitPoints << " " << c.otherHitPoints << " " << c.maxSupply);
        slots.maxSupplySlots = c.maxSupply;
        FleetInfo enemy;
        enemy.dps[0] = 10.0f;
        enemy.combatHitPoints[0] = 100.0f;
        enemy.nonCombatHitPoints[0] = c.otherHitPoints;
        FleetInfo roster;
        roster.dps[0] = 10.0f;
        roster.combatHitPoints[0] = c.rosterHitPoints;
        // A complete row would otherwise leave the flag set for the next one. The first call then
        // passes the same strengths for a ship that does not count, so the flag can come only from
        // the second call.
        mission->isRosterComplete = false;
        mission->CountShipTowardsRoster(roster, false, enemy, ship);
        EXPECT_FALSE(mission->isRosterComplete) << "a ship that does not count";
        mission->CountShipTowardsRoster(roster, true, enemy, ship);
        EXPECT_EQ(mission->isRosterComplete, c.complete);
        // A ship of none of the wanted roles is released once the roster is complete.
        mission->UpdateRosterMemberRelease(ship);
        // The release works in both directions: the ship is releasable after the third row and has
        // to be held again after the fourth, where the roster is no longer complete.
        EXPECT_EQ(ship->isReleasable, c.complete);
    }
    players[1].GetMissionManagement().GetMissions().RemoveIfPresent(mission);
}

// Launched or attacking is the state alone. An attack is a fight under way (its ships kept from
// later missions) while launched, or while attacking a target that fights back or belongs to an
// enemy; one holding a quiet planet nobody owns (waiting there for a colony ship) is not, or it
// would keep its ships there for as long as the colony ship does not come.
TEST_F(AttackPlanetMission, HoldingAQuietUnownedPlanetIsAttackingButNoFightUnderWay) {
    MotionTestEntity* unowned = Planet(-1);
    struct Case {
        int state;
        MotionTestEntity* at;
        float enemyDps;
        bool launchedOrAttacking, underWay;
    };
    using S = Mission_AttackPlanet::State;
    // Neighbouring rows change one thing at a time. The third and fourth differ in the owner of
    // the planet, the fourth and fifth in the enemy's damage, 0 or 5. Launching counts as under
    // way even towards a quiet planet nobody owns, and a retreat counts as neither, even with
    // enemies present.
    const Case cases[] = {{S::AssembleForLaunch, target, 0.0f, false, false}, {S::Launching, unowned, 0.0f, true, true},
                          {S::Attack, target, 0.0f, true, true},              {S::Attack, unowned, 0.0f, true, false},
                          {S::Attack, unowned, 5.0f, true, true},             {S::Retreat, target, 5.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.at->playerOwnerIndex << " " << c.enemyDps);
        mission->target = c.at;
        mission->state = c.state;
        View(*c.at).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.enemyDps;
        EXPECT_EQ(mission->IsLaunchedOrAttacking(), c.launchedOrAttacking);
        EXPECT_EQ(mission->IsUnderWay(), c.underWay);
        View(*c.at).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 0.0f;
    }
    mission->target = target;
}

// A conquest whose planet was bombed out (nobody owns it, the player's colony ship goes for it)
// recruits as every conquest does, and the conquest planner ends it once the planet is no
// conquest target.
TEST_F(AttackPlanetMission, AConquestOfABombedOutPlanetRecruitsAndEndsAsAnyConquest) {
    PlayerSystem& system = game.GetPlayerSystem();
    // The planner looks players up through the player system, which holds plain pointers to the
    // fixture's players. The slots are emptied at the end because those players do not outlive the
    // test.
    for (int i = 0; i < 3; ++i) system.normalPlayers[i] = &players[i];
    MissionManagement& missions = players[1].GetMissionManagement();
    MotionTestEntity* home = Planet(1);
    Lane(*home, *target);
    players[1].GetEntities().ownedPlanets.PushBack(home);
    players[1].GetEntities().detectedOrbitBodies.PushBack(home);
    players[1].GetEntities().detectedOrbitBodies.PushBack(target);
    missions.GetMissions().PushBack(mission);
    mission->Start();
    // One ship already holds the bombed-out planet and the other is free at the home planet one
    // lane away, so taking the second shows that recruiting goes on with ships present.
    RosterShip* held = Ship(FrigateRoleType::Carrier, target);
    RosterShip* spare = Ship(FrigateRoleType::Carrier, home);
    mission->AssignToRoster(held);
    // The owner changes after the mission has started, as a bombing would do it. The mission keeps
    // its purpose, and player 1's remembered owner is still player 2.
    target->playerOwnerIndex = -1;
    // The colony mission has the same target and, at 15, a higher priority than the conquest at
    // 10. Neither fact may stop the conquest from recruiting.
    Entity* colonize = missions.CreateOwnMission(target, EntityDefName(u"MissionColonize"), 15.0f);
    ASSERT_NE(colonize, nullptr);
    // The clock stands at 10.0 s, so a due time of 0 makes the next call run a pass at once.
    mission->nextTimeToAssignAttackFleet = 0.0f;
    mission->AssignAttackFleetIfDue();
    EXPECT_TRUE(mission->roster.Contains(spare)) << "a conquest takes new ships";
    EXPECT_TRUE(mission->isRosterComplete) << "nothing is seen there";
    GalaxyEntityList none;
    // An empty list of candidates means that no planet is a conquest target any more, so the
    // conquest is finished, ships and all.
    missions.FinishAttackMissionsWithoutTarget(none, AttackMissionType::AttackPlanet);
    EXPECT_TRUE(mission->IsDone());
    missions.RemoveMission(colonize);
    missions.GetMissions().RemoveIfPresent(mission);
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

TEST_F(AttackPlanetMission, AssemblyEndsAboveTheThresholdAndNeverWithNobodyStaged) {
    MotionTestEntity* staging = Planet(1);
    RosterShip* ship = Ship(FrigateRoleType::Carrier, staging);
    mission->Start();
    mission->AssignToRoster(ship);
    // The enemy at the target: 100 hit points, 1 damage per second.
    View(*target).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 1.0f;
    View(*target).lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[0] = 100.0f;
    FleetInfo staged;
    staged.dps[0] = 1.0f;
    // The staged ships need 100 / 1 = 100 s for the enemy, who needs 125 / 1 = 125 s for them:
    // 1.25, equal to the threshold and not above it. One more hit point gives 1.26 and ends the
    // assembly, provided somebody is staged.
    staged.combatHitPoints[0] = 125.0f;  // ratio exactly 1.25
    EXPECT_FALSE(mission->IsAssemblyDone(staged, 1, 1.25f));
    staged.combatHitPoints[0] = 126.0f;
    EXPECT_FALSE(mission->IsAssemblyDone(staged, 0, 1.25f)) << "nobody at a staging planet";
    EXPECT_TRUE(mission->IsAssemblyDone(staged, 1, 1.25f));
    EXPECT_EQ(Text(mission->GetIsDoneAssemblyReasonName()), u"WillDefeat");
    // With 10 hit points the ratio is 0.1, far below the threshold. The assembly can end only
    // because the roster is complete, and the reason changes to match.
    staged.combatHitPoints[0] = 10.0f;
    mission->isRosterComplete = true;
    EXPECT_TRUE(mission->IsAssemblyDone(staged, 1, 1.25f));
    EXPECT_EQ(Text(mission->GetIsDoneAssemblyReasonName()), u"RosterReady");
}

// A launched roster flies on while it can launch, also into a defence seen at the target since
// the launch.
TEST_F(AttackPlanetMission, ALaunchedRosterFliesOnWhileItCanLaunch) {
    MotionTestEntity* near = Planet(1);
    Lane(*near, *target);
    players[1].GetEntities().detectedOrbitBodies.PushBack(near);
    RosterShip* ship = Ship(FrigateRoleType::Siege, near);
    mission->Start();
    mission->AssignToRoster(ship);
    mission->nextTimeToAssignAttackFleet = 1.0e9f;  // no recruiting in this test
    mission->state = Mission_AttackPlanet::State::Launching;
    mission->Update(0.1f);
    EXPECT_EQ(mission->state, Mission_AttackPlanet::State::Launching) << "nothing known at the target";
    View(*target).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 5.0f;
    // The roster is one unarmed ship and could not beat 1000 hit points, so a fresh comparison of
    // strengths would call it back. Staying in Launching shows that the state does not depend on
    // one.
    View(*target).lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[0] = 1000.0f;
    mission->Update(0.1f);
    EXPECT_EQ(mission->state, Mission_AttackPlanet::State::Launching) << "a defence seen since the launch";
    EXPECT_FALSE(mission->IsDone());
    // The flight left orders on the ship. They are cleared while the planets they lead to still
    // exist.
    ship->orders.ClearOrders(1, false);
}

TEST_F(AttackPlanetMission, AScoutGoesOnlyToATargetNotSeenForMoreThan180Seconds) {
    MotionTestEntity* staging = Planet(1);
    RosterShip* scout = Ship(FrigateRoleType::Scout, staging);
    mission->Start();
    mission->AssignToRoster(scout);
    Galaxy::EntityList group;
    group.PushBack(scout);
    PlayerOrbitBodyInfo& view = View(*target);
    view.isExplored = true;
    // The frame comes out as -17000; what counts is its distance to the current frame, 1000. At
    // 18000 frames the target is not yet out of date, and one frame more, 180.01 s, sends the
    // scout.
    view.sensorSystemLastDetectedFrame = 1000 - 18000;  // exactly 180 s ago
    EXPECT_EQ(mission->SendScoutToTarget(group), nullptr);
    EXPECT_FALSE(scout->orders.HasCurrentOrder());
    view.sensorSystemLastDetectedFrame = 1000 - 18001;
    EXPECT_EQ(mission->SendScoutToTarget(group), scout);
    EXPECT_EQ(scout->orders.GetLastOrderTarget(), target);
    // Already on its way: returned without a second order.
    const int segments = scout->orders.GetSegments().Size();
    // The scout already has an order to the target, so the call names it again and adds nothing.
    // Without that check each update would lengthen its queue by one more order.
    EXPECT_EQ(mission->SendScoutToTarget(group), scout);
    EXPECT_EQ(scout->orders.GetSegments().Size(), segments);
    scout->orders.ClearOrders(1, false);
    // An unexplored target gets one at once.
    view.isExplored = false;
    view.sensorSystemLastDetectedFrame = -1;
    // Its orders were cleared above, so the scout is free again and this is not the case of a ship
    // already on its way.
    EXPECT_EQ(mission->SendScoutToTarget(group), scout);
}

TEST_F(AttackPlanetMission, FinishingInRetreatSendsRetreatOrdersElseOnlyClearsOrders) {
    // The ship stands at an enemy planet with a lane to an own one, so a retreat has a place to
    // lead to.
    MotionTestEntity* here = Planet(2);
    MotionTestEntity* home = Planet(1);
    Lane(*here, *home);
    RosterShip* ship = Ship(FrigateRoleType::Carrier, here);
    mission->Start();
    mission->AssignToRoster(ship);
    // The order gives Finish something to clear; without it the check for no current order would
    // hold before the call as well.
    ship->orders.PushMoveToleranceOrder(target, true, 0, false, 1.0f);
    mission->Finish();
    EXPECT_FALSE(ship->orders.HasCurrentOrder());
    EXPECT_EQ(ship->m_pMission, nullptr);
    EXPECT_EQ(mission->state, -1);

    // Finish left the target and the owner in place, so Start alone makes the mission usable
    // again. The roster has to be filled anew because Finish emptied it.
    mission->Start();
    mission->AssignToRoster(ship);
    mission->state = Mission_AttackPlanet::State::Retreat;
    mission->Finish();
    // In the Retreat state the ships end with a retreat order instead of none, and still leave the
    // roster, so they fly home without a mission.
    ASSERT_TRUE(ship->orders.HasCurrentOrder());
    EXPECT_EQ(ship->orders.GetCurrentOrderType(), OrderType::Retreat);
    EXPECT_TRUE(mission->roster.IsEmpty());
    ship->orders.ClearOrders(1, false);
}

TEST_F(AttackPlanetMission, AMissingOrInvalidTargetEndsTheMissionButAForcedOneKeepsOn) {
    mission->Start();
    mission->target = players[1].GetEntities().homePlanet;  // none
    mission->Update(0.1f);
    EXPECT_TRUE(mission->IsDone());
    // An own planet with nobody to fight is no target for a conquest, unless forced.
    MotionTestEntity* own = Planet(1);
    mission->target = own;
    mission->Start();
    mission->Update(0.1f);
    EXPECT_TRUE(mission->IsDone());
    // Planet, knowledge and purpose are those of the run that just ended; isForced is the one
    // difference. The mission stays in its first state instead of finishing.
    mission->Start();
    mission->isForced = true;
    mission->Update(0.1f);
    EXPECT_FALSE(mission->IsDone());
    EXPECT_EQ(mission->state, Mission_AttackPlanet::State::AssembleForLaunch);
}

// Player 0 is the local human at peace with the computer player 1, which has discovered it.
class AttackPlanetTaunts : public AttackPlanetMission {
protected:
    void SetUp() override {
        AttackPlanetMission::SetUp();
        PlayerSystem& system = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            system.normalPlayers[i] = &players[i];
            // The sensor records are given their number of players before SetDiscovered marks one
            // of them further down.
            players[i].GetSensorInfo().SetPlayerCount(3);
        }
        system.SetActivePlayerIndex(0);
        players[1].SetPlayerAIControlActive(true);
        players[1].GetSensorInfo().SetDiscovered(0);
        // Each side keeps its own status for the treaty, so both are set. The help request test
        // clears player 0's side alone, and that is enough to count as not at peace.
        players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
        players[1].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    }
    void TearDown() override {
        PlayerSystem& system = game.GetPlayerSystem();
        system.SetActivePlayerIndex(-1);
        for (Entity*& p : system.normalPlayers) p = nullptr;
        AttackPlanetMission::TearDown();
    }
    // The receiving player notes the game time in seconds of the last taunt of each type. Tests
    // move the clock and compare with this stamp to learn whether a taunt arrived now or earlier.
    float Received(int type) { return players[0].GetDiplomacyAI().tauntTime[type]; }
};

TEST_F(AttackPlanetTaunts, AnAllyRequestGivenUpTellsOnlyALocalRequester) {
    struct Case {
        int attackType;
        int source;
        bool told;
    };
    const Case cases[] = {{AttackMissionType::AllyRequestAttackPlanet, 0, true},
                          {AttackMissionType::AllyRequestDefendPlanet, 0, true},
                          {AttackMissionType::AllyRequestAttackPlanet, 2, false},
                          {AttackMissionType::AttackPlanet, 0, false}};
    // Each row runs a second later than the one before, at 20, 21, 22 and 23 s. The stamp of an
    // earlier row therefore cannot pass for a taunt of this one, and whole seconds compare exactly
    // as floats.
    int tick = 2000;
    for (const Case& c : cases) {
        g_TimeSystem->SetGameTime(tick, tick / 100.0);
        mission->m_attackType = c.attackType;
        mission->sourcePlayerIndex = c.source;
        // Without a target the first Update gives the mission up, which is the moment when the
        // requester would be told.
        mission->target = nullptr;
        mission->Start();
        mission->Update(0.1f);
        EXPECT_TRUE(mission->IsDone());
        EXPECT_EQ(Received(TauntType::AllyRequestFinished) == tick / 100.0f, c.told) << c.attackType << " " << c.source;
        tick += 100;
    }
}

TEST_F(AttackPlanetTaunts, AHardPressedAllyAsksTheLocalPlayerForHelpAtADetectedTarget) {
    g_TimeSystem->SetGameTime(100000, 1000.0);
    // The target is detected by the owner now.
    game.GetGalaxy().m_SensorSystem.lastUpdateFrame = 5;
    // A planet counts as detected now when its frame equals that of the last sensor update. 5
    // matches; the 4 used further down is one update old.
    View(*target).sensorSystemLastDetectedFrame = 5;
    mission->NotifyAllyOfAttack(TauntType::AllyDefenseRequest);
    EXPECT_EQ(Received(TauntType::AllyDefenseRequest), 1000.0f);
    // Not detected, not at peace, or the local player's own mission: nothing is asked.
    g_TimeSystem->SetGameTime(200000, 2000.0);
    View(*target).sensorSystemLastDetectedFrame = 4;
    mission->NotifyAllyOfAttack(TauntType::AllyAttackRequest);
    View(*target).sensorSystemLastDetectedFrame = 5;
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = false;
    mission->NotifyAllyOfAttack(TauntType::AllyAttackRequest);
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    mission->NotifyAllyOfAttack(TauntType::AllyAttackRequest);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    // One check covers the three refused requests: not detected, not at peace, and the mission
    // owner being the local player. Any of them getting through would have stamped 2000.
    EXPECT_NE(Received(TauntType::AllyAttackRequest), 2000.0f);
    // With the conditions restored the same call at the same time goes through, so the refusals
    // above were not caused by a waiting time between taunts.
    mission->NotifyAllyOfAttack(TauntType::AllyAttackRequest);
    EXPECT_EQ(Received(TauntType::AllyAttackRequest), 2000.0f);
}

// The computer player 1 speaks with a race of its own: every taunt it may send has a text,
// the ally's requests naming the planet. The target answers pings.
class PingedPlanet : public MotionTestEntity, public IPing {
public:
    explicit PingedPlanet(int id) : MotionTestEntity(id, PlanetParts()) {}
    ZV_ENTITY_PART(Ping, IPing)
};

// The words a player reads come from three places that have to agree: the string file, the race's
// table of taunts, and the display name put in for %s. The mission's target is changed to a planet
// that can be pinged, so tests here work on pinged and leave the base fixture's target alone.
class AttackPlanetAllyWords : public AttackPlanetTaunts {
protected:
    void SetUp() override {
        AttackPlanetTaunts::SetUp();
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 3\n"
                           "StringInfo\n\tID \"IDS_DEFEND\"\n\tValue \"Hold %s with us\"\n"
                           "StringInfo\n\tID \"IDS_ATTACK\"\n\tValue \"Strike %s with us\"\n"
                           "StringInfo\n\tID \"IDS_FINISHED\"\n\tValue \"We are done\"\n");
        g_StringSystem->StartUp();
        // The numbers are positions in the string file just written: 0 for the defence text, 1 for
        // the attack text and 2 for the finished text. Inserting a string ahead of these would
        // shift them.
        race.tauntTable[TauntType::AllyDefenseRequest].Add(0);
        race.tauntTable[TauntType::AllyAttackRequest].Add(1);
        race.tauntTable[TauntType::AllyRequestFinished].Add(2);
        players[1].SetPlayerDef(&race);
        SetEntityDisplayNameSource([](const Entity*) { return std::u16string(u"Vega"); });
        pinged = std::make_unique<PingedPlanet>(150);
        pinged->SetGalaxy(&game.GetGalaxy());
        pinged->playerOwnerIndex = 2;
        pinged->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        mission->target = pinged.get();
        game.GetGalaxy().m_SensorSystem.lastUpdateFrame = 5;
        View(*pinged).sensorSystemLastDetectedFrame = 5;
    }
    void TearDown() override {
        SetEntityDisplayNameSource(nullptr);
        players[1].SetPlayerDef(nullptr);
        g_StringSystem->ShutDown();
        // The mission has to let go of the planet before the base TearDown works on it, and the
        // planet is destroyed after that, once nothing refers to it any longer.
        mission->target = nullptr;
        AttackPlanetTaunts::TearDown();
        pinged.reset();
    }
    IPlayerDef race;
    std::unique_ptr<PingedPlanet> pinged;
};

// A recruiting pass that leaves the roster short asks the local ally for help once the enemy
// at the target hits harder than 5000 damage per second (a defence) or 10000 (a conquest): the
// request names the planet and the owner pings it for the ally.
TEST_F(AttackPlanetAllyWords, AShortRosterAsksTheAllyForHelpAboveTheEnemyDamageOfItsPurpose) {
    struct Case {
        int attackType;
        float enemyDps;
        const char16_t* said;  // null: nothing
    };
    // Both limits are exclusive, so 5000 and 10000 stay silent while 5001 and 10001 speak. The
    // conquest at 9000 is above the limit for a defence and still says nothing, which shows that
    // the limits are separate. Clearing an orbit for a colony asks for no help even at 50000.
    const Case cases[] = {{AttackMissionType::DefendPlanet, 5000.0f, nullptr},
                          {AttackMissionType::DefendPlanet, 5001.0f, u"Hold Vega with us"},
                          {AttackMissionType::AttackPlanet, 10000.0f, nullptr},
                          {AttackMissionType::AttackPlanet, 9000.0f, nullptr},
                          {AttackMissionType::AttackPlanet, 10001.0f, u"Strike Vega with us"},
                          {AttackMissionType::ClearOrbitForColonize, 50000.0f, nullptr}};
    int tick = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attackType << " " << c.enemyDps);
        g_TimeSystem->SetGameTime(tick, tick / 100.0);
        tick += 100000;  // well past every interval of the receiver and the sender
        RecordingChatWindow chat;
        // A row that asks for help stamps the ping time, so it is set back before each row;
        // otherwise a silent row could not show that it sent no ping.
        pinged->lastPingTime = IPing::kNoPingTime;
        mission->m_attackType = c.attackType;
        View(*pinged).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.enemyDps;
        // The large number of hit points keeps the empty roster short of the defence, and a roster
        // that falls short is the condition for asking at all.
        View(*pinged).lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[0] = 1.0e6f;
        mission->AssignAttackFleet(true);
        EXPECT_FALSE(mission->isRosterComplete);
        if (c.said == nullptr) {
            EXPECT_TRUE(chat.messages.empty());
            EXPECT_EQ(pinged->lastPingTime, IPing::kNoPingTime);
            continue;
        }
        ASSERT_EQ(chat.messages.size(), 1u);
        EXPECT_EQ(chat.messages[0].text, c.said);
        EXPECT_EQ(chat.messages[0].fromPlayerIndex, 1);
        EXPECT_NE(pinged->lastPingTime, IPing::kNoPingTime) << "the ally is pointed at the planet";
    }
    View(*pinged).lastDetectedFleetInfoOfEnemyEntities.Reset();
}

// An ally request that loses its target tells the local requester that it is over, in the
// owner's words; a request of another player's is ended silently.
TEST_F(AttackPlanetAllyWords, AnAbandonedRequestTellsTheLocalRequesterInTheOwnersWords) {
    for (int source : {2, 0}) {
        RecordingChatWindow chat;
        g_TimeSystem->SetGameTime(100000 * (source + 1), 1000.0 * (source + 1));
        mission->m_attackType = AttackMissionType::AllyRequestDefendPlanet;
        // Player 0 is the local player. The two runs are alike in purpose and missing target, so
        // the source alone decides whether the words are sent.
        mission->sourcePlayerIndex = source;
        mission->target = nullptr;
        mission->Start();
        mission->Update(0.1f);
        EXPECT_TRUE(mission->IsDone());
        if (source != 0) {
            EXPECT_TRUE(chat.messages.empty());
            continue;
        }
        ASSERT_EQ(chat.messages.size(), 1u);
        EXPECT_EQ(chat.messages[0].text, u"We are done");
        EXPECT_EQ(chat.messages[0].fromPlayerIndex, 1);
    }
}

// A carrier frigate with one gun: 10 damage a second.
class ArmedRosterShip : public RosterShip, public IWeaponOwner {
public:
    // The weapon owner takes the address of a definition in the base of RosterShip. RosterShip is
    // listed first, so the definition is already built at that point.
    explicit ArmedRosterShip(int id) : RosterShip(id, FrigateRoleType::Carrier), IWeaponOwner(this, &weaponOwnerDefinition) {
        IWeaponDefinition gun;
        // One bank fires 10 damage and the cooldown is 1 s, which makes the 10 damage a second.
        gun.damagePerBank[WeaponBank::FRONT] = 10.0f;
        gun.preBuffCooldownTime = 1.0f;
        gun.damageEnums.m_DamageType = DamageType::ENERGY;
        gun.damageEnums.m_WeaponClassType = WeaponClassType::BEAM;
        weaponOwnerDefinition.weapons.push_back(gun);
        weaponOwnerDefinition.mainAttackType = 0;
        // The weapons are created last, after the definition has its gun and main attack type,
        // since they are built from what it holds at this moment.
        CreateWeapons(false);
    }
    // The weapons are taken down here, before the destructors of the bases end the definition they
    // were made from.
    ~ArmedRosterShip() override {
        ClearWeapons(false);
        ReleaseWeaponSetup();
    }
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override { return &layout; }
    IWeaponOwnerMeshDefData layout;
};

class AttackPlanetEnrouteWords : public AttackPlanetAllyWords {
protected:
    void SetUp() override {
        AttackPlanetAllyWords::SetUp();
        // The weapon's definition name is in place before any armed ship is made, because its
        // constructor creates a weapon straight away. The definition itself was added by the base
        // fixture.
        names.weaponDefName = EntityDefName(u"WeaponA");
        SetMiscEntityDefNames(&names);
        // The announcement borrows text 1, the attack request, so the test below expects "Strike
        // Vega with us" from a fleet on its way.
        race.tauntTable[TauntType::HostileFleetEnrouteForAttack].Add(1);
    }
    void TearDown() override {
        // The orders lead to pinged, which the base TearDown destroys, so they are cleared first.
        for (auto& ship : ships) ship->orders.ClearOrders(1, false);
        AttackPlanetAllyWords::TearDown();
        SetMiscEntityDefNames(nullptr);
    }
    // The counterpart of Ship for armed carriers. It continues the same numbering and the same
    // vector, so TearDown treats both kinds alike, and it needs a planet because it enters the
    // ship in that planet's record.
    RosterShip* Armed(Entity* at) {
        ships.push_back(std::make_unique<ArmedRosterShip>(200 + static_cast<int>(ships.size())));
        RosterShip* ship = ships.back().get();
        ship->SetGalaxy(&game.GetGalaxy());
        ship->playerOwnerIndex = 1;
        ship->SetParent(at);
        View(*at).ownedCapitalShipsAndFrigates.PushBack(ship);
        return ship;
    }
    MiscEntityDefNames names;
};

// A roster that turns to the attack announces it to the local player when the target is the
// local player's and the roster has more than 10 ships, naming the target.
TEST_F(AttackPlanetEnrouteWords, ALargeFleetTurningOnTheLocalPlayersPlanetAnnouncesItByName) {
    struct Case {
        int targetOwner;
        int shipCount;
        bool announced;
    };
    // Eleven is the first size above 10. The last row has enough ships, but its target belongs to
    // player 2, so the local player hears nothing.
    const Case cases[] = {{0, 11, true}, {0, 10, false}, {2, 11, false}};
    int tick = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetOwner << " " << c.shipCount);
        g_TimeSystem->SetGameTime(tick, tick / 100.0);
        tick += 100000;
        pinged->playerOwnerIndex = c.targetOwner;
        mission->m_attackType = AttackMissionType::AttackPlanet;
        mission->isForced = true;
        mission->Start();
        mission->nextTimeToAssignAttackFleet = 1.0e9f;  // no recruiting in this test
        while (static_cast<int>(mission->roster.Size()) < c.shipCount) mission->AssignToRoster(Armed(pinged.get()));
        // The window is opened after the roster has been filled, so it collects what the two
        // updates say and nothing from the preparation.
        RecordingChatWindow chat;
        // The ships were placed at the target itself, so a single update takes the mission from
        // assembling to attacking.
        mission->Update(0.1f);
        EXPECT_EQ(mission->state, Mission_AttackPlanet::State::Attack);
        // The tick was already moved on for the next row, so 100000 is taken off to get the time
        // of this update.
        EXPECT_FLOAT_EQ(mission->attackStartTime, static_cast<float>(tick - 100000) / 100.0f);
        if (c.announced) {
            ASSERT_EQ(chat.messages.size(), 1u);
            EXPECT_EQ(chat.messages[0].text, u"Strike Vega with us");
            EXPECT_EQ(chat.messages[0].fromPlayerIndex, 1);
        } else {
            EXPECT_TRUE(chat.messages.empty());
        }
        // Still attacking: no second word.
        chat.messages.clear();
        mission->Update(0.1f);
        EXPECT_TRUE(chat.messages.empty());
        for (auto& ship : ships) ship->orders.ClearOrders(1, false);
        mission->Finish();
        // The loop goes over the ships of earlier rows too, since they stay in the vector until
        // TearDown. Their entries are already gone, hence RemoveIfPresent. With the old ships
        // detached, the next row fills its roster from new ones and its count is exact.
        for (auto& ship : ships) {
            View(*pinged).ownedCapitalShipsAndFrigates.RemoveIfPresent(ship.get());
            ship->SetParent(nullptr);
        }
    }
}

TEST_F(AttackPlanetMission, TheDebugLinesNameTheTargetThePurposeAndTheState) {
    mission->Start();
    DebugTextRender::StringInfoVector lines;
    mission->GetDebugText(lines);
    ASSERT_EQ(lines.Size(), 2);
    const std::u16string first = lines[0].text.CStr();
    // A search that starts at 0 and has to return 0 is a test for a prefix, so anything printed
    // after the priority is left open. The target shows as "non-IName" because the test planet has
    // no name part.
    EXPECT_EQ(first.rfind(u"Ships: 0 Target: non-IName ID: " + [&] {
        const std::string n = std::to_string(mission->GetEntityID());
        return std::u16string(n.begin(), n.end());
    }() + u" Type: MissionAttackPlanet Src: 1 Priority: 10.0", 0), 0u) << std::string(first.begin(), first.end());
    EXPECT_EQ(std::u16string(lines[1].text.CStr()),
              u"     Obj: AttackPlanet State: AssembleForLaunch IsDoneAssemblyReason: Invalid IsRosterComplete FALSE");
    // Another kind shows its roster size; no target shows "None".
    Entity* explore = game.Create("MissionExplore");
    DebugTextRender::StringInfoVector other;
    explore->GetIMissionPtr()->GetDebugText(other);
    ASSERT_EQ(other.Size(), 2);
    EXPECT_NE(std::u16string(other[0].text.CStr()).find(u"Target: None"), std::u16string::npos);
    EXPECT_EQ(std::u16string(other[1].text.CStr()), u"     Roster Size: 0");
    // A purpose out of range is reported and printed as "Invalid", never as a null text.
    mission->m_attackType = 12;
    DebugTextRender::StringInfoVector bad;
    mission->GetDebugText(bad);
    EXPECT_EQ(std::u16string(bad[1].text.CStr()).rfind(u"     Obj: Invalid State", 0), 0u);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
    // A proper purpose is put back before TearDown finishes the mission, so the value out of range
    // goes no further than the debug text.
    mission->m_attackType = AttackMissionType::AttackPlanet;
}

TEST_F(AttackPlanetMission, AttackPrioritiesFollowThePurposeAndTheMainStar) {
    using T = AttackMissionType;
    MotionTestEntity* own = Planet(1);
    struct Case {
        int type;
        Entity* planet;
        float priority;
    };
    // The ClearOrbit rows show that the planet can matter as well as the purpose: 14 for an own
    // planet, 10 for another player's. Defending at 15 lies above clearing, and requests from an
    // ally at 16 lie above both.
    for (const Case& c : {Case{T::AttackQuest, target, 20.0f}, Case{T::AllyRequestAttackPlanet, target, 16.0f},
                          Case{T::AllyRequestDefendPlanet, target, 16.0f}, Case{T::DefendPlanet, own, 15.0f},
                          Case{T::ClearOrbit, own, 14.0f}, Case{T::ClearOrbit, target, 10.0f},
                          Case{T::ClearOrbitForColonize, target, 12.0f}, Case{T::ClearOrbitForCaptureResources, target, 12.0f},
                          Case{T::ClearOrbitForCaptureMinorFaction, target, 12.0f}, Case{T::AttackPlanet, target, 10.0f}}) {
        EXPECT_EQ(GetAttackPriority(c.type, &players[1], c.planet, nullptr), c.priority) << c.type;
    }
    // A purpose without a price gives -1, the priority of a mission that is not set up, and makes
    // one report.
    EXPECT_EQ(GetAttackPriority(T::Invalid, &players[1], target, nullptr), -1.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
    target->isOccupationVictoryPlanet = true;
    // For such a planet the purpose no longer counts: the attack rises from 10 and the defence
    // from 15 to the same 22, above even a quest at 20.
    EXPECT_EQ(GetAttackPriority(T::AttackPlanet, &players[1], target, nullptr), 22.0f);
    EXPECT_EQ(GetAttackPriority(T::DefendPlanet, &players[1], target, nullptr), 22.0f);
    target->isOccupationVictoryPlanet = false;
}

TEST_F(AttackPlanetMission, TheRegisterCreatesAStartedAttackWithItsPriority) {
    MissionManagement& missions = players[1].GetMissionManagement();
    Entity* created = missions.CreateMission(target, AttackMissionType::ClearOrbitForColonize, 2, true);
    ASSERT_NE(created, nullptr);
    const IMission& part = *created->GetIMissionPtr();
    EXPECT_FALSE(part.IsDone());
    // The owner is the player whose register made the mission, while the source is the 2 passed
    // in, so a mission can be carried out by one player at the wish of another.
    EXPECT_EQ(part.playerOwnerIndex, 1);
    EXPECT_EQ(part.sourcePlayerIndex, 2);
    EXPECT_EQ(part.priority, 12.0f);
    EXPECT_EQ(part.target, target);
    EXPECT_EQ(created->GetIMissionAttackPlanetPtr()->m_attackType, AttackMissionType::ClearOrbitForColonize);
    EXPECT_TRUE(created->GetIMissionAttackPlanetPtr()->isForced);
    EXPECT_EQ(static_cast<Mission_AttackPlanet*>(created)->state, Mission_AttackPlanet::State::AssembleForLaunch);
    // The fixture's own mission has the same target but is not in the register, so the search
    // finds the new one.
    EXPECT_EQ(missions.FindMission(target, MissionType::AttackPlanet), created);
}

TEST_F(AttackPlanetMission, ShipsAreFormedIntoOneFleetPerGravityWellUnlessAlreadySo) {
    MotionTestEntity* a = Planet(1);
    MotionTestEntity* b = Planet(1);
    RosterShip* first = Ship(FrigateRoleType::Carrier, a);
    RosterShip* second = Ship(FrigateRoleType::Carrier, a);
    RosterShip* third = Ship(FrigateRoleType::Carrier, b);
    Galaxy::EntityList list;
    // All ships go in as one list; the split into two fleets follows from their parents, a for two
    // of them and b for the third.
    for (RosterShip* ship : {first, second, third}) list.PushBack(ship);
    FormUpShips(list);
    ASSERT_NE(first->GetFleet(), nullptr);
    EXPECT_EQ(first->GetFleet(), second->GetFleet());
    ASSERT_NE(third->GetFleet(), nullptr);
    EXPECT_NE(third->GetFleet(), first->GetFleet());
    // Already one fleet of their own in each well: nothing changes.
    Entity* fleetA = first->GetFleet();
    Entity* fleetB = third->GetFleet();
    // A second call has to recognise the fleets it made. If it formed them again the ships would
    // change fleets at every update, which the comparison of the fleet pointers would show.
    FormUpShips(list);
    EXPECT_EQ(first->GetFleet(), fleetA);
    EXPECT_EQ(third->GetFleet(), fleetB);
}

TEST_F(AttackPlanetMission, ShipsHeldAtAStagingPlanetFormAFleetThereWhenTheirLeaderWaitsElsewhere) {
    MotionTestEntity* a = Planet(1);
    MotionTestEntity* b = Planet(1);
    RosterShip* leader = Ship(FrigateRoleType::Carrier, a);
    RosterShip* first = Ship(FrigateRoleType::Carrier, a);
    RosterShip* second = Ship(FrigateRoleType::Carrier, a);
    Galaxy::EntityList all;
    for (RosterShip* ship : {leader, first, second}) all.PushBack(ship);
    FormUpShips(all);
    ASSERT_NE(leader->GetFleet(), nullptr);
    ASSERT_EQ(first->GetFleet(), leader->GetFleet());
    Entity* oldFleet = leader->GetFleet();
    const Entity* oldLeader = oldFleet->GetIFleetPtr()->GetLeader();
    // Two of them were sent on to another staging planet; their fleet's leader stayed behind.
    b->ISpatial::basis.Pos.SetSectorPosition(Vector3(2.0e6f, 0.0f, 0.0f));
    // The forming code chooses the leader, so the test does not assume which ship it is. Whichever
    // leads stays at a, and the other two are the ones moved.
    RosterShip* stay = oldLeader == leader ? leader : (oldLeader == first ? first : second);
    Galaxy::EntityList moved;
    for (RosterShip* ship : {leader, first, second}) {
        if (ship == stay) continue;
        View(*a).ownedCapitalShipsAndFrigates.Remove(ship);
        ship->SetParent(b);
        // The size is read before the ship is added, so the first lies at offset 0 and the second
        // at 100. Both are 2.0e6 from the other well, like planet b.
        ship->ISpatial::basis.Pos.SetSectorPosition(Vector3(2.0e6f, 0.0f, 100.0f * static_cast<float>(moved.Size())));
        View(*b).ownedCapitalShipsAndFrigates.PushBack(ship);
        moved.PushBack(ship);
    }
    // This is the condition the test depends on: the moved ships do share a fleet, so asking only
    // whether they are in one fleet would leave them following a leader in the other well.
    ASSERT_TRUE(IFleet::AreAllInOneFleet(moved)) << "one fleet, led from the other well";

    mission->HoldAtStagingPlanet(b, moved);

    Entity* fleet = (*moved.Begin())->GetIFleetMemberPtr()->GetFleet();
    ASSERT_NE(fleet, nullptr);
    EXPECT_NE(fleet, oldFleet);
    EXPECT_TRUE(moved.Contains(fleet->GetIFleetPtr()->GetLeader())) << "the group is led from its own well";
    for (Entity* ship : moved) {
        EXPECT_EQ(ship->GetIFleetMemberPtr()->GetFleet(), fleet);
        // A follower measures its automatic attacks from a leader beside it.
        const GalaxyPosition anchor = ship->GetIOrderPtr()->GetAttackAnchorPosition();
        // The wells are 2.0e6 apart. An anchor at the old leader would be about that far from b,
        // while one at a leader in the group is at most about 100 away, so 1.0e5 tells the two
        // clearly apart.
        EXPECT_LT(anchor.GetVectorTo(b->GetISpatialPtr()->basis.Pos).GetLength(), 1.0e5f);
    }
    // A group whose fleet is led from among it is left as it is.
    mission->HoldAtStagingPlanet(b, moved);
    EXPECT_EQ((*moved.Begin())->GetIFleetMemberPtr()->GetFleet(), fleet);
}

TEST_F(AttackPlanetMission, AnAllyRequestIsGivenUpOnlyAfterMoreThan180QuietSeconds) {
    MotionTestEntity* own = Planet(1);
    mission->target = own;
    mission->m_attackType = AttackMissionType::AllyRequestDefendPlanet;
    mission->Start();
    // The quiet time is measured from here, the start of the attack at 10 s. At 190.0 s exactly
    // 180 s have passed, which is not enough; at 190.5 s it is 180.5.
    mission->attackStartTime = 10.0f;
    struct Case {
        double now;
        int attackType;
        float enemyDps;
        bool overdue;
    };
    const Case cases[] = {{190.0, AttackMissionType::AllyRequestDefendPlanet, 0.0f, false},  // exactly 180 s
                          {190.5, AttackMissionType::AllyRequestDefendPlanet, 0.0f, true},
                          {190.5, AttackMissionType::AllyRequestAttackPlanet, 0.0f, true},
                          {190.5, AttackMissionType::AllyRequestDefendPlanet, 1.0f, false},  // still fought over
                          {190.5, AttackMissionType::DefendPlanet, 0.0f, false}};
    for (const Case& c : cases) {
        g_TimeSystem->SetGameTime(static_cast<int>(c.now * 100.0), c.now);
        // The later rows are all at 190.5 s and change the purpose or the enemy. Both kinds of
        // ally request run out, a single point of enemy damage keeps one alive, and an own defence
        // does not run out at that time.
        mission->m_attackType = c.attackType;
        View(*own).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.enemyDps;
        EXPECT_EQ(mission->IsAllyRequestOverdue(), c.overdue) << c.now << " " << c.attackType << " " << c.enemyDps;
    }
    View(*own).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 0.0f;
}

TEST_F(AttackPlanetMission, TheStrengthLinesGiveHitPointsAndSecondsToKillPerArmour) {
    FleetInfo attackers;
    FleetInfo enemy;
    attackers.dps[0] = 4.0f;               // damage multiplier 1.0 against armour 0 only
    enemy.combatHitPoints[0] = 100.0f;     // 25 s for the roster
    attackers.combatHitPoints[0] = 50.0f;  // the enemy does no damage: 9999
    enemy.combatHitPoints[1] = 10.0f;      // no damage against armour 1: 9999
    DebugTextRender::StringInfoVector lines;
    Mission_AttackPlanet::AddStrengthLines(lines, attackers, enemy);
    // There is a line for each armour type, also for those with no hit points on either side, so
    // the index of a line is the index of the armour.
    ASSERT_EQ(lines.Size(), ArmorType::Count);
    // HpD is the enemy's 100 hit points and TkD the 100 / 4 = 25 s to destroy them; HpA and TkA
    // give the same for the attackers. 9999 is printed where there is no damage to divide by.
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"Armor CapitalShip HpD 100.00 TkD 25.00 HpA 50.00 TkA 9999.00");
    EXPECT_EQ(std::u16string(lines[1].text.CStr()), u"Armor VeryLight HpD 10.00 TkD 9999.00 HpA 0.00 TkA 9999.00");
    EXPECT_EQ(std::u16string(lines[8].text.CStr()), u"Armor Titan HpD 0.00 TkD 9999.00 HpA 0.00 TkA 9999.00");
    // The mission's own lines read the enemy its owner knows at the target.
    View(*target).lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[0] = 30.0f;
    DebugTextRender::StringInfoVector own;
    mission->DrawStrengthDebug(own);
    ASSERT_EQ(own.Size(), ArmorType::Count);
    // The roster is empty, so its hit points are 0 and its time to kill is 9999, while the 30
    // comes from what player 1 knows of the target.
    EXPECT_EQ(std::u16string(own[0].text.CStr()), u"Armor CapitalShip HpD 30.00 TkD 9999.00 HpA 0.00 TkA 9999.00");
}

// The overlay's fleet comparison looks for the first selected ship that is drawn in this frame
// and serves an attack on a planet; one not drawn, or drawn without such a mission, is passed
// over, and with the toggle off nothing is looked at.
TEST_F(AttackPlanetMission, TheFleetComparisonIsShownForTheFirstDrawnShipOfAnAttack) {
    FakeRenderScene scene;
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    // These ships are local to the test and in no fixture list. They are destroyed before TearDown
    // runs, so they have to be free of the mission by then.
    RosterShip idle(300, FrigateRoleType::Light, true);
    RosterShip hidden(301, FrigateRoleType::Light, true);
    RosterShip serving(302, FrigateRoleType::Light, true);
    // Two ships are marked visible and hidden is not. Hidden gets the mission and idle does not,
    // so each of the first two lacks one of the two conditions.
    idle.IRender::MarkVisible(0);
    serving.IRender::MarkVisible(0);
    hidden.m_pMission = mission;
    Galaxy::EntityList selected;
    selected.PushBack(&idle);
    selected.PushBack(&hidden);
    EXPECT_FALSE(GameDebug::DrawFleetComparison(selected)) << "the toggle is off";
    menu.FindToggle(u"Show Fleet Comparison")->value = true;
    // With the toggle on, the result is still false: idle is drawn but serves nothing, and hidden
    // serves but is not drawn.
    EXPECT_FALSE(GameDebug::DrawFleetComparison(selected));
    serving.m_pMission = mission;
    // The fitting ship comes last in the list, so the search has to go past the other two instead
    // of stopping at the first.
    selected.PushBack(&serving);
    EXPECT_TRUE(GameDebug::DrawFleetComparison(selected));
    // The mission was written into the ships by hand and its roster does not know them, so the
    // pointers are cleared by hand too, before the ships end.
    hidden.m_pMission = serving.m_pMission = nullptr;
}

TEST_F(AttackPlanetMission, TargetsOfOnePurposeAreOrderedByKnownStrengthOrByPopulation) {
    PlayerSystem& system = game.GetPlayerSystem();
    for (int i = 0; i < 3; ++i) system.normalPlayers[i] = &players[i];
    using T = AttackMissionType;
    MotionTestEntity* weak = Planet(0);
    MotionTestEntity* strong = Planet(0);
    // For these purposes the weaker enemy goes first, 1 before 5, so the easier target is taken up
    // sooner.
    View(*weak).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 1.0f;
    View(*strong).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 5.0f;
    for (int type : {T::AttackPlanet, T::ClearOrbit, T::ClearOrbitForCaptureResources, T::ClearOrbitForColonize,
                     T::ClearOrbitForCaptureMinorFaction}) {
        EXPECT_TRUE(PlayerAttackAI::CompareTargets(1, type, weak, strong)) << type;
        EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, type, strong, weak)) << type;
        // A planet does not go before itself. Sorting needs this strict order; a comparison that
        // answered true for equal elements would break it.
        EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, type, weak, weak)) << type;
    }
    // Defence: the larger known population first.
    View(*weak).lastDetectedMaxPopulation = 10.0f;
    View(*strong).lastDetectedMaxPopulation = 20.0f;
    EXPECT_TRUE(PlayerAttackAI::CompareTargets(1, T::DefendPlanet, strong, weak));
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, T::DefendPlanet, weak, strong));
    // An attack mission stands for its target: two attacks of one purpose and priority are
    // ordered by their targets.
    mission->Start();
    // The two missions share purpose and priority, so neither wins on those, and the answer has to
    // come from comparing weak with strong as above.
    mission->target = weak;
    Entity* other = game.Create("MissionAttackPlanet");
    auto* second = static_cast<Mission_AttackPlanet*>(other);
    second->playerOwnerIndex = 1;
    second->priority = mission->priority;
    second->target = strong;
    second->m_attackType = mission->m_attackType;
    second->Start();
    EXPECT_TRUE(IsMissionHigherPriority(mission, second));
    EXPECT_FALSE(IsMissionHigherPriority(second, mission));
    // A target of the pirates never goes first; nor does anything for the ally purposes.
    players[2].SetNPCType(NPCType::PirateRaider);
    // The weaker planet, which went first until now, passes to a player made a pirate raider.
    // Strengths are unchanged, so the owner alone turns the answer round.
    weak->playerOwnerIndex = 2;
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, T::AttackPlanet, weak, strong));
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, T::AllyRequestAttackPlanet, strong, weak));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // A missing planet is reported and goes not first.
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(1, T::AttackPlanet, strong, nullptr));
    EXPECT_EQ(reports.CountAsserts(u"pPlanet1 != 0 && pPlanet2 != 0"), 1);
    reports.Clear();
    players[2].SetNPCType(NPCType::Normal);
    // The second mission still names a planet as its target, so it is emptied here; TearDown
    // clears the fixture's own mission but knows nothing of this one.
    Clear(*second);
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

// The computer player's attack planning keeps one attack mission per target; a mission on a
// target gives way only to a strictly higher priority.
TEST_F(AttackPlanetMission, TheAttackPlannerReplacesAMissionOnlyForAStrictlyHigherPriority) {
    PlayerSystem& system = game.GetPlayerSystem();
    for (int i = 0; i < 3; ++i) system.normalPlayers[i] = &players[i];
    PlayerAI& ai = players[1].GetPlayerAI();
    MissionManagement& missions = players[1].GetMissionManagement();
    MotionTestEntity* home = Planet(1);
    MotionTestEntity* foreign = Planet(2);
    Lane(*home, *foreign);
    players[1].GetEntities().ownedPlanets.PushBack(home);
    // The pair says that player 1 regards player 2 as an enemy. Taking it out again near the end
    // of the test is what makes the neighbour stop being a conquest target.
    knowledge.enemies.insert({1, 2});
    using T = AttackMissionType;

    // Conquest finds the neighbour and prices it 10.
    ai.UpdateAttackMissions(T::AttackPlanet);
    // The fixture's target belongs to player 2 as well, but no lane leads to it from home. The one
    // mission made is for the planet next door.
    ASSERT_EQ(missions.GetMissions().Size(), 1);
    Entity* conquest = missions.FindMission(foreign, MissionType::AttackPlanet);
    ASSERT_NE(conquest, nullptr);
    EXPECT_FLOAT_EQ(conquest->GetIMissionPtr()->priority, 10.0f);
    // The same priority again makes nothing new.
    ai.UpdateAttackMissions(T::AttackPlanet);
    EXPECT_EQ(missions.GetMissions().Size(), 1);
    EXPECT_EQ(missions.FindMission(foreign, MissionType::AttackPlanet), conquest);

    // The own planet, with enemies there, is defended at 15, and a conquest candidate never
    // replaces that.
    View(*home).attackableEnemyChildren.PushBack(foreign);
    ai.UpdateAttackMissions(T::DefendPlanet);
    Entity* defence = missions.FindMission(home, MissionType::AttackPlanet);
    ASSERT_NE(defence, nullptr);
    EXPECT_FLOAT_EQ(defence->GetIMissionPtr()->priority, 15.0f);
    missions.RemoveMission(conquest);
    Entity* defendForeign = missions.CreateMission(foreign, T::DefendPlanet, 1, false);
    // The defence on the foreign planet is priced 15 and the conquest would be 10, so the existing
    // mission stays. The count of 2 is this one and the defence of home.
    ai.UpdateAttackMissions(T::AttackPlanet);
    EXPECT_EQ(missions.FindMission(foreign, MissionType::AttackPlanet), defendForeign);
    EXPECT_EQ(missions.GetMissions().Size(), 2);

    // A conquest target that is no longer a candidate is finished.
    missions.RemoveMission(defendForeign);
    // With the defence gone the target is free, so the planner makes a new conquest, which the
    // last step then ends.
    ai.UpdateAttackMissions(T::AttackPlanet);
    conquest = missions.FindMission(foreign, MissionType::AttackPlanet);
    ASSERT_NE(conquest, nullptr);
    knowledge.enemies.clear();
    ai.UpdateAttackMissions(T::AttackPlanet);
    // The planner finishes the mission but does not destroy it in the same step, so the pointer
    // can still be asked whether it is done.
    EXPECT_TRUE(conquest->GetIMissionPtr()->IsDone());
    View(*home).attackableEnemyChildren.Clear();
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

// An attack replaced on its target by a better-priced one of the same purpose hands its roster
// over: the ships stay on the target instead of being released and recruited again from nothing.
// A replacement for another purpose starts a roster of its own.
TEST_F(AttackPlanetMission, AnAttackRepricedOnItsTargetHandsItsShipsToTheNewOne) {
    PlayerSystem& system = game.GetPlayerSystem();
    for (int i = 0; i < 3; ++i) system.normalPlayers[i] = &players[i];
    MissionManagement& missions = players[1].GetMissionManagement();
    MotionTestEntity* home = Planet(1);
    MotionTestEntity* intruder = Planet(2);
    players[1].GetEntities().ownedPlanets.PushBack(home);
    View(*home).attackableEnemyChildren.PushBack(intruder);
    RosterShip* first = Ship(FrigateRoleType::Carrier, home);
    RosterShip* second = Ship(FrigateRoleType::Carrier, home);
    using T = AttackMissionType;
    struct Case {
        int replacedType;
        bool handsOver;
    };
    // Clearing the orbit of a planet priced before it was the player's own (10); now it is 14.
    for (const Case c : {Case{T::ClearOrbit, true}, Case{T::AttackPlanet, false}}) {
        Entity* before = missions.CreateMission(home, c.replacedType, 1, false);
        ASSERT_NE(before, nullptr);
        // CreateMission prices by the present owner, so the priority is set down by hand. Clearing
        // an own planet's orbit is worth 14, strictly more than 10, and so the planner replaces
        // the mission.
        before->GetIMissionPtr()->priority = 10.0f;
        before->GetIMissionPtr()->AssignToRoster(first);
        before->GetIMissionPtr()->AssignToRoster(second);
        players[1].GetPlayerAI().UpdateAttackMissions(AttackPlanetType::ClearPlanet);
        Entity* after = missions.FindMission(home, MissionType::AttackPlanet);
        ASSERT_NE(after, nullptr) << c.replacedType;
        // From here on the old mission is used as an address alone. The register holds a single
        // mission afterwards, so the old one has left it and must not be read.
        ASSERT_NE(after, before) << c.replacedType;
        EXPECT_EQ(missions.GetMissions().Size(), 1) << c.replacedType;
        const IMission& taken = *after->GetIMissionPtr();
        EXPECT_FLOAT_EQ(taken.priority, 14.0f) << c.replacedType;
        EXPECT_EQ(taken.roster.Size(), c.handsOver ? 2 : 0) << c.replacedType;
        // When the purpose differs the ships end with no mission and may be released; when it is
        // the same they point at the new mission and are held.
        EXPECT_EQ(first->m_pMission, c.handsOver ? after : nullptr) << c.replacedType;
        EXPECT_EQ(second->isReleasable, !c.handsOver) << c.replacedType;
        // This frees both ships and empties the register, so the second row starts from the same
        // state as the first.
        missions.RemoveAllMissions();
    }
    View(*home).attackableEnemyChildren.Clear();
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

// The computer player's combat state follows the detected planet with the most strength on
// either side; without planets it reaches nothing.
TEST_F(AttackPlanetMission, TheCombatStateFollowsTheStrongestDetectedPlanet) {
    PlayerAI& ai = players[1].GetPlayerAI();
    ai.UpdateCombatState();
    EXPECT_EQ(ai.GetCombatState(), PlayerCombatState::NONE);
    MotionTestEntity* quiet = Planet(0);
    MotionTestEntity* contested = Planet(2);
    PlayerEntities& owned = players[1].GetEntities();
    owned.detectedOrbitBodies.PushBack(quiet);
    owned.detectedOrbitBodies.PushBack(contested);
    // The strength has to be above 10 to count as a threat. 10 at the quiet planet changes
    // nothing, while the 10.5 at the contested one does.
    View(*quiet).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;  // not above 10
    ai.UpdateCombatState();
    EXPECT_EQ(ai.GetCombatState(), PlayerCombatState::NONE);
    View(*contested).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.5f;
    ai.UpdateCombatState();
    EXPECT_EQ(ai.GetCombatState(), PlayerCombatState::ENEMIESNEARBY);
    // A weaker planet later in the list does not change it; an equal one neither.
    View(*quiet).lastDetectedFleetInfoOfOwnedEntities.dps[0] = 10.5f;
    // Both planets now have 10.5 as their greatest strength, and the quiet one stands first in the
    // list, so it is the one followed. The 10.5 there is player 1's own; the enemy has 10, which
    // is not above the limit, and the state falls back to NONE.
    ai.UpdateCombatState();
    EXPECT_EQ(ai.GetCombatState(), PlayerCombatState::NONE);
    // Without owned planets nothing is reachable.
    EXPECT_EQ(ai.GetHopDistance(contested), 2147483647);
    EXPECT_EQ(ai.GetHopDistanceToPlayer(2), 2147483647);
}

// A defeated player's ships get their automatic attacks back at each update only while the
// computer still plays it.
TEST_F(AttackPlanetMission, ADefeatedComputerPlayerRestoresAutomaticAttacksOnlyWhileAIControlled) {
    RosterShip* ship = Ship(FrigateRoleType::Scout, nullptr);
    players[1].GetEntities().ownedFrigates.PushBack(ship);
    players[1].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // The range is set to None first, so that a change back to GravityWell can come only from the
    // computer player's update. The first update, without control by the computer, leaves it
    // alone.
    ship->SetAutoAttackRange(AutoAttackRange::None);
    players[1].GetPlayerAI().Update();
    EXPECT_EQ(ship->GetAutoAttackRange(), AutoAttackRange::None);
    players[1].SetPlayerAIControlActive(true);
    players[1].GetPlayerAI().Update();
    EXPECT_EQ(ship->GetAutoAttackRange(), AutoAttackRange::GravityWell);
}

// Free frigates: a combat frigate only has its automatic attacks switched off; a scout
// retreats from a planet where enemies are known.
TEST_F(AttackPlanetMission, IdleFrigatesStopAttackingAndScoutsRetreatFromKnownEnemies) {
    MotionTestEntity* quiet = Planet(1);
    MotionTestEntity* hostile = Planet(1);
    // The scout's escape needs a neighbour, so the hostile planet is joined to a quiet one that
    // also belongs to player 1.
    Lane(*quiet, *hostile);
    RosterShip* light = Ship(FrigateRoleType::Light, hostile);
    RosterShip* scout = Ship(FrigateRoleType::Scout, hostile);
    for (RosterShip* ship : {light, scout}) players[1].GetEntities().ownedFrigates.PushBack(ship);
    View(*hostile).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 5.0f;
    PlayerAI& ai = players[1].GetPlayerAI();
    ai.UpdateIdleFrigates();
    EXPECT_EQ(light->GetAutoAttackRange(), AutoAttackRange::None);
    EXPECT_EQ(scout->GetAutoAttackRange(), AutoAttackRange::None);
    // Light and scout share the same well and the same known enemy; the role decides who leaves.
    // For the light frigate the test rules out a retreat and says nothing about other orders.
    EXPECT_NE(light->GetIOrderPtr()->GetCurrentOrderType(), OrderType::Retreat);
    EXPECT_EQ(scout->GetIOrderPtr()->GetCurrentOrderType(), OrderType::Retreat);
    // A frigate that cannot leave its well by a jump is given no retreat.
    RosterShip* stuck = Ship(FrigateRoleType::Scout, hostile);
    // The third ship equals the scout in role and place and differs in its acceleration of 0. It
    // still loses its automatic attacks, so that step does not depend on being able to jump.
    stuck->physicsDefinition.maxAccelerationLinear = 0.0f;
    players[1].GetEntities().ownedFrigates.PushBack(stuck);
    ai.UpdateIdleFrigates();
    EXPECT_EQ(stuck->GetAutoAttackRange(), AutoAttackRange::None);
    EXPECT_NE(stuck->GetIOrderPtr()->GetCurrentOrderType(), OrderType::Retreat);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Which enemies at a planet hold off a siege: those that carry no weapons, and the armed ones
// whose weapon range, with the planet's radius, reaches the planet.
TEST(SiegeDefence, AnArmedDefenderCountsOnlyWhereItsWeaponsReachThePlanet) {
    ReportRecorder reports;
    MotionTestEntity planet(1, PlanetParts());
    planet.ISpatial::radius = 500.0f;
    // The planet lies at the origin, so the x coordinate given to a child is its distance from the
    // planet's centre.
    planet.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    struct Case {
        const char* what;
        bool armed;
        float range;
        float distance;
        bool counts;
    };
    // Range and radius add up to 1000 + 500 = 1500. A ship at exactly 1500 reaches the planet and
    // counts, one at 1501 does not. The unarmed ship counts at 90000, since distance is not looked
    // at without weapons.
    const Case cases[] = {
        {"unarmed, far away", false, 0.0f, 90000.0f, true},
        {"armed, within its range", true, 1000.0f, 900.0f, true},
        {"armed, its range and the planet's radius just reach", true, 1000.0f, 1500.0f, true},
        {"armed, out of reach", true, 1000.0f, 1501.0f, false},
        {"armed, in another sector far away", true, 1000.0f, 250000.0f, false},
    };
    for (const Case& c : cases) {
        CombatTestEntity child(2);
        child.hasWeapons = c.armed;
        IWeaponDefinition weapon;
        weapon.range = c.range;
        // The unarmed row gets a weapon entry too, with range 0. What makes the ship unarmed is
        // hasWeapons, not an empty list.
        child.weaponOwnerDefinition.weapons.push_back(weapon);
        child.ISpatial::basis.Pos.SetSectorPosition(Vector3(c.distance, 0.0f, 0.0f));
        EXPECT_EQ(Mission_AttackPlanet::CountsAsSiegeDefence(&child, &planet), c.counts) << c.what;
    }
    // A null child is an ordinary answer of false; the check below makes sure that it causes no
    // report.
    EXPECT_FALSE(Mission_AttackPlanet::CountsAsSiegeDefence(nullptr, &planet));
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

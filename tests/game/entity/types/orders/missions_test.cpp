// The mission entities: the shared state's life cycle, records, checksums and log lines, the
// roster, the ordering of missions, the mission register, and the kinds' steps that need no
// map (defend the flagship, explore, foster relationships, raid).
#include <gtest/gtest.h>

#include "game/player/game_event_system.h"

#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/sound/music_system.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/entity/types/orders/missions.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "support/combat_test_entity.h"
#include "support/order_test_entity.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_chat_window.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A ship that can serve on a roster, with the combat parts (attacker, damage, ownership).
class RosterShip : public CombatTestEntity, public IMissionRosterMember, public IOutlaw {
public:
    // IOutlaw gets the ship itself as its owner. Unlike RosterJumper, this class declares no step
    // that leaves the mission on destruction; the tests empty the roster first or let the ship
    // outlive the mission.
    explicit RosterShip(int id) : CombatTestEntity(id), IOutlaw(this) {}
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
};

// A frigate with a mover, ship physics, an order queue and a roster link.
class RosterFrigate : public OrderTestEntity, public IMissionRosterMember {
public:
    // Parts() is static, so it can be called for the base before this object exists. The
    // definitions are filled in and linked in the body, once they have been constructed.
    RosterFrigate(int id, int role, int owner) : OrderTestEntity(id, Parts()) {
        definition.roleTypes = {role};
        frigateDefinition = &definition;
        physicsDefinition.maxAccelerationLinear = 1.0f;
        playerOwnerIndex = owner;
    }
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    static MotionParts Parts() {
        MotionParts parts;
        parts.move = parts.shipPhysics = parts.frigate = parts.playerOwned = parts.order = true;
        return parts;
    }
    IFrigateDefinition definition;
};

// A mission kind of the tests: counts its steps and finishes.
class CountingMission : public MissionEntity {
public:
    explicit CountingMission(const MissionDef* def) : MissionEntity(def) {}
    void UpdateMission(float) override { ++updates; }
    void OnMissionStart() override { ++starts; }
    // Empties the roster as part of finishing, so Finish alone already cuts the links from the
    // ships to this mission. The counter shows whether a repeated Finish came through here again.
    void OnMissionFinish() override {
        ++finishes;
        ClearRoster();
    }
    int updates = 0;
    int starts = 0;
    int finishes = 0;

protected:
    const Char* GetCheckSumFormat() const override { return u"CountingMission:%d\n"; }
};

// An attack mission of the tests, for the ordering of missions.
class AttackMission : public CountingMission, public IMissionAttackPlanet {
public:
    explicit AttackMission(const MissionDef* def) : CountingMission(def) {}
    ZV_ENTITY_PART(MissionAttackPlanet, IMissionAttackPlanet)
    bool WantsSiegeFrigates() const override { return false; }
    bool WantsScouts() const override { return false; }
    bool WantsAntiModuleFrigates() const override { return false; }
    bool WantsAntiMineFrigates() const override { return false; }
    bool HasEnoughOfRole(int) const override { return true; }
    // Whether the attack has been launched is a plain switch here, so a test can look at the same
    // roster before and after the launch by setting one flag.
    bool IsLaunchedOrAttacking() const override { return underWay; }
    bool underWay = false;
};

// Clears a mission the test made by hand, as the computer player's removal would.
void Clear(IMission& mission) {
    // Finish comes first, while roster and target are still set, because a kind's finishing step
    // may use them: an explorer on the roster, for example, is stopped at that point. The values
    // that follow satisfy the destructor's checks: priority not above 0, owner -1, no target and
    // an empty roster.
    mission.Finish();
    mission.ClearRoster();
    mission.playerOwnerIndex = -1;
    mission.sourcePlayerIndex = -1;
    mission.priority = -1.0f;
    mission.target = nullptr;
}

// Sets up a headless game with three players and sample definitions for four mission kinds. Tests
// either build missions on the stack from exploreDef and attackDef or let the game create them by
// definition name. Stack missions that were given a priority, owner, target or roster have to be
// reset by hand before they are destroyed.
class Missions : public testing::Test {
protected:
    void SetUp() override {
        // The two hand-made definitions are given their kind directly, so missions built from them
        // need no file.
        exploreDef.mission.missionType = MissionType::Explore;
        attackDef.mission.missionType = MissionType::AttackPlanet;
        game.AddSampleDefinition("MissionRaid", "MissionRaid.entity");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        game.AddSampleDefinition("MissionDefendFlagship", "MissionDefendFlagship.entity");
        game.AddSampleDefinition("MissionFosterRelationships", "MissionFosterRelationships.entity");
        // Comes after the samples are added, so that they are there to be loaded; game.Create and
        // CreateOwnMission then find the kinds by name.
        game.LoadRegistry();
    }
    void TearDown() override {
        // The registers let go of their missions first, while the entities still exist; ReleaseAll
        // then takes down what the game created.
        for (int i = 0; i < 3; ++i) players[i].GetMissionManagement().RemoveAllMissions();
        game.ReleaseAll();
    }

    // Declared before players, which is built from its galaxy. Members are destroyed in reverse
    // order, so the players also go before the galaxy they were given.
    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), 3};
    Mission_ExploreDef exploreDef;
    Mission_AttackPlanetDef attackDef;
};

TEST_F(Missions, ANewMissionIsDoneUntilStartedAndChecksumsItsDefaults) {
    Mission_Explore mission(&exploreDef);
    EXPECT_TRUE(mission.IsDone());
    // The done flag counts as 1 in the sum, so starting the mission lowers it by one, from
    // 0xBF80BF7F to 0xBF80BF7E. The log line prints the sum as a signed number: 0xBF80BF7F minus
    // 2^32 is -1082081409.
    EXPECT_EQ(mission.ComputeCheckSum(), 0xBF80BF7Fu);
    EXPECT_EQ(game.CheckSumLine(mission), u"Mission_Explore:-1082081409\n");
    mission.Start();
    EXPECT_FALSE(mission.IsDone());
    EXPECT_EQ(mission.ComputeCheckSum(), 0xBF80BF7Eu);
}

// The second Finish finds the mission already done and does nothing, so finishes stays at 1. Start
// makes the mission live again, and the second Start and Finish pair brings both counters to 2.
TEST_F(Missions, FinishingTwiceFinishesOnceAndEachStartRunsTheStart) {
    CountingMission mission(&exploreDef);
    mission.Start();
    mission.Update(0.5f);
    mission.Finish();
    mission.Finish();
    EXPECT_EQ(mission.finishes, 1);
    EXPECT_EQ(mission.updates, 1);
    mission.Start();
    mission.Finish();
    EXPECT_EQ(mission.starts, 2);
    EXPECT_EQ(mission.finishes, 2);
}

TEST_F(Missions, TheDestructorReportsAMissionThatWasNotCleared) {
    // Lives outside the inner block, so it outlives the mission and its link can be read after the
    // destructor has run.
    RosterShip ship(7);
    ReportRecorder reports;
    {
        // The four settings below each break one of the destructor's checks, and the reports come
        // in the order priority, owner, target, roster. A roster that fails its check still has
        // its links undone.
        CountingMission mission(&exploreDef);
        mission.priority = 3.0f;
        mission.playerOwnerIndex = 1;
        mission.target = &ship;
        mission.AddToRoster(&ship);
    }
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"priority <= 0.f", u"playerOwnerIndex == -1", u"target == NULL",
                                                              u"roster.Size() == 0"}));
    // The ship is not left pointing at the mission that went.
    EXPECT_EQ(ship.m_pMission, nullptr);
}

TEST_F(Missions, AssigningMovesAShipFromOneRosterToAnother) {
    CountingMission first(&exploreDef);
    CountingMission second(&exploreDef);
    RosterShip ship(7);
    // None differs from what the roster sets, so the change to GravityWell can be seen. The range
    // is put back to None before each later step for the same reason.
    ship.SetAutoAttackRange(AutoAttackRange::None);
    first.AssignToRoster(&ship);
    EXPECT_EQ(ship.m_pMission, &first);
    EXPECT_FALSE(ship.isReleasable);
    EXPECT_EQ(ship.GetAutoAttackRange(), AutoAttackRange::GravityWell);
    EXPECT_TRUE(IsEntityInMission(&ship));
    EXPECT_EQ(GetRosterMission(&ship), &first);

    ship.SetAutoAttackRange(AutoAttackRange::None);
    // Assigning does the whole move: the ship leaves the first roster and its link points at the
    // second mission. It ends up not releasable, although leaving a roster without joining another
    // makes it releasable, as the last step shows.
    second.AssignToRoster(&ship);
    EXPECT_EQ(first.roster.Size(), 0);
    EXPECT_EQ(second.roster.Size(), 1);
    EXPECT_EQ(ship.m_pMission, &second);
    EXPECT_FALSE(ship.isReleasable);
    EXPECT_EQ(ship.GetAutoAttackRange(), AutoAttackRange::GravityWell);

    ship.SetAutoAttackRange(AutoAttackRange::None);
    second.RemoveFromRoster(&ship);
    EXPECT_EQ(ship.m_pMission, nullptr);
    EXPECT_TRUE(ship.isReleasable);
    EXPECT_EQ(ship.GetAutoAttackRange(), AutoAttackRange::GravityWell);
    EXPECT_FALSE(IsEntityInMission(&ship));
    EXPECT_TRUE(IsFreeToMoveForMission(&ship));
}

TEST_F(Missions, RosterFaultsAreReported) {
    CountingMission mission(&exploreDef);
    RosterShip ship(7);
    RosterShip outlaw(8);
    outlaw.isOutlaw = true;
    ReportRecorder reports;
    // The ship is not on the roster yet, so the search for it fails and is reported instead of
    // being passed over.
    mission.RemoveFromRoster(&ship);
    EXPECT_EQ(reports.CountAsserts(u"iFind != roster.End()"), 1);
    mission.AddToRoster(&ship);
    // The plain ship added just before raises no report, so the count of 1 belongs to the outlaw.
    // Its link is checked again after ClearRoster, which must leave none behind.
    mission.AddToRoster(&outlaw);
    EXPECT_EQ(reports.CountAsserts(u"!PlayerEntities::IsEntityOutlawOrMinorFaction(entity)"), 1);
    mission.ClearRoster();
    EXPECT_EQ(mission.roster.Size(), 0);
    EXPECT_EQ(outlaw.m_pMission, nullptr);
}

TEST_F(Missions, AttackRostersHoldTheirShipsInPlace) {
    AttackMission attack(&attackDef);
    RosterShip ship(7);
    attack.AddToRoster(&ship);
    EXPECT_FALSE(IsFreeToMoveForMission(&ship));
    // The ship is declared after the attack and is therefore destroyed first. Without this line
    // the roster would still point at it when the attack's destructor runs.
    attack.ClearRoster();
}

// IsFreeToMove brings the mover into the question that IsFreeToMoveForMission asks. A frigate with
// a mover is held by an attack roster, free again once that is cleared, and not held by an explore
// roster.
TEST_F(Missions, RoutePlanningHoldsOnlyTheMembersTheirMissionHolds) {
    AttackMission attack(&attackDef);
    CountingMission explore(&exploreDef);
    RosterFrigate ship(7, FrigateRoleType::Light, 1);
    RosterShip withoutMover(8);
    EXPECT_TRUE(IsFreeToMove(&ship));
    attack.AddToRoster(&ship);
    attack.AddToRoster(&withoutMover);
    EXPECT_FALSE(IsFreeToMove(&ship));
    // Without a mover nothing holds an entity, whatever its mission.
    EXPECT_TRUE(IsFreeToMove(&withoutMover));
    attack.ClearRoster();
    EXPECT_TRUE(IsFreeToMove(&ship));
    explore.AddToRoster(&ship);
    EXPECT_TRUE(IsFreeToMove(&ship));
    explore.ClearRoster();
}

TEST_F(Missions, TheOrderOfMissions) {
    AttackMission a(&attackDef);
    AttackMission b(&attackDef);
    a.Start();
    b.Start();
    a.priority = 5.0f;
    b.priority = 5.0f;
    a.m_attackType = AttackMissionType::AttackPlanet;
    b.m_attackType = AttackMissionType::DefendPlanet;
    // Equal priorities with different attack types leave the two level, so the answer is no both
    // ways.
    EXPECT_FALSE(IsMissionHigherPriority(&a, &b));
    EXPECT_FALSE(IsMissionHigherPriority(&b, &a));
    // A lower priority still precedes a finished mission; a finished one never precedes.
    a.priority = 2.0f;
    b.Finish();
    // Here b is finished with priority 5 and a runs with priority 2, so both calls answer yes: a
    // precedes because b is done, b because 5 is above 2. An answer in one direction therefore
    // does not settle the other.
    EXPECT_TRUE(IsMissionHigherPriority(&a, &b));
    EXPECT_TRUE(IsMissionHigherPriority(&b, &a));  // the higher priority decides first
    b.priority = 1.0f;
    EXPECT_FALSE(IsMissionHigherPriority(&b, &a));
    // Two attacks of one type go to the computer player's tie-break.
    b.Start();
    b.priority = 2.0f;
    b.m_attackType = AttackMissionType::AttackPlanet;
    // With no tie-break installed, two attacks of one type and one priority stay level.
    EXPECT_FALSE(IsMissionHigherPriority(&a, &b));
    // This tie-break looks at the first entity alone, so once a has the id 41 it wins as the first
    // argument and b does not.
    SetCompareAttackMissions([](int, int, const Entity* x, const Entity*) { return x->GetEntityID() == 41; });
    a.SetEntityID(41);
    EXPECT_TRUE(IsMissionHigherPriority(&a, &b));
    EXPECT_FALSE(IsMissionHigherPriority(&b, &a));
    // The tie-break is global and would otherwise stay in force for later tests.
    SetCompareAttackMissions(nullptr);
    Clear(a);
    Clear(b);
}

TEST_F(Missions, AShipOnAnotherMissionIsTakenOnlyByTheRules) {
    CountingMission current(&exploreDef);
    CountingMission other(&exploreDef);
    RosterShip ship(7);
    // A ship on no roster is available even to a mission that has not been started.
    EXPECT_TRUE(other.IsShipAvailable(&ship, false, false, false, false));
    current.Start();
    other.Start();
    current.priority = 2.0f;
    current.AddToRoster(&ship);
    // A higher mission with an empty roster takes it.
    other.priority = 3.0f;
    // With 3 against 2 the order of the missions is enough: the ship is not marked as releasable
    // at this point.
    EXPECT_TRUE(other.IsShipAvailable(&ship, false, false, false, false));
    // A lower mission takes it only while its own roster is empty, the current one ready and
    // the ship releasable.
    other.priority = 1.0f;
    // At 1 against 2 the ship's own flag decides. It is not releasable, so the answer is no;
    // setting the flag turns the same question into a yes.
    EXPECT_FALSE(other.IsShipAvailable(&ship, false, false, false, false));
    ship.isReleasable = true;
    EXPECT_TRUE(other.IsShipAvailable(&ship, false, false, false, false));
    // One ship on the asking mission's own roster ends the claim of the lower mission, though the
    // flag on the wanted ship is still set.
    RosterShip own(8);
    other.AddToRoster(&own);
    EXPECT_FALSE(other.IsShipAvailable(&ship, false, false, false, false));
    // Never a dead ship or an outlaw's.
    ship.IDamage::IsDead = true;
    // Raised to 9 so that the refusal cannot come from a lower priority.
    other.priority = 9.0f;
    EXPECT_FALSE(other.IsShipAvailable(&ship, false, false, false, false));
    Clear(current);
    Clear(other);
}

TEST_F(Missions, AnAttackUnderWayKeepsItsShipsFromMissionsThatDoNotComeBeforeIt) {
    AttackMission attack(&attackDef);
    CountingMission lower(&exploreDef);
    CountingMission higher(&exploreDef);
    RosterShip ship(7);
    attack.Start();
    lower.Start();
    higher.Start();
    // The priorities put one mission below the attack and one above it; lower is later raised to
    // 10 to cover the equal case.
    attack.priority = 10.0f;
    lower.priority = 5.0f;
    higher.priority = 15.0f;
    attack.AddToRoster(&ship);
    ship.isReleasable = true;
    // Assembling, a ready roster gives a releasable ship to a lower mission with none.
    attack.isRosterComplete = true;
    EXPECT_TRUE(lower.IsShipAvailable(&ship, false, false, false, false));
    // Launched or attacking it keeps it from missions after it, of its own priority and before it.
    attack.underWay = true;
    EXPECT_FALSE(lower.IsShipAvailable(&ship, false, false, false, false));
    lower.priority = 10.0f;
    EXPECT_FALSE(lower.IsShipAvailable(&ship, false, false, false, false));
    // Even 15 against 10 with an empty roster is refused here, while the same claim succeeds
    // against an attack that is not under way.
    EXPECT_FALSE(higher.IsShipAvailable(&ship, false, false, false, false));
    // Only the defence of an own planet where an enemy capital ship is seen takes it.
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    MotionTestEntity home(50, parts);
    home.SetGalaxy(&game.GetGalaxy());
    // Creates the per-player views of the planet. Find(1) further down is dereferenced without a
    // check and needs the view of player 1 to be there.
    home.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    home.playerOwnerIndex = 1;
    AttackMission defence(&attackDef);
    defence.SetGalaxy(&game.GetGalaxy());
    defence.Start();
    defence.priority = 15.0f;
    defence.playerOwnerIndex = 1;
    defence.m_attackType = AttackMissionType::DefendPlanet;
    defence.target = &home;
    // Priority, type and target already fit. What is lacking is an enemy capital ship in the
    // owner's view of the planet, and adding one turns the answer.
    EXPECT_FALSE(defence.IsShipAvailable(&ship, false, false, false, false));
    MotionTestEntity enemy(70, MotionParts());
    PlayerOrbitBodyInfo& view = *home.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1);
    view.enemyCapitalShips.PushBack(&enemy);
    EXPECT_TRUE(defence.IsShipAvailable(&ship, false, false, false, false));
    // The view holds a pointer to enemy, which is destroyed before home because it was declared
    // later, so the list is emptied first.
    view.enemyCapitalShips.Clear();
    Clear(defence);
    Clear(attack);
    Clear(lower);
    Clear(higher);
}

TEST_F(Missions, EachKindRoundTripsItsRecordWithItsChecksum) {
    Entity* planet = game.Create("MissionExplore");  // any entity of the galaxy serves as a reference
    Entity* home = game.Create("MissionExplore");
    struct Kind {
        const char* name;
        std::u16string format;
    };
    for (const Kind& kind : {Kind{"MissionRaid", u"Mission_Raid:%d\n"}, Kind{"MissionExplore", u"Mission_Explore:%d\n"},
                             Kind{"MissionDefendFlagship", u"Mission_DefendFlagship:%d\n"},
                             Kind{"MissionFosterRelationships", u"Mission_FosterRelationships:%d\n"}}) {
        SCOPED_TRACE(kind.name);
        // Three entities per kind: the first is written, the second reads that record, and the
        // third reads what the second wrote. A field lost on the way shows up as a different sum
        // in the third.
        Entity* first = game.Create(kind.name);
        Entity* second = game.Create(kind.name);
        Entity* third = game.Create(kind.name);
        IMission& mission = *first->GetIMissionPtr();
        mission.Start();
        // These values differ from the defaults, so a field skipped by the record is noticed.
        // Owner 1 and source 2 would give the same sum if they were swapped; the check of the text
        // at the end of the loop fixes which is which.
        mission.playerOwnerIndex = 1;
        mission.sourcePlayerIndex = 2;
        mission.priority = 12.5f;
        mission.target = planet;
        mission.roster.PushBack(home);
        if (IMissionRaid* raid = first->GetIMissionRaidPtr()) {
            raid->returnPlanet = home;
            raid->targetPlayerIndex = 2;
            raid->isPirateQuest = true;
            static_cast<Mission_Raid*>(first)->state = Mission_Raid::State::Attack;
        }
        // The format string doubles as the test for the kind, so it has to stay in step with the
        // list above, both here and where the sum is built.
        if (kind.format == u"Mission_DefendFlagship:%d\n") static_cast<Mission_DefendFlagship*>(first)->flagship = home;
        EXPECT_TRUE(game.RecordRoundTrips(*first->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        const uint32_t sum = first->GetICheckSumPtr()->ComputeCheckSum();
        EXPECT_EQ(third->GetICheckSumPtr()->ComputeCheckSum(), sum);
        // The leading 0 is the done flag of a started mission. Then come the checksum of the
        // priority, source 2, owner 1, the target's id and the id of the single roster member. A
        // raid adds its return planet's id, target player 2, 1 for the quest flag and 1 for the
        // Attack state; a flagship mission adds the flagship's id.
        uint32_t expected = 0u + CheckSum::Fletcher32(12.5f) + 2u + 1u + static_cast<uint32_t>(planet->GetEntityID()) +
                            static_cast<uint32_t>(home->GetEntityID());
        if (first->GetIMissionRaidPtr() != nullptr) expected += static_cast<uint32_t>(home->GetEntityID()) + 2u + 1u + 1u;
        if (kind.format == u"Mission_DefendFlagship:%d\n") expected += static_cast<uint32_t>(home->GetEntityID());
        EXPECT_EQ(sum, expected);
        std::u16string line = kind.format;
        // The sum is printed as a signed int, so a value with the top bit set appears with a minus
        // sign. Sign and digits are plain ASCII, which is why widening them one by one is enough.
        line.replace(line.find(u"%d"), 2, [&] {
            const std::string n = std::to_string(static_cast<int>(sum));
            return std::u16string(n.begin(), n.end());
        }());
        EXPECT_EQ(game.CheckSumLine(*first->GetICheckSumPtr()), line);
        const std::string text = game.RecordText([&](Archive& a) { first->GetIArchivePtr()->Write(a); });
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a starts-with check on the shared fields.
        EXPECT_EQ(text.rfind("isDone FALSE\nplayerOwnerIndex 1\nsourcePlayerIndex 2\npriority 12.5", 0), 0u) << text;
        // The second and third took owner, priority, target and roster over from the record, so
        // all three are cleared before their destructors check those fields.
        for (Entity* e : {first, second, third}) Clear(*e->GetIMissionPtr());
    }
}

TEST_F(Missions, ARaidStateMissingFromTheRecordReadsAsInvalid) {
    Mission_Raid raid(nullptr);
    ReportRecorder reports;
    // The record stops after the quest flag and has no state field. The fields before the gap are
    // still read, as target player 3 shows, and the state becomes -1.
    game.ReadRecord("TXT\nisDone TRUE\nplayerOwnerIndex -1\nsourcePlayerIndex -1\npriority -1\ntarget -1\nroster 0\n"
                    "returnPlanet -1\ntargetPlayerIndex 3\nisPirateQuest FALSE\n",
                    [&](Archive& a) { raid.Read(a); });
    EXPECT_EQ(raid.state, -1);
    EXPECT_EQ(raid.targetPlayerIndex, 3);
    // 3 lies outside the named states, so the name comes back null and one assert is raised. A
    // caller of GetStateName has to allow for null.
    raid.state = 3;
    EXPECT_EQ(raid.GetStateName(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    raid.state = Mission_Raid::State::ReturnToBase;
    EXPECT_EQ(std::u16string(raid.GetStateName()), u"ReturnToBase");
}

TEST_F(Missions, TheRegisterCreatesFindsListsAndRemoves) {
    MissionManagement& missions = players[1].GetMissionManagement();
    EntityDefName exploreName(u"MissionExplore");
    Entity* target = game.Create("MissionExplore");
    // CreateOwnMission registers the mission and fills in owner and source, both player 1, but
    // leaves starting it to the caller.
    Entity* a = missions.CreateOwnMission(target, exploreName, 3.0f);
    Entity* b = missions.CreateOwnMission(nullptr, exploreName, 4.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetIMissionPtr()->playerOwnerIndex, 1);
    EXPECT_EQ(a->GetIMissionPtr()->sourcePlayerIndex, 1);
    EXPECT_TRUE(a->GetIMissionPtr()->IsDone());  // not started
    EXPECT_EQ(missions.FindMission(target, MissionType::Explore), a);
    // A null target is matched like any other value: it finds b, which was made without a target,
    // and not a.
    EXPECT_EQ(missions.FindMission(nullptr, MissionType::Explore), b);
    EXPECT_EQ(missions.FindMission(target, MissionType::Raid), nullptr);
    Galaxy::EntityList listed;
    // The list starts with one entity to show that GetMissionsOfType appends and does not clear: 1
    // + 2 = 3.
    listed.PushBack(target);
    missions.GetMissionsOfType(listed, MissionType::Explore);
    EXPECT_EQ(listed.Size(), 3);
    // Removing while walking visits every mission once.
    int visited = 0;
    // RemoveMission returns the position to go on from, since the element it was given has left
    // the list. The loop header therefore counts visits and does not advance i; End is asked for
    // again on each pass because the list shrinks.
    for (auto i = missions.GetMissions().Begin(); i != missions.GetMissions().End(); ++visited) i = missions.RemoveMission(*i);
    EXPECT_EQ(visited, 2);
    EXPECT_TRUE(missions.GetMissions().IsEmpty());
}

TEST_F(Missions, TheRegisterRoundTripsItsList) {
    MissionManagement& missions = players[1].GetMissionManagement();
    EntityDefName exploreName(u"MissionExplore");
    for (int i = 0; i < 3; ++i) missions.CreateOwnMission(nullptr, exploreName, 1.0f + static_cast<float>(i));
    game.ProcessCreated();
    // Two registers outside the player system take the list in turn: second reads what missions
    // wrote, third reads what second wrote.
    MissionManagement second(&players[2]);
    MissionManagement third(&players[2]);
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { missions.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([&](Archive& a) { missions.WriteContents(a); });
    EXPECT_NE(text.find("numEntities 3"), std::string::npos) << text;
    ASSERT_EQ(third.GetMissions().Size(), 3);
    // Reading restores references to the same entities, not copies of them.
    EXPECT_EQ(*third.GetMissions().Begin(), *missions.GetMissions().Begin());
    // Both now list missions that player 1's register also lists. Their lists are emptied
    // directly, without RemoveMission, so the missions stay with the first register and are
    // removed once, in TearDown.
    second.GetMissions().Clear();
    third.GetMissions().Clear();
}

TEST_F(Missions, AReleasedMissionLeavesItsRegisterAndFreesItsShips) {
    MissionManagement& missions = players[1].GetMissionManagement();
    Entity* mission = missions.CreateOwnMission(nullptr, EntityDefName(u"MissionExplore"), 1.0f);
    RosterShip ship(7);
    mission->GetIMissionPtr()->AddToRoster(&ship);
    game.ProcessCreated();
    // The entity is released without going through RemoveMission, so the register and the ship's
    // link have to be put right as part of the release.
    game.Release(mission);
    EXPECT_TRUE(missions.GetMissions().IsEmpty());
    EXPECT_EQ(ship.m_pMission, nullptr);
}

TEST_F(Missions, AnEmptyRaidFinishesOnItsFirstUpdate) {
    Entity* raid = game.Create("MissionRaid");
    IMission& mission = *raid->GetIMissionPtr();
    mission.target = game.Create("MissionExplore");
    mission.Start();
    // Start puts the raid into its first state. The update then finds no raiders, finishes the
    // mission and sets the state back to Invalid.
    EXPECT_EQ(static_cast<Mission_Raid*>(raid)->state, Mission_Raid::State::MoveToTarget);
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    EXPECT_EQ(static_cast<Mission_Raid*>(raid)->state, Mission_Raid::State::Invalid);
    Clear(mission);
}

TEST_F(Missions, ARaidWithNothingLeftToAttackTurnsHomeInTheSameStep) {
    Entity* entity = game.Create("MissionRaid");
    auto& raid = *static_cast<Mission_Raid*>(entity);
    Entity* target = game.Create("MissionExplore");
    Entity* home = game.Create("MissionExplore");
    RosterShip raider(7);
    raid.playerOwnerIndex = 1;
    raid.sourcePlayerIndex = 2;
    raid.target = target;
    raid.Start();
    raid.returnPlanet = home;
    raid.isPirateQuest = true;
    raid.AddToRoster(&raider);
    // Set after Start, which puts the state to MoveToTarget.
    raid.state = Mission_Raid::State::Attack;
    PirateRaidSystem& pirates = game.GetGalaxy().m_pirateRaidSystem;
    // The quest info is indexed by player, and the entry used is that of the raid's source player,
    // 2. The list has to reach that far before the entry is written.
    pirates.perPlayerQuestInfo.resize(10);
    pirates.perPlayerQuestInfo[2].isDoingPirateQuest = true;
    game.GetPlayerSystem().SetActivePlayerIndex(2);
    RecordingGameEvents events;
    raid.Update(0.1f);
    EXPECT_EQ(raid.state, Mission_Raid::State::ReturnToBase);
    // The return planet takes the place of the target, so the way home uses the same field as the
    // way out.
    EXPECT_EQ(raid.target, home);
    EXPECT_FALSE(pirates.perPlayerQuestInfo[2].isDoingPirateQuest);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"PlayerQuestCompleted");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLAYERPIRATEQUESTCOMPLETED");
    // A click on it opens the pirates' tab.
    EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenPirateWindow);
    EXPECT_EQ(events.events[0].focusPlayerIndex, -1);
    // A quest no longer running completes silently.
    raid.state = Mission_Raid::State::Attack;
    // The first update replaced the target with home, so state and target both have to be set
    // back. The quest flag is still false from that update, and this is what keeps the second
    // completion silent.
    raid.target = target;
    raid.Update(0.1f);
    EXPECT_EQ(events.events.size(), 1u);
    Clear(raid);
}

TEST_F(Missions, ARaidThreatensTheLocalPlayerUnlessTheyOfferedThePiratesPeace) {
    // Player 0 is the local human, player 1 the pirates, who have discovered it.
    PlayerSystem& system = game.GetPlayerSystem();
    for (int i = 0; i < 3; ++i) {
        system.normalPlayers[i] = &players[i];
        // Each player gets room for three players in its sensor info before a discovery is entered
        // below.
        players[i].GetSensorInfo().SetPlayerCount(3);
    }
    system.npcPlayers.PushBack(&players[1]);
    players[1].SetNPCType(NPCType::PirateRaider);
    players[1].GetSensorInfo().SetDiscovered(0);
    system.SetActivePlayerIndex(0);
    Entity* entity = game.Create("MissionRaid");
    auto& raid = *static_cast<Mission_Raid*>(entity);
    RosterShip planet(9);
    planet.SetGalaxy(&game.GetGalaxy());
    raid.playerOwnerIndex = 1;
    raid.target = &planet;
    // A reference, so each comparison reads the time as it stands after that case's call.
    const float& received = players[0].GetDiplomacyAI().tauntTime[TauntType::PirateRaidStart];
    struct Case {
        int targetOwner;
        bool offeredPeace;
        bool threatened;
    };
    // The first case is the plain threat: the local player owns the target and has offered no
    // peace. The other two change one thing each, the owner or the offer.
    const Case cases[] = {{0, false, true}, {2, false, false}, {0, true, false}};
    // Each case runs at its own tick, so a time left by an earlier case cannot match. Tick 100000
    // is compared as 1000.0; the second case runs at 1100.0, still finds 1000.0 and so reads as
    // not threatened.
    int tick = 100000;
    for (const Case& c : cases) {
        game.SetGameTick(tick);
        planet.playerOwnerIndex = c.targetOwner;
        players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = c.offeredPeace;
        raid.AnnounceRaid(&planet);
        EXPECT_EQ(received == tick / 100.0f, c.threatened) << c.targetOwner << " " << c.offeredPeace;
        tick += 10000;
    }
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = false;
    // The raid belongs to the game and outlives the planet, a local of this test, so the link is
    // cut before the planet goes. The system's player slots are emptied below because they point
    // at the fixture's players, which are destroyed before the game.
    raid.target = nullptr;
    planet.SetGalaxy(nullptr);
    Clear(raid);
    system.npcPlayers.Clear();
    system.SetActivePlayerIndex(-1);
    for (Entity*& p : system.normalPlayers) p = nullptr;
}

TEST_F(Missions, ARaidThatThreatensPutsItsRaidersRaceMusicNext) {
    // Player 0 is the local human; the raiders belong to player 1, whose race has two themes.
    IPlayerDef race;
    // Two themes, so the check below accepts either name: which of them is picked is left open.
    race.musicThemeData.neutralMusicThemes.Add(SoundID(u"RAID_A"));
    race.musicThemeData.neutralMusicThemes.Add(SoundID(u"RAID_B"));
    PlayerTestEntity raiders(1, &race);
    raiders.SetGalaxy(&game.GetGalaxy());
    raiders.GetAlliance().SetPlayerCount(3);
    PlayerSystem& system = game.GetPlayerSystem();
    system.normalPlayers[0] = &players[0];
    system.normalPlayers[1] = &raiders;
    // Kept so that the slot can be put back; raiders is a local and must not remain in the list
    // after the test.
    Entity* const listed = system.allPlayers[1];
    system.allPlayers[1] = &raiders;
    players[0].GetSensorInfo().SetPlayerCount(3);
    raiders.GetSensorInfo().SetPlayerCount(3);
    system.SetActivePlayerIndex(0);
    MusicSystem musicSystem;
    MusicSystem* const savedMusic = g_MusicSystem;
    // The raid reaches the music through this global, so it points at a local system until the old
    // pointer is restored at the end. The checks in between are EXPECTs, which do not leave the
    // function, so a failed one does not skip the restoring lines.
    g_MusicSystem = &musicSystem;
    MusicSystem* const music = &musicSystem;
    RosterShip planet(9);
    RosterShip raider(10);
    planet.SetGalaxy(&game.GetGalaxy());
    raider.playerOwnerIndex = 1;
    Entity* entity = game.Create("MissionRaid");
    auto& raid = *static_cast<Mission_Raid*>(entity);
    raid.playerOwnerIndex = 1;
    raid.target = &planet;
    struct Case {
        int targetOwner;
        bool allowMusic;
        bool chosen;
    };
    // Only a threat to the local player changes the music, and only while music is allowed.
    const Case cases[] = {{2, true, false}, {0, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        // Reset for each case, so a name found afterwards was chosen in this case.
        music->SetNextTrackName(u"");
        music->allowMusic = c.allowMusic;
        planet.playerOwnerIndex = c.targetOwner;
        raid.AnnounceRaid(&raider);
        const std::u16string next = music->GetNextTrackName();
        EXPECT_EQ(next == u"RAID_A" || next == u"RAID_B", c.chosen) << c.targetOwner << " " << c.allowMusic;
        if (!c.chosen) {
            EXPECT_TRUE(next.empty());
        }
    }
    // A ship without an owner chooses nothing.
    music->SetNextTrackName(u"");
    // The race is found through the ship's owner, so -1 leaves no race to take a theme from. The
    // rest still favours a choice: the last case left the planet with the local player and music
    // allowed.
    raider.playerOwnerIndex = -1;
    raid.AnnounceRaid(&raider);
    EXPECT_TRUE(std::u16string(music->GetNextTrackName()).empty());
    raid.target = nullptr;
    planet.SetGalaxy(nullptr);
    Clear(raid);
    system.SetActivePlayerIndex(-1);
    for (Entity*& p : system.normalPlayers) p = nullptr;
    system.allPlayers[1] = listed;
    g_MusicSystem = savedMusic;
}

TEST_F(Missions, AnExplorerIsAScoutElseAnAntiFighterBeforeALightFrigate) {
    RecordingOrderServices services;
    RosterFrigate light(31, FrigateRoleType::Light, 1);
    RosterFrigate antiFighter(32, FrigateRoleType::AntiFighter, 1);
    RosterFrigate colony(33, FrigateRoleType::Colony, 1);
    // The colony frigate goes in first and the anti-fighter last, so taking the first entry, or
    // the first frigate of either accepted role, would give the wrong ship.
    for (Entity* ship : {static_cast<Entity*>(&colony), static_cast<Entity*>(&light), static_cast<Entity*>(&antiFighter)}) {
        players[1].GetEntities().ownedFrigates.PushBack(ship);
    }
    Entity* entity = game.Create("MissionExplore");
    auto& explore = *static_cast<Mission_Explore*>(entity);
    explore.playerOwnerIndex = 1;
    explore.priority = 7.0f;
    explore.Start();
    explore.Update(0.1f);
    ASSERT_EQ(explore.roster.Size(), 1);
    EXPECT_EQ(*explore.roster.Begin(), &antiFighter);
    // The mission's priority follows the explorer it found: the 7 set above becomes 1 for an
    // anti-fighter, and later 15 for a scout.
    EXPECT_EQ(explore.priority, 1.0f);
    EXPECT_EQ(antiFighter.GetCurrentOrderType(), OrderType::EXPLORE);
    const int segments = antiFighter.GetSegments().Size();
    explore.Update(0.1f);  // already exploring: no second order
    EXPECT_EQ(antiFighter.GetSegments().Size(), segments);
    explore.Finish();  // the explorer stops and leaves the roster
    EXPECT_EQ(antiFighter.m_pMission, nullptr);
    EXPECT_FALSE(antiFighter.HasCurrentOrder());
    // A scout is preferred, with priority 15.
    RosterFrigate scout(34, FrigateRoleType::Scout, 1);
    players[1].GetEntities().ownedFrigates.PushBack(&scout);
    // The finished mission is started again with an empty roster, so the next update searches anew
    // and finds the scout, although it stands last in the list.
    explore.Start();
    explore.Update(0.1f);
    EXPECT_EQ(*explore.roster.Begin(), &scout);
    EXPECT_EQ(explore.priority, 15.0f);
    Clear(explore);
    // The list points at ships that are local to this test, so it is emptied before they go. The
    // foster tests below do the same.
    players[1].GetEntities().ownedFrigates.Clear();
}

TEST_F(Missions, AFosterMissionOrdersOneMoveOnly) {
    RecordingOrderServices services;
    RosterFrigate envoy(41, FrigateRoleType::Envoy, 1);
    players[1].GetEntities().ownedFrigates.PushBack(&envoy);
    Entity* entity = game.Create("MissionFosterRelationships");
    auto& foster = *static_cast<Mission_FosterRelationships*>(entity);
    foster.playerOwnerIndex = 1;
    foster.target = game.Create("MissionExplore");
    foster.Start();
    foster.Update(0.1f);
    ASSERT_EQ(foster.roster.Size(), 1);
    const int segments = envoy.GetSegments().Size();
    EXPECT_EQ(envoy.GetCurrentOrderType(), OrderType::MOVETOLERANCE);
    // With its orders cleared the envoy stands idle. A mission that went by the envoy's orders and
    // not by its own roster would send it again at the next update.
    envoy.ClearOrders(1, false);
    foster.Update(0.1f);
    EXPECT_EQ(envoy.GetSegments().Size(), 0) << "an envoy on the roster gets no second order (it had " << segments << ")";
    Clear(foster);
    players[1].GetEntities().ownedFrigates.Clear();
}

// The envoy sent is the nearest free Envoy frigate (the first of equal distances): one that
// serves another foster mission is never taken, nor a frigate of another role. It is sent with
// one move to within its arrival distance, and the mission's end leaves that order in place.
TEST_F(Missions, AFosterMissionSendsTheNearestFreeEnvoyAndItsEndLeavesTheOrder) {
    RecordingOrderServices services;
    MotionTestEntity target(40);
    target.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
    RosterFrigate light(41, FrigateRoleType::Light, 1);
    RosterFrigate busy(42, FrigateRoleType::Envoy, 1);
    RosterFrigate far(43, FrigateRoleType::Envoy, 1);
    RosterFrigate first(44, FrigateRoleType::Envoy, 1);
    RosterFrigate second(45, FrigateRoleType::Envoy, 1);
    // Distances from the target are 100 for light, 200 for busy, 500 for first and second, and 900
    // for far. The two nearest are ruled out by role and by mission, and the tie at 500 goes to
    // first, which stands earlier in the player's list.
    light.PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
    busy.PlaceAt(Vector3(200.0f, 0.0f, 0.0f));
    far.PlaceAt(Vector3(900.0f, 0.0f, 0.0f));
    first.PlaceAt(Vector3(0.0f, 0.0f, 500.0f));
    second.PlaceAt(Vector3(500.0f, 0.0f, 0.0f));
    for (RosterFrigate* f : {&light, &busy, &far, &first, &second}) players[1].GetEntities().ownedFrigates.PushBack(f);
    auto& other = *static_cast<Mission_FosterRelationships*>(game.Create("MissionFosterRelationships"));
    other.playerOwnerIndex = 1;
    other.target = &target;
    other.Start();
    // Put on the roster by hand; other is not updated in this test, so it is the link to its
    // mission that keeps busy from being chosen.
    other.AssignToRoster(&busy);
    auto& foster = *static_cast<Mission_FosterRelationships*>(game.Create("MissionFosterRelationships"));
    foster.playerOwnerIndex = 1;
    foster.target = &target;
    foster.Start();
    foster.Update(0.1f);
    ASSERT_EQ(foster.roster.Size(), 1);
    EXPECT_EQ(*foster.roster.Begin(), &first);
    EXPECT_EQ(busy.m_pMission, &other);
    ASSERT_EQ(first.GetSegments().Size(), 1);
    const IOrder::OrderSegment* move = first.GetFirstOrderSegment();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->m_order, OrderType::MOVETOLERANCE);
    EXPECT_EQ(move->m_target, &target);
    EXPECT_TRUE(move->m_willAcceptCloser);
    // The tolerance is the ship's own arrival distance for this target, so the expected value is
    // asked of the same mover and not written as a number.
    EXPECT_EQ(move->m_reachTolerance, first.GetIMovePtr()->GetArrivalDistance(&target));
    EXPECT_FALSE(light.HasCurrentOrder());
    EXPECT_FALSE(second.HasCurrentOrder());
    foster.Finish();
    EXPECT_TRUE(foster.roster.IsEmpty());
    EXPECT_EQ(first.m_pMission, nullptr);
    // This differs from the explorer, whose order is dropped when its mission finishes.
    EXPECT_EQ(first.GetCurrentOrderType(), OrderType::MOVETOLERANCE) << "the envoy keeps its way";
    first.ClearOrders(1, false);
    Clear(foster);
    Clear(other);
    players[1].GetEntities().ownedFrigates.Clear();
}

// Without an Envoy frigate to send each step searches again and orders nothing.
TEST_F(Missions, AFosterMissionWithoutAnEnvoySearchesEveryStep) {
    RecordingOrderServices services;
    MotionTestEntity target(40);
    RosterFrigate scout(41, FrigateRoleType::Scout, 1);
    players[1].GetEntities().ownedFrigates.PushBack(&scout);
    auto& foster = *static_cast<Mission_FosterRelationships*>(game.Create("MissionFosterRelationships"));
    foster.playerOwnerIndex = 1;
    foster.target = &target;
    foster.Start();
    // A search that finds nobody leaves the mission running with an empty roster, so the envoy
    // added afterwards is picked up by a single further update.
    for (int step = 0; step < 3; ++step) foster.Update(0.1f);
    EXPECT_TRUE(foster.roster.IsEmpty());
    EXPECT_FALSE(scout.HasCurrentOrder());
    RosterFrigate envoy(42, FrigateRoleType::Envoy, 1);
    players[1].GetEntities().ownedFrigates.PushBack(&envoy);
    foster.Update(0.1f);
    ASSERT_EQ(foster.roster.Size(), 1);
    EXPECT_EQ(envoy.GetCurrentOrderType(), OrderType::MOVETOLERANCE);
    EXPECT_FALSE(foster.IsDone()) << "the mission has no end of its own";
    envoy.ClearOrders(1, false);
    Clear(foster);
    players[1].GetEntities().ownedFrigates.Clear();
}

TEST_F(Missions, ADefendFlagshipMissionTakesTheFlagshipAndEndsWithItsPlayer) {
    Entity* entity = game.Create("MissionDefendFlagship");
    auto& defend = *static_cast<Mission_DefendFlagship*>(entity);
    defend.playerOwnerIndex = 1;
    // Started before the player has a flagship: the ship is looked up during the update, not at
    // the start.
    defend.Start();
    RosterShip flagship(9);
    players[1].GetEntities().m_pFlagship = &flagship;
    defend.Update(0.1f);
    EXPECT_EQ(defend.flagship, &flagship);
    EXPECT_FALSE(defend.IsDone());
    // The flagship is still in place here, so it is the player's defeat that ends the mission and
    // not the loss of the ship.
    players[1].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    defend.Update(0.1f);
    EXPECT_TRUE(defend.IsDone());
    // This pointer and the mission's own lead to a ship local to this test, so both are reset
    // before it goes.
    players[1].GetEntities().m_pFlagship = nullptr;
    defend.flagship = nullptr;
    Clear(defend);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A capital ship or titan (or a frigate) that can jump and serve on a roster.
class RosterJumper : public MotionTestEntity, public IMissionRosterMember {
public:
    RosterJumper(int id, bool capital, bool titan) : MotionTestEntity(id, Parts(capital, titan)) {
        // Both owners are set whatever the flags say. Parts decides what the ship counts as; with
        // both flags false it is neither a capital ship nor a titan.
        ICapitalShip::owner = this;
        ITitan::owner = this;
        playerOwnerIndex = 1;
        // A maximum of 100 lets hull points be read as percent: 40 points are 40 %.
        maxHullPoints = 100.0f;
        hullPoints = 100.0f;
    }
    // The ship leaves its roster when it is destroyed, so a mission declared before it is not left
    // with a dangling pointer.
    ~RosterJumper() override { LeaveRosterMission(this); }
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    static MotionParts Parts(bool capital, bool titan) {
        MotionParts parts;
        parts.capitalShip = capital;
        parts.titan = titan;
        parts.damage = parts.playerOwned = parts.hyperspace = parts.move = true;
        return parts;
    }
    // Starts a jump to the destination: the jump segment first, then the state.
    void JumpTo(Entity* destination) {
        // Put back to None so that the segment is added to a ship that is not marked as jumping,
        // even if it jumped before.
        m_state = HyperspaceState::None;
        AddHyperspaceSegment(destination, nullptr, false, false);
        m_state = HyperspaceState::Hyperspace;
    }
};

MotionParts OwnPlanet() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// Adds two planets of player 1 and an enemy to the base fixture, together with the planet rules
// and a clock at 0. Tests steer what the owner sees by writing into View(planet).
class MissionShipChoice : public Missions {
protected:
    void SetUp() override {
        // The base runs first here and last in TearDown, so the pointers held by the players and
        // by the global rules are put back while the game still exists.
        Missions::SetUp();
        g_TimeSystem->SetGameTime(0, 0.0);
        // The time for which a bombing still counts. The clock is set to 0 and the tests do not
        // set it again, so a timer started in a test is still within these 30.
        rules.considerBeingBombedTimeForHealthRegen = 30.0f;
        SetPlanetRuleConstants(&rules);
        for (MotionTestEntity* body : {&home, &other}) {
            body->SetGalaxy(&game.GetGalaxy());
            body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
            body->playerOwnerIndex = 1;
        }
        players[1].GetEntities().homePlanet = &home;
    }
    void TearDown() override {
        // The planets and the enemy are members of this fixture and are destroyed before the
        // players of the base, so the lists and pointers that lead to them are cleared here.
        players[1].GetEntities().homePlanet = nullptr;
        players[1].GetEntities().ownedPlanets.Clear();
        View(home).enemyCapitalShips.Clear();
        SetPlanetRuleConstants(nullptr);
        Missions::TearDown();
    }
    // Returns player 1's view by reference, so writes reach the planet itself. The result of Find
    // is dereferenced unchecked and relies on SetUpPlayerOrbitBodyInfo having run in SetUp.
    PlayerOrbitBodyInfo& View(MotionTestEntity& body) { return *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1); }

    PlanetRuleConstants rules;
    MotionTestEntity home{50, OwnPlanet()};
    MotionTestEntity other{51, OwnPlanet()};
    MotionTestEntity enemy{70, MotionParts()};
};

// A capital ship or titan badly hurt at its owner's home, which is under attack with enemy
// capital ships seen and enemies dealing 10 or more per second, stays: no mission takes it,
// not even while it is free.
TEST_F(MissionShipChoice, AHurtCapitalShipOrTitanAtItsThreatenedHomeIsTakenByNoMission) {
    struct Case {
        const char* what;
        bool capital, titan;
        float hull;
        float enemyDps;
        bool bombed;
        // Makes other the home planet and leaves the planet where the ship stands as the single
        // entry among the owned ones. It is then treated like a home.
        bool onlyPlanetNotHome;
        bool available;
    };
    // The limits belong to the holding side: 40 of 100 hull points is held and 41 is not; 10
    // damage per second holds the ship and 9.9 does not.
    const Case cases[] = {
        {"hurt capital ship at its threatened home", true, false, 40.0f, 10.0f, true, false, false},
        {"capital ship above 40 % of its hull", true, false, 41.0f, 10.0f, true, false, true},
        {"enemies dealing less than 10 per second", true, false, 40.0f, 9.9f, true, false, true},
        {"home not under attack", true, false, 40.0f, 10.0f, false, false, true},
        {"hurt capital ship at its only planet", true, false, 40.0f, 10.0f, true, true, false},
        {"hurt titan at its threatened home", false, true, 30.0f, 12.0f, true, false, false},
        {"titan above 40 % of its hull", false, true, 60.0f, 12.0f, true, false, true},
        {"a frigate is never held at home", false, false, 10.0f, 12.0f, true, false, true},
    };
    ReportRecorder reports;
    View(home).enemyCapitalShips.PushBack(&enemy);
    CountingMission mission(&exploreDef);
    mission.SetGalaxy(&game.GetGalaxy());
    mission.Start();
    mission.playerOwnerIndex = 1;
    mission.priority = 5.0f;
    for (const Case& c : cases) {
        // A new ship for each row, on no roster and facing a started mission without ships, so a
        // refusal has to come from the rule about the threatened home.
        RosterJumper ship(7, c.capital, c.titan);
        ship.SetGalaxy(&game.GetGalaxy());
        ship.hullPoints = c.hull;
        ship.SetParent(&home);
        // The enemy capital ship stays in view for all rows; damage and bombing are what is varied
        // around it.
        View(home).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.enemyDps;
        home.hasBeenBombed = c.bombed;
        // The flag says that the planet was bombed and the timer says when; starting it now puts
        // the bombing inside the window set in SetUp.
        home.hasBeenBombedTimer.Start();
        players[1].GetEntities().ownedPlanets.Clear();
        players[1].GetEntities().homePlanet = c.onlyPlanetNotHome ? &other : &home;
        if (c.onlyPlanetNotHome) players[1].GetEntities().ownedPlanets.PushBack(&home);
        EXPECT_EQ(mission.IsShipAvailable(&ship, false, false, false, false), c.available) << c.what;
        // Detached while both still exist, because the ship is destroyed at the end of each row
        // and the planet is used again.
        ship.SetParent(nullptr);
    }
    View(home).lastDetectedFleetInfoOfEnemyEntities = FleetInfo();
    home.hasBeenBombed = false;
    EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    Clear(mission);
}

// A ship on its way by jump to a target where its owner sees enemy damage belongs to the attack
// on that target: an attack there takes it whatever the missions' order, and no mission takes
// it from the attack it serves there.
TEST_F(MissionShipChoice, AShipJumpingIntoAFightGoesWithTheAttackOnThatTarget) {
    AttackMission current(&attackDef);
    AttackMission attack(&attackDef);
    CountingMission explore(&exploreDef);
    for (IMission* m : {static_cast<IMission*>(&current), static_cast<IMission*>(&attack), static_cast<IMission*>(&explore)}) {
        m->GetOwner()->SetGalaxy(&game.GetGalaxy());
        m->Start();
        m->playerOwnerIndex = 1;
    }
    ReportRecorder reports;
    current.m_attackType = attack.m_attackType = AttackMissionType::AttackPlanet;
    current.priority = 10.0f;
    current.target = &other;
    attack.target = &home;
    // explore gets the same target and, in each row, the same priority as attack, so where their
    // answers differ it is because explore is not an attack.
    explore.target = &home;
    RosterJumper ship(7, false, false);
    ship.SetGalaxy(&game.GetGalaxy());
    current.AddToRoster(&ship);
    // The rows with priority 5 rest on this: a lower mission may not take a ship that is not
    // releasable, so a yes there can come from the jump alone.
    ASSERT_FALSE(ship.isReleasable);

    struct Case {
        const char* what;
        Entity* jumpTo;       // null: no jump
        bool dpsAtHome, dpsAtOther;
        float attackPriority;
        bool attackTakes, exploreTakes;
    };
    const Case cases[] = {
        // Below the current mission and with a ship it may not release: only the jump decides.
        {"no jump", nullptr, true, false, 5.0f, false, false},
        {"jumping to the attack's target with enemies there", &home, true, false, 5.0f, true, false},
        {"jumping there without enemy damage", &home, false, false, 5.0f, false, false},
        // Above the current mission with an empty roster, it would take the ship...
        {"higher, no jump", nullptr, false, false, 15.0f, true, true},
        // ...unless the ship jumps to its present attack's target where enemies fight.
        {"jumping to the present attack's fight", &other, false, true, 15.0f, false, false},
        {"jumping to the present attack's target, no enemies", &other, false, false, 15.0f, true, true},
    };
    for (const Case& c : cases) {
        // State and segments may be left over from the row before; both are cleared so that a row
        // without a jump really has none.
        ship.m_state = HyperspaceState::None;
        ship.ClearMoveSegments();
        if (c.jumpTo != nullptr) ship.JumpTo(c.jumpTo);
        // 20 means a fight at the planet and 0 means none. The two planets are set separately, so
        // enemies at one must not count for a jump to the other.
        View(home).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.dpsAtHome ? 20.0f : 0.0f;
        View(other).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.dpsAtOther ? 20.0f : 0.0f;
        attack.priority = c.attackPriority;
        explore.priority = c.attackPriority;
        // At 5 against 10, a jump to home with enemies there gives the ship to attack and not to
        // explore. At 15 against 10 both would get it, but a jump to other, the current attack's
        // target, with 20 damage per second there keeps it from both.
        EXPECT_EQ(IMission::IsShipJumpingToDefendedTarget(&ship, &attack), c.jumpTo == &home && c.dpsAtHome) << c.what;
        EXPECT_EQ(attack.IsShipAvailable(&ship, false, false, false, false), c.attackTakes) << c.what;
        EXPECT_EQ(explore.IsShipAvailable(&ship, false, false, false, false), c.exploreTakes) << "explore: " << c.what;
    }
    EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    ship.m_state = HyperspaceState::None;
    ship.ClearMoveSegments();
    Clear(current);
    Clear(attack);
    Clear(explore);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Sending one ship of a mission to a target: the order it gets, when it stays, and the HUD's
// action grid rebuilt for the ship's new setting.
TEST_F(MissionShipChoice, AShipSentToATargetTakesOneMoveAndTheActionGridIsRebuilt) {
    RecordingChatWindow grid;
    RecordingOrderServices services;
    // This frigate has a mover and an order queue but no hyperspace part until the last step, so
    // the rule about jumping ships does not touch the earlier ones.
    RosterFrigate ship(7, FrigateRoleType::Light, 1);
    ship.SetGalaxy(&game.GetGalaxy());
    ship.SetParent(&other);
    other.ISpatial::radius = 400.0f;
    home.ISpatial::radius = 800.0f;

    // Free to go: one move that accepts arriving at the target's arrival distance.
    const int before = grid.actionGridRebuilds;
    MoveShipToTarget(&ship, &home);
    ASSERT_EQ(ship.GetCurrentOrderType(), OrderType::MOVETOLERANCE);
    EXPECT_EQ(ship.GetLastOrderTarget(), &home);
    EXPECT_FLOAT_EQ(ship.GetFirstOrderSegment()->m_reachTolerance, ship.IMove::GetArrivalDistance(&home));
    EXPECT_EQ(grid.actionGridRebuilds, before + 1) << "the ship no longer moves with its formation";
    // Already on its way there: nothing more is queued.
    const int segments = ship.GetSegments().Size();
    // The ship's last order already leads to home, so the count of segments must not grow.
    MoveShipToTarget(&ship, &home);
    EXPECT_EQ(ship.GetSegments().Size(), segments);

    // Slowed in its jumps where its owner sees an enemy starbase: it stays, its orders go.
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::HyperspaceChargeUpRate, -1.0f);
    // Both conditions now hold: the lowered charge-up rate, and a starbase in the owner's view of
    // the planet where the ship stands. The move order from the first step is then dropped, not
    // just left as it was.
    View(other).lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::StarBase] = 1.0f;
    MoveShipToTarget(&ship, &home);
    EXPECT_FALSE(ship.HasCurrentOrder());
    // The view is reset while the slowing stays on the ship, so the steps below run without a
    // starbase in sight.
    View(other).lastDetectedFleetInfoOfEnemyEntities = FleetInfo();

    // At the target already, with its last order leading elsewhere: its orders are cleared.
    ship.SetParent(&home);
    // The step before left the ship without orders, so one leading elsewhere is queued to make the
    // clearing visible.
    ship.PushMoveToleranceOrder(&other, true, 0, false, 1.0f);
    ASSERT_TRUE(ship.HasCurrentOrder());
    MoveShipToTarget(&ship, &home);
    EXPECT_FALSE(ship.HasCurrentOrder());

    // A ship in a jump is left alone.
    const int rebuilds = grid.actionGridRebuilds;
    ship.SetParent(&other);
    ship.parts.hyperspace = true;
    ship.m_state = HyperspaceState::Hyperspace;
    // The queue is empty before this call, so having no order afterwards shows that none was
    // given. The unchanged count shows that the action grid was not rebuilt for a ship in a jump.
    MoveShipToTarget(&ship, &home);
    EXPECT_FALSE(ship.HasCurrentOrder());
    EXPECT_EQ(grid.actionGridRebuilds, rebuilds);
    ship.m_state = HyperspaceState::None;
    ship.SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing

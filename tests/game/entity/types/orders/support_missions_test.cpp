// The support-ship missions (colonize, capture resources, capture a minor faction): their
// records and checksums, their ends, and how the bodies on their way ask for attacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_ai.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/types/orders/mission_build_star_base.h"
#include "game/entity/types/orders/mission_capture_minor_faction.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_colonize.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "support/motion_test_entity.h"
#include "support/order_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// An attack mission of the tests: the kind the orbit processing re-types.
class AttackStandIn : public MissionEntity, public IMissionAttackPlanet {
public:
    explicit AttackStandIn(const MissionDef* def) : MissionEntity(def) {}
    ZV_ENTITY_PART(MissionAttackPlanet, IMissionAttackPlanet)
    void UpdateMission(float) override {}
    void OnMissionStart() override {}
    void OnMissionFinish() override { ClearRoster(); }
    bool WantsSiegeFrigates() const override { return false; }
    bool WantsScouts() const override { return false; }
    bool WantsAntiModuleFrigates() const override { return false; }
    bool WantsAntiMineFrigates() const override { return false; }
    bool HasEnoughOfRole(int) const override { return true; }

protected:
    const Char* GetCheckSumFormat() const override { return u"AttackStandIn:%d\n"; }
};

// Takes a mission out of use before the entities it points to go away. Finish runs first, while
// roster and owner are still in place, because an ending mission may still work on its ships, as
// the mine mission does when it clears their orders. It is also called on missions that have
// already ended, so finishing twice has to be harmless.
void Clear(IMission& mission) {
    mission.Finish();
    mission.ClearRoster();
    mission.playerOwnerIndex = -1;
    mission.sourcePlayerIndex = -1;
    mission.priority = -1.0f;
    mission.target = nullptr;
}

// An owned planet that is also an orbit body, the shape used for targets and for the other bodies
// on a path.
MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// What the attack side was asked: its validity answer is the test's.
struct AttackSide {
    // The services take plain function pointers, which carry no state, so the answer and the
    // record are static; SetUp resets both to keep tests independent.
    static inline bool valid = true;
    static inline std::vector<int> created;  // the attack types of the missions asked for
    static bool IsValid(const Entity*, const Entity*, int) { return valid; }
    // Returns null, so no attack mission comes into being and the caller has to cope with that;
    // only the requested type is recorded.
    static Entity* Create(IPlayer&, Entity*, int attackType, int, bool forced) {
        EXPECT_FALSE(forced);
        created.push_back(attackType);
        return nullptr;
    }
};

class SupportMissions : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("MissionColonize", "MissionColonize.entity");
        game.AddSampleDefinition("MissionCaptureResources", "MissionCaptureResources.entity");
        game.AddSampleDefinition("MissionCaptureMinorFaction", "MissionCaptureMinorFaction.entity");
        game.AddSampleDefinition("MissionBuildStarBase", "MissionBuildStarBase.entity");
        game.AddSampleDefinition("MissionBuildMines", "MissionBuildMines.entity");
        game.LoadRegistry();
        attackDef.mission.missionType = MissionType::AttackPlanet;
        planet.SetGalaxy(&game.GetGalaxy());
        // Builds the planet's record for each player. View dereferences the result of its lookup
        // without a check, so this has to come before any use of it.
        planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        AttackClearingServices services;
        services.isAttackTargetValid = &AttackSide::IsValid;
        services.createAttackMission = &AttackSide::Create;
        SetAttackClearingServices(services);
        AttackSide::valid = true;
        AttackSide::created.clear();
    }
    // The services outlive the fixture, so they go back to their defaults. The mission lists hold
    // plain pointers and are emptied before ReleaseAll lets go of the entities behind them.
    void TearDown() override {
        SetAttackClearingServices(AttackClearingServices());
        for (int i = 0; i < 3; ++i) players[i].GetMissionManagement().GetMissions().Clear();
        game.ReleaseAll();
    }
    // What the given player knows about the planet, which may differ from its real state such as
    // playerOwnerIndex.
    PlayerOrbitBodyInfo& View(int player) { return *planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player); }
    // Owner, priority and target are set before Start, so the mission is complete when it begins.
    // The fixture's game keeps the entity until ReleaseAll; tests only borrow the reference.
    IMission& Mission(const char* kind, int owner) {
        Entity* entity = game.Create(kind);
        IMission& mission = *entity->GetIMissionPtr();
        mission.playerOwnerIndex = owner;
        mission.priority = 4.0f;
        mission.target = &planet;
        mission.Start();
        return mission;
    }

    // Declared first because the players are built from its galaxy; members are destroyed in
    // reverse order, so the galaxy also outlives them.
    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), 3};
    MotionTestEntity planet{60, Body()};
    Mission_AttackPlanetDef attackDef;
};

TEST_F(SupportMissions, EachKindRoundTripsTheSharedRecordWithItsChecksumAndLine) {
    Entity* home = game.Create("MissionColonize");
    struct Kind {
        const char* name;
        std::u16string format;
        int missionType;
    };
    for (const Kind& kind : {Kind{"MissionColonize", u"Mission_Colonize:%d\n", MissionType::Colonize},
                             Kind{"MissionCaptureResources", u"Mission_CaptureResources:%d\n", MissionType::CaptureResources},
                             Kind{"MissionCaptureMinorFaction", u"Mission_CaptureMinorFaction:%d\n",
                                  MissionType::CaptureMinorFaction},
                             Kind{"MissionBuildStarBase", u"Mission_BuildStarBase:%d\n", MissionType::BuildStarBase},
                             Kind{"MissionBuildMines", u"Mission_BuildMines:%d\n", MissionType::BuildMines}}) {
        SCOPED_TRACE(kind.name);
        Entity* first = game.Create(kind.name);
        Entity* second = game.Create(kind.name);
        Entity* third = game.Create(kind.name);
        ASSERT_NE(GetSupportShipKind(first), nullptr);
        IMission& mission = *first->GetIMissionPtr();
        EXPECT_EQ(mission.GetMissionType(), kind.missionType);
        // A mission counts as done until Start is called.
        EXPECT_TRUE(mission.IsDone());
        // The untouched mission gives the same sum for all five kinds, so the kind does not enter
        // the checksum, only the printed line.
        EXPECT_EQ(first->GetICheckSumPtr()->ComputeCheckSum(), 0xBF80BF7Fu);
        mission.Start();
        mission.playerOwnerIndex = 1;
        mission.sourcePlayerIndex = 2;
        mission.priority = 9.5f;
        mission.target = home;
        mission.roster.PushBack(home);
        // The state travels from the first mission to the third, whose checksum is compared next.
        EXPECT_TRUE(game.RecordRoundTrips(*first->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        const uint32_t sum = first->GetICheckSumPtr()->ComputeCheckSum();
        EXPECT_EQ(third->GetICheckSumPtr()->ComputeCheckSum(), sum);
        // Owner 1 and source 2 make the 3; the home id counts twice, once as target and once in
        // the roster. With an id of 7 the part after the priority would be 3 + 14 = 17.
        EXPECT_EQ(sum, CheckSum::Fletcher32(9.5f) + 3u + 2u * static_cast<uint32_t>(home->GetEntityID()));
        std::u16string line = kind.format;
        // The line prints the sum with %d, so it is taken as signed: 0xBF80BF7F, for example,
        // would appear as -1082081409.
        const std::string n = std::to_string(static_cast<int>(sum));
        line.replace(line.find(u"%d"), 2, std::u16string(n.begin(), n.end()));
        EXPECT_EQ(game.CheckSumLine(*first->GetICheckSumPtr()), line);
        // Nothing after the six shared keys.
        const std::string text = game.RecordText([&](Archive& a) { first->GetIArchivePtr()->Write(a); });
        EXPECT_EQ(text.substr(text.find("roster")), "roster 1\nid " + std::to_string(home->GetEntityID()) + "\n") << text;
        // Target and roster may still point to home, so all three missions are emptied before the
        // next kind.
        for (Entity* e : {first, second, third}) Clear(*e->GetIMissionPtr());
    }
}

TEST_F(SupportMissions, AnUnexploredColonizeTargetEndsTheMissionAtOnce) {
    IMission& mission = Mission("MissionColonize", 1);
    // What player 1 knows decides here; the planet itself is unchanged, and one update is enough
    // to end the mission.
    View(1).isExplored = false;
    EXPECT_FALSE(Mission_Colonize::IsValidTarget(&planet, 1));
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    EXPECT_FALSE(Mission_Colonize::IsValidTarget(nullptr, 1));
    Clear(mission);
}

// A computer player leaves a planet to its allies where their forces already outweigh its own
// by more than 1.25 (allied hit points over owned, at one damage per second each side); a
// human player's mission, or one where the allies deal no damage, only asks whether the
// planet may be colonized.
TEST_F(SupportMissions, AColonizeTargetHeldByStrongerAlliesIsLeftOnlyByAComputerPlayer) {
    // One table entry is enough, since each side fights with dps[0] against combatHitPoints[0]
    // only.
    DamageData damage;
    damage.damagePercentBonus[0][0] = 1.0f;
    SetDamageData(&damage);
    View(1).isExplored = true;
    struct Case {
        bool computer;
        float alliedDps;
        float alliedHitPoints;
        bool valid;
    };
    // Owned hit points are 100: 125 / 100 = 1.25 is not above the limit and stays valid, 126 / 100
    // = 1.26 is above it. The last row, 50 / 100 = 0.5, shows that weaker allies do not matter.
    const Case cases[] = {{true, 1.0f, 125.0f, true},  {true, 1.0f, 126.0f, false}, {false, 1.0f, 126.0f, true},
                          {true, 0.0f, 500.0f, true},  {true, 1.0f, 50.0f, true}};
    for (const Case& c : cases) {
        players[1].SetPlayerAIControlActive(c.computer);
        FleetInfo& owned = View(1).lastDetectedFleetInfoOfOwnedEntities;
        FleetInfo& allied = View(1).lastDetectedFleetInfoOfAlliedEntities;
        // Both records carry over between rows, so they are emptied before the row's numbers go
        // in.
        owned.Reset();
        allied.Reset();
        owned.dps[0] = 1.0f;
        owned.combatHitPoints[0] = 100.0f;
        allied.dps[0] = c.alliedDps;
        allied.combatHitPoints[0] = c.alliedHitPoints;
        EXPECT_EQ(Mission_Colonize::IsValidTarget(&planet, 1), c.valid)
            << c.computer << " " << c.alliedDps << " " << c.alliedHitPoints;
    }
    View(1).lastDetectedFleetInfoOfOwnedEntities.Reset();
    View(1).lastDetectedFleetInfoOfAlliedEntities.Reset();
    players[1].SetPlayerAIControlActive(false);
    // The table was handed over by address and is a local of this test, so it has to be withdrawn
    // before the scope ends.
    SetDamageData(nullptr);
}

TEST_F(SupportMissions, AnUnownedBodyOnTheWayGetsAClearingAttackAndAnUnfriendlyOneBlocks) {
    // ProcessOrbitOnPath returns true when the body blocks the way. It is reached through the
    // concrete class, hence the cast.
    auto& mission = static_cast<Mission_Colonize&>(Mission("MissionColonize", 1));
    MotionTestEntity star(61, [] {
        MotionParts parts;
        parts.star = parts.orbitBody = true;
        return parts;
    }());
    star.SetGalaxy(&game.GetGalaxy());
    // The planet has to hang under the star for the comparison with starWithMostShips further
    // down.
    planet.SetParent(&star);
    // No attack mission on the body yet: one is asked for, and the body does not block.
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
    EXPECT_EQ(AttackSide::created, std::vector<int>{AttackMissionType::ClearOrbitForColonize});
    // An existing one is re-typed, with a priority by what the body is.
    AttackStandIn attack(&attackDef);
    // Started, so that it counts as a running mission, and given another attack type and a low
    // priority, so that both changes show.
    attack.Start();
    attack.playerOwnerIndex = 1;
    attack.target = &planet;
    attack.priority = 3.0f;
    attack.m_attackType = AttackMissionType::AttackPlanet;
    players[1].GetMissionManagement().GetMissions().PushBack(&attack);
    struct Case {
        bool occupation;
        bool mostShips;
        float priority;
    };
    // One attack mission goes through all three rows: the star with most ships raises the priority
    // by 1, from 12 to 13, and an occupation victory planet by a further 9, to 22.
    for (const Case& c : {Case{false, false, 12.0f}, Case{false, true, 13.0f}, Case{true, true, 22.0f}}) {
        planet.isOccupationVictoryPlanet = c.occupation;
        players[1].GetSensorInfo().starWithMostShips = c.mostShips ? &star : nullptr;
        EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
        EXPECT_EQ(attack.m_attackType, AttackMissionType::ClearOrbitForColonize);
        EXPECT_EQ(attack.priority, c.priority);
    }
    // Still the one request from the start: an existing mission was changed instead of a second
    // one being asked for.
    EXPECT_EQ(AttackSide::created.size(), 1u);
    // A body known to be held by an unfriendly player blocks; stars and bodies not worth an
    // attack never do.
    View(1).lastDetectedPlayerOwnerIndex = 2;
    // The planet's real owner was never changed in this test; the last detected owner is what
    // makes it block.
    EXPECT_TRUE(mission.ProcessOrbitOnPath(&planet));
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&star));
    // The same unfriendly body stops blocking as soon as the attack side calls it an invalid
    // target.
    AttackSide::valid = false;
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
    // The attack mission and the star live on this test's stack, so the sensor record, the mission
    // list and the parent link let go of them before the scope ends.
    players[1].GetSensorInfo().starWithMostShips = nullptr;
    players[1].GetMissionManagement().GetMissions().Clear();
    planet.SetParent(nullptr);
    Clear(attack);
    Clear(mission);
}

TEST_F(SupportMissions, ACaptureMinorFactionTargetBlocksOnlyAsAnotherBody) {
    auto& mission = static_cast<Mission_CaptureMinorFaction&>(Mission("MissionCaptureMinorFaction", 1));
    View(1).lastDetectedPlayerOwnerIndex = 2;
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet)) << "the target itself is the goal";
    // The fixture prepares only its own planet, so this body needs its galaxy and player records
    // before the lookup below.
    MotionTestEntity other(62, Body());
    other.SetGalaxy(&game.GetGalaxy());
    other.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    other.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1)->lastDetectedPlayerOwnerIndex = 2;
    EXPECT_TRUE(mission.ProcessOrbitOnPath(&other));
    Clear(mission);
}

TEST_F(SupportMissions, ACapturedMinorFactionPlanetLeavesItsMissionIdle) {
    IMission& mission = Mission("MissionCaptureMinorFaction", 1);
    View(1).isExplored = true;
    planet.playerOwnerIndex = 1;  // captured: no longer an unfriendly minor faction's
    // Two updates, so that the idle state is shown to last beyond the first.
    mission.Update(0.1f);
    mission.Update(0.1f);
    EXPECT_FALSE(mission.IsDone());
    EXPECT_TRUE(mission.roster.IsEmpty());
    // Held by another player that is no minor faction: the mission ends.
    planet.playerOwnerIndex = 2;
    EXPECT_FALSE(Mission_CaptureMinorFaction::IsValidTarget(&planet, 1));
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    Clear(mission);
}

TEST_F(SupportMissions, APlanetWithoutACapturableExtractorEndsACaptureResourcesMission) {
    IMission& mission = Mission("MissionCaptureResources", 1);
    View(1).isExplored = true;
    // The planet is explored and has no resource asteroids, so the missing extractor is what rules
    // it out.
    EXPECT_FALSE(Mission_CaptureResources::IsValidTarget(&planet, 1));
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    Clear(mission);
}

// The search predicates for capturable planets ask what the capture missions ask, and only
// of explored planets.
TEST_F(SupportMissions, APlanetIsResourceCaptureableWhenExploredWithAnExtractorItCouldCapture) {
    // Bare entities for the capture rules: an asteroid that names its extractor, and an extractor
    // with an owner and buff modifiers.
    struct Asteroid : public Entity, public IResourceAsteroid {
        explicit Asteroid(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def) {}
        ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
    };
    struct Extractor : public Entity, public IPlayerOwned, public IPlanetModule, public IBuffContainer {
        Extractor() : IPlayerOwned(this), IBuffContainer(this) {}
        ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
        ZV_ENTITY_PART(PlanetModule, IPlanetModule)
        ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    };
    IResourceAsteroidDef asteroidDef;
    Asteroid asteroid(&asteroidDef);
    asteroid.SetGalaxy(&game.GetGalaxy());
    Extractor extractor;
    extractor.SetGalaxy(&game.GetGalaxy());
    extractor.playerOwnerIndex = 2;
    asteroid.extractor = &extractor;
    planet.resources.resourceAsteroids.PushBack(&asteroid);
    struct Case {
        const char* what;
        bool explored;
        bool capturable;
        bool expected;
    };
    for (const Case& c : {Case{"unexplored", false, true, false}, Case{"no capture buff", true, false, false},
                          Case{"capturable", true, true, true}}) {
        SCOPED_TRACE(c.what);
        View(1).isExplored = c.explored;
        // The extractor is shared by the rows, so the flag of an earlier row has to go before the
        // new one is applied.
        extractor.ClearGatheredModifiers();
        if (c.capturable) extractor.SetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured);
        // The call with a player index yields a predicate, which is then applied to the body; it
        // and the mission's own check have to agree in each row.
        EXPECT_EQ(IsPlanetResourceCaptureable(1)(&planet), c.expected);
        EXPECT_EQ(Mission_CaptureResources::IsValidTarget(&planet, 1), c.expected);
        EXPECT_FALSE(IsPlanetMinorFactionCaptureable(1)(&planet)) << "no minor faction holds the planet";
    }
    EXPECT_FALSE(IsPlanetResourceCaptureable(1)(&asteroid)) << "not a planet";
    // The planet outlives the two locals, so its pointer to the asteroid is removed here.
    planet.resources.resourceAsteroids.Clear();
}

// An extractor that could be captured counts only while its owner is no friend: an ally's
// ends the mission at its first update.
TEST_F(SupportMissions, AnAllysCapturableExtractorEndsACaptureResourcesMissionAtOnce) {
    struct Asteroid : public Entity, public IResourceAsteroid {
        explicit Asteroid(const IResourceAsteroidDef* def) : IResourceAsteroid(this, def) {}
        ZV_ENTITY_PART(ResourceAsteroid, IResourceAsteroid)
    };
    struct Extractor : public Entity, public IPlayerOwned, public IPlanetModule, public IBuffContainer {
        Extractor() : IPlayerOwned(this), IBuffContainer(this) {}
        ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
        ZV_ENTITY_PART(PlanetModule, IPlanetModule)
        ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    };
    IResourceAsteroidDef asteroidDef;
    Asteroid asteroid(&asteroidDef);
    asteroid.SetGalaxy(&game.GetGalaxy());
    Extractor extractor;
    extractor.SetGalaxy(&game.GetGalaxy());
    extractor.playerOwnerIndex = 2;
    extractor.SetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured);
    asteroid.extractor = &extractor;
    planet.resources.resourceAsteroids.PushBack(&asteroid);
    // Both players have explored the planet, so only their relation to player 2 separates the two
    // answers below.
    View(0).isExplored = View(1).isExplored = true;
    // 3 - a names the partner: 2 for player 1 and 1 for player 2, so the treaty is set on both
    // sides.
    for (int a : {1, 2}) {
        players[a].GetAlliance().GetAllianceStatus(3 - a, AllianceType::PeaceTreaty).isAllied = true;
    }
    EXPECT_FALSE(Mission_CaptureResources::IsValidTarget(&planet, 1)) << "the ally's extractor";
    EXPECT_TRUE(Mission_CaptureResources::IsValidTarget(&planet, 0)) << "no friend of player 0";
    IMission& mission = Mission("MissionCaptureResources", 1);
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    Clear(mission);
    planet.resources.resourceAsteroids.Clear();
}

// A frigate of one role with a mover and an order queue, in the planet's well.
class RoleFrigate : public OrderTestEntity, public IMissionRosterMember {
public:
    // The base is constructed before the definition member, so the definition can only be filled
    // and attached in the body. The entity points into itself, which means a RoleFrigate must not
    // be copied or moved.
    RoleFrigate(int id, int role, int owner) : OrderTestEntity(id, Parts()) {
        definition.roleTypes = {role};
        frigateDefinition = &definition;
        physicsDefinition.maxAccelerationLinear = 1.0f;
        playerOwnerIndex = owner;
    }
    // Ships here live on the test's stack while rosters keep plain pointers, so a ship signs off
    // before it is gone.
    ~RoleFrigate() override { LeaveRosterMission(this); }
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
    static MotionParts Parts() {
        MotionParts parts;
        parts.move = parts.shipPhysics = parts.frigate = parts.playerOwned = parts.order = true;
        return parts;
    }
    IFrigateDefinition definition;
};

TEST_F(SupportMissions, TheNearestFreeShipOfTheRoleJoinsAndTheFirstOfEqualDistances) {
    RecordingOrderServices services;
    auto& mission = static_cast<Mission_Colonize&>(Mission("MissionColonize", 1));
    RoleFrigate light(31, FrigateRoleType::Light, 1);
    RoleFrigate far(32, FrigateRoleType::Colony, 1);
    RoleFrigate nearA(33, FrigateRoleType::Colony, 1);
    RoleFrigate nearB(34, FrigateRoleType::Colony, 1);
    // The light frigate is closest at 50 but has the wrong role. Of the colony ships the two at
    // 300 beat the one at 900, and nearA wins the tie by coming first in ownedFrigates.
    const std::pair<RoleFrigate*, float> placed[] = {{&light, 50.0f}, {&far, 900.0f}, {&nearA, 300.0f}, {&nearB, 300.0f}};
    for (const auto& [ship, x] : placed) {
        ship->SetGalaxy(&game.GetGalaxy());
        ship->PlaceAt(Vector3(x, 0.0f, 0.0f));
        ship->SetParent(&planet);
        players[1].GetEntities().ownedFrigates.PushBack(ship);
    }
    mission.FindShip();
    ASSERT_EQ(mission.roster.Size(), 1);
    EXPECT_EQ(*mission.roster.Begin(), &nearA);
    EXPECT_FALSE(nearA.isReleasable);
    // A ship already on the roster is not searched again; an empty roster finds the next.
    mission.ClearRoster();
    // nearA is free again and would win once more, so it is moved to 950, behind even the ship at
    // 900; that leaves nearB as the nearest.
    nearA.ISpatial::basis.Pos.SetSectorPosition(Vector3(950.0f, 0.0f, 0.0f));
    mission.FindShip();
    ASSERT_EQ(mission.roster.Size(), 1);
    EXPECT_EQ(*mission.roster.Begin(), &nearB);
    Clear(mission);
    players[1].GetEntities().ownedFrigates.Clear();
    for (const auto& [ship, x] : placed) ship->SetParent(nullptr);
}

// The build missions: player 1 owns the target planet, which lies next to an enemy planet of
// player 0, so that something attackable can be reached from it.
class BuildMissions : public SupportMissions {
protected:
    void SetUp() override {
        // The base goes first: it creates the planet's player records that this set-up then fills.
        SupportMissions::SetUp();
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
        knowledge.enemies = {{1, 0}};
        knowledge.friends.clear();
        planet.playerOwnerIndex = 1;
        enemy.SetGalaxy(&game.GetGalaxy());
        enemy.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        enemy.playerOwnerIndex = 0;
        // Both ends of the lane are known to player 1, each with its last owner, so the search for
        // something to attack can go from planet to enemy.
        for (Entity* body : {static_cast<Entity*>(&planet), static_cast<Entity*>(&enemy)}) {
            knowledge.explored.insert({body, 1});
        }
        knowledge.lastOwner[{&planet, 1}] = 1;
        knowledge.lastOwner[{&enemy, 1}] = 0;
        Connect(lane, planet, enemy);
        // Set apart from knowledge, because the target checks go by the planet's own player
        // record.
        View(1).isExplored = true;
        planet.orbitBodyDefinition.maxStarBaseCountPerPlayer = 1;
        planet.orbitBodyDefinition.maxSpaceMineCountPerPlayer = 10;
    }
    // Undoes what the tests of this group may have changed and detaches knowledge from the galaxy
    // before the game is released; the base goes last, in reverse of SetUp.
    void TearDown() override {
        game.GetPlayerSystem().GetPlayerSetup().slots[1].aiStyle = PlayerAIStyle::Random;
        View(1).ownedStarBases.Clear();
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
        SupportMissions::TearDown();
    }
    // A lane links two bodies and has no place in the parent and child tree, so both of those
    // parts are switched off.
    static MotionParts LaneParts() {
        MotionParts parts;
        parts.connection = true;
        parts.child = parts.parent = false;
        return parts;
    }

    FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity enemy{63, Body()};
    MotionTestEntity lane{64, LaneParts()};
};

TEST_F(BuildMissions, AFullTargetEndsTheBuildStarBaseMissionOnItsFirstUpdate) {
    EXPECT_TRUE(Mission_BuildStarBase::IsValidTarget(&planet, 1));
    IMission& running = Mission("MissionBuildStarBase", 1);
    running.Update(0.1f);
    EXPECT_FALSE(running.IsDone()) << "no constructor yet: it waits";
    View(1).ownedStarBases.PushBack(&enemy);  // one own starbase of the one allowed
    EXPECT_FALSE(Mission_BuildStarBase::IsValidTarget(&planet, 1));
    running.Update(0.1f);
    EXPECT_TRUE(running.IsDone());
    // Unexplored, or no orbit body at all: no target either.
    View(1).ownedStarBases.Clear();
    View(1).isExplored = false;
    EXPECT_FALSE(Mission_BuildStarBase::IsValidTarget(&planet, 1));
    EXPECT_FALSE(Mission_BuildStarBase::IsValidTarget(nullptr, 1));
    Clear(running);
}

TEST_F(BuildMissions, ADefensivePlayerAcceptsMoreMinesThanOthers) {
    PlayerSetupSlot& slot = game.GetPlayerSystem().GetPlayerSetup().slots[1];
    struct Case {
        int style;
        int mines;
        bool valid;
    };
    // A limit of 10: 10 / 3 = 3 for the Defensive style, 10 / 4 = 2 for any other.
    const Case cases[] = {{PlayerAIStyle::Defensive, 2, true}, {PlayerAIStyle::Defensive, 3, false},
                          {PlayerAIStyle::Aggressive, 1, true}, {PlayerAIStyle::Aggressive, 2, false},
                          {PlayerAIStyle::Economic, 2, false}};
    for (const Case& c : cases) {
        slot.aiStyle = c.style;
        // The count has to stay below the limit: with Defensive, 2 is below 3 and valid, 3 is not;
        // for the others 1 is below 2 and 2 is not.
        View(1).spaceMineCount = c.mines;
        EXPECT_EQ(Mission_BuildMines::IsValidTarget(&planet, 1), c.valid) << c.style << " " << c.mines;
    }
    // A Random slot takes its offset: 1 gives Aggressive, 2 Defensive.
    slot.aiStyle = PlayerAIStyle::Random;
    players[1].GetPlayerAI().aiStyleRandomOffset = 1;
    EXPECT_EQ(players[1].GetNonRandomStyle(), PlayerAIStyle::Aggressive);
    players[1].GetPlayerAI().aiStyleRandomOffset = 2;
    EXPECT_EQ(players[1].GetNonRandomStyle(), PlayerAIStyle::Defensive);
    players[1].GetPlayerAI().aiStyleRandomOffset = 5;  // wraps to Random, which is taken as Aggressive
    EXPECT_EQ(players[1].GetNonRandomStyle(), PlayerAIStyle::Aggressive);
    players[1].GetPlayerAI().aiStyleRandomOffset = 0;
    // No mines are left in the count, so only the index -1 can be the cause of the refusal.
    View(1).spaceMineCount = 0;
    EXPECT_FALSE(Mission_BuildMines::IsValidTarget(&planet, -1));
    // Without any mine research complete the mission ends at once.
    IMission& mines = Mission("MissionBuildMines", 1);
    mines.Update(0.1f);
    EXPECT_TRUE(mines.IsDone());
    Clear(mines);
}

TEST_F(BuildMissions, EnemyMinesOnTheWayThreatenButNotAtTheTargetOrAStar) {
    auto& mission = static_cast<Mission_BuildStarBase&>(Mission("MissionBuildStarBase", 1));
    MotionTestEntity star(65, [] {
        MotionParts parts;
        parts.star = parts.orbitBody = true;
        return parts;
    }());
    star.SetGalaxy(&game.GetGalaxy());
    star.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo& atEnemy = *enemy.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1);
    // A weight for mines with no damage per second beside it: their presence alone is the threat.
    atEnemy.lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::Mine] = 1.0f;
    EXPECT_TRUE(mission.IsOrbitBodyThreatening(&enemy)) << "mines without damage";
    View(1).lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::Mine] = 1.0f;
    // The target gets mines and damage together, the strongest case, and is still exempt.
    View(1).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    EXPECT_FALSE(mission.IsOrbitBodyThreatening(&planet)) << "the target itself";
    star.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1)->lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    EXPECT_FALSE(mission.IsOrbitBodyThreatening(&star));
    // With the record emptied the same body no longer threatens, so the mines were the reason
    // before.
    atEnemy.lastDetectedFleetInfoOfEnemyEntities = FleetInfo();
    EXPECT_FALSE(mission.IsOrbitBodyThreatening(&enemy));
    View(1).lastDetectedFleetInfoOfEnemyEntities = FleetInfo();
    Clear(mission);
}

TEST_F(BuildMissions, NoAttackablePlanetBeyondTheTargetEndsTheMission) {
    IMission& mission = Mission("MissionBuildStarBase", 1);
    // The planet still has room for its one starbase, so the target stays valid and only the
    // missing goal beyond it can end the mission.
    knowledge.enemies.clear();  // nothing left to attack
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    Clear(mission);
}

TEST_F(BuildMissions, AStarBaseAtAnEnemyTargetGoesWhereTheConstructorIs) {
    ReportRecorder reports;
    auto& mission = static_cast<Mission_BuildStarBase&>(Mission("MissionBuildStarBase", 1));
    RoleFrigate constructor(35, FrigateRoleType::StarBaseConstructor, 1);
    constructor.SetGalaxy(&game.GetGalaxy());
    constructor.PlaceAt(Vector3(300.0f, 40.0f, 0.0f));
    mission.AssignToRoster(&constructor);
    // The owner changes after the start, turning the target into an enemy's planet; the next line
    // makes sure the alliance code sees it that way before the position is asked for.
    planet.playerOwnerIndex = 0;
    ASSERT_TRUE(players[1].GetAlliance().IsEnemy(&planet));
    Vector3 offset;
    // The result says whether a place was found, and offset receives it. The planet was never
    // moved from its starting place, and offset equals the constructor's own position.
    ASSERT_TRUE(mission.ChooseBuildPosition(offset));
    EXPECT_EQ(offset.x, 300.0f);
    EXPECT_EQ(offset.y, 40.0f);
    EXPECT_EQ(offset.z, 0.0f);
    EXPECT_TRUE(reports.IsEmpty());
    // A ship without a starbase ability builds at range 1000 (reported).
    EXPECT_EQ(mission.GetBuildAbilityRange(&constructor), 1000.0f);
    EXPECT_EQ(reports.CountAsserts(u"buildStarBaseAbility.IsValid()"), 1);
    reports.Clear();
    planet.playerOwnerIndex = 1;
    Clear(mission);
}

TEST_F(BuildMissions, WithNoFreeSpotNoStarBaseOrderIsAimedAtTheGalaxyOrigin) {
    ReportRecorder reports;
    auto& mission = static_cast<Mission_BuildStarBase&>(Mission("MissionBuildStarBase", 1));
    RoleFrigate constructor(36, FrigateRoleType::StarBaseConstructor, 1);
    constructor.SetGalaxy(&game.GetGalaxy());
    mission.AssignToRoster(&constructor);
    planet.ISpatial::radius = 100.0f;
    // A well whose exit radius lies at 20000: the orbit body takes it from its definition.
    planet.orbitBodyDefinition.hyperspaceExitRadius = 20000.0f;
    planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
    planet.orbitBody->initialRot.SetIdentity();
    planet.orbitBody->SetUpPlayerOrbitBodyInfo();
    // An own target with room around it: a spot of the well is found.
    Vector3 offset;
    EXPECT_TRUE(mission.ChooseBuildPosition(offset));
    EXPECT_GE(offset.GetLength(), 100.0f);
    // A body filling the whole well leaves no room: no spot, and the log says so.
    MotionTestEntity blocker(66, [] {
        MotionParts parts;
        parts.capitalShip = true;
        return parts;
    }());
    // A radius of 1000000 covers the whole well, which ends at 20000, wherever in it the ship
    // stands.
    blocker.ISpatial::radius = 1.0e6f;
    planet.AddChild(&blocker);
    EXPECT_FALSE(mission.ChooseBuildPosition(offset));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"AI player couldn't find place for object!!!\n"), 1);
    planet.RemoveChild(&blocker);
    reports.Clear();
    Clear(mission);
}

// A research subject without a definition: at its maximum level (0) from the start.
class FinishedSubject : public Entity, public IResearchSubject {
public:
    FinishedSubject() : Entity(nullptr), IResearchSubject(this, nullptr) {}
    ZV_ENTITY_PART(ResearchSubject, IResearchSubject)
};

TEST_F(BuildMissions, AMineLayerGoesToTheTargetAndStaysWhereItIsThere) {
    RecordingOrderServices services;
    FinishedSubject subject;
    players[1].GetBuildResearchAI().mineResearch.PushBack(&subject);
    // Without finished mine research the mission would end on its first update and the rest would
    // test nothing.
    ASSERT_TRUE(players[1].GetBuildResearchAI().IsAnyMineResearchComplete());
    auto& mission = static_cast<Mission_BuildMines&>(Mission("MissionBuildMines", 1));
    RoleFrigate layer(37, FrigateRoleType::MineLayer, 1);
    layer.SetGalaxy(&game.GetGalaxy());
    layer.PlaceAt(Vector3(500.0f, 0.0f, 0.0f));
    layer.SetParent(&planet);
    players[1].GetEntities().ownedFrigates.PushBack(&layer);
    mission.Update(0.1f);
    ASSERT_FALSE(mission.IsDone());
    ASSERT_EQ(mission.roster.Size(), 1);
    // In the target's well: no order, its place there remembered.
    EXPECT_FALSE(layer.HasCurrentOrder());
    EXPECT_EQ(layer.preAutoActionTarget, &planet);
    // In another well it is sent to the target, once.
    layer.SetParent(&enemy);
    mission.Update(0.1f);
    EXPECT_EQ(layer.GetLastOrderTarget(), &planet);
    const int segments = layer.GetSegments().Size();
    // A further update must not queue the same move again, so the number of segments stays put.
    mission.Update(0.1f);
    EXPECT_EQ(layer.GetSegments().Size(), segments);
    // The finish clears the ship's orders and the roster.
    mission.Finish();
    EXPECT_FALSE(layer.HasCurrentOrder());
    EXPECT_TRUE(mission.roster.IsEmpty());
    // The layer and the subject are locals, so the parent link and the player's lists drop them
    // before the scope ends.
    layer.SetParent(nullptr);
    players[1].GetEntities().ownedFrigates.Clear();
    players[1].GetBuildResearchAI().mineResearch.Clear();
    Clear(mission);
}

TEST_F(BuildMissions, ARunningBuildOrderIsKeptOnlyWhileItsSpotIsFree) {
    ReportRecorder reports;
    RecordingOrderServices services;
    auto& mission = static_cast<Mission_BuildStarBase&>(Mission("MissionBuildStarBase", 1));
    RoleFrigate constructor(38, FrigateRoleType::StarBaseConstructor, 1);
    constructor.SetGalaxy(&game.GetGalaxy());
    constructor.SetParent(&planet);
    mission.AssignToRoster(&constructor);
    // Queued by hand, as if the mission had already sent the ship to build at offset 4000 from the
    // planet, so the mission has to judge an order that is already running.
    constructor.PushUseTargetAbilityOrder(EntityDefName(u"BuildBase"), &planet, Vector3(4000.0f, 0.0f, 0.0f), true, 0);
    ASSERT_EQ(constructor.GetCurrentOrderType(), OrderType::USETARGETABILITY);
    // The spot is free: the order stays and nothing new is queued.
    const int segments = constructor.GetSegments().Size();
    mission.Update(0.1f);
    EXPECT_EQ(constructor.GetCurrentOrderType(), OrderType::USETARGETABILITY);
    EXPECT_EQ(constructor.GetSegments().Size(), segments);
    EXPECT_EQ(mission.roster.Size(), 1);
    // A starbase now fills the spot (ships would not count): the orders are cleared in the
    // same step, and a ship without a starbase ability leaves the roster.
    MotionTestEntity blocker(67, [] {
        MotionParts parts;
        parts.starBase = true;
        return parts;
    }());
    blocker.ISpatial::radius = 1.0e6f;
    planet.AddChild(&blocker);
    // One update does everything checked below: it finds the spot taken, drops the order, looks
    // for the build ability, reports that it is missing and releases the ship.
    mission.Update(0.1f);
    EXPECT_FALSE(constructor.HasCurrentOrder());
    EXPECT_TRUE(mission.roster.IsEmpty());
    EXPECT_GE(reports.CountAsserts(u"buildStarBaseAbility.IsValid()"), 1);
    // The planet lives on in the fixture, so the local blocker and constructor are detached from
    // it before they are destroyed.
    planet.RemoveChild(&blocker);
    constructor.SetParent(nullptr);
    reports.Clear();
    Clear(mission);
}

}  // namespace
}  // namespace Zorv::Testing

// The support-ship missions (colonize, capture resources, capture a minor faction): their
// records and checksums, their ends, and how the bodies on their way ask for attacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "game/ai/mission_management.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/mission_capture_minor_faction.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_colonize.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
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

void Clear(IMission& mission) {
    mission.Finish();
    mission.ClearRoster();
    mission.playerOwnerIndex = -1;
    mission.sourcePlayerIndex = -1;
    mission.priority = -1.0f;
    mission.target = nullptr;
}

MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// What the attack side was asked: its validity answer is the test's.
struct AttackSide {
    static inline bool valid = true;
    static inline std::vector<int> created;  // the attack types of the missions asked for
    static bool IsValid(const Entity*, const Entity*, int) { return valid; }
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
        game.LoadRegistry();
        attackDef.mission.missionType = MissionType::AttackPlanet;
        planet.SetGalaxy(&game.GetGalaxy());
        planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        AttackClearingServices services;
        services.isAttackTargetValid = &AttackSide::IsValid;
        services.createAttackMission = &AttackSide::Create;
        SetAttackClearingServices(services);
        AttackSide::valid = true;
        AttackSide::created.clear();
    }
    void TearDown() override {
        SetAttackClearingServices(AttackClearingServices());
        for (int i = 0; i < 3; ++i) players[i].GetMissionManagement().GetMissions().Clear();
        game.ReleaseAll();
    }
    PlayerOrbitBodyInfo& View(int player) { return *planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player); }
    IMission& Mission(const char* kind, int owner) {
        Entity* entity = game.Create(kind);
        IMission& mission = *entity->GetIMissionPtr();
        mission.playerOwnerIndex = owner;
        mission.priority = 4.0f;
        mission.target = &planet;
        mission.Start();
        return mission;
    }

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
                                  MissionType::CaptureMinorFaction}}) {
        SCOPED_TRACE(kind.name);
        Entity* first = game.Create(kind.name);
        Entity* second = game.Create(kind.name);
        Entity* third = game.Create(kind.name);
        ASSERT_NE(GetSupportShipKind(first), nullptr);
        IMission& mission = *first->GetIMissionPtr();
        EXPECT_EQ(mission.GetMissionType(), kind.missionType);
        EXPECT_TRUE(mission.IsDone());
        EXPECT_EQ(first->GetICheckSumPtr()->ComputeCheckSum(), 0xBF80BF7Fu);
        mission.Start();
        mission.playerOwnerIndex = 1;
        mission.sourcePlayerIndex = 2;
        mission.priority = 9.5f;
        mission.target = home;
        mission.roster.PushBack(home);
        EXPECT_TRUE(game.RecordRoundTrips(*first->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        const uint32_t sum = first->GetICheckSumPtr()->ComputeCheckSum();
        EXPECT_EQ(third->GetICheckSumPtr()->ComputeCheckSum(), sum);
        EXPECT_EQ(sum, CheckSum::Fletcher32(9.5f) + 3u + 2u * static_cast<uint32_t>(home->GetEntityID()));
        std::u16string line = kind.format;
        const std::string n = std::to_string(static_cast<int>(sum));
        line.replace(line.find(u"%d"), 2, std::u16string(n.begin(), n.end()));
        EXPECT_EQ(game.CheckSumLine(*first->GetICheckSumPtr()), line);
        // Nothing after the six shared keys.
        const std::string text = game.RecordText([&](Archive& a) { first->GetIArchivePtr()->Write(a); });
        EXPECT_EQ(text.substr(text.find("roster")), "roster 1\nid " + std::to_string(home->GetEntityID()) + "\n") << text;
        for (Entity* e : {first, second, third}) Clear(*e->GetIMissionPtr());
    }
}

TEST_F(SupportMissions, AnUnexploredColonizeTargetEndsTheMissionAtOnce) {
    IMission& mission = Mission("MissionColonize", 1);
    View(1).isExplored = false;
    EXPECT_FALSE(Mission_Colonize::IsValidTarget(&planet, 1));
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    EXPECT_FALSE(Mission_Colonize::IsValidTarget(nullptr, 1));
    Clear(mission);
}

TEST_F(SupportMissions, AnUnownedBodyOnTheWayGetsAClearingAttackAndAnUnfriendlyOneBlocks) {
    auto& mission = static_cast<Mission_Colonize&>(Mission("MissionColonize", 1));
    MotionTestEntity star(61, [] {
        MotionParts parts;
        parts.star = parts.orbitBody = true;
        return parts;
    }());
    star.SetGalaxy(&game.GetGalaxy());
    planet.SetParent(&star);
    // No attack mission on the body yet: one is asked for, and the body does not block.
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
    EXPECT_EQ(AttackSide::created, std::vector<int>{AttackMissionType::ClearOrbitForColonize});
    // An existing one is re-typed, with a priority by what the body is.
    AttackStandIn attack(&attackDef);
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
    for (const Case& c : {Case{false, false, 12.0f}, Case{false, true, 13.0f}, Case{true, true, 22.0f}}) {
        planet.isOccupationVictoryPlanet = c.occupation;
        players[1].GetSensorInfo().starWithMostShips = c.mostShips ? &star : nullptr;
        EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
        EXPECT_EQ(attack.m_attackType, AttackMissionType::ClearOrbitForColonize);
        EXPECT_EQ(attack.priority, c.priority);
    }
    EXPECT_EQ(AttackSide::created.size(), 1u);
    // A body known to be held by an unfriendly player blocks; stars and bodies not worth an
    // attack never do.
    View(1).lastDetectedPlayerOwnerIndex = 2;
    EXPECT_TRUE(mission.ProcessOrbitOnPath(&planet));
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&star));
    AttackSide::valid = false;
    EXPECT_FALSE(mission.ProcessOrbitOnPath(&planet));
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
    EXPECT_FALSE(Mission_CaptureResources::IsValidTarget(&planet, 1));
    mission.Update(0.1f);
    EXPECT_TRUE(mission.IsDone());
    Clear(mission);
}

// A frigate of one role with a mover and an order queue, in the planet's well.
class RoleFrigate : public OrderTestEntity, public IMissionRosterMember {
public:
    RoleFrigate(int id, int role, int owner) : OrderTestEntity(id, Parts()) {
        definition.roleTypes = {role};
        frigateDefinition = &definition;
        physicsDefinition.maxAccelerationLinear = 1.0f;
        playerOwnerIndex = owner;
    }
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
    nearA.ISpatial::basis.Pos.SetSectorPosition(Vector3(950.0f, 0.0f, 0.0f));
    mission.FindShip();
    ASSERT_EQ(mission.roster.Size(), 1);
    EXPECT_EQ(*mission.roster.Begin(), &nearB);
    Clear(mission);
    players[1].GetEntities().ownedFrigates.Clear();
    for (const auto& [ship, x] : placed) ship->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing

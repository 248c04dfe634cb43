/*
 * Raises arrival, en-route and departure messages for one ship at the local player's planet and
 * checks which game events come out and when there is silence. Each test picks the ship's owner
 * through playerIndex, fills the knowledge fake with (entity, player) pairs, calls a Raise method
 * directly and reads the recorder. No jump is flown, since the jump state is passed as an
 * argument. Events pile up over the calls of a test, so the order of calls decides the expected
 * lists. The last test follows a hostile arrival into the players' diplomacy instead of the event
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/galaxy/galaxy.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"
#include "engine/time/time_system.h"
#include "game/player/player_system.h"
#include "support/player_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// The capitalShip flag makes this a fleet ship. The scout test swaps it for frigate, and the cargo
// case adds cargoShip on top.
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = true;
    return parts;
}

// The local player 0 owns the planet; player 1 is its enemy, player 2 its ally, player 3 a
// faction whose kind the test sets.
class JumpMessagesTest : public testing::Test {
protected:
    JumpMessagesTest() : planet(10, PlanetParts()), ship(1, ShipParts()) {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        planet.SetGalaxy(&galaxy);
        ship.SetGalaxy(&galaxy);
        planet.playerOwnerIndex = 0;
        knowledge.playerCount = 4;
        // Player 0 detects the ship from the start, because an undetected hostile ship raises
        // nothing. Tests of that silence clear the set.
        knowledge.detected.insert({&ship, 0});
    }
    static MotionParts PlanetParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        return parts;
    }
    // Keeps the order in which the events were raised, so one comparison with an expected list
    // checks number, order and text together.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const auto& e : events.events) texts.push_back(e.textStringId);
        return texts;
    }
    using Texts_ = std::vector<std::u16string>;

    // Members are destroyed in reverse order, so the planet and the ship go first and the galaxy
    // they were given outlives them.
    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    Testing::RecordingGameEvents events;
    MotionTestEntity planet;
    MotionTestEntity ship;
};

TEST_F(JumpMessagesTest, ArrivalsOfOthersAtALocalPlanetByFactionKind) {
    struct Case {
        int npcType;
        const char16_t* event;
        const char16_t* text;
    };
    // Event name and text vary separately: rebels share HostileFleetArrived with normal players
    // but have their own text, while pirates differ in both.
    const Case cases[] = {
        {NPCType::PirateRaider, u"PirateFleetArrived", u"IDS_GAMEMESSAGE_PIRATEFLEETARRIVED"},
        {NPCType::Rebel, u"HostileFleetArrived", u"IDS_GAMEMESSAGE_REBELFLEETARRIVED"},
        {NPCType::Normal, u"HostileFleetArrived", u"IDS_GAMEMESSAGE_HOSTILEFLEETARRIVED"},
    };
    ship.playerIndex = 3;
    for (const Case& c : cases) {
        events.events.clear();
        knowledge.npcTypes[3] = c.npcType;
        ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
        // An ASSERT, because the next two lines index events[0], which must exist.
        ASSERT_EQ(events.events.size(), 1u) << c.npcType;
        EXPECT_EQ(events.events[0].name, c.event);
        EXPECT_EQ(events.events[0].textStringId, c.text);
    }
    // Not detected, or a wormhole arrival: nothing.
    events.events.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Wormhole, &planet);
    // Detection is taken away after the wormhole call, so each silent call has a single cause:
    // first the wormhole state with a detected ship, then the missing detection with the
    // hyperspace state.
    knowledge.detected.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_TRUE(events.events.empty());
}

// The messages name the body as the local player knows it, not by its own name.
std::u16string ShownName(const Entity*) { return u"the shown name"; }

TEST_F(JumpMessagesTest, TheMessagesNameTheBodyByItsDisplayName) {
    SetEntityDisplayNameSource(&ShownName);
    ship.playerIndex = 0;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    ship.playerIndex = 1;
    ship.RaiseEnRouteMessages(&planet);
    // The name source is global. It is reset before the ASSERT below, which could leave the test
    // early and let ShownName leak into later tests.
    SetEntityDisplayNameSource(nullptr);
    ASSERT_EQ(Texts(), (Texts_{u"IDS_GAMEMESSAGE_PLAYERFLEETARRIVED", u"IDS_GAMEMESSAGE_HOSTILEFLEETENROUTE"}));
    for (const auto& e : events.events) EXPECT_EQ(e.argument, u"the shown name");
}

TEST_F(JumpMessagesTest, OwnAndAllyArrivals) {
    ship.playerIndex = 0;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    // An enemy and a friend of player 0 at the planet turn the same arrival from a fleet message
    // into a backup message.
    knowledge.enemiesAt.insert({&planet, 0});
    knowledge.friendsAt.insert({&planet, 0});
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    // The beacon text wins over the backup text although the fight is still set up. The arrival
    // resets spawnType, so the fourth call falls back to the backup text.
    ship.spawnType = HyperspaceSpawnType::FleetBeacon;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(ship.spawnType, HyperspaceSpawnType::Invalid) << "spent at the arrival";
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(Texts(), (Texts_{u"IDS_GAMEMESSAGE_PLAYERFLEETARRIVED", u"IDS_GAMEMESSAGE_PLAYERBACKUPARRIVED",
                                u"IDS_GAMEMESSAGE_PLAYERFLEETARRIVEDTOFLEETBEACON",
                                u"IDS_GAMEMESSAGE_PLAYERBACKUPARRIVED"}));
    // A wormhole arrival keeps the beacon for the next arrival from hyperspace.
    ship.spawnType = HyperspaceSpawnType::FleetBeacon;
    ship.RaiseArrivalMessages(HyperspaceState::Wormhole, &planet);
    EXPECT_EQ(ship.spawnType, HyperspaceSpawnType::FleetBeacon);
    events.events.clear();
    ship.playerIndex = 2;  // the ally
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    // The friend stays listed, which shows that a friend without an enemy is not enough for the
    // backup text.
    knowledge.enemiesAt.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(Texts(), (Texts_{u"IDS_GAMEMESSAGE_ALLYBACKUPARRIVED", u"IDS_GAMEMESSAGE_ALLYFLEETARRIVED"}));
    EXPECT_EQ(events.events[0].name, u"AllyBackUpArrived");
}

TEST_F(JumpMessagesTest, AScoutOrACargoShipRaisesNothing) {
    // Declared before the scout, which receives its address, so that it is destroyed after it.
    FrigateDef scoutDefinition;
    scoutDefinition.frigate.roleTypes = {FrigateRoleType::Scout};
    MotionParts parts = ShipParts();
    parts.capitalShip = false;
    parts.frigate = true;
    MotionTestEntity scout(2, parts, nullptr, 1.0f, &scoutDefinition);
    scout.SetGalaxy(&galaxy);
    scout.playerIndex = 0;
    EXPECT_FALSE(scout.CountsAsFleetShip());
    // Checked before the cargo flag is added below, while the ship is still a plain capital ship.
    EXPECT_TRUE(ship.CountsAsFleetShip());
    // With this fight a fleet ship of player 0 would raise the backup text, so the scout's silence
    // comes from its role.
    knowledge.enemiesAt.insert({&planet, 0});
    knowledge.friendsAt.insert({&planet, 0});
    scout.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    ship.playerIndex = 0;
    ship.parts.cargoShip = true;
    ship.cargoType = 1;
    // For a fleet ship the beacon would raise its own text, as in OwnAndAllyArrivals. The cargo
    // ship stays silent but still uses the beacon up, so it cannot colour a later arrival.
    ship.spawnType = HyperspaceSpawnType::FleetBeacon;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(ship.spawnType, HyperspaceSpawnType::Invalid) << "spent even without a message";
}

TEST_F(JumpMessagesTest, EnRouteOncePerJumpForShipsThatAreNotFriendly) {
    ship.playerIndex = 1;
    knowledge.detected.clear();
    // A call without detection must not use up the one message of the jump: the first call after
    // detection still raises it.
    ship.RaiseEnRouteMessages(&planet);
    EXPECT_TRUE(events.events.empty()) << "not detected yet";
    knowledge.detected.insert({&ship, 0});
    ship.RaiseEnRouteMessages(&planet);
    ship.RaiseEnRouteMessages(&planet);
    EXPECT_EQ(Texts(), Texts_{u"IDS_GAMEMESSAGE_HOSTILEFLEETENROUTE"});
    EXPECT_EQ(events.events[0].name, u"HostileFleetEnRoute");
    // The arrival clears the flag for the next jump.
    ship.ExitHyperspace(HyperspaceState::Wormhole, nullptr);
    ship.RaiseEnRouteMessages(&planet);
    EXPECT_EQ(events.events.size(), 2u);
    // Own and allied ships raise nothing on their way.
    events.events.clear();
    // The second message above set the flag again. Without this reset, the silence for players 0
    // and 2 could come from the flag instead of from their being friendly.
    ship.m_hasRaisedEnRouteMessage = false;
    for (int owner : {0, 2}) {
        ship.playerIndex = owner;
        ship.RaiseEnRouteMessages(&planet);
    }
    EXPECT_TRUE(events.events.empty());
}

// The conditions are added one call at a time: first neither, then an enemy of player 0 at the
// planet, then also something player 0 owns there. The three calls together give one message.
TEST_F(JumpMessagesTest, AnAllyHeadingWhereTheLocalPlayerFights) {
    ship.playerIndex = 2;
    ship.RaiseDepartureMessages(&planet);
    knowledge.enemiesAt.insert({&planet, 0});
    ship.RaiseDepartureMessages(&planet);
    knowledge.ownedAt.insert({&planet, 0});
    ship.RaiseDepartureMessages(&planet);
    EXPECT_EQ(Texts(), Texts_{u"IDS_GAMEMESSAGE_ALLYBACKUPENROUTE"});
    ship.playerIndex = 1;  // an enemy's departure tells nothing
    ship.RaiseDepartureMessages(&planet);
    EXPECT_EQ(events.events.size(), 1u);
}

// A hostile fleet's arrival at the local player's planet: its owner, a computer player that
// knows the local player, taunts unless it has offered a cease-fire or its own record of the
// well shows it weaker; the local player receives it (its taunt time is stamped).
TEST_F(JumpMessagesTest, AHostileArrivalTauntsFromTheShipsOwner) {
    Testing::TestPlayers players(galaxy, 4);
    PlayerSystem& system = *galaxy.GetPlayerSystem();
    system.normalPlayers[0] = &players[0];
    system.SetActivePlayerIndex(0);
    players[3].SetPlayerAIControlActive(true);
    players[3].GetSensorInfo().SetPlayerCount(4);
    players[3].GetSensorInfo().SetDiscovered(0);
    players[3].GetAlliance().SetPlayerCount(4);
    planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    ship.playerIndex = 3;
    knowledge.npcTypes[3] = NPCType::Normal;
    // A reference, so each later check reads the current stamp rather than a copy taken here.
    const float& received = players[0].GetDiplomacyAI().tauntTime[TauntType::HostileFleetArrived];
    g_TimeSystem->SetGameTime(10000, 100.0);
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(received, 100.0f);
    // An offered cease-fire holds the taunt back.
    players[3].GetAlliance().GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = true;
    // Time moves on to 300 so that a new taunt would show as a different stamp. A value still at
    // 100 proves that none was received.
    g_TimeSystem->SetGameTime(30000, 300.0);
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(received, 100.0f);
    players[3].GetAlliance().GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = false;
    // So does an enemy stronger than the owner's allies in the owner's own record of the well.
    PlayerOrbitBodyInfo* info = planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(&players[3]);
    ASSERT_NE(info, nullptr);
    info->lastDetectedFleetInfoOfEnemyEntities.dps[0] = 5.0f;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(received, 100.0f);
    // With 5 against 5 the sides are level, and a tie is enough for the taunt, which is now
    // stamped at 300.
    info->lastDetectedFleetInfoOfAlliedEntities.dps[0] = 5.0f;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(received, 300.0f) << "allies at least as strong";
    // The players die with this test, before the fixture's galaxy, so the player system must not
    // keep their address. The game time is shared between tests and goes back to zero too.
    system.SetActivePlayerIndex(-1);
    system.normalPlayers[0] = nullptr;
    g_TimeSystem->SetGameTime(0, 0.0);
}

}  // namespace
}  // namespace Zorv

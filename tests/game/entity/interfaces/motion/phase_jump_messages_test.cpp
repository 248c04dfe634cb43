#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/galaxy/galaxy.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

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
        knowledge.detected.insert({&ship, 0});
    }
    static MotionParts PlanetParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        return parts;
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const auto& e : events.events) texts.push_back(e.textStringId);
        return texts;
    }
    using Texts_ = std::vector<std::u16string>;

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
        ASSERT_EQ(events.events.size(), 1u) << c.npcType;
        EXPECT_EQ(events.events[0].name, c.event);
        EXPECT_EQ(events.events[0].textStringId, c.text);
    }
    // Not detected, or a wormhole arrival: nothing.
    events.events.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Wormhole, &planet);
    knowledge.detected.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(JumpMessagesTest, OwnAndAllyArrivals) {
    ship.playerIndex = 0;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    knowledge.enemiesAt.insert({&planet, 0});
    knowledge.friendsAt.insert({&planet, 0});
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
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
    knowledge.enemiesAt.clear();
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_EQ(Texts(), (Texts_{u"IDS_GAMEMESSAGE_ALLYBACKUPARRIVED", u"IDS_GAMEMESSAGE_ALLYFLEETARRIVED"}));
    EXPECT_EQ(events.events[0].name, u"AllyBackUpArrived");
}

TEST_F(JumpMessagesTest, AScoutOrACargoShipRaisesNothing) {
    FrigateDef scoutDefinition;
    scoutDefinition.frigate.roleTypes = {FrigateRoleType::Scout};
    MotionParts parts = ShipParts();
    parts.capitalShip = false;
    parts.frigate = true;
    MotionTestEntity scout(2, parts, nullptr, 1.0f, &scoutDefinition);
    scout.SetGalaxy(&galaxy);
    scout.playerIndex = 0;
    EXPECT_FALSE(scout.CountsAsFleetShip());
    EXPECT_TRUE(ship.CountsAsFleetShip());
    knowledge.enemiesAt.insert({&planet, 0});
    knowledge.friendsAt.insert({&planet, 0});
    scout.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    ship.playerIndex = 0;
    ship.parts.cargoShip = true;
    ship.cargoType = 1;
    ship.spawnType = HyperspaceSpawnType::FleetBeacon;
    ship.RaiseArrivalMessages(HyperspaceState::Hyperspace, &planet);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(ship.spawnType, HyperspaceSpawnType::Invalid) << "spent even without a message";
}

TEST_F(JumpMessagesTest, EnRouteOncePerJumpForShipsThatAreNotFriendly) {
    ship.playerIndex = 1;
    knowledge.detected.clear();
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
    ship.m_hasRaisedEnRouteMessage = false;
    for (int owner : {0, 2}) {
        ship.playerIndex = owner;
        ship.RaiseEnRouteMessages(&planet);
    }
    EXPECT_TRUE(events.events.empty());
}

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

}  // namespace
}  // namespace Zorv

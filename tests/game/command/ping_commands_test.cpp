// Pings: a player's ping reaches the machines of its friends only, names what the local player
// knows of the target, and an ally request tells the requestee and shows the requester's ping;
// a computer-controlled requestee takes an accepted request on as its mission.
#include <string>

#include "game/command/simulation_command_fixture.h"
#include "engine/string/string_system.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_manager.h"
#include "game/ai/taunt_type.h"
#include "engine/time/time_system.h"
#include "game/command/types/ping_commands.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/session/game.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ping.h"
#include "game/player/player_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/support/entity_display_name.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

// Both kinds of entity can be owned, but only a planet gets an orbit body, so a ship can sit in a
// planet's well without being one. A null definition counts as no planet.
MotionParts PingParts(const EntityDef* def) {
    MotionParts parts;
    parts.playerOwned = true;
    parts.orbitBody = def != nullptr && def->type == EntityType::Planet;
    return parts;
}

// Adds the ping part to the motion test entity, so one class serves as the target for ship and
// planet alike; the definition decides which parts it has.
class PingTestEntity : public MotionTestEntity, public IPing {
public:
    explicit PingTestEntity(const EntityDef* def) : MotionTestEntity(0, PingParts(def), nullptr, 1.0f, def) {}
    ZV_ENTITY_PART(Ping, IPing)
};

// Frigates and planets are built as ping test entities while the test's game lives.
class PingTestClasses {
public:
    // Registers the test class for both types and keeps what was there before, so the destructor
    // can put it back. The casts in SetUp rely on this registration.
    PingTestClasses() {
        for (int i = 0; i < 2; ++i) {
            const EntityClassInfo* old = GetEntityClass(kTypes[i]);
            // A type without an earlier entry is saved as a blank one, which is then what gets
            // restored.
            saved[i] = old != nullptr ? *old : EntityClassInfo{};
            RegisterEntityClass<PingTestEntity, EntityDef>(kTypes[i]);
        }
    }
    ~PingTestClasses() {
        for (int i = 0; i < 2; ++i) RegisterEntityClass(kTypes[i], saved[i]);
    }

private:
    // Constructor and destructor both index this array and saved with the same i, so the two must
    // keep the same length and order.
    static constexpr EntityType::Enum kTypes[2] = {EntityType::Frigate, EntityType::Planet};
    EntityClassInfo saved[2];
};

// The name ends in the last digit of the entity's ID: ID 12 gives Name2. Entities whose IDs differ
// by a multiple of ten share a name.
std::u16string TestDisplayName(const Entity* entity) { return u"Name" + std::u16string(1, u'0' + entity->GetEntityID() % 10); }

class PingCommandsTest : public SimulationCommandTestT<PingTestClasses> {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    // The base must run first, as the game and its event system come from it. The planet gets its
    // per-player information before SetExplored can write to it.
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        events = TheGame()->gameEventSystem;
        ASSERT_NE(events, nullptr);
        events->players = &game.GetPlayerSystem();
        // Files the ping event under the Ping category, the list that Pings() reads.
        events->definitions[IPing::kPingGameEventId].categoryId = GameEventCategory::Ping;
        // From here until TearDown names come from TestDisplayName, so expected texts can be built
        // from the entity itself.
        SetEntityDisplayNameSource(&TestDisplayName);
        planet = static_cast<PingTestEntity*>(game.Create("PlanetA"));
        ship = static_cast<PingTestEntity*>(game.Create("ShipA"));
        ASSERT_TRUE(planet != nullptr && ship != nullptr);
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        // The ship is placed in the planet's well, which lets a message about an unseen ship name
        // the well instead.
        ship->SetParent(planet);
        reports.Clear();
    }
    // Events hold pointers to the entities they focus on, so they are reset before the entities
    // are released. The name source and player pointer are taken back too, and the base goes last.
    void TearDown() override {
        SetEntityDisplayNameSource(nullptr);
        events->players = nullptr;
        events->Reset();
        game.ReleaseAll();
        SimulationCommandTestT::TearDown();
    }
    // Each player has an alliance record of its own, so the relation is set from both sides.
    // Reports caused by the change are dropped, leaving the test with its own.
    void Ally(int a, int b, int type) {
        Player(a).GetAlliance().ChangeAlliance(b, type, true);
        Player(b).GetAlliance().ChangeAlliance(a, type, true);
        reports.Clear();
    }
    // Writes the flag straight into the active player's record of the planet, with no scouting
    // needed. SetUp must have set up that record first.
    void SetExplored(bool explored) {
        Entity* local = game.GetPlayerSystem().GetActivePlayer();
        planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(local)->isExplored = explored;
    }
    // Returns the live list, so each call sees the messages added since the last one.
    const GameEventSystem::EventList& Pings() const { return events->categories[GameEventCategory::Ping].gameEvents; }
    // Names the sender as the pinging player, so the command passes the check that nobody pings in
    // another's name.
    void PingFrom(int sender, Entity* target) {
        PingCommand ping;
        ping.playerID = sender;
        ping.entityID = target->GetEntityID();
        ExecuteFrom(ping, sender);
    }

    GameEventSystem* events = nullptr;
    PingTestEntity* planet = nullptr;
    PingTestEntity* ship = nullptr;
};

// Loads a real string file whose text has two placeholders and a doubled percent sign. The result
// must name sender, then target, and end in a single percent sign.
TEST_F(PingCommandsTest, TheStringFilesTextIsFilledInNeverUsedAsAFormat) {
    // The file has to exist before StartUp reads the strings.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_GAMEMESSAGE_PING\"\n\tValue \"%s pinged %s at 100%%\"\n");
    g_StringSystem->StartUp();
    // Player 0 sees player 1's ping because the two are friends; without the alliance no message
    // would be made.
    Ally(0, 1, AllianceType::PeaceTreaty);
    SetExplored(true);
    PingFrom(1, planet);
    // Shut down before the first assertion, so an early return cannot leave these strings loaded.
    // Other tests here expect the bare string ID as the text.
    g_StringSystem->ShutDown();
    ASSERT_EQ(Pings().Size(), 1);
    EXPECT_EQ(std::u16string(Pings()[0].contextString.CStr()), u"Player1 pinged " + TestDisplayName(planet) + u" at 100%");
}

// Walks through three states of knowledge in one list, so each step checks the new size before it
// reads the newest entry.
TEST_F(PingCommandsTest, TheMessageNamesWhatTheLocalPlayerKnowsOfTheTarget) {
    Ally(0, 1, AllianceType::CeaseFire);
    // An unseen ship in a well the local player has explored: the well is named and focused.
    SetExplored(true);
    // Minus five is a marker: game time is not negative, so a value of zero or more afterwards
    // proves that the ping effect ran.
    ship->lastPingTime = -5.0f;
    PingFrom(1, ship);
    ASSERT_EQ(Pings().Size(), 1);
    EXPECT_EQ(std::u16string(Pings()[0].contextString.CStr()), u"IDS_GAMEMESSAGE_PING_NOTDETECTED");
    // The focus is the planet and not the ship, so the local player is not led to something it
    // cannot see.
    EXPECT_EQ(Pings()[0].focusEntity, planet);
    EXPECT_EQ(Pings()[0].id, IPing::kPingGameEventId);
    EXPECT_GE(ship->lastPingTime, 0.0f);
    // The explored well itself: the plain ping on the target.
    PingFrom(1, planet);
    ASSERT_EQ(Pings().Size(), 2);
    EXPECT_EQ(std::u16string(Pings()[1].contextString.CStr()), u"IDS_GAMEMESSAGE_PING");
    EXPECT_EQ(Pings()[1].focusEntity, planet);
    // Nothing known: the unknown ping, without a focus.
    SetExplored(false);
    // With the well unexplored neither ship nor planet may be given away, so the message has
    // another text and a null focus.
    PingFrom(1, ship);
    ASSERT_EQ(Pings().Size(), 3);
    EXPECT_EQ(std::u16string(Pings()[2].contextString.CStr()), u"IDS_GAMEMESSAGE_PING_UNKNOWN");
    EXPECT_EQ(Pings()[2].focusEntity, nullptr);
}

// Checks the effect and the message separately: lastPingTime shows whether the effect ran, and
// Pings() whether a message was made.
TEST_F(PingCommandsTest, OnlyTheSenderAndItsFriendsSeeAPingAndTheSenderGetsNoMessage) {
    SetExplored(true);
    // Player 2 is no friend of the local player 0: this machine shows nothing.
    ship->lastPingTime = -5.0f;
    PingFrom(2, ship);
    EXPECT_EQ(Pings().Size(), 0);
    // The exact comparison is sound because a ping that is not shown leaves the field untouched.
    EXPECT_EQ(ship->lastPingTime, -5.0f);
    // The local player's own ping: the effect only, no message.
    PingFrom(0, ship);
    EXPECT_EQ(Pings().Size(), 0);
    EXPECT_GE(ship->lastPingTime, 0.0f);
    // A ping without a pinging player (the tutorial's) makes no message either.
    ship->IPing::Ping(nullptr, ship, false);
    // The null player is passed directly to the ping part, without a command, so no sender is
    // involved.
    EXPECT_EQ(Pings().Size(), 0);
}

// Both commands claim to come from player 1 but are sent by player 2. Players 0 and 1 are friends
// and the well is explored, so the false name is what stands in the way of a message.
TEST_F(PingCommandsTest, NobodyPingsOrRequestsInAnotherPlayersName) {
    Ally(0, 1, AllianceType::CeaseFire);
    SetExplored(true);
    // Taken before the commands, so the comparison at the end shows that refused ones leave the
    // simulation as it was.
    const uint32_t before = GalaxyCheckSum();
    RecordingGameEvents posted;
    PingCommand ping;
    ping.playerID = 1;
    ping.entityID = ship->GetEntityID();
    ExecuteFrom(ping, 2);
    // The refusal is taken after each command, so each of the two has to be refused by itself.
    EXPECT_TRUE(TakeRefusal());
    PingAllyRequestCommand request;
    request.requesteePlayerID = 0;
    request.requesterPlayerID = 1;
    request.requestType = PingAllyRequestCommand::kAttack;
    request.targetEntityID = planet->GetEntityID();
    ExecuteFrom(request, 2);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(Pings().Size(), 0);
    EXPECT_TRUE(posted.events.empty());
    EXPECT_EQ(GalaxyCheckSum(), before);
}

// Player 1 sends all requests. A case with an event name expects one posted event and the ping
// effect; a case with a null name expects neither.
TEST_F(PingCommandsTest, AnAllyRequestTellsTheRequesteeAndShowsTheRequestersPing) {
    RecordingGameEvents posted;
    const std::u16string planetName = TestDisplayName(planet);
    struct Case {
        int requestee, type;
        const char16_t* event;
    } cases[] = {
        {0, PingAllyRequestCommand::kAttack, u"AllyRequestAttackPlanet"},
        {0, PingAllyRequestCommand::kDefend, u"AllyRequestDefendPlanet"},
        {0, PingAllyRequestCommand::kCancel, nullptr},
        {3, PingAllyRequestCommand::kAttack, nullptr},  // another machine's player
    };
    for (const Case& c : cases) {
        // Events and the ping marker are set back for each case, since the same recorder and
        // planet serve all of them.
        posted.events.clear();
        planet->lastPingTime = -5.0f;
        PingAllyRequestCommand request;
        request.requesteePlayerID = c.requestee;
        request.requesterPlayerID = 1;
        request.requestType = c.type;
        request.targetEntityID = planet->GetEntityID();
        ExecuteFrom(request, 1);
        if (c.event != nullptr) {
            ASSERT_EQ(posted.events.size(), 1u) << c.type;
            EXPECT_EQ(posted.events[0].name, c.event);
            EXPECT_EQ(posted.events[0].argument, planetName);
            EXPECT_GE(planet->lastPingTime, 0.0f);
        } else {
            EXPECT_TRUE(posted.events.empty()) << c.requestee << " " << c.type;
            // Still the marker value, so a cancel or a request to a player elsewhere did not show
            // the ping either.
            EXPECT_EQ(planet->lastPingTime, -5.0f);
        }
    }
    // The ally request shows the ping without a ping message of its own.
    EXPECT_EQ(Pings().Size(), 0);
    // A request type outside 0..2 and a missing target change nothing.
    PingAllyRequestCommand odd;
    // Starts from a request that would be valid apart from its type, so the logged reason can only
    // be the type.
    odd.requesteePlayerID = 0;
    odd.requesterPlayerID = 1;
    odd.requestType = 7;
    odd.targetEntityID = planet->GetEntityID();
    ExecuteFrom(odd, 1);
    ASSERT_EQ(reports.Logs().size(), 1u);
    EXPECT_EQ(reports.Logs()[0], u"Command PingAllyRequest refused: requestType out of range.\n");
    // The log of the first refusal is cleared, then the type is made valid, so that the unknown
    // target ID is the one thing wrong with the second request.
    reports.Clear();
    odd.requestType = PingAllyRequestCommand::kDefend;
    odd.targetEntityID = 999999;
    ExecuteFrom(odd, 1);
    EXPECT_TRUE(posted.events.empty());
}

// Each command is written, read into a second, written again, read into a third and written once
// more. A field left out of either direction would be lost on the way to the third.
TEST_F(PingCommandsTest, BothPingFormsKeepTheirValuesThroughTheBinaryForm) {
    PingCommand first, second, third;
    first.playerID = 3;
    first.entityID = 1234;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.entityID, 1234);
    // The four fields get four different values, so two fields read in the wrong order would show.
    PingAllyRequestCommand a1, a2, a3;
    a1.requesteePlayerID = 4;
    a1.requesterPlayerID = 2;
    a1.requestType = 1;
    a1.targetEntityID = 77;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { a1.WriteContents(a); },
                                      [&](Archive& a) { a2.ReadContents(a); },
                                      [&](Archive& a) { a2.WriteContents(a); },
                                      [&](Archive& a) { a3.ReadContents(a); },
                                      [&](Archive& a) { a3.WriteContents(a); }));
    EXPECT_EQ(a3.requesteePlayerID, 4);
    EXPECT_EQ(a3.requestType, 1);
    EXPECT_EQ(a3.targetEntityID, 77);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A computer-controlled requestee (player 1) with friends 0 and 2; player 3 is nobody's friend
// and owns the planet unless a test gives it to another.
class AllyRequestByComputerTest : public PingCommandsTest {
protected:
    // The mission definition is added to the base's ship and planet, since an accepted request
    // creates a mission entity from it.
    void AddDefinitions() override {
        PingCommandsTest::AddDefinitions();
        game.AddSampleDefinition("MissionAttackPlanet", "MissionAttackPlanet.entity");
    }
    // Builds on the ping setup, then arranges the friendships, hands player 1 to the computer and
    // gives the planet to a stranger.
    void SetUp() override {
        PingCommandsTest::SetUp();
        // The global pointer is kept so that TearDown can restore it; it must not go on pointing
        // into this fixture.
        previousConstants = g_GameplayConstants;
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        for (int i = 0; i < Names::kCount; ++i) {
            // The slot is found by its key and not by a number, so the test does not depend on the
            // order of the names.
            if (std::u16string(Names::kKeys[i]) == u"missionAttackPlanetDefName") {
                constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionAttackPlanet");
            }
        }
        g_GameplayConstants = &constants;
        Ally(1, 0, AllianceType::CeaseFire);
        Ally(1, 2, AllianceType::PeaceTreaty);
        Player(1).SetPlayerAIControlActive(true);
        // Player 3 is no friend of player 1, so an attack on this planet is acceptable and a
        // defence is not, until a test changes the owner.
        planet->playerOwnerIndex = 3;
        reports.Clear();
    }
    // Mission pointers and lists are emptied for all ten players before the base releases the
    // entities they refer to.
    void TearDown() override {
        for (int i = 0; i < 10; ++i) {
            Player(i).GetDiplomacyAI().allyRequestManager.mission = nullptr;
            Player(i).GetMissionManagement().RemoveAllMissions();
        }
        g_GameplayConstants = previousConstants;
        PingCommandsTest::TearDown();
    }
    // The default of -2 sends the request as the requester itself; any other sender produces a
    // request in someone else's name. The requestee is player 1 and the target the planet.
    void Request(int requester, int type, int sender = -2) {
        PingAllyRequestCommand request;
        request.requesteePlayerID = 1;
        request.requesterPlayerID = requester;
        request.requestType = type;
        request.targetEntityID = planet->GetEntityID();
        ExecuteFrom(request, sender == -2 ? requester : sender);
    }
    AllyRequestManager& Requests() { return Player(1).GetDiplomacyAI().allyRequestManager; }
    static int AttackType(Entity* mission) { return mission->GetIMissionAttackPlanetPtr()->m_attackType; }

    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
};

// Follows one mission slot through five requests: attack for 0 accepted, defence for 2 refused,
// the same defence accepted after a change of owner, attack for 0 refused, and attack accepted
// once the owner changes back.
TEST_F(AllyRequestByComputerTest, AnAcceptedRequestBecomesTheComputersMissionForTheRequester) {
    RecordingGameEvents posted;
    const uint32_t before = GalaxyCheckSum();
    Request(0, PingAllyRequestCommand::kAttack);
    Entity* mission = Requests().mission;
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(AttackType(mission), AttackMissionType::AllyRequestAttackPlanet);
    EXPECT_EQ(mission->GetIMissionPtr()->sourcePlayerIndex, 0);
    EXPECT_EQ(mission->GetIMissionPtr()->target, planet);
    EXPECT_FALSE(mission->GetIMissionPtr()->IsDone());
    EXPECT_TRUE(Player(1).GetMissionManagement().GetMissions().Contains(mission));
    EXPECT_TRUE(posted.events.empty()) << "the requestee is another machine's player";
    // The newly created mission is processed first, so that the checksum can take it in and differ
    // from the earlier one.
    game.GetGalaxy().ProcessCreatedEntities();
    EXPECT_NE(GalaxyCheckSum(), before);

    // A defence of the same planet for player 2 is refused while an enemy holds it.
    Request(2, PingAllyRequestCommand::kDefend);
    EXPECT_EQ(Requests().mission, mission);
    // Once a friend holds it, the new request overrides the first, which is finished; the
    // local player, whose request it was, is taunted about it.
    planet->playerOwnerIndex = 2;
    Player(1).GetSensorInfo().SetPlayerCount(10);
    Player(1).GetSensorInfo().SetDiscovered(0);
    // The taunt time is compared with this clock: a taunt tried now leaves 1000 in the player's
    // record.
    g_TimeSystem->SetGameTime(100000, 1000.0);
    reports.Clear();
    // A reference, so later checks read the current value without looking it up again.
    const float& overridden = Player(0).GetDiplomacyAI().tauntTime[TauntType::AllyRequestOverridden];
    ASSERT_EQ(overridden, 0.0f);
    Request(2, PingAllyRequestCommand::kDefend);
    EXPECT_EQ(overridden, 1000.0f) << "the taunt was tried and passed the local player's throttle";
    Entity* defence = Requests().mission;
    ASSERT_NE(defence, nullptr);
    EXPECT_NE(defence, mission);
    // The overridden mission is marked done, not just dropped from the slot, so whoever still
    // works on it can tell that it has ended.
    EXPECT_TRUE(mission->GetIMissionPtr()->IsDone());
    EXPECT_EQ(AttackType(defence), AttackMissionType::AllyRequestDefendPlanet);
    EXPECT_EQ(defence->GetIMissionPtr()->sourcePlayerIndex, 2);
    // An attack on a friend's planet is refused.
    Request(0, PingAllyRequestCommand::kAttack);
    EXPECT_EQ(Requests().mission, defence);
    // Overriding another machine's player's request taunts nobody here.
    planet->playerOwnerIndex = 3;
    // The clock moves to 2000, so a taunt now would show as 2000; the value staying at 1000 proves
    // that none was tried. The overridden request was player 2's.
    g_TimeSystem->SetGameTime(200000, 2000.0);
    reports.Clear();
    Request(0, PingAllyRequestCommand::kAttack);
    ASSERT_NE(Requests().mission, defence);
    EXPECT_EQ(overridden, 1000.0f);
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
    // The clock is global, so it is set back to zero for the tests that follow.
    g_TimeSystem->SetGameTime(0, 0.0);
    reports.Clear();
}

// Players 0 and 2 are both friends of the computer, so friendship alone does not let player 2
// cancel; the mission's source player decides.
TEST_F(AllyRequestByComputerTest, OnlyTheMissionsRequesterCancelsIt) {
    Request(0, PingAllyRequestCommand::kAttack);
    Entity* mission = Requests().mission;
    ASSERT_NE(mission, nullptr);
    Request(2, PingAllyRequestCommand::kCancel);
    EXPECT_EQ(Requests().mission, mission);
    EXPECT_FALSE(mission->GetIMissionPtr()->IsDone());
    Request(0, PingAllyRequestCommand::kCancel);
    EXPECT_EQ(Requests().mission, nullptr);
    // The pointer is still readable here: a cancel empties the slot and marks the mission done,
    // but the entity remains.
    EXPECT_TRUE(mission->GetIMissionPtr()->IsDone());
    // With no mission a cancel does nothing.
    Request(0, PingAllyRequestCommand::kCancel);
    EXPECT_EQ(Requests().mission, nullptr);
}

// Tries one reason for refusal after another and puts each changed state back, so that the
// checksum at the end can equal the one at the start.
TEST_F(AllyRequestByComputerTest, StrangersHumansAndOtherSendersGetNoMission) {
    // Player 3 is no friend of the requestee; a target that is no orbit body is refused.
    planet->playerOwnerIndex = 4;
    const uint32_t before = GalaxyCheckSum();
    Request(3, PingAllyRequestCommand::kAttack);
    EXPECT_EQ(Requests().mission, nullptr);
    PingAllyRequestCommand atShip;
    atShip.requesteePlayerID = 1;
    atShip.requesterPlayerID = 0;
    atShip.requestType = PingAllyRequestCommand::kAttack;
    atShip.targetEntityID = ship->GetEntityID();
    ExecuteFrom(atShip, 0);
    EXPECT_EQ(Requests().mission, nullptr);
    // A requestee that has lost takes nothing on.
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    Request(0, PingAllyRequestCommand::kAttack);
    EXPECT_EQ(Requests().mission, nullptr);
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    // A request in another player's name is refused before the manager sees it.
    Request(0, PingAllyRequestCommand::kAttack, 2);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(Requests().mission, nullptr);
    // A human requestee answers for itself.
    Player(1).SetPlayerAIControlActive(false);
    // The same request was accepted in the tests above; the one difference is that player 1 is no
    // longer under computer control.
    Request(0, PingAllyRequestCommand::kAttack);
    EXPECT_EQ(Requests().mission, nullptr);
    EXPECT_EQ(Player(1).GetMissionManagement().GetMissions().Size(), 0);
    Player(1).SetPlayerAIControlActive(true);
    // Entities created but not yet processed would be taken in here, so a mission made by mistake
    // would show in the checksum.
    game.GetGalaxy().ProcessCreatedEntities();
    EXPECT_EQ(GalaxyCheckSum(), before);
}

}  // namespace
}  // namespace Zorv::Testing

// What orders tell others and the squads' fighters: the mission line of the debug text, the
// tutorial's move events, the order services of a running game (the action grid and the
// galaxy tutorial), and the fighters' routines that follow their squad's orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/session/game.h"
#include "game/entity/interfaces/orders/game_order_services.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_definition.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/motion/group_def_names.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// A ship that can serve on a mission.
class RosterShip : public OrderTestEntity, public IMissionRosterMember {
public:
    explicit RosterShip(int id, const MotionParts& parts) : OrderTestEntity(id, parts) {}
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
};

class TestMission : public Entity, public IMission {
public:
    // The fixed id 77 is what the debug line is expected to print.
    explicit TestMission(const IMissionDefinition* definition) : IMission(this, definition) { SetEntityID(77); }
    // In the debug text test the named target is declared after the mission and so is destroyed
    // before it. Clearing the pointer keeps the base destructor from meeting an entity that is
    // gone.
    ~TestMission() override { target = nullptr; }
    // The three hooks do nothing, so a test mission changes no state of its own accord.
    void UpdateMission(float) override {}
    void OnMissionStart() override {}
    void OnMissionFinish() override {}
    ZV_ENTITY_PART(Mission, IMission)
};

MotionParts ShipParts() {
    MotionParts parts;
    parts.shipPhysics = parts.hyperspace = parts.playerOwned = true;
    return parts;
}

class OrderNoticesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        // The cast gives both list elements the same pointer type; without it the compiler cannot
        // deduce the list, as ship is of a derived class.
        for (OrderTestEntity* e : {static_cast<OrderTestEntity*>(&ship), &target}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
    }
    // The list holds the address of the fixture's own player, so it is emptied before that member
    // is destroyed.
    void TearDown() override { game.GetPlayerSystem().allPlayers.Clear(); }

    std::vector<std::u16string> DebugLines() {
        // The lines are copied into standard strings so that a test can compare the whole list in
        // one check, which also catches extra lines.
        DynamicVector<FixedString<256>> lines;
        ship.GetDebugTextLines(lines);
        std::vector<std::u16string> out;
        for (int i = 0; i < lines.Size(); ++i) out.emplace_back(lines[i].CStr());
        return out;
    }

    PlayerEntity player;
    RosterShip ship{20, ShipParts()};
    OrderTestEntity target{22, ShipParts()};
};

TEST_F(OrderNoticesTest, TheDebugTextNamesTheMissionTheShipServes) {
    RecordingOrderServices services;
    services.hasAttacker = false;
    IOrder::OrderSegment explore;
    explore.m_order = OrderType::EXPLORE;
    explore.m_target = &target;
    ship.PushNewOrder(explore, true, 2);
    using Lines = std::vector<std::u16string>;
    // Without a mission the line still appears, with -1 for the id and None for type and target.
    EXPECT_EQ(DebugLines(), (Lines{u"Order: EXPLORE", u"ID: -1 Mission Type: None Mission Target:None"}));
    IMissionDefinition definition;
    definition.missionType = MissionType::Explore;
    TestMission mission(&definition);
    ship.m_pMission = &mission;
    EXPECT_EQ(DebugLines(), (Lines{u"Order: EXPLORE", u"ID: 77 Mission Type: Explore Mission Target:None"}));
    FrigateDef targetDef;
    targetDef.name = EntityDefName(u"FrigateTarget");
    // The target's text comes from the name in its definition, so this entity is given one.
    MotionTestEntity named(23, ShipParts(), nullptr, 1.0f, &targetDef);
    mission.target = &named;
    EXPECT_EQ(DebugLines()[1], u"ID: 77 Mission Type: Explore Mission Target:FrigateTarget");
    // The ship belongs to the fixture and outlives the local mission, so the pointer is taken back
    // here.
    ship.m_pMission = nullptr;
    // A ship that cannot serve on missions has no mission line.
    target.PushNewOrder(explore, true, 2);
    DynamicVector<FixedString<256>> lines;
    target.GetDebugTextLines(lines);
    EXPECT_EQ(lines.Size(), 1);
    // The fixture's ships outlive this test's services, so their orders are detached by hand while
    // the services still exist. The flag is then put back, so that the entity counts as attached
    // again.
    target.DetachFromEntity(&target);
    target.hasBeenDetachedFromEntity = false;
    ship.DetachFromEntity(&ship);
    ship.hasBeenDetachedFromEntity = false;
}

TEST_F(OrderNoticesTest, MovesTellTheTutorialTheirKinds) {
    // The recorder is handed to nobody: constructing it installs it, and the orders below report
    // to it.
    RecordingOrderServices services;
    ship.PushMoveArbitraryOrder(&target, Vector3(), 0);
    ship.PushMoveToleranceOrder(&target, true, 0, false, 10.0f);
    // A count of exactly one also shows that neither move sends the event of the other.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "tutorial 18"), 1) << "to a position";
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "tutorial 19"), 1) << "to a target";
    ship.DetachFromEntity(&ship);
    ship.hasBeenDetachedFromEntity = false;
}

TEST_F(OrderNoticesTest, TheGamesServicesRebuildTheGridAndTellTheGalaxyTutorial) {
    ASSERT_NE(g_Game, nullptr);
    GameOrderServices services;
    {
        // The window receives the rebuild only while it exists; after this block the same call
        // finds none.
        RecordingChatWindow window;
        services.RebuildActionGrid();
        EXPECT_EQ(window.actionGridRebuilds, 1);
    }
    services.RebuildActionGrid();  // no heads-up display: nothing
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    // The tutorial belongs to the running game and may hold earlier events, so it is cleared
    // before the checks and again at the end.
    tutorial.ClearEvents();
    FrigateDef def;
    def.name = EntityDefName(u"FrigateTarget");
    // One notice sets three things: the flag at index 17, the value 3 and the name taken from the
    // definition.
    services.NotifyTutorial(17, &def, 3);
    EXPECT_TRUE(tutorial.GetEvents().happened[17]);
    EXPECT_EQ(tutorial.GetEvents().value, 3);
    EXPECT_EQ(std::u16string(tutorial.GetEvents().defName.GetName()), u"FrigateTarget");
    // Event 0 is an ordinary event and not a sign for none. A null definition wipes the name left
    // by the notice before it instead of keeping it.
    services.NotifyTutorial(0, nullptr, 1);
    EXPECT_TRUE(tutorial.GetEvents().happened[0]);
    EXPECT_FALSE(tutorial.GetEvents().defName.IsValid());
    tutorial.ClearEvents();
}

// A fighter with its routines and nothing else.
class TestFighter : public Entity, public IFighter {
public:
    explicit TestFighter(int id) : Entity(nullptr), IFighter(this, nullptr) { SetEntityID(id); }
    ZV_ENTITY_PART(Fighter, IFighter)
};

// A squad of two fighters: its orders start and finish the fighters' routines.
class SquadRoutinesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OrderTestEntity* e : {&squad, &target}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
        for (TestFighter* f : {&f1, &f2}) {
            // The link is made on both sides: the fighter names its squad and the squad lists the
            // fighter. A test below breaks just the first half.
            f->squad = &squad;
            squad.ISquad::fighters.PushBack(f);
        }
    }
    void TearDown() override {
        // The fighters are declared after the squad and so are destroyed before it. The list is
        // emptied first, so that detaching the squad does not work on them.
        squad.ISquad::fighters.Clear();
        squad.DetachFromEntity(&squad);
        game.GetPlayerSystem().allPlayers.Clear();
    }
    static MotionParts SquadParts() {
        MotionParts parts;
        parts.squad = parts.playerOwned = true;
        return parts;
    }
    IOrder::OrderSegment Segment(int type) {
        IOrder::OrderSegment segment;
        segment.m_order = type;
        segment.m_target = &target;
        return segment;
    }
    // A routine has no running state of its own to ask for; it runs for as long as it is not done.
    static bool Running(const TestFighter& fighter, int kind) { return !fighter.routines.Get(kind).IsDone(); }

    PlayerEntity player;
    // Declared ahead of the squad, so the services are installed before it is built and outlast
    // its destruction.
    RecordingOrderServices services;
    OrderTestEntity squad{30, SquadParts()};
    TestFighter f1{31};
    TestFighter f2{32};
    OrderTestEntity target{33, ShipParts()};
};

TEST_F(SquadRoutinesTest, EachFighterRunsTheRoutineOfItsSquadsOrder) {
    using R = FighterRoutines;
    squad.PushNewOrder(Segment(OrderType::ATTACK), true, 2);
    for (const TestFighter* f : {&f1, &f2}) {
        EXPECT_TRUE(Running(*f, R::Attack));
        EXPECT_EQ(f->routines.GetCurrentRoutine(), &f->routines.Get(R::Attack));
        // The checksum counts the finished routines: with Attack running, the other four of the
        // five are done.
        EXPECT_EQ(f->routines.GetCheckSum(), 4u) << "four of five done";
    }
    // A new order stops the old: every routine of every fighter finishes first.
    squad.PushNewOrder(Segment(OrderType::MOVEARBITRARY), false, 1);
    for (const TestFighter* f : {&f1, &f2}) {
        EXPECT_FALSE(Running(*f, R::Attack));
        EXPECT_TRUE(Running(*f, R::Move));
    }
    // A launch undocks the fighters; a dock of docked fighters ends at once.
    squad.PushNewOrder(Segment(OrderType::LAUNCH), false, 1);
    EXPECT_FALSE(f1.isDocked);
    EXPECT_TRUE(Running(f1, R::Launch));
    // The launch has just cleared this, so it is set by hand to give the dock order nothing to do.
    f1.isDocked = true;
    squad.PushNewOrder(Segment(OrderType::DOCK), false, 1);
    EXPECT_FALSE(Running(f1, R::Dock)) << "docked already";
    // No routine is left running, so the count rises from four to all five.
    EXPECT_EQ(f1.routines.GetCheckSum(), 5u);
    // An idle squad's fighters form up.
    squad.ClearOrders(1, false);
    // The queue is empty now, so no order starts a routine by itself. The call for NONE is made
    // directly.
    squad.GetOrderAI().StartRoutineForCurrentOrder(OrderType::NONE, false);
    EXPECT_TRUE(Running(f1, R::FormUp));
    // A fighter that names no squad is left alone.
    f2.squad = nullptr;
    // f2 is still in the squad's list, so the squad does reach it. Finishing everything first
    // makes sure that a running routine below was started by the new order.
    squad.GetOrderAI().FinishAllRoutines();
    squad.PushNewOrder(Segment(OrderType::ATTACK), true, 2);
    EXPECT_TRUE(Running(f1, R::Attack));
    EXPECT_FALSE(Running(f2, R::Attack));
    // The link is restored so that TearDown finds the squad as SetUp left it.
    f2.squad = &squad;
}

// The fighter's own keys as one record.
struct FighterRecord {
    // The record helpers call WriteContents and ReadContents, so this wrapper passes those names
    // on to the fighter's own pair. It keeps a reference, so the fighter must outlive it.
    IFighter& fighter;
    void WriteContents(Archive& archive) { fighter.WriteFighterContents(archive); }
    void ReadContents(Archive& archive) { fighter.ReadFighterContents(archive); }
};

TEST_F(SquadRoutinesTest, TheFighterRoutinesAreSavedBetweenTheSquadAndTheFightersOwnKeys) {
    squad.PushNewOrder(Segment(OrderType::ATTACK), true, 2);
    // The state is set by hand to a value that can be recognised after the read, on a routine that
    // is not the running one.
    f1.routines.Get(FighterRoutines::Dock).fighterState = 1;
    FighterRecord written{f1};
    const std::string text = TextOf(written);
    // The first match of each key marks a border: all flags of the routines must lie between the
    // squad and the first of the fighter's own keys.
    const size_t squadKey = text.find("squad");
    const size_t ownKeys = text.find("m_noOrderSinceLaunch");
    ASSERT_NE(squadKey, std::string::npos);
    ASSERT_NE(ownKeys, std::string::npos);
    int done = 0;
    int states = 0;
    // Each search starts one character behind the last match, so the loop moves on and ends at
    // npos. It must find one flag for each of the five routines.
    for (size_t at = text.find("isDone"); at != std::string::npos; at = text.find("isDone", at + 1)) {
        EXPECT_GT(at, squadKey);
        EXPECT_LT(at, ownKeys);
        ++done;
    }
    for (size_t at = text.find("state"); at != std::string::npos; at = text.find("state", at + 1)) ++states;
    EXPECT_EQ(done, 5) << text;
    EXPECT_EQ(states, 2) << "the attack and dock routines keep a state";
    // Read back into the other fighter: the same flags, states and checksum; none current.
    f2.routines.FinishAll();
    FighterRecord read{f2};
    ASSERT_TRUE(ReadRecordFromText(read, text));
    EXPECT_FALSE(f2.routines.Get(FighterRoutines::Attack).IsDone());
    EXPECT_EQ(f2.routines.Get(FighterRoutines::Dock).fighterState, 1);
    EXPECT_EQ(f2.routines.GetCheckSum(), f1.routines.GetCheckSum());
    // The flag says that Attack is unfinished, but which routine is current is not restored by the
    // read.
    EXPECT_EQ(f2.routines.GetCurrentRoutine(), nullptr);
    // The record holds a squad key too, so the read may have changed the link; it is set again for
    // the teardown.
    f2.squad = &squad;
}

// A space mine whose orders are reset loses the buff that shows a moving mine.
class MineDecloakTest : public BuffTest {
protected:
    void AddMoreDefinitions() override {
        // The buff needs a definition under the very name that the constants give by default, or
        // it could not be added to the mine.
        game.AddDefinition("BuffDecloakMineForMovement", BuffDefinitionKeys("PrioritizeNewBuffs", "ForAllPlayers", 0));
    }
};

TEST_F(MineDecloakTest, ResettingAMinesOrdersRemovesItsDecloakBuff) {
    MotionParts parts;
    parts.spaceMine = parts.playerOwned = true;
    MotionTestEntity mine(40, parts);
    mine.SetGalaxy(&game.GetGalaxy());
    const EntityDefName decloak(u"BuffDecloakMineForMovement");
    ASSERT_NE(g_GameplayConstants, nullptr);
    // The constants are global. The names are copied here and put back on the last line, so that
    // the defaults set for this test do not leak into others.
    const GameplayConstantsSystem::MiscEntityDefNames saved = g_GameplayConstants->miscEntityDefNames;
    g_GameplayConstants->miscEntityDefNames.SetDefaults();
    EXPECT_TRUE(GetMiscEntityDefName(u"decloakMineForMovementBuffDefName") == decloak) << "the constants' default name";
    // The entity is made known to the buff system before it gets buffs; the matching release comes
    // at the end of the test.
    game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&mine);
    mine.Buffs().AddBuff(decloak, nullptr, nullptr, &mine, nullptr, 0, 0.0f, 0.0f, Vector3());
    // The second buff shows that the reset picks one by name and does not clear them all.
    mine.Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, &mine, nullptr, 0, 0.0f, 0.0f, Vector3());
    // New buffs are entities of their own, so they are processed before FindBuff is asked for
    // them.
    game.ProcessCreated();
    ASSERT_NE(mine.Buffs().FindBuff(decloak), nullptr);
    IOrder::ResetEntityForNewOrder(&mine);
    game.GetGalaxy().ProcessReleasedEntities();  // the finished buff leaves with the released entities
    EXPECT_EQ(mine.Buffs().FindBuff(decloak), nullptr);
    EXPECT_NE(mine.Buffs().FindBuff(EntityDefName(u"BuffPlain")), nullptr) << "other buffs stay";
    // Another kind of owner keeps the buff.
    MotionParts shipParts;
    // The same buff and the same reset are used; the missing space mine part is the difference
    // that matters.
    shipParts.capitalShip = shipParts.playerOwned = true;
    MotionTestEntity ship(41, shipParts);
    ship.SetGalaxy(&game.GetGalaxy());
    game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&ship);
    ship.Buffs().AddBuff(decloak, nullptr, nullptr, &ship, nullptr, 0, 0.0f, 0.0f, Vector3());
    game.ProcessCreated();
    IOrder::ResetEntityForNewOrder(&ship);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_NE(ship.Buffs().FindBuff(decloak), nullptr);
    // Order matters in this cleanup: the buffs are removed, the pending and released entities are
    // worked off, and then the buff system lets go of both owners, all before the local entities
    // are destroyed.
    for (MotionTestEntity* e : {&mine, &ship}) e->Buffs().RemoveAllBuffs(true);
    game.ProcessCreated();
    game.GetGalaxy().ProcessReleasedEntities();
    for (MotionTestEntity* e : {&mine, &ship}) game.GetGalaxy().GetBuffSystem()->OnEntityReleased(e);
    g_GameplayConstants->miscEntityDefNames = saved;
}

}  // namespace
}  // namespace Zorv::Testing

// Scenario triggers at run time: an event runs the actions of every matching trigger of its
// group, every time; the matching rules by event type; unknown types are reported.
#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/player/game_setup.h"

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class TriggerEventsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("TriggerA", "TriggerDefault.entity");
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
    }
    // The triggers are registered with the galaxy's trigger system, so they are cleared after each
    // test and cannot fire in a later one.
    void TearDown() override { game.GetGalaxy().m_triggerSystem.Clear(); }
    // A trigger waiting for the event that adds a bounty on player 2.
    Entity* BountyTrigger(int eventType, int entityID, const Char* defName) {
        Entity* entity = game.Create("TriggerA");
        ITrigger* trigger = entity->GetITriggerPtr();
        trigger->event.type = static_cast<TriggerEventType::Enum>(eventType);
        trigger->event.entityID = entityID;
        trigger->event.defName.SetName(defName);
        ITriggerAction action;
        action.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
        action.intParam = 2;
        action.floatParam = 10.0f;
        trigger->actions.push_back(action);
        game.GetGalaxy().m_triggerSystem.AddTrigger(entity, eventType);
        return entity;
    }
    float Bounty() { return game.GetPlayerSystem().triggerBounties[2]; }
};

TEST_F(TriggerEventsTest, AMatchingTriggerFiresOnEveryEventOfItsGroup) {
    BountyTrigger(TriggerEventType::ON_ENTITYTYPE_CREATED, -1, u"PlayerA");
    Entity* player = game.Create("PlayerA");
    TriggerSystem& triggers = game.GetGalaxy().m_triggerSystem;
    // The same event twice gives 2 x 10 = 20: a trigger is not used up by firing.
    triggers.HandleEvent(TriggerEventType::ON_ENTITYTYPE_CREATED, player, nullptr);
    triggers.HandleEvent(TriggerEventType::ON_ENTITYTYPE_CREATED, player, nullptr);
    EXPECT_EQ(Bounty(), 20.0f);
    // Another definition, or the death of the same type, does nothing.
    Entity* trigger = game.Create("TriggerA");
    triggers.HandleEvent(TriggerEventType::ON_ENTITYTYPE_CREATED, trigger, nullptr);
    // The only trigger is filed under creation, so a death finds nothing to run although the
    // definition name fits.
    triggers.HandleEvent(TriggerEventType::ON_ENTITYTYPE_DEATH, player, nullptr);
    EXPECT_EQ(Bounty(), 20.0f);
    // Recording starts here, so the count below covers just the two calls with unknown types, one
    // above the known range and one below it, each giving one assert.
    ReportRecorder reports;
    triggers.HandleEvent(8, player, nullptr);
    triggers.HandleEvent(-1, player, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST_F(TriggerEventsTest, EventsMatchByTheirOwnRules) {
    Entity* player = game.Create("PlayerA");
    // The defeat rule compares entityID with this index: 3 matches, 4 does not. The deaths further
    // down compare the same field with the entity's own id.
    player->GetIPlayerPtr()->SetIndex(3);
    ITriggerEvent event;
    event.type = TriggerEventType::ON_PLAYER_DEFEATED;
    event.entityID = 3;
    EXPECT_TRUE(event.Matches(TriggerEventType::ON_PLAYER_DEFEATED, player, nullptr));
    event.entityID = 4;
    EXPECT_FALSE(event.Matches(TriggerEventType::ON_PLAYER_DEFEATED, player, nullptr));
    EXPECT_FALSE(event.Matches(TriggerEventType::ON_GAME_START, player, nullptr)) << "another type";
    event.type = TriggerEventType::ON_ENTITY_A_DEATH;
    event.entityID = player->GetEntityID();
    EXPECT_TRUE(event.Matches(TriggerEventType::ON_ENTITY_A_DEATH, player, nullptr));
    event.type = TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X;
    // Losing a buff is matched on two things: the owner through entityID, still set from the step
    // above, and the buff's definition through defName. Passing the player as the buff fails on
    // the name alone.
    event.defName.SetName(u"TriggerA");
    Entity* buff = game.Create("TriggerA");
    EXPECT_TRUE(event.Matches(TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X, player, buff));
    EXPECT_FALSE(event.Matches(TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X, player, player));
    event.type = TriggerEventType::ON_GAME_START;
    // A game start has no entities, so null is passed for both, and the id and name left in the
    // event from the steps above do not stop the match.
    EXPECT_TRUE(event.Matches(TriggerEventType::ON_GAME_START, nullptr, nullptr));
    event.type = TriggerEventType::Invalid;
    // Invalid does not match even when both sides are Invalid, so an event whose type was never
    // set cannot fire.
    EXPECT_FALSE(event.Matches(TriggerEventType::Invalid, nullptr, nullptr));
}

TEST_F(TriggerEventsTest, EndingTheGameQuitsItAndBadIndexesAreReported) {
    ReportRecorder reports;
    ITriggerAction action;
    action.type = TriggerActionType::END_CURRENT_GAME;
    // The game and its setup are checked before the action runs, so that a missing one stops the
    // test here with a clear failure.
    ASSERT_NE(g_Game, nullptr);
    ASSERT_NE(TheGame()->gameSetup, nullptr);
    // The counter belongs to the global game and may already be above zero, so the test compares
    // against its value from before.
    const int finished = TheGame()->finishedGameCount;
    action.Execute(game.GetGalaxy());
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    EXPECT_TRUE(TheGame()->isEndWindowOpen);
    EXPECT_FALSE(TheGame()->isGameStarted);
    TheGame()->isEndWindowOpen = false;
    action.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
    // Index 10 fails the range check of the bounty array, which reports it once.
    action.intParam = 10;
    action.Execute(game.GetGalaxy());
    EXPECT_EQ(reports.CountAsserts(u"i >= 0 && i < MAX_SIZE"), 1);
    action.type = TriggerActionType::Invalid;
    action.Execute(game.GetGalaxy());
    // The recorder has been running since the start of the test, so a count of 1 also shows that
    // the two actions before raised no such assert.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST_F(TriggerEventsTest, ADeathReportsTheEntityAndItsTypeToTheTriggers) {
    Entity* victim = game.Create("PlayerA");
    // One death reaches two groups: this trigger matches the victim's id, the next one its
    // definition name. Each adds 10, which makes 20.
    BountyTrigger(TriggerEventType::ON_ENTITY_A_DEATH, victim->GetEntityID(), u"");
    BountyTrigger(TriggerEventType::ON_ENTITYTYPE_DEATH, -1, u"PlayerA");
    ReportRecorder reports;
    // A player has no damage part: the dead-list checks report, the triggers have fired first.
    game.GetGalaxy().GetDamageSystem().AddDeadEntity(victim);
    EXPECT_EQ(Bounty(), 20.0f);
    // The victim is taken off the dead list again, so that nothing later handles it as a dead
    // entity.
    game.GetGalaxy().GetDamageSystem().deadEntities.Clear();
}

TEST_F(TriggerEventsTest, NothingRunsAfterAnActionEndedTheGame) {
    Entity* entity = BountyTrigger(TriggerEventType::ON_GAME_START, -1, u"");
    ITrigger* trigger = entity->GetITriggerPtr();
    ITriggerAction end;
    end.type = TriggerActionType::END_CURRENT_GAME;
    // The end goes in front of the bounty that BountyTrigger already added, since actions run in
    // list order. The second trigger below waits in the same group. Without the stop the bounty
    // would come to 20.
    trigger->actions.insert(trigger->actions.begin(), end);
    BountyTrigger(TriggerEventType::ON_GAME_START, -1, u"");
    ReportRecorder reports;
    const int finished = TheGame()->finishedGameCount;
    game.GetGalaxy().m_triggerSystem.HandleEvent(TriggerEventType::ON_GAME_START, nullptr, nullptr);
    EXPECT_EQ(TheGame()->finishedGameCount, finished + 1);
    // Neither the bounty after the end in the same trigger nor the next trigger's.
    EXPECT_EQ(Bounty(), 0.0f);
    // The end window flag is set on the global game by the action, so it is closed again for the
    // tests that follow.
    TheGame()->isEndWindowOpen = false;
}

}  // namespace
}  // namespace Zorv::Testing

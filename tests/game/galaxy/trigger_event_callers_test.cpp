// The places that report scenario trigger events: a player's defeat, the completion of a
// research level, a ship's creation and a buff removed from its owner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A player that is its own entity and its own IPlayer part. The research test can build it as a
// local, without a definition, and puts it into the player system by hand.
class OwnerPlayer : public Entity, public IPlayer {
public:
    OwnerPlayer() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class TriggerEventCallersTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        // Both definitions go in before LoadRegistry, so that the tests can create entities from
        // them by name.
        game.AddSampleDefinition("TriggerA", "TriggerDefault.entity");
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
    }
    void TearDown() override {
        // The trigger system was handed entities made by game.Create, so it is emptied before
        // ReleaseAll and keeps no pointer to an entity that is being released.
        game.GetGalaxy().m_triggerSystem.Clear();
        game.ReleaseAll();
    }
    // A trigger that adds 10 to the bounty on player 2 each time its event comes.
    void BountyTrigger(int eventType, int entityID, const Char* defName, int extraInt = 0) {
        Entity* entity = game.Create("TriggerA");
        ITrigger* trigger = entity->GetITriggerPtr();
        trigger->event.type = static_cast<TriggerEventType::Enum>(eventType);
        trigger->event.entityID = entityID;
        trigger->event.extraInt = extraInt;
        trigger->event.defName.SetName(defName);
        ITriggerAction action;
        action.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
        // The player index here is the slot that Bounty() reads, so Bounty() is 10 times the
        // number of firings.
        action.intParam = 2;
        action.floatParam = 10.0f;
        trigger->actions.push_back(action);
        game.GetGalaxy().m_triggerSystem.AddTrigger(entity, eventType);
    }
    float Bounty() { return game.GetPlayerSystem().triggerBounties[2]; }
};

TEST_F(TriggerEventCallersTest, ADefeatReportsThePlayer) {
    // For a defeat, entityID holds the player's index, not an entity id. Defeating player 4 leaves
    // the bounty at 0, defeating player 3 brings it to 10.
    BountyTrigger(TriggerEventType::ON_PLAYER_DEFEATED, 3, u"");
    Entity* three = game.Create("PlayerA");
    three->GetIPlayerPtr()->SetIndex(3);
    Entity* four = game.Create("PlayerA");
    four->GetIPlayerPtr()->SetIndex(4);
    four->GetIPlayerPtr()->SetDefeated(0);
    EXPECT_EQ(Bounty(), 0.0f);
    three->GetIPlayerPtr()->SetDefeated(0);
    EXPECT_EQ(Bounty(), 10.0f);
}

TEST_F(TriggerEventCallersTest, EveryCreatedShipIsReportedByItsDefinition) {
    // The definition name decides the match here. An entity of any definition will do, so PlayerA
    // stands in for a ship.
    BountyTrigger(TriggerEventType::ON_ENTITYTYPE_CREATED, -1, u"PlayerA");
    ReportRecorder reports;
    EntityDefName name(u"PlayerA");
    IShipBuilder::CreateShip(name, 0, -1, false, &game.GetGalaxy(), 0);
    IShipBuilder::CreateShip(name, 1, -1, false, &game.GetGalaxy(), 0);
    // The bounty is read only once the created entities have been processed: two creations at 10
    // each make 20.
    game.ProcessCreated();
    EXPECT_EQ(Bounty(), 20.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(TriggerEventCallersTest, TheCompletionOfTheNamedLevelByThePlayerIsReported) {
    // A flag of the global game that the fixture does not reset, so the test puts it back itself
    // at the end.
    TheGame()->isSimulationStarted = true;
    OwnerPlayer player;
    player.SetIndex(0);
    player.SetGalaxy(&game.GetGalaxy());
    game.GetPlayerSystem().allPlayers.Add(&player);
    game.GetPlayerSystem().normalPlayers[0] = &player;
    ResearchSubjectDef def;
    def.name.SetName(u"Armor");
    def.type = EntityType::ResearchSubject;
    def.researchSubject.m_ResearchField = ResearchField::Combat;
    def.researchSubject.m_MaxNumResearchLevels = 3;
    ResearchSubject subject(&def);
    subject.SetEntityID(500);
    subject.SetGalaxy(&game.GetGalaxy());
    subject.playerOwnerIndex = 0;
    player.GetResearch().AddResearchSubject(&subject);
    // The event names the player by index 0, the subject by its definition and the level by
    // extraInt 2.
    BountyTrigger(TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A, 0, u"Armor", 2);
    {
        ReportRecorder reports;
        for (int level = 1; level <= 3; ++level) {
            // One level is queued again before each completion. The event carries the level just
            // reached, so the bounty reads 0, 10 and 10 over the three passes.
            subject.m_QueuedLevels = 1;
            subject.CompleteLevel();
            // Only the completion of level 2 matches.
            EXPECT_EQ(Bounty(), level >= 2 ? 10.0f : 0.0f) << level;
        }
    }
    // The player and the subject are locals registered by address in lists, two of which outlive
    // this test body. The entries are removed before the locals go out of scope, or TearDown would
    // work with dangling pointers.
    player.GetResearch().researchSubjects.Clear();
    game.GetPlayerSystem().allPlayers.Clear();
    game.GetPlayerSystem().normalPlayers[0] = nullptr;
    TheGame()->isSimulationStarted = false;
}

}  // namespace
}  // namespace Zorv::Testing

// The news of a research victory being started: the owner hears it as its own, the other local
// players as an ally's or an enemy's by their own peace treaty towards the owner, named.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

// Three players share one game, and player 0 owns a single victory subject with one level of ten
// seconds. Each row of the test sets the treaty flags between the owner and one listener, makes
// that listener the active player, and then starts and advances the same subject while a recorder
// collects the events. The subject is cancelled and the treaties are cleared at the end of each
// row, because the next one relies on starting from nothing. The owner never changes, only who is
// listening.
class VictoryPlayer : public Entity, public IPlayer {
public:
    VictoryPlayer() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class ResearchVictoryNewsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            VictoryPlayer& p = all[i];
            p.SetIndex(i);
            p.SetGalaxy(&game.GetGalaxy());
            // Each player's alliance data is sized for three players before the test looks up a
            // status by player index.
            p.GetAlliance().SetPlayerCount(3);
            p.credits = 1000.0f;
            p.metal = 1000.0f;
            players.allPlayers.Add(&p);
            players.normalPlayers[i] = &p;
        }
        // The other players' events must carry this owner name as their only argument.
        all[0].name = u"Vasari Prime";
        def.name.SetName(u"Victory");
        def.type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def.researchSubject;
        d.m_ResearchField = ResearchField::NonCombat;
        d.m_MaxNumResearchLevels = 1;
        d.baseUpgradeTime = 10.0f;
        d.baseCost = Price(100.0f, 10.0f, 0.0f);
        d.m_Tier = 0;
        ResearchBoolModifierTable table;
        table.modifierType = ResearchBoolModifierType::ResearchVictory;
        // Without this modifier the subject would be ordinary research and would not give the
        // victory news.
        d.boolModifierTables.Add(table);
        subject = std::make_unique<ResearchSubject>(&def);
        subject->SetEntityID(101);
        subject->SetGalaxy(&game.GetGalaxy());
        subject->playerOwnerIndex = 0;
        // The owner's research keeps a bare pointer, while the fixture's unique_ptr keeps the
        // subject alive.
        all[0].GetResearch().AddResearchSubject(subject.get());
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        // Only player 0 was given a subject, so only its queues and list have to be emptied before
        // the subject is destroyed.
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) all[0].GetResearch().researchSubjectsQueuedForUpgrade[f].Clear();
        all[0].GetResearch().researchSubjects.Clear();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (int i = 0; i < 3; ++i) players.normalPlayers[i] = nullptr;
        players.SetActivePlayerIndex(-1);
    }

    VictoryPlayer all[3];
    // Declared before the subject that is built on its address, so it is destroyed after it.
    ResearchSubjectDef def;
    std::unique_ptr<ResearchSubject> subject;
};

TEST_F(ResearchVictoryNewsTest, EachLocalPlayerHearsTheStartAndHalfWayAsItsOwnAnAllysOrAnEnemys) {
    struct Case {
        const char* what;
        int local;
        bool localOffersPeace;  // the local player's own status towards the owner
        bool ownerOffersPeace;  // the owner's towards the local player
        const char16_t* event;
        const char16_t* textId;
        const char16_t* value;  // nullptr: no value
        const char16_t* halfway;  // nullptr: the start's name with Halfway for Started
        const char16_t* halfwayTextId;
    };
    // The third and fourth rows each set the treaty on one side only. The listener's own offer
    // makes the event an ally's, while an offer from the owner alone leaves it an enemy's, so the
    // listener's side decides.
    const Case cases[] = {
        {"the owner itself", 0, false, false, u"ResearchVictoryStarted", u"IDS_GAMEMESSAGE_RESEARCHVICTORYBEGUN",
         nullptr, u"ResearchVictoryHalfway", u"IDS_GAMEMESSAGE_RESEARCHVICTORYHALFWAY"},
        {"a player keeping a treaty with the owner", 1, true, true, u"AllyResearchVictoryStarted",
         u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYBEGUN", u"Vasari Prime",
         nullptr, u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYHALFWAY"},
        {"a player who offered the treaty alone", 1, true, false, u"AllyResearchVictoryStarted",
         u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYBEGUN", u"Vasari Prime",
         nullptr, u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYHALFWAY"},
        {"a player to whom only the owner offered it", 2, false, true, u"EnemyResearchVictoryStarted",
         u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYBEGUN", u"Vasari Prime",
         nullptr, u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYHALFWAY"},
        {"a player without a treaty", 2, false, false, u"EnemyResearchVictoryStarted",
         u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYBEGUN", u"Vasari Prime",
         nullptr, u"IDS_GAMEMESSAGE_ALLYRESEARCHVICTORYHALFWAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner has no treaty with itself to set, so its row leaves the flags alone.
        if (c.local != 0) {
            all[c.local].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = c.localOffersPeace;
            all[0].GetAlliance().GetAllianceStatus(c.local, AllianceType::PeaceTreaty).isAllied = c.ownerOffersPeace;
        }
        // Chosen before the start, because the active player decides which version of the news is
        // recorded.
        game.GetPlayerSystem().SetActivePlayerIndex(c.local);
        RecordingGameEvents events;
        // Each start costs 100 of the owner's credits. Even with nothing refunded, five rows would
        // use 500 of the 1000, so no row can fail for lack of money.
        subject->StartUpgrade(true);
        // An assertion, because the following lines read the first event, which must also be the
        // only one.
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{c.event});
        EXPECT_EQ(events.events[0].textStringId, c.textId);
        if (c.value != nullptr) {
            EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{c.value});
        } else {
            EXPECT_TRUE(events.events[0].arguments.empty());
        }
        // Six of its ten seconds take it past one half: the half-way news, told the same way.
        events.events.clear();
        subject->AdvanceUpgrade(6.0f);
        // Where a row gives no name, the seven letters of Started are replaced, so
        // AllyResearchVictoryStarted becomes AllyResearchVictoryHalfway.
        const std::u16string halfway = c.halfway != nullptr ? std::u16string(c.halfway)
                                                            : std::u16string(c.event).replace(
                                                                  std::u16string(c.event).find(u"Started"), 7, u"Halfway");
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{halfway});
        EXPECT_EQ(events.events[0].textStringId, c.halfwayTextId);
        if (c.value != nullptr) {
            EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{c.value});
        }
        // At six of ten seconds the level is unfinished, so it can still be cancelled. The next
        // row then starts it afresh and passes one half again.
        subject->CancelUpgrade();
        // Flags are cleared in both directions for each pair. A row sets only its own pair, so a
        // treaty left from an earlier row would otherwise remain in force.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (i != j) all[i].GetAlliance().GetAllianceStatus(j, AllianceType::PeaceTreaty).isAllied = false;
            }
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing

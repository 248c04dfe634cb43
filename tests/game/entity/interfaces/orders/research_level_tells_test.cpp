// What a research subject tells others: queueing a level tells the tutorial with the subject's
// name and its owner's index, and a completed level is counted in its field's statistic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Gives one player research subjects, queues or completes their levels, and checks what reaches
// the tutorial and the player's statistics. The player stands at index 3, and the subjects refer
// to it by that owner index, so the slot, the player's own index and the subjects' owner must
// agree. TutorialCalls records the notifications in order, while the statistics are compared
// before and after each completed level. The fixture owns the player, definitions and subjects;
// the game and the player's research hold pointers to them that must be cleared before they are
// destroyed.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// The tutorial calls of the orders' services, with their values.
class TutorialCalls : public RecordingOrderServices {
public:
    // Stores the name as its own string, so a recorded call can be compared without the
    // definition. A call without a definition is recorded with an empty name.
    void NotifyTutorial(int kind, const EntityDef* def, int playerIndex) override {
        calls.push_back({kind, def != nullptr ? std::u16string(def->name.GetName()) : u"", playerIndex});
    }
    struct Call {
        int kind;
        std::u16string definition;
        int player;
        // Lets whole lists of calls be compared at once, which also checks their number and order.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

class ResearchLevelTells : public HeadlessGameTest {
protected:
    void SetUp() override {
        // Set on the game itself and not on an object of this fixture, so TearDown sets it back.
        TheGame()->isSimulationStarted = true;
        player.SetIndex(3);
        player.SetGalaxy(&game.GetGalaxy());
        // Far more than the 100 credits and 10 metal of a first level, so no upgrade fails for
        // lack of funds. The subjects cost no crystal, so none is given.
        player.credits = 100000.0f;
        player.metal = 100000.0f;
        // The list of all players is filled with empty entries up to index 3, so that the player
        // can be put at the slot matching its index.
        PlayerSystem& players = game.GetPlayerSystem();
        while (players.allPlayers.Size() <= 3) players.allPlayers.Add(nullptr);
        players.allPlayers[3] = &player;
        players.normalPlayers[3] = &player;
    }
    // The inherited game outlives the members declared here, so its lists and those of the
    // research must let go of the player and subjects first.
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) player.GetResearch().researchSubjectsQueuedForUpgrade[f].Clear();
        player.GetResearch().researchSubjects.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[3] = nullptr;
    }
    // Creates a definition and a subject for it and registers the subject with the player's
    // research. Both are held through unique pointers, so the returned reference stays valid when
    // later calls make the vectors grow.
    ResearchSubject& AddSubject(const char16_t* name, int field) {
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(name);
        def->type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def->researchSubject;
        d.m_ResearchField = field;
        d.m_MaxNumResearchLevels = 3;
        d.baseUpgradeTime = 10.0f;
        d.perLevelUpgradeTime = 5.0f;
        d.baseCost = Price(100.0f, 10.0f, 0.0f);
        d.perLevelCostIncrease = Price(50.0f, 0.0f, 0.0f);
        d.m_Tier = 0;
        defs.push_back(std::move(def));
        // The definition has just been moved into the vector, so its address must be taken from
        // there.
        subjects.push_back(std::make_unique<ResearchSubject>(defs.back().get()));
        ResearchSubject& subject = *subjects.back();
        // The subject is already in the list, so the ids run from 101 upwards and differ within a
        // test.
        subject.SetEntityID(static_cast<int>(subjects.size()) + 100);
        subject.SetGalaxy(&game.GetGalaxy());
        subject.playerOwnerIndex = 3;
        player.GetResearch().AddResearchSubject(&subject);
        return subject;
    }

    PlayerEntity player;
    // Declared before the subjects, which point at these definitions and are therefore destroyed
    // first.
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
};

// Both ways of starting an upgrade must tell the tutorial the same kind of event, once each and in
// the order of the calls, with player 3 as the owner.
TEST_F(ResearchLevelTells, QueueingALevelTellsTheTutorialTheSubjectAndItsOwner) {
    TutorialCalls services;
    ResearchSubject& queued = AddSubject(u"Armor", ResearchField::Combat);
    ResearchSubject& bought = AddSubject(u"Shields", ResearchField::Defense);
    queued.StartUpgrade(true);
    bought.StartUpgrade(false);
    const std::vector<TutorialCalls::Call> expected = {{22, u"Armor", 3}, {22, u"Shields", 3}};
    EXPECT_EQ(services.calls, expected);
    queued.CancelUpgrade();
}

// Each field counts its completed levels in its own statistic; the others count none.
TEST_F(ResearchLevelTells, ACompletedLevelIsCountedInItsFieldsStatistic) {
    ReportRecorder reports;
    RecordingOrderServices services;
    RecordingGameEvents events;
    struct Case {
        int field;
        int stat;
    };
    // The -1 for Artifact matches no index in the loop below, so for that field every statistic
    // must stay as it was.
    const Case cases[] = {
        {ResearchField::Combat, 30},   {ResearchField::Defense, 31}, {ResearchField::NonCombat, 32},
        {ResearchField::Diplomacy, 33}, {ResearchField::Fleet, 36},  {ResearchField::Artifact, -1},
    };
    // A reference to the live values; the copy taken in each pass is what they are compared with.
    const auto& stats = player.GetStats().playerMiscStats.values;
    for (const Case& c : cases) {
        FixedArray<float, PlayerMiscStats::kCount> before = stats;
        // A fresh subject for each field starts at level 0, so one completion brings it to level
        // 1.
        ResearchSubject& subject = AddSubject(u"Subject", c.field);
        // Queued and completed, as the research update does once the progress is full.
        subject.ChangeQueuedLevels(true);
        subject.CompleteLevel();
        ASSERT_EQ(subject.m_CurrentLevel, 1);
        // Goes through all the statistics, so a level counted in the wrong place, or twice, shows
        // up along with its field and index.
        for (int i = 0; i < PlayerMiscStats::kCount; ++i) {
            EXPECT_FLOAT_EQ(stats[i] - before[i], i == c.stat ? 1.0f : 0.0f) << "field " << c.field << ", stat " << i;
        }
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

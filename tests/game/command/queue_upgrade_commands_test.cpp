// The research queue commands: the predicted queued level and price on the sending machine,
// the player's entries booked and withdrawn even without the subject, and the sender check.
#include <memory>
#include <vector>

#include "game/command/simulation_command_fixture.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/research/research_vocabulary.h"

namespace Zorv::Testing {
namespace {

using Ctx = UISimulationContext;

// Drives the commands that add and remove a queued research level through their two phases and
// compares the views they change. Send books a prediction on the sending machine, which shows up
// in the UI context and in the shown stock; Arrive withdraws it and then applies the command to
// the simulation. The fixture builds one research subject, registers it with player 0 and gives
// that player round stocks, so that a price can be read straight off the difference. A command
// from the wrong sender skips both helpers and goes through ExecuteFrom.
class QueueUpgradeCommandsTest : public SimulationCommandTest {
protected:
    void SetUp() override {
        SimulationCommandTest::SetUp();
        TheGame()->isSimulationStarted = true;
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(u"ResearchArmor");
        def->type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def->researchSubject;
        d.m_ResearchField = ResearchField::Combat;
        d.m_MaxNumResearchLevels = 3;
        d.baseUpgradeTime = 10.0f;
        d.perLevelUpgradeTime = 5.0f;
        // The first level costs these base amounts: with 1000 of each in stock, credits show 900
        // and metal 990 after one add. The per-level increase of 50 does not show in the tests,
        // since they never queue a second level.
        d.baseCost = Price(100.0f, 10.0f, 0.0f);
        d.perLevelCostIncrease = Price(50.0f, 0.0f, 0.0f);
        d.m_Tier = 0;
        definition = std::move(def);
        subject = std::make_unique<ResearchSubject>(definition.get());
        subject->SetEntityID(500);
        subject->SetGalaxy(&game.GetGalaxy());
        subject->playerOwnerIndex = 0;
        // The player is handed a raw pointer while the fixture keeps ownership, which is why
        // TearDown empties the player's lists.
        Player(0).GetResearch().AddResearchSubject(subject.get());
        Player(0).credits = 1000.0f;
        Player(0).metal = 1000.0f;
        reports.Clear();
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        // The subject dies with the fixture, so the queue of every field and the list of subjects
        // are emptied before the base class tears down.
        PlayerResearch& research = Player(0).GetResearch();
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) research.researchSubjectsQueuedForUpgrade[f].Clear();
        research.researchSubjects.Clear();
        SimulationCommandTest::TearDown();
    }
    // Predicts only: the simulation still has zero queued levels after this call. The sender has
    // to be set before OnSend.
    void Send(Command& c) {
        c.senderPlayerIndex = 0;
        c.OnSend(&game.GetGalaxy());
    }
    // The order matters: OnLocalExecute takes the prediction off, then Execute charges the real
    // stock. After one add both figures stand at 900; a prediction left in place would show 800.
    void Arrive(Command& c) {
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
    // The second argument picks the view: 1 is the stock with predictions applied.
    float Shown(int resource) { return Player(0).GetResource(resource, 1); }

    // Declared before the subject that is built from it, so it is destroyed after the subject.
    std::unique_ptr<ResearchSubjectDef> definition;
    std::unique_ptr<ResearchSubject> subject;
};

TEST_F(QueueUpgradeCommandsTest, AQueuedLevelIsPredictedWithItsPriceUntilItExecutes) {
    AddResearchUpgradeCommand add;
    add.playerIndex = 0;
    add.researchSubjectType = EntityDefName(u"ResearchArmor");
    Send(add);
    EXPECT_EQ(Shown(Resource::Credits), 900.0f);
    EXPECT_EQ(Shown(Resource::Metal), 990.0f);
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::UI), 1);
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::Simulation), 0);
    Arrive(add);
    reports.Clear();
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::Simulation), 1);
    EXPECT_EQ(Player(0).credits, 900.0f);
    EXPECT_EQ(Shown(Resource::Credits), Player(0).credits);
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::UI), 1);

    RemoveResearchUpgradeCommand remove;
    remove.playerIndex = 0;
    remove.researchSubjectType = EntityDefName(u"ResearchArmor");
    Send(remove);
    EXPECT_EQ(Shown(Resource::Credits), 1000.0f);
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::UI), 0);
    Arrive(remove);
    reports.Clear();
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::Simulation), 0);
    // Compared with the stock and not with 1000, so this line checks that no prediction is left
    // over, while the refund itself is checked above as a prediction.
    EXPECT_EQ(Shown(Resource::Credits), Player(0).credits);
}

TEST_F(QueueUpgradeCommandsTest, ARefusedAddStillBooksAndWithdrawsThePlayersEntries) {
    AddResearchUpgradeCommand add;
    add.playerIndex = 0;
    add.researchSubjectType = EntityDefName(u"ResearchMissing");
    Send(add);
    // An entry is booked for every resource even though the unknown subject has no price, so the
    // withdrawal on arrival finds one to take off in each queue. The entries add up to nothing,
    // and the shown credits stay at 1000.
    for (int r = 0; r < Resource::Count; ++r) EXPECT_EQ(Player(0).GetResourceUIValue(r).queue.Size(), 1) << r;
    EXPECT_EQ(Shown(Resource::Credits), 1000.0f);
    Arrive(add);
    // Nothing clears the reports between Send and Arrive, so the count of one covers both phases.
    EXPECT_EQ(reports.CountAsserts(u"researchSubject != 0 && researchSubject->GetIResearchSubjectPtr() != 0"), 1);
    reports.Clear();
    for (int r = 0; r < Resource::Count; ++r) EXPECT_EQ(Player(0).GetResourceUIValue(r).queue.Size(), 0) << r;
}

TEST_F(QueueUpgradeCommandsTest, NobodyQueuesResearchForAnotherPlayer) {
    const uint32_t before = GalaxyCheckSum();
    AddResearchUpgradeCommand add;
    add.playerIndex = 0;
    add.researchSubjectType = EntityDefName(u"ResearchArmor");
    // Player 1 sends a command that names player 0. The unchanged checksum shows that the refusal
    // comes before anything it covers is touched.
    ExecuteFrom(add, 1);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(subject->GetQueuedLevels(Ctx::Simulation), 0);
    EXPECT_EQ(Player(0).credits, 1000.0f);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

}  // namespace
}  // namespace Zorv::Testing

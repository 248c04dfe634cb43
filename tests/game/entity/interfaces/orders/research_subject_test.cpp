// A research subject at run time: its status tests in order, prices and times, queueing,
// cancelling with its refund, the advance with its half-way notice and the debug toggle, and
// the completion of levels with their counts and linked subjects.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"
#include "support/order_test_entity.h"
#include "support/headless_game.h"
#include "game/player/game_event_system.h"
#include "support/planet_test_entity.h"
#include "game/research/research_modifier_tables.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Status = IResearchSubject::UpgradeStatus;
using Ctx = UISimulationContext;
using RB = ResearchBoolModifierType;

// Subjects are built from definitions made in memory and given to one player holding 1000 credits
// and 1000 metal, and the tests then call the subject's methods directly. A level normally passes
// from StartUpgrade, which charges for it and queues it, through AdvanceUpgrade, which gathers
// progress, to a higher m_CurrentLevel; CancelUpgrade takes a queued level out again. Tests set
// levels, counts and definition fields by hand to reach a state, then read statuses, prices,
// events and credits. Player, subjects and player system refer to each other by bare pointers, so
// TearDown must empty those lists while the objects still exist.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class ResearchSubjectTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        player.SetIndex(0);
        player.SetGalaxy(&game.GetGalaxy());
        player.credits = 1000.0f;
        player.metal = 1000.0f;
        // The player system gets bare pointers to a fixture member, in the full list and in slot
        // 0, the same index that AddSubject writes as each subject's owner.
        game.GetPlayerSystem().allPlayers.Add(&player);
        game.GetPlayerSystem().normalPlayers[0] = &player;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        // The queues and the subject list point at subjects owned by the fixture's vectors. The
        // player is declared first and so destroyed last, and would otherwise outlive the subjects
        // it still lists.
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) player.GetResearch().researchSubjectsQueuedForUpgrade[f].Clear();
        player.GetResearch().researchSubjects.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
        // Some tests make player 0 the active one, so the index is reset together with the slot it
        // referred to.
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }

    // Levels count from zero: level n costs 100 + 50n credits and 10 metal and takes 10 + 5n
    // seconds. The first upgrade is therefore 100 credits and 10 seconds, the second 150 credits
    // and 15 seconds.
    ResearchSubject& AddSubject(const char16_t* name, int field = ResearchField::Combat, int levels = 3) {
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(name);
        def->type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def->researchSubject;
        d.m_ResearchField = field;
        d.m_MaxNumResearchLevels = levels;
        d.baseUpgradeTime = 10.0f;
        d.perLevelUpgradeTime = 5.0f;
        d.baseCost = Price(100.0f, 10.0f, 0.0f);
        d.perLevelCostIncrease = Price(50.0f, 0.0f, 0.0f);
        d.m_Tier = 0;
        defs.push_back(std::move(def));
        // Both vectors hold unique_ptrs, so adding another subject may move the pointers but not
        // the objects, and references returned earlier stay valid.
        subjects.push_back(std::make_unique<ResearchSubject>(defs.back().get()));
        ResearchSubject& subject = *subjects.back();
        // The size is read after the push, so the first subject gets ID 101, the second 102, and
        // no two in a test share one.
        subject.SetEntityID(static_cast<int>(subjects.size()) + 100);
        subject.SetGalaxy(&game.GetGalaxy());
        subject.playerOwnerIndex = 0;
        player.GetResearch().AddResearchSubject(&subject);
        return subject;
    }
    // Lets a test change the rules of a subject that already exists. Casting the const away is
    // well defined because AddSubject created the definition as a non-const object.
    IResearchSubjectDefinition& DefOf(ResearchSubject& subject) {
        return const_cast<IResearchSubjectDefinition&>(*subject.GetDefinition());
    }

    PlayerEntity player;
    // Declared before the subjects, so that it is destroyed after them and no subject outlives its
    // definition.
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
};

TEST_F(ResearchSubjectTest, AnArtifactWithoutItsArtifactAnswersNoArtifactFirst) {
    ResearchSubject& relic = AddSubject(u"Relic", ResearchField::Artifact, 1);
    // Level 5 is beyond the single level allowed, yet while no artifact is owned the answer is
    // NoArtifact and the subject does not count as being at its maximum.
    relic.m_CurrentLevel = 5;
    EXPECT_EQ(relic.GetUpgradeStatus(false, false, Ctx::Simulation), Status::NoArtifact);
    EXPECT_FALSE(relic.IsAtMaxLevel());
    EXPECT_TRUE(relic.IsUndiscoveredArtifact());
    // With one artifact owned the same level 5 counts as the maximum, and the effective level is
    // capped at 1.
    relic.ChangeArtifactOwnershipCount(true);
    EXPECT_TRUE(relic.IsAtMaxLevel());
    EXPECT_EQ(relic.GetEffectiveLevel(false), 1);
    // Losing the artifact lowers the current count but not the highest one, so the subject stays
    // discovered.
    relic.ChangeArtifactOwnershipCount(false);
    EXPECT_EQ(relic.highestArtifactOwnershipCount, 1);
    EXPECT_FALSE(relic.IsUndiscoveredArtifact());
    // With no levels to research the subject is at its maximum from the start, even though no
    // artifact was ever owned.
    ResearchSubject& none = AddSubject(u"Empty", ResearchField::Artifact, 0);
    EXPECT_TRUE(none.IsAtMaxLevel());
}

TEST_F(ResearchSubjectTest, StatusTestsRunInOrder) {
    ResearchSubject& subject = AddSubject(u"Armor");
    RecordingGameEvents events;
    EXPECT_EQ(subject.GetUpgradeStatus(true, false, Ctx::Simulation), Status::CAN_BE_UPGRADED);
    // Tier 0 now asks for one lab, and the player has none.
    player.GetResearch().tierLabCounts[0] = 1;
    EXPECT_EQ(subject.GetUpgradeStatus(true, false, Ctx::Simulation), Status::NeedMoreLabModules);
    // One module built or queued satisfies the test when the second argument is false. With true
    // this count is not enough and labs are still missing.
    player.GetResearch().GetFieldInfo(ResearchField::Combat).builtAndQueuedModuleCount = 1;
    EXPECT_EQ(subject.GetUpgradeStatus(false, false, Ctx::Simulation), Status::CAN_BE_UPGRADED);
    EXPECT_EQ(subject.GetUpgradeStatus(false, true, Ctx::Simulation), Status::NeedMoreLabModules);
    // The first level costs 100 credits, so 10 cannot pay for it once the lab test has passed.
    player.credits = 10.0f;
    EXPECT_EQ(subject.GetUpgradeStatus(false, false, Ctx::Simulation), Status::CannotAfford);
    // Level 0 plus 3 queued reaches the maximum of 3. Credits are still 10, so this answer shows
    // that the queue test comes before the price test.
    subject.m_QueuedLevels = 3;
    EXPECT_EQ(subject.GetUpgradeStatus(true, false, Ctx::Simulation), Status::MaxLevelQueued);
    // The 3 queued levels are still set, so AtMaxLevel must be tested before MaxLevelQueued.
    subject.m_CurrentLevel = 3;
    EXPECT_EQ(subject.GetUpgradeStatus(true, false, Ctx::Simulation), Status::AtMaxLevel);
    // Only a refusal asked for with a true first argument leaves an event. The refusals asked for
    // with false, and the first call, which was allowed, add nothing to the list.
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"ResearchNeedMoreLabModules", u"ResearchMaxLevelQueued",
                                                          u"ResearchAlreadyMaxLevel"}));
    // A player without a race has no module to name: the event carries no text.
    EXPECT_EQ(events.events[0].textStringId, u"");
    // The count was written by hand without an entry in the player's queue, so it goes back to
    // zero to agree with that queue.
    subject.m_QueuedLevels = 0;
}

TEST_F(ResearchSubjectTest, PricesAndTimesFollowTheLevelAndTheLabRule) {
    ResearchSubject& subject = AddSubject(u"Armor");
    // 100 + 2 * 50 gives 200 credits, and 10 + 2 * 5 gives 20 seconds.
    EXPECT_EQ(subject.GetLevelPrice(2).credits, 200.0f);
    EXPECT_EQ(subject.GetUpgradeTime(2), 20.0f);
    subject.m_CurrentLevel = 2;
    // The subject now works only with labs that the player lacks. Asked to respect that rule, the
    // effective level drops from 2 to 0; asked to ignore it, it stays 2.
    DefOf(subject).onlyWorksIfTierLabsExist = true;
    DefOf(subject).m_Tier = 3;
    EXPECT_EQ(subject.GetEffectiveLevel(true), 0);
    EXPECT_EQ(subject.GetEffectiveLevel(false), 2);
    EXPECT_TRUE(subject.IsInactiveForMissingLabs());
    // The next price starts from the effective level 0, giving 100 credits, where the stored level
    // 2 would give 200.
    EXPECT_EQ(subject.GetNextLevelPrice(Ctx::Simulation).credits, 100.0f);
    // One queued level moves the next one to level 1, 100 + 50 = 150 credits, while the last
    // queued one is level 0 at 100.
    subject.m_QueuedLevels = 1;
    EXPECT_EQ(subject.GetNextLevelPrice(Ctx::Simulation).credits, 150.0f);
    EXPECT_EQ(subject.GetLastQueuedLevelPrice(Ctx::Simulation).credits, 100.0f);
    subject.m_QueuedLevels = 0;
}

TEST_F(ResearchSubjectTest, AnOwnerlessSubjectIsPricedUnscaledAndNeverCharged) {
    ResearchSubject& subject = AddSubject(u"Armor");
    // The subject stays in the player's research list but names no owner, so a wrong charge would
    // show in that player's credits.
    subject.playerOwnerIndex = -1;
    {
        ReportRecorder reports;
        EXPECT_EQ(subject.GetLevelPrice(1).credits, 150.0f);
        // Counted before the start and the cancel below, so the one assert belongs to the price
        // query alone.
        EXPECT_EQ(reports.CountAsserts(u"m_pThisEntity->GetIPlayerOwnedPtr()->GetPlayer() != NULL"), 1);
        subject.StartUpgrade(true);
        subject.CancelUpgrade();
    }
    EXPECT_EQ(player.credits, 1000.0f);
    EXPECT_EQ(subject.m_QueuedLevels, 0);
}

TEST_F(ResearchSubjectTest, QueueingPaysAndCancellingRefundsTheUnbuiltPartInFull) {
    ResearchSubject& subject = AddSubject(u"Armor");
    // The argument true queues the level and charges for it: 1000 - 100 = 900 credits.
    subject.StartUpgrade(true);
    EXPECT_EQ(player.credits, 900.0f);
    EXPECT_EQ(subject.m_QueuedLevels, 1);
    EXPECT_EQ(player.GetResearch().GetQueue(ResearchField::Combat).Size(), 1);
    subject.StartUpgrade(true);
    EXPECT_EQ(player.credits, 750.0f);
    // The level queued last goes first, returning its 150 credits: 750 + 150 = 900. The subject
    // stays in the field's queue because its first level is still waiting.
    subject.CancelUpgrade();
    EXPECT_EQ(player.credits, 900.0f);
    EXPECT_EQ(player.GetResearch().GetQueue(ResearchField::Combat).Size(), 1);
    subject.CancelUpgrade();
    EXPECT_EQ(player.credits, 1000.0f);
    EXPECT_EQ(subject.m_QueuedLevels, 0);
}

TEST_F(ResearchSubjectTest, QueueingALevelTellsTheTutorial) {
    RecordingOrderServices services;
    ResearchSubject& subject = AddSubject(u"Armor");
    subject.StartUpgrade(true);
    // The whole list is compared, so queueing one level must make this call once and no other
    // recorded call.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"tutorial 22"}));
    subject.CancelUpgrade();
}

TEST_F(ResearchSubjectTest, InstantBuildTimesCompleteAtOnceAndTheLastLevelCountsOnce) {
    ResearchSubject& subject = AddSubject(u"Armor", ResearchField::Combat, 1);
    subject.StartUpgrade(true);
    // One second of ten is a tenth of the level, and false means that it is not finished yet.
    EXPECT_FALSE(subject.AdvanceUpgrade(1.0f));
    EXPECT_FLOAT_EQ(subject.nextUpgradePerc, 0.1f);
    // A step of 0.01 seconds would add only a thousandth of the level, so the completion that
    // follows can come only from this toggle.
    GetInstantBuildTimesToggle().value = true;
    const bool done = subject.AdvanceUpgrade(0.01f);
    // The toggle lives outside the fixture, so it is switched off straight after the call to keep
    // it from reaching other tests.
    GetInstantBuildTimesToggle().value = false;
    EXPECT_TRUE(done);
    EXPECT_EQ(subject.m_CurrentLevel, 1);
    EXPECT_EQ(subject.m_QueuedLevels, 0);
    // The subject has a single level, so completing it also completes the subject, which raises
    // the count once.
    EXPECT_EQ(player.GetResearch().numberOfCompletedResearchSubjects, 1);
    EXPECT_EQ(player.GetStats().playerMiscStats.values[30], 1.0f);
}

TEST_F(ResearchSubjectTest, ACompletedLevelOpensItsFieldAndABaseCultureLevelReworksTheOwnersPlanets) {
    ResearchSubject& subject = AddSubject(u"Memes", ResearchField::NonCombat, 2);
    ResearchFloatModifierTable culture;
    culture.modifierType = ResearchFloatModifierType::CultureSpreadRateBaseAdjustment;
    DefOf(subject).floatModifierTables.Add(culture);
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 0;
    player.GetEntities().ownedPlanets.PushBack(&planet);
    // A rate of 9 is planted for player 5, who does not exist in this test, so only a fresh
    // calculation can bring it to zero.
    planet.cultureInfo.cultureRatePerConnectionPerPlayer[5] = 9.0f;
    planet.cultureInfo.highestCultureRatePlayerIndex = 5;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    subject.StartUpgrade(true);
    GetInstantBuildTimesToggle().value = true;
    EXPECT_TRUE(subject.AdvanceUpgrade(0.01f));
    GetInstantBuildTimesToggle().value = false;
    // An assertion, because the next lines read the first event. Starting this subject leaves no
    // event of its own, so completion is the only entry.
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"ResearchComplete"});
    EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenResearchWindow);
    EXPECT_EQ(events.events[0].focusResearchField, ResearchField::NonCombat);
    EXPECT_EQ(events.events[0].focusPlayerIndex, -1);
    // The stale rate of the owner's planet is worked out again.
    EXPECT_FLOAT_EQ(planet.cultureInfo.cultureRatePerConnectionPerPlayer[5], 0.0f);
    // The planet is local to this test and is destroyed before TearDown runs, so the player's list
    // must let go of it here.
    player.GetEntities().ownedPlanets.Clear();
}

TEST_F(ResearchSubjectTest, TheHalfWayNoticeComesOnceWhenProgressPassesOneHalf) {
    ResearchSubject& victory = AddSubject(u"Victory", ResearchField::NonCombat, 1);
    ResearchBoolModifierTable table;
    table.modifierType = RB::ResearchVictory;
    // This modifier is what makes the subject a victory subject, with its own start, half-way and
    // completion events.
    DefOf(victory).boolModifierTables.Add(table);
    DefOf(victory).baseUpgradeTime = 10.0f;
    DefOf(victory).perLevelUpgradeTime = 0.0f;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    victory.StartUpgrade(true);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"ResearchVictoryStarted"}));
    events.events.clear();
    // 4 + 1 seconds of 10 is exactly one half, which is not yet past it, so no event may appear.
    victory.AdvanceUpgrade(4.0f);
    victory.AdvanceUpgrade(1.0f);
    EXPECT_TRUE(events.events.empty());
    // The sixth second takes progress to 0.6 and brings the notice; the seventh, at 0.7, must not
    // repeat it.
    victory.AdvanceUpgrade(1.0f);
    victory.AdvanceUpgrade(1.0f);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"ResearchVictoryHalfway"}));
    events.events.clear();
    // Research victory off: no winner, but the completion is told.
    EXPECT_TRUE(victory.AdvanceUpgrade(5.0f));
    EXPECT_EQ(player.GetVictoryStatus(), IPlayer::kVictoryStatusPlaying);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"ResearchVictoryComplete"}));
}

TEST_F(ResearchSubjectTest, AResearchVictoryWinsForTheOwnerAndItsTreatyPartnersAndDefeatsTheRest) {
    PlayerSystem& players = game.GetPlayerSystem();
    PlayerEntity partner, rival;
    partner.SetIndex(1);
    rival.SetIndex(2);
    for (PlayerEntity* p : {&partner, &rival}) {
        p->SetGalaxy(&game.GetGalaxy());
        p->GetAlliance().SetPlayerCount(3);
        players.allPlayers.Add(p);
        players.normalPlayers[p->GetIndex()] = p;
    }
    for (int slot = 0; slot < 3; ++slot) players.GetPlayerSetup().slots[slot].status = PlayerSetupSlotStatus::AI;
    players.economyOptions.researchVictoryEnabled = true;
    players.economyOptions.alliedVictoryEnabled = true;
    // Only the partner's own status towards player 0 is set, not the reverse, and that is enough
    // for the partner to share the win.
    partner.GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    ResearchSubject& victory = AddSubject(u"Victory", ResearchField::NonCombat, 1);
    ResearchBoolModifierTable table;
    table.modifierType = RB::ResearchVictory;
    DefOf(victory).boolModifierTables.Add(table);
    // With false the level is completed within this call, without any AdvanceUpgrade.
    victory.StartUpgrade(false);
    EXPECT_EQ(player.GetVictoryStatus(), IPlayer::kVictoryStatusWon);
    EXPECT_EQ(player.GetVictoryType(), 5);
    EXPECT_EQ(partner.GetVictoryStatus(), IPlayer::kVictoryStatusWon);
    EXPECT_EQ(rival.GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_EQ(rival.GetVictoryType(), 5);
    // Options and slots belong to the game's player system, so they are put back. Partner and
    // rival are locals that end before TearDown, so the lists must drop them and keep only the
    // fixture's player.
    players.economyOptions = PlayerEconomyOptions();
    for (int slot = 0; slot < 3; ++slot) players.GetPlayerSetup().slots[slot].status = PlayerSetupSlotStatus::Available;
    players.normalPlayers[1] = players.normalPlayers[2] = nullptr;
    players.allPlayers.Clear();
    players.allPlayers.Add(&player);
}

TEST_F(ResearchSubjectTest, ALinkedSubjectFollowsAndAMissingOneIsSkipped) {
    ResearchSubject& main = AddSubject(u"Main");
    ResearchSubject& linked = AddSubject(u"Linked", ResearchField::ResearchUnlock);
    DefOf(linked).baseCost = Price();
    DefOf(linked).perLevelCostIncrease = Price();
    ResearchBoolModifierTable unlock;
    unlock.modifierType = RB::UnlockResearch;
    // The link is made by definition name and must match the name given to the linked subject
    // above.
    unlock.researchUnlockDefName.SetName(u"Linked");
    DefOf(main).boolModifierTables.Add(unlock);
    ResearchBoolModifierTable missing;
    missing.modifierType = RB::UnlockResearch;
    // No subject has this name. The entry follows a valid one, and both the start and the
    // completion must get past it.
    missing.researchUnlockDefName.SetName(u"Nowhere");
    DefOf(main).boolModifierTables.Add(missing);
    {
        ReportRecorder reports;
        main.StartUpgrade(true);
        EXPECT_EQ(linked.m_QueuedLevels, 1);
        // Completes the level directly, without progress, and the linked subject's queued level is
        // completed along with it.
        main.CompleteLevel();
        EXPECT_EQ(linked.m_CurrentLevel, 1);
    }
    EXPECT_EQ(main.m_CurrentLevel, 1);
}

}  // namespace
}  // namespace Zorv::Testing

// A planet's upgrade paths at run time: the build order of queued stages, cancelling with
// its refund, the queue refusals (exclusive paths, last stages, payment), the change of owner,
// the home planet, the saved form with the old Smuggler rule, the command's execution and the
// planet values the stages give.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using PT = PlanetUpgradePathType;
using Status = PlanetUpgradePath::CanQueueNextStageStatus;
using Ctx = UISimulationContext;

// One object that is both an entity and its player part, so the fixture can own the players itself
// and register plain pointers to them.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// A definition made with 4 has the stages 0 to 3, and a planet starts at 0. The tests rely on
// stage 1 costing 100 credits, stage 2 costing 200, and each of them taking ten seconds to build.
class PlanetUpgradeTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            owners[i].SetIndex(i);
            owners[i].SetGalaxy(&game.GetGalaxy());
            owners[i].credits = 10000.0f;
            // Each player is entered both in the list of all players and in the table by index.
            // Both hold plain pointers to members of this fixture, so TearDown has to take them
            // out again.
            players.allPlayers.Add(&owners[i]);
            players.normalPlayers[i] = &owners[i];
        }
        // Half of the built part comes back on a cancel. The refund sums in the tests depend on
        // this 0.5.
        players.economyOptions.defaultSalvageRefundPercent = 0.5f;
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        game.SetGameTick(0);
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        PlayerSystem& players = game.GetPlayerSystem();
        // The players' entity lists may still point to planets that were locals of a test and are
        // already gone, so they are emptied before anything else can use them.
        for (PlayerEntity& p : owners) p.GetEntities().Clear();
        players.allPlayers.Clear();
        for (int i = 0; i < 2; ++i) players.normalPlayers[i] = nullptr;
        // Several tests switch options on and leave them so; the whole set returns to its defaults
        // here.
        players.economyOptions = PlayerEconomyOptions();
    }
    PlanetUpgradePath& Path(int type) { return planet.upgrade.GetPath(type); }
    // Steps the paths by one second per call at the given tick.
    void Step(int times) {
        for (int i = 0; i < times; ++i) {
            // The counter continues across calls: Step(5) and then Step(1) end at tick 600. The
            // game's tick is moved before the update, so that the update runs at the time it
            // accounts for, with 100 ticks to the second.
            ++tick;
            game.SetGameTick(tick * 100);
            planet.upgrade.Update(1.0f);
        }
    }

    // The planet below takes a plain pointer to this definition when it is initialized, so the
    // definition has to be declared first.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(4);
    PlayerEntity owners[2];
    PlanetTestEntity planet{def.get()};
    int tick = 0;
};

// Only one stage is built at a time on the whole planet. Population was started first and goes on
// with its second stage before Infrastructure gets its turn, although Infrastructure was queued
// earlier than that second stage.
TEST_F(PlanetUpgradeTest, APathBuildsItsQueuedStagesBackToBack) {
    Path(PT::Population).QueueNextStage();
    Path(PT::Infrastructure).QueueNextStage();
    Path(PT::Population).QueueNextStage();
    // Each stage is paid when it is queued, and a second stage queued on the same path already
    // costs the price of stage 2: 100, 100 and 200.
    EXPECT_EQ(owners[0].credits, 10000.0f - 100.0f - 100.0f - 200.0f);
    Step(10);
    EXPECT_EQ(Path(PT::Population).currentStage, 1);
    EXPECT_EQ(Path(PT::Infrastructure).currentStage, 0);
    // After 20 seconds both Population stages are done and Infrastructure has not advanced; it
    // finishes its stage at 30.
    Step(10);
    EXPECT_EQ(Path(PT::Population).currentStage, 2);
    EXPECT_EQ(Path(PT::Infrastructure).currentStage, 0);
    Step(10);
    EXPECT_EQ(Path(PT::Infrastructure).currentStage, 1);
    EXPECT_EQ(owners[0].GetStats().playerMiscStats.values[37], 2.0f);
    EXPECT_EQ(owners[0].GetStats().playerMiscStats.values[42], 1.0f);
}

TEST_F(PlanetUpgradeTest, ACompletedStageIsToldOfTheFocusedPlanetAndItsCultureIsWorkedOutAgain) {
    // Messages go to the active player, so the planet's owner, player 0, is made the active one.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    // A rate left from before: nothing on this planet spreads culture any more.
    planet.cultureInfo.cultureRatePerConnectionPerPlayer[5] = 9.0f;
    planet.cultureInfo.highestCultureRatePlayerIndex = 5;
    RecordingGameEvents events;
    Path(PT::Population).QueueNextStage();
    Step(10);
    ASSERT_EQ(Path(PT::Population).currentStage, 1);
    // Completing a stage works the culture rates out afresh, which clears the stale 9 of player 5.
    EXPECT_FLOAT_EQ(planet.cultureInfo.cultureRatePerConnectionPerPlayer[5], 0.0f);
    // An artifact stage that finds nothing says so, about the same planet.
    Path(PT::ArtifactLevel).QueueNextStage();
    Step(10);
    ASSERT_EQ(events.Names(), (std::vector<std::u16string>{u"PlanetUpgradeComplete", u"NothingDiscovered"}));
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLANETUPGRADECOMPLETE");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_NOTHINGDISCOVERED");
    for (const RecordingGameEvents::Event& event : events.events) EXPECT_EQ(event.focusEntity, &planet);
    // Another player's planet completes unheard.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    // The owner is still player 0 while player 1 is now active. Twenty steps are more than the ten
    // a stage needs, so the unchanged event count is not due to an unfinished stage.
    Path(PT::Population).QueueNextStage();
    Step(20);
    EXPECT_EQ(events.events.size(), 2u);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// Six of ten seconds are built. The refund is 40 for the unbuilt part and 60 times 0.5 for the
// built part, so 70 of the 100 credits come back.
TEST_F(PlanetUpgradeTest, CancellingTheHalfBuiltStageRefundsTheUnbuiltHalfInFull) {
    Path(PT::Population).QueueNextStage();
    Step(5);
    Step(1);
    // 0.6 is built at the last update, which is now.
    EXPECT_FLOAT_EQ(Path(PT::Population).GetQueuedPerc(), 0.6f);
    const float before = owners[0].credits;
    Path(PT::Population).CancelQueue(0);
    // The unbuilt part in full, the built part times (0.5 + 0 scuttle research).
    EXPECT_FLOAT_EQ(owners[0].credits - before, 100.0f * 0.4f + 100.0f * 0.6f * 0.5f);
    EXPECT_EQ(Path(PT::Population).queuedStageCount, 0);
}

TEST_F(PlanetUpgradeTest, SocialExcludesIndustryAndSmugglerAndAPendingOneOnlyInTheInterface) {
    PlayerSystem& players = game.GetPlayerSystem();
    // Both DLC options are on, so a refusal below comes from the exclusion between the paths and
    // not from a path being unavailable.
    players.economyOptions.hollowreachDLCEnabled = true;
    players.economyOptions.driftmarchDLCEnabled = true;
    // A pending change blocks the rival path in the interface only. The simulation goes by the
    // stages actually held, so the same question gets two answers depending on the context.
    Path(PT::Social).pendingChanges.Add(1);
    EXPECT_EQ(Path(PT::Industry).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::CanQueue);
    EXPECT_EQ(Path(PT::Industry).GetCanQueueNextStageStatus(false, Ctx::UI), Status::SocialAlreadyChosen);
    Path(PT::Social).pendingChanges.Clear();
    Path(PT::Social).currentStage = 1;
    EXPECT_EQ(Path(PT::Industry).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::SocialAlreadyChosen);
    EXPECT_EQ(Path(PT::Smuggler).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::SocialAlreadyChosen);
    // Social still holds its stage, yet the answer changes: the missing DLC is checked before the
    // exclusion, so it decides which refusal is given.
    players.economyOptions.driftmarchDLCEnabled = false;
    EXPECT_EQ(Path(PT::Smuggler).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::DLCNotAvailable);
    players.economyOptions.homeworldVictoryEnabled = true;
    EXPECT_EQ(Path(PT::Home).GetCanQueueNextStageStatus(false, Ctx::Simulation),
              Status::CantChangeHomeworldInLastHomeworldStanding);
}

// The last stage of this definition is 3. A path already at 3 is upgraded to the end, while one at
// 2 with one stage queued will get there, and the two cases have different refusals and different
// messages.
TEST_F(PlanetUpgradeTest, LastStagesAndPaymentRefusals) {
    RecordingGameEvents events;
    Path(PT::Population).currentStage = 3;
    // Both calls that pass true raise a game event for their refusal; the names are compared below
    // in the order of the calls.
    EXPECT_EQ(Path(PT::Population).GetCanQueueNextStageStatus(true, Ctx::Simulation), Status::LastStageUpgraded);
    Path(PT::Population).currentStage = 2;
    Path(PT::Population).queuedStageCount = 1;
    EXPECT_EQ(Path(PT::Population).GetCanQueueNextStageStatus(true, Ctx::Simulation), Status::LastStageQueued);
    Path(PT::Population).queuedStageCount = 0;
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"PlanetUpgradeAlreadyMaxLevel", u"PlanetUpgradeMaxLevelQueued"}));
    // Stage 1 costs 100 credits: 50 is too little, and exactly 100 is enough.
    owners[0].credits = 50.0f;
    EXPECT_EQ(Path(PT::Infrastructure).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::NotEnoughCredits);
    owners[0].credits = 100.0f;
    EXPECT_EQ(Path(PT::Infrastructure).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::CanQueue);
    // An owner index of -1 means that no player holds the planet, so there is nobody who could
    // queue or pay.
    planet.playerOwnerIndex = -1;
    EXPECT_EQ(Path(PT::Infrastructure).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::NotOwnedByPlayer);
}

TEST_F(PlanetUpgradeTest, APathWithoutStagesIsAtItsLastStage) {
    // The planet reads its stages through the pointer to this definition, so a change made here
    // takes effect although the planet already exists. An empty list must be answered as a
    // finished path and not looked up.
    def->paths[PT::Infrastructure].stages.clear();
    EXPECT_EQ(Path(PT::Infrastructure).GetCanQueueNextStageStatus(false, Ctx::Simulation), Status::LastStageUpgraded);
    EXPECT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, false), 0.0f);
}

// Nothing has been built yet, so both queued stages come back whole: 100 and 200 make 300.
TEST_F(PlanetUpgradeTest, ACaptureRefundsTheOldOwnersQueueLastFirstAndRestoresTheArtifactLevel) {
    Path(PT::Population).QueueNextStage();
    Path(PT::Population).QueueNextStage();
    Path(PT::ArtifactLevel).currentStage = 2;
    // The level that player 1 once reached here is remembered per player. It is what the artifact
    // path returns to when player 1 takes the planet, in place of the 2 it stood at.
    Path(PT::ArtifactLevel).highestLevelReachedPerPlayer[1] = 1;
    Path(PT::Infrastructure).currentStage = 3;
    const float before = owners[0].credits;
    // The new owner is set on the planet first, and the call is then given the former owner's
    // index, because the refund has to go to the former one.
    planet.playerOwnerIndex = 1;
    planet.upgrade.OnPlanetOwnerChanged(0);
    EXPECT_FLOAT_EQ(owners[0].credits - before, 300.0f);
    EXPECT_EQ(Path(PT::Population).queuedStageCount, 0);
    // Paths other than the artifact level start again at 0 for the new owner.
    EXPECT_EQ(Path(PT::Infrastructure).currentStage, 0);
    EXPECT_EQ(Path(PT::ArtifactLevel).currentStage, 1);
    // Two of five... here 1 + 2 queued of four stages for the owner, the remembered level for others.
    EXPECT_FLOAT_EQ(Path(PT::ArtifactLevel).GetArtifactLevelPerc(0), 0.0f);
}

TEST_F(PlanetUpgradeTest, ACaptureRefundsTheLastQueuedStageInFullBeforeTheOneInProgress) {
    // Stage 1 (100) is 0.6 built, stage 2 (200) waits: the waiting stage comes back whole and
    // only then is the stage in progress cancelled, with its built part at the salvage rate.
    Path(PT::Population).QueueNextStage();
    Path(PT::Population).QueueNextStage();
    Step(6);
    ASSERT_FLOAT_EQ(Path(PT::Population).GetQueuedPerc(), 0.6f);
    const float before = owners[0].credits;
    const float newOwnerBefore = owners[1].credits;
    planet.playerOwnerIndex = 1;
    planet.upgrade.OnPlanetOwnerChanged(0);
    // The sum is 200 for the waiting stage, 40 for the unbuilt part and 30 for the built part, 270
    // in all.
    EXPECT_FLOAT_EQ(owners[0].credits - before, 200.0f + 100.0f * 0.4f + 100.0f * 0.6f * 0.5f);
    EXPECT_EQ(owners[1].credits, newOwnerBefore);
    EXPECT_EQ(Path(PT::Population).queuedStageCount, 0);
    EXPECT_EQ(Path(PT::Population).currentStage, 0);
    // The progress must be gone together with the queue, or the new owner's first stage would
    // begin partly built.
    EXPECT_FLOAT_EQ(Path(PT::Population).GetQueuedPerc(), 0.0f);
}

// Five stages make 4 the highest level. The owner's share counts the current stage and both queued
// ones: (1 + 2) / 4 = 0.75.
TEST_F(PlanetUpgradeTest, TheArtifactLevelShareCountsQueuedStagesForTheOwner) {
    auto five = MakeUpgradeDef(5);
    PlanetTestEntity other{five.get()};
    other.SetGalaxy(&game.GetGalaxy());
    other.playerOwnerIndex = 0;
    PlanetUpgradePath& path = other.upgrade.GetPath(PT::ArtifactLevel);
    path.currentStage = 1;
    path.queuedStageCount = 2;
    EXPECT_FLOAT_EQ(path.GetArtifactLevelPerc(0), 0.75f);
    // Anyone but the owner gets only the remembered level, and none was recorded here. Index 12,
    // which has no player in this fixture, gives 0 as well.
    EXPECT_FLOAT_EQ(path.GetArtifactLevelPerc(1), 0.0f);
    EXPECT_FLOAT_EQ(path.GetArtifactLevelPerc(12), 0.0f);
}

TEST_F(PlanetUpgradeTest, HomeStageOneMakesTheHomePlanetAndDropsTheFormerOne) {
    PlanetTestEntity former{def.get()};
    former.SetGalaxy(&game.GetGalaxy());
    former.playerOwnerIndex = 0;
    former.upgrade.GetPath(PT::Home).currentStage = 1;
    owners[0].GetEntities().homePlanet = &former;
    // The former home planet is among the owner's planets and is the recorded home, so the move
    // has to take its Home stage away as well as replace the pointer.
    owners[0].GetEntities().ownedPlanets.PushBack(&former);
    owners[0].GetEntities().ownedPlanets.PushBack(&planet);
    // AdvanceStages completes a stage directly, without a queue, a price or building time, and
    // also records the level reached for the owner.
    Path(PT::Home).AdvanceStages(1);
    EXPECT_EQ(owners[0].GetEntities().homePlanet, &planet);
    EXPECT_EQ(former.upgrade.GetPath(PT::Home).currentStage, 0);
    EXPECT_EQ(Path(PT::Home).highestLevelReachedPerPlayer[0], 1);
}

// A new home planet is announced to its local owner by name, and every planet the owner holds
// measures its jumps to the new home planet again (to none when the home planet is given up).
TEST_F(PlanetUpgradeTest, AMovedHomePlanetIsAnnouncedAndOwnedPlanetsMeasureTheirJumpsToIt) {
    FakePlanetServices services;
    // The fake gives 3 for any path. The distances start at 0 and 2, so finding 3 on both planets
    // proves that both were measured again, even the new home planet, whose real distance to
    // itself would not be 3.
    services.pathLength = 3;
    PlanetTestEntity former{def.get()};
    former.SetGalaxy(&game.GetGalaxy());
    former.playerOwnerIndex = 0;
    former.upgrade.GetPath(PT::Home).currentStage = 1;
    former.homePlanetDistance = 0;
    planet.homePlanetDistance = 2;
    owners[0].GetEntities().homePlanet = &former;
    owners[0].GetEntities().ownedPlanets.PushBack(&former);
    owners[0].GetEntities().ownedPlanets.PushBack(&planet);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    {
        RecordingGameEvents events;
        Path(PT::Home).AdvanceStages(1);
        ASSERT_EQ(owners[0].GetEntities().homePlanet, &planet);
        EXPECT_EQ(former.homePlanetDistance, 3) << "jumps to the new home planet";
        EXPECT_EQ(planet.homePlanetDistance, 3);
        // The move raises one event only; the loss of the former home planet's stage is not
        // announced separately.
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, u"PlayerCapitalPlanetChanged");
        EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_HOMEPLANETCHANGED");
        EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{GetEntityDisplayName(&planet)});
    }
    // Another player's home planet moves in silence; giving the home planet up leaves the
    // owned planets without a home to measure to.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    {
        RecordingGameEvents events;
        // Writing the field alone triggers nothing, so UpdateHomePlanet is called by hand to make
        // the owner's records follow the stage.
        Path(PT::Home).currentStage = 0;
        planet.upgrade.GetPath(PT::Home).UpdateHomePlanet(0);
        EXPECT_EQ(owners[0].GetEntities().homePlanet, nullptr);
        // With no home planet there is nothing to measure to, and -1 stands for that.
        EXPECT_EQ(former.homePlanetDistance, -1);
        EXPECT_EQ(planet.homePlanetDistance, -1);
        EXPECT_TRUE(events.events.empty());
    }
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// A refused command must have no effect at all, so the credits are compared after the three
// refusals: a sender who is not the owner, the first index past the last path, and a negative
// index.
TEST_F(PlanetUpgradeTest, TheCommandRefusesOtherSendersAndUnknownPaths) {
    const float before = owners[0].credits;
    EXPECT_FALSE(planet.upgrade.IncreaseQueuedLevel(1, PT::Population));
    EXPECT_FALSE(planet.upgrade.IncreaseQueuedLevel(0, 9));
    EXPECT_FALSE(planet.upgrade.IncreaseQueuedLevel(0, -1));
    EXPECT_EQ(owners[0].credits, before);
    EXPECT_TRUE(planet.upgrade.IncreaseQueuedLevel(0, PT::Population));
    EXPECT_EQ(Path(PT::Population).queuedStageCount, 1);
    EXPECT_FALSE(planet.upgrade.DecreaseQueuedLevel(1, PT::Population));
    EXPECT_TRUE(planet.upgrade.DecreaseQueuedLevel(0, PT::Population));
    // The stage was cancelled before any of it was built, so the full 100 credits return.
    EXPECT_EQ(owners[0].credits, before);
    // The queue is empty again, so there is nothing left to take off and the command reports
    // failure.
    EXPECT_FALSE(planet.upgrade.DecreaseQueuedLevel(0, PT::Population));
}

TEST_F(PlanetUpgradeTest, TheRecordRoundTripsAndAVersion38SaveKeepsSmugglerAtZero) {
    // The record is given a stage, a queued stage and a remembered level that differ from a new
    // planet's, since a round trip of nothing but defaults would hide a value that was not saved.
    Path(PT::Smuggler).currentStage = 2;
    Path(PT::Population).QueueNextStage();
    Path(PT::Population).highestLevelReachedPerPlayer[3] = 2;
    PlanetTestEntity second{def.get()}, third{def.get()};
    // The record goes from the first planet to the second and from there to the third, so the
    // checksum comparison below covers two passes of writing and reading.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { planet.upgrade.WriteContents(a); },
                                      [&](Archive& a) { second.upgrade.ReadContents(a); },
                                      [&](Archive& a) { second.upgrade.WriteContents(a); },
                                      [&](Archive& a) { third.upgrade.ReadContents(a); },
                                      [&](Archive& a) { third.upgrade.WriteContents(a); }));
    EXPECT_EQ(third.upgrade.GetCheckSum(), planet.upgrade.GetCheckSum());
    const std::string text = game.RecordText([&](Archive& a) { planet.upgrade.WriteContents(a); });
    EXPECT_NE(text.find("path:Smuggler\n\tcurrentStage 2\n"), std::string::npos) << text;
    PlanetTestEntity old{def.get()};
    g_SaveGameVersion = 38;
    // Smuggler is the last path in the record, so cutting the text there leaves a record without
    // it. Version 38 tells the reader not to look for that path.
    std::string withoutSmuggler = text.substr(0, text.find("path:Smuggler"));
    game.ReadRecord("TXT\n" + withoutSmuggler, [&](Archive& a) { old.upgrade.ReadContents(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(old.upgrade.GetPath(PT::Smuggler).currentStage, 0);
    // Population was read from the shortened text, so the 0 of Smuggler is not just the result of
    // a read that failed altogether.
    EXPECT_EQ(old.upgrade.GetPath(PT::Population).queuedStageCount, 1);
}

// The count in the text and the ten places of the table may differ. The difference is reported
// once, and the first ten values are kept.
TEST_F(PlanetUpgradeTest, AQueuedTimesCountOtherThanTenKeepsTenAndStaysInStep) {
    std::string text = game.RecordText([&](Archive& a) { Path(PT::Population).WriteContents(a); });
    const std::string from = "queuedTimesCount 10\n";
    std::string times = "queuedTimesCount 12\n";
    // Each time equals its position, so the entry at index 9 shows which values were kept.
    for (int i = 0; i < 12; ++i) times += "queuedTime " + std::to_string(i) + ".000000\n";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The old block reaches from its count line to the next key. Replacing exactly that range
    // leaves the rest of the record as it was written.
    const size_t end = text.find("highestLevelReachedPerPlayer");
    text.replace(at, end - at, times);
    PlanetTestEntity other{def.get()};
    {
        ReportRecorder reports;
        game.ReadRecord("TXT\n" + text, [&](Archive& a) { other.upgrade.GetPath(PT::Population).ReadContents(a); });
        EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    }
    EXPECT_EQ(other.upgrade.GetPath(PT::Population).queuedTime[9], 9.0f);
    // This key follows the times. Its -1, the value for a level never reached, is read correctly
    // only if the two surplus times were consumed.
    EXPECT_EQ(other.upgrade.GetPath(PT::Population).highestLevelReachedPerPlayer[0], -1);
}

TEST_F(PlanetUpgradeTest, ValuesFollowTheReachedStagesAndTheOwner) {
    // The values are put on chosen stages so that each result can come from one stage only: module
    // slots from stage 1, population from stage 0 and the tax bonus from stage 2.
    def->paths[PT::CivilianModules].stages[1].maxModuleSlotCount[PlanetUpgradeModuleSlotType::Civilian] = 4.0f;
    def->paths[PT::CivilianModules].stages[1].maxModuleConstructorCount = 2;
    def->paths[PT::Population].stages[0].maxPopulation = 100.0f;
    def->paths[PT::Population].stages[2].taxRateBonus = 3.0f;
    def->paths[PT::Home].stages[0].taxRateBonus = 1.0f;
    Path(PT::CivilianModules).QueueNextStage();
    EXPECT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, false), 0.0f);
    // With true the queued stage counts as if it were built: 0 + 1 leads to stage 1 and its 4
    // slots. With false the planet is still at stage 0, which has none.
    EXPECT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true), 4.0f);
    // The queued stage is turned into a built one by hand, so the constructor count is read from
    // stage 1.
    Path(PT::CivilianModules).currentStage = 1;
    Path(PT::CivilianModules).queuedStageCount = 0;
    EXPECT_EQ(planet.upgrade.GetMaxModuleConstructorCount(), 2);
    EXPECT_EQ(planet.upgrade.GetMaxStarBaseCount(), 0);
    PlanetPopulationInfo info;
    planet.upgrade.GetPopulationInfo(info);
    EXPECT_EQ(info.baseMaxPopulation, 100.0f);
    EXPECT_EQ(info.maxPopulation, 100.0f);
    Path(PT::Population).currentStage = 2;
    // The income bonus adds up over paths: 3 from Population at stage 2 and 1 from Home at stage
    // 0.
    EXPECT_EQ(planet.upgrade.GetIncomeBonus(Resource::Credits), 4.0f);
    // Home at stage 0 already gives its bonus, but the planet is not a home planet until stage 1.
    EXPECT_FALSE(planet.upgrade.IsHomePlanet());
}

}  // namespace
}  // namespace Zorv::Testing

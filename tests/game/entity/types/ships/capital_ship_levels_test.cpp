// Capital ship experience, levels and bought levels: thresholds crossed one at a time with
// their rescaling and events, the last level, the level prices and refunds, the computer
// player's bonus levels and the guards of the price formula.
#include <gtest/gtest.h>

#include "game/entity/interfaces/abilities/ability.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/player/player_state_parts.h"
#include "game/research/research_enums.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Ctx = UISimulationContext;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

// Checks how a capital ship gains levels, earned through experience or bought with credits, and
// how ability points are spent. The fixture starts the tests with a new level-0 ship of player 0,
// who is the active player and holds 20000 credits. Purchase progress follows the game tick, so
// the tests move the clock by hand and then compare credits, level, queue length and recorded
// events. In the sample data, level n starts at n * 100 experience and leaving it costs (n + 1) *
// 1000 credits.
class CapitalShipLevels : public Testing::LargeShipTest {
protected:
    void SetUp() override {
        LargeShipTest::SetUp();
        ship = NewCapitalShip(0);
        {
            ReportRecorder quiet;  // the sample's mesh entries name research and starbases absent here
            ship->InitializeNewShip();
            // Level-up events are raised for the active player's ships, so without this index the
            // tests that count events would record none.
            game.GetPlayerSystem().SetActivePlayerIndex(0);
        }
        Player(0).credits = 20000.0f;
        // Leaves room for five bought levels on the level-0 ship, so the limit stays out of the
        // way unless a test lowers it.
        SetTrainableLevel(0, 5.0f);
    }
    // Takes the active player back before the base class tears the game down, the reverse of the
    // order in SetUp.
    void TearDown() override {
        {
            ReportRecorder quiet;
            game.GetPlayerSystem().SetActivePlayerIndex(-1);
        }
        LargeShipTest::TearDown();
    }
    // Writes the research modifier straight into the player's table, so no research has to be
    // completed. It is a float, and a fraction such as 7.9 is a valid value.
    void SetTrainableLevel(int player, float level) {
        Player(player).GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::CapitalShipMaxTrainableLevel] =
            level;
    }

    // Set in SetUp, once the base class has built the game that creates it. The fixture never
    // deletes it.
    CapitalShip* ship = nullptr;
};

TEST_F(CapitalShipLevels, ExperienceForThreeLevelsRaisesThreeEachWithItsRescaleAndEvent) {
    ship->hullPoints = 1000.0f;  // half of 2000
    RecordingGameEvents events;
    // 350 passes the thresholds 100, 200 and 300 but not 400, so a single call has to raise three
    // levels and stop at 3.
    ship->AddExperience(350.0f);
    EXPECT_EQ(ship->m_ExperienceLevel, 3);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 350.0f);
    // A new ship starts with one point and gains one with each level: 1 + 3 = 4.
    EXPECT_EQ(ship->m_UnspentAbilityPoints, 4);
    // Stops the test on a wrong count, because the loop below indexes an array of three expected
    // levels.
    ASSERT_EQ(events.events.size(), 3u);
    // Each with the ship's name and its new level counted from 1, focused on the ship.
    const char16_t* shownLevels[] = {u"2", u"3", u"4"};
    for (size_t i = 0; i < events.events.size(); ++i) {
        const auto& event = events.events[i];
        EXPECT_EQ(event.name, u"CapitalShipLevelUp");
        EXPECT_EQ(event.textStringId, u"IDS_GAMEMESSAGE_CAPITALSHIPLEVELEDUP");
        EXPECT_EQ(event.arguments, (std::vector<std::u16string>{u"Vigilant", shownLevels[i]}));
        EXPECT_EQ(event.focusEntity, ship);
        EXPECT_TRUE(event.detailsStringId.empty());
    }
    // Each level kept half the hull of the new maximum: 2750 at level 3.
    EXPECT_FLOAT_EQ(ship->GetMaxHullPoints(), 2750.0f);
    // The damage is kept as a share and not as a number of points: 1000 of 2000 is 0.5, and 0.5 *
    // 2750 = 1375.
    EXPECT_FLOAT_EQ(ship->hullPoints, 1375.0f);
    // The shield and the antimatter were full at the start, so they stay full at their new
    // maximums of 1360 and 390.
    EXPECT_FLOAT_EQ(ship->shieldPoints, 1000.0f + 3 * 120.0f);
    EXPECT_FLOAT_EQ(ship->GetAntiMatter(), 300.0f + 3 * 30.0f);
}

TEST_F(CapitalShipLevels, AnotherPlayersShipLevelsWithoutAnEvent) {
    // The active player is still 0, so the ship now belongs to somebody else while its levelling
    // rules stay the same.
    ship->playerOwnerIndex = 1;
    RecordingGameEvents events;
    // Exactly the threshold of 100 is enough for level 1; it does not have to be exceeded.
    ship->AddExperience(100.0f);
    EXPECT_EQ(ship->m_ExperienceLevel, 1);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(CapitalShipLevels, LevelNineTakesNoMoreExperience) {
    // One call may skip levels. It sets the experience to the start of level 9, 900, and still
    // gives the nine points of the levels passed, on top of the starting one.
    ship->RaiseExperienceLevel(9, false);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 900.0f);
    EXPECT_EQ(ship->m_UnspentAbilityPoints, 10);
    // At the last level the experience is left as it is and does not pile up beyond 900.
    ship->AddExperience(5000.0f);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 900.0f);
    EXPECT_EQ(ship->m_ExperienceLevel, 9);
}

TEST_F(CapitalShipLevels, RaisingSetsTheExperienceToTheNewLevelsThreshold) {
    ship->hullPoints = 1000.0f;
    // Raising directly rescales the hull just as earning does: 1000 of 2000 becomes 1125 of 2250.
    ship->RaiseExperienceLevel(1, false);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 100.0f);
    EXPECT_FLOAT_EQ(ship->hullPoints, 0.5f * 2250.0f);
    ReportRecorder reports;
    // The target level must lie above the current one. Asking for the level already held is
    // reported, and the ship is left unchanged.
    ship->RaiseExperienceLevel(1, false);
    EXPECT_EQ(reports.CountAsserts(u"level > m_ExperienceLevel"), 1);
    EXPECT_EQ(ship->m_ExperienceLevel, 1);
}

TEST_F(CapitalShipLevels, TheCurrentLevelCostsOnlyWhatIsNotEarnedYet) {
    ship->RaiseExperienceLevel(2, false);
    ship->ExperiencePoints = 240.0f;  // 40 % of the way from 200 to 300
    // Level 2 costs 3000 in full. With 40 of its 100 points earned, 0.6 of that remains, which is
    // 1800.
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(2), 0.6f * 3000.0f);
    // Level 3 has not been started, so the experience inside level 2 takes nothing off its price.
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(3), 4000.0f);
    EXPECT_TRUE(ship->CanQueuePurchasedLevel(false, Ctx::Simulation));
    // The first purchase pays for the current level at its reduced price of 1800, the second for
    // the level after it at 4000.
    ship->ChangeQueuedPurchasedLevel(true);
    ship->ChangeQueuedPurchasedLevel(true);
    EXPECT_FLOAT_EQ(Player(0).credits, 20000.0f - 1800.0f - 4000.0f);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 2);
    // With the ship at level 2 and two levels queued, the last one queued is 2 + 2 - 1 = 3, hence
    // 4000.
    EXPECT_FLOAT_EQ(ship->GetLastQueuedLevelPrice(Ctx::Simulation), 4000.0f);
}

TEST_F(CapitalShipLevels, CancellingHalfwayRefundsTheUnbuiltHalfInFullAndTheSecondLevelWhole) {
    ship->ChangeQueuedPurchasedLevel(true);  // 1000 at level 0 with nothing earned
    EXPECT_FLOAT_EQ(Player(0).credits, 19000.0f);
    // The clock runs at 100 ticks a second, so 500 ticks are half of the purchase time.
    game.SetGameTick(500);  // 5 of the 10 seconds
    EXPECT_FLOAT_EQ(ship->GetPurchaseNextLevelProgress(), 0.5f);
    // Queuing behind a purchase in progress charges the next level at once and leaves the running
    // one alone.
    ship->ChangeQueuedPurchasedLevel(true);  // 2000 for level 1
    EXPECT_FLOAT_EQ(Player(0).credits, 17000.0f);
    // The second of two queued levels has nothing built: its whole price comes back.
    ship->ChangeQueuedPurchasedLevel(false);
    EXPECT_FLOAT_EQ(Player(0).credits, 19000.0f);
    // The only one, half built: 500 unbuilt in full, 500 built at the salvage half.
    ship->ChangeQueuedPurchasedLevel(false);
    // Cancelling works from the end of the queue, so this level is the last to go. 500 + 250 of
    // its 1000 come back, which leaves 19750.
    EXPECT_FLOAT_EQ(Player(0).credits, 19000.0f + 500.0f + 250.0f);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 0);
    // Cancelling with an empty queue must neither pay anything out nor take the count below zero.
    ship->ChangeQueuedPurchasedLevel(false);  // nothing left to cancel
    EXPECT_FLOAT_EQ(Player(0).credits, 19750.0f);
}

TEST_F(CapitalShipLevels, ABoughtLevelArrivesAfterThePurchaseTimeAndCountsAsBought) {
    ship->ChangeQueuedPurchasedLevel(true);
    // 1000 ticks are the full 10 seconds. Moving the clock does not raise the level by itself; the
    // raise below does.
    game.SetGameTick(1000);
    EXPECT_FLOAT_EQ(ship->GetPurchaseNextLevelProgress(), 1.0f);
    // True marks the level as bought. The raise also takes the finished purchase out of the queue.
    ship->RaiseExperienceLevel(ship->m_ExperienceLevel + 1, true);
    EXPECT_EQ(ship->m_ExperienceLevel, 1);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 0);
    EXPECT_FLOAT_EQ(Player(0).credits, 19000.0f);  // complete: nothing refunded
    // With nothing left in the queue the progress reads 0, whatever the clock says.
    EXPECT_FLOAT_EQ(ship->GetPurchaseNextLevelProgress(), 0.0f);
}

TEST_F(CapitalShipLevels, TheCapitalShipPassRaisesOnlyTheShipsWhosePurchaseIsDone) {
    CapitalShip* waiting = NewCapitalShip(0);
    ship->ChangeQueuedPurchasedLevel(true);
    // The second purchase starts 5 seconds after the first, so at tick 1000 one is complete and
    // the other half done.
    game.SetGameTick(500);
    waiting->ChangeQueuedPurchasedLevel(true);
    // A first pass at half progress must leave the level alone; the pass acts on finished
    // purchases.
    game.GetGalaxy().UpdateCapitalShipSystem();
    EXPECT_EQ(ship->m_ExperienceLevel, 0);
    game.SetGameTick(1000);
    game.GetGalaxy().UpdateCapitalShipSystem();
    EXPECT_EQ(ship->m_ExperienceLevel, 1);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 0);
    EXPECT_EQ(waiting->m_ExperienceLevel, 0);
    EXPECT_EQ(waiting->m_QueuedPurchasedLevels, 1);
}

TEST_F(CapitalShipLevels, ResearchAndTheComputersDifficultyBoundTheLevelsOnSale) {
    // Research of 2 allows purchases up to level 2, so from level 0 two can be queued and a third
    // is refused. Queued levels count towards the limit.
    SetTrainableLevel(0, 2.0f);
    EXPECT_EQ(ship->GetMaxPurchasableLevel(), 2);
    ship->ChangeQueuedPurchasedLevel(true);
    EXPECT_TRUE(ship->CanQueuePurchasedLevel(false, Ctx::Simulation));
    ship->ChangeQueuedPurchasedLevel(true);
    EXPECT_FALSE(ship->CanQueuePurchasedLevel(false, Ctx::Simulation));
    {
        RecordingGameEvents events;
        // The same refusal with the first argument true also tells the player, through an event.
        // With false, as above, the check is silent.
        EXPECT_FALSE(ship->CanQueuePurchasedLevel(true, Ctx::Simulation));
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, u"ShipUpgradeAlreadyQueuedMaxLevel");
    }
    // The difficulty of the computer player, the researched limit and the highest level it may
    // then buy.
    struct Case {
        int difficulty;
        float research;
        int maximum;
    };
    // The bonus levels depend on the computer being in control, so this has to come before the
    // cases.
    Player(0).SetPlayerAIControlActive(true);
    // Easy and Medium add nothing to the research, Hard one level, Unfair two, Nightmare and
    // Impossible three. In the last case 7.9 and three more would pass the top level, so the
    // result is held at 9.
    for (const Case& c : {Case{PlayerAIDifficulty::Easy, 2.0f, 2}, Case{PlayerAIDifficulty::Medium, 2.0f, 2},
                          Case{PlayerAIDifficulty::Hard, 2.0f, 3}, Case{PlayerAIDifficulty::Unfair, 2.0f, 4},
                          Case{PlayerAIDifficulty::Nightmare, 2.0f, 5}, Case{PlayerAIDifficulty::Impossible, 2.0f, 5},
                          Case{PlayerAIDifficulty::Nightmare, 7.9f, 9}}) {
        // The difficulty is read from the setup slot of player 0, so it can be changed between
        // cases without rebuilding the player.
        game.GetPlayerSystem().GetPlayerSetup().slots[0].aiDifficulty = c.difficulty;
        SetTrainableLevel(0, c.research);
        EXPECT_EQ(ship->GetMaxPurchasableLevel(), c.maximum) << c.difficulty << " " << c.research;
    }
}

TEST_F(CapitalShipLevels, TheQueueNeverReachesPastLevelNine) {
    // Lifts the research limit to the top, so that the last level is what stops the queue here.
    SetTrainableLevel(0, 9.0f);
    ship->RaiseExperienceLevel(8, false);
    // The ship is at 8 and one purchase leads to 9, so the queue is full after a single entry.
    ship->ChangeQueuedPurchasedLevel(true);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 1);
    EXPECT_FALSE(ship->CanQueuePurchasedLevel(false, Ctx::Simulation));
    const float credits = Player(0).credits;
    // A refused purchase must change neither the queue nor the credits, which were noted after the
    // first one was paid.
    ship->ChangeQueuedPurchasedLevel(true);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 1);
    EXPECT_FLOAT_EQ(Player(0).credits, credits);
}

TEST_F(CapitalShipLevels, PricesOutsideTheLevelsOrWithoutExperienceToEarnAreReportedAndFull) {
    ReportRecorder reports;
    // A level above the range is reported and then priced as level 9: 9 * 1000 + 1000.
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(12), 10000.0f);
    // A negative level is reported too and gets the price of level 0.
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(-1), 0.0f * 1000.0f + 1000.0f);
    EXPECT_EQ(reports.CountAsserts(u"level >= 0 && level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS"), 2);
    // Level 0 now starts and ends at 0 experience. The earned share would be a division by zero,
    // so the case is reported and the full price is asked.
    constants.capitalShipData.levels[0].experienceNeededForNextLevel = 0.0f;
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(0), 1000.0f);
    EXPECT_EQ(reports.CountAsserts(u"experienceNeeded != 0"), 1);
    // Puts the threshold back before the ship is raised, so the next case has one faulty level to
    // deal with.
    constants.capitalShipData.levels[0].experienceNeededForNextLevel = 100.0f;
    ship->RaiseExperienceLevel(3, false);
    constants.capitalShipData.levels[3].experienceNeededForNextLevel = 300.0f;  // equal to the level's start
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(3), 4000.0f);
    // The recorder has been counting since the start of the test, so this includes the report for
    // level 0.
    EXPECT_EQ(reports.CountAsserts(u"experienceNeeded != 0"), 2);
}

TEST_F(CapitalShipLevels, AnEarnedLevelTakesTheBoughtOneOutOfTheQueue) {
    ship->ChangeQueuedPurchasedLevel(true);
    ship->ChangeQueuedPurchasedLevel(true);
    game.SetGameTick(300);
    // Reaches level 1 with the purchase of that same level 3 of its 10 seconds along. One of the
    // two queued entries is dropped.
    ship->AddExperience(100.0f);
    EXPECT_EQ(ship->m_ExperienceLevel, 1);
    EXPECT_EQ(ship->m_QueuedPurchasedLevels, 1);
    // The next queued purchase starts from zero.
    EXPECT_FLOAT_EQ(ship->GetPurchaseNextLevelProgress(), 0.0f);
    // The overtaken purchase is priced after the experience that overtook it: its level is
    // fully earned, so nothing is refunded, and nothing is taken either.
    EXPECT_FLOAT_EQ(Player(0).credits, 20000.0f - 1000.0f - 2000.0f);
}

TEST_F(CapitalShipLevels, ExperiencePastTheThresholdNeverMakesAPriceNegative) {
    // The share left to pay would be (100 - 150) / 100 = -0.5; it is held at 0.
    ship->ExperiencePoints = 150.0f;  // beyond the 100 of level 0, the level not raised yet
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(0), 0.0f);
    // Here the share would be (100 + 50) / 100 = 1.5; it is held at 1, so a level never costs more
    // than its full price.
    ship->ExperiencePoints = -50.0f;
    EXPECT_FLOAT_EQ(ship->GetPurchaseLevelPrice(0), 1000.0f);
}

// Adds a ship definition whose slot 0 holds a real ability, while slots 1 and 3 are emptied. Slot
// 1 then serves as the slot without an ability.
class CapitalShipAbilityPoints : public CapitalShipLevels {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
        game.AddSampleDefinition("CapitalShipArc", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"AbilityArcStorm\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
};

TEST_F(CapitalShipAbilityPoints, APointRaisesAnAbilityUntilTheShipLevelOrTheLastLevelStopsIt) {
    using S = CanIncreaseAbilityLevelStatus;
    auto* arc = static_cast<CapitalShip*>(game.Create("CapitalShipArc"));
    arc->playerOwnerIndex = 0;
    {
        ReportRecorder quiet;
        arc->InitializeNewShip();
    }
    game.ProcessCreated();
    ASSERT_NE(arc->GetAbility(0), nullptr);
    IAbility& ability = *arc->GetAbility(0)->GetIAbilityPtr();
    // -1 means not learned yet, and the first point takes the ability to level 0.
    EXPECT_EQ(ability.GetLevel(Ctx::Simulation), -1);
    EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, false, Ctx::Simulation), S::CAN_INCREASE);
    arc->IncreaseAbilityLevel(0);
    EXPECT_EQ(ability.GetLevel(Ctx::Simulation), 0);
    EXPECT_EQ(arc->m_UnspentAbilityPoints, 0);
    // The ship has no points left either, yet the refusal names the level: that check comes before
    // the one for points.
    EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, false, Ctx::Simulation), S::REQUIRES_HIGHER_LEVEL);
    {
        // The refusal names the ship, the level it must reach (counted from 1) and the ability.
        Testing::SampleStrings strings(game);
        RecordingGameEvents told;
        EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, true, Ctx::Simulation), S::REQUIRES_HIGHER_LEVEL);
        ASSERT_EQ(told.events.size(), 1u);
        const RecordingGameEvents::Event& e = told.events[0];
        EXPECT_EQ(e.name, u"AbilityUpgradeRequiresHigherLevel");
        ASSERT_EQ(e.arguments.size(), 3u);
        EXPECT_EQ(e.arguments[0], GetEntityDisplayName(arc));
        // Adding the index to the character 1 turns it into a level counted from 1. This yields a
        // single digit, so it holds for indexes up to 8.
        EXPECT_EQ(e.arguments[1], std::u16string(1, static_cast<Char>(u'1' + ability.GetNextLevelMinExperienceLevel(Ctx::Simulation))));
        EXPECT_EQ(e.arguments[2], GetEntityDisplayName(arc->GetAbility(0)));
        EXPECT_FALSE(e.arguments[2].empty());
        EXPECT_EQ(e.text, e.arguments[0] + u" must reach level " + e.arguments[1] + u" to upgrade " + e.arguments[2] + u".");
    }
    // Two levels give two points, which together with the higher ship level make the next raise
    // possible.
    arc->RaiseExperienceLevel(2, false);
    EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, false, Ctx::Simulation), S::CAN_INCREASE);
    // The UI context counts the points that sent commands will spend.
    arc->queuedAbilityPointChanges.Add(-2);
    // Two points are unspent and two are promised to queued commands, so the player sees none,
    // although the simulation still has both.
    EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, false, Ctx::UI), S::NO_UNSPENT_POINTS);
    arc->queuedAbilityPointChanges.Clear();
    ASSERT_NE(arc->GetQueuedAbilityLevelChanges(0), nullptr);
    // The caller gets the ability's own queue and not a copy, so changes made through it reach the
    // ability.
    EXPECT_EQ(arc->GetQueuedAbilityLevelChanges(0), &ability.queuedLevelChanges);
    EXPECT_EQ(arc->GetQueuedAbilityLevelChanges(1), nullptr);
    arc->IncreaseAbilityLevel(0);
    // The remaining raises need a higher ship level. With them the ability goes from 1 to 2 and 3,
    // its last level.
    arc->RaiseExperienceLevel(9, false);
    arc->IncreaseAbilityLevel(0);
    arc->IncreaseAbilityLevel(0);
    EXPECT_EQ(ability.GetLevel(Ctx::Simulation), 3);
    RecordingGameEvents events;
    EXPECT_EQ(arc->GetCanIncreaseAbilityLevelStatus(0, true, Ctx::Simulation), S::ALREADY_MAX_LEVEL);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"AbilityUpgradeAlreadyMaxLevel");
    EXPECT_EQ(events.events[0].argument, GetEntityDisplayName(arc->GetAbility(0)));
    // A refused spend is reported and changes nothing.
    ReportRecorder reports;
    const int points = arc->m_UnspentAbilityPoints;
    arc->IncreaseAbilityLevel(0);
    EXPECT_EQ(reports.CountAsserts(u"GetCanIncreaseAbilityLevelStatus(abilityIndex, false, "
                                   u"UISimulationContext::Simulation) == CanIncreaseAbilityLevelStatus::CAN_INCREASE"),
              1);
    EXPECT_EQ(arc->m_UnspentAbilityPoints, points);
    EXPECT_EQ(ability.GetLevel(Ctx::Simulation), 3);
}

TEST_F(CapitalShipAbilityPoints, EachRaiseIsRecordedForTheEndOfGameReportUntilTwentyAreKept) {
    auto* arc = static_cast<CapitalShip*>(game.Create("CapitalShipArc"));
    arc->playerOwnerIndex = 0;
    {
        ReportRecorder quiet;
        arc->InitializeNewShip();
    }
    game.ProcessCreated();
    PlayerStats& stats = Player(0).GetStats();
    // Fills 17 of the 20 places with the recognisable values 900 to 916, which leaves room for
    // three more.
    for (int i = 0; i < 17; ++i) stats.AddUpgradedAbility(900 + i);
    arc->RaiseExperienceLevel(9, false);
    arc->m_UnspentAbilityPoints = 10;
    for (int raise = 0; raise < 4; ++raise) arc->IncreaseAbilityLevel(0);
    // The list holds the ability's index in the entity manifest, the same number for each of its
    // raises.
    const int index = game.GetRegistry().FindEntityManifestIndex(u"AbilityArcStorm");
    ASSERT_GE(index, 0);
    // Three of the four raises fit; the fourth is not recorded.
    ASSERT_EQ(stats.upgradedAbilities.Size(), PlayerStats::kMaxUpgradedAbilities);
    // The older entries stay where they were; a full list drops the newcomer and not the oldest.
    EXPECT_EQ(stats.upgradedAbilities[16], 916);
    for (int i = 17; i < 20; ++i) EXPECT_EQ(stats.upgradedAbilities[i], index) << i;
    // A refused raise records nothing, and no other player's list changes.
    stats.upgradedAbilities.Clear();
    {
        ReportRecorder reports;
        arc->IncreaseAbilityLevel(0);  // the last level is reached
        EXPECT_EQ(reports.CountAsserts(u"GetCanIncreaseAbilityLevelStatus(abilityIndex, false, "
                                       u"UISimulationContext::Simulation) == CanIncreaseAbilityLevelStatus::CAN_INCREASE"),
                  1);
    }
    EXPECT_EQ(stats.upgradedAbilities.Size(), 0);
    EXPECT_EQ(Player(1).GetStats().upgradedAbilities.Size(), 0);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The owner's statistics of experience gained (22) and of levels bought (23), booked once the
// game's simulation has started.
TEST_F(CapitalShipLevels, ExperienceAndBoughtLevelsAreBookedInTheOwnersStatistics) {
    ASSERT_NE(g_Game, nullptr);
    // The flag belongs to the global game, so its old value is kept and put back at the end.
    const bool wasStarted = TheGame()->isSimulationStarted;
    TheGame()->isSimulationStarted = true;
    RecordingGameEvents events;
    const PlayerMiscStats& stats = Player(0).GetStats().playerMiscStats;
    // The checks compare against the values found here, so they do not rely on the statistics
    // starting at zero.
    const float gainedBefore = stats.values[22];
    const float boughtBefore = stats.values[23];
    ship->AddExperience(150.0f);
    EXPECT_FLOAT_EQ(stats.values[22] - gainedBefore, 150.0f);
    EXPECT_FLOAT_EQ(stats.values[23] - boughtBefore, 0.0f) << "earned levels are not bought";
    // From level 1 to 3 in one call books two bought levels, not one purchase.
    ship->RaiseExperienceLevel(ship->m_ExperienceLevel + 2, true);
    EXPECT_FLOAT_EQ(stats.values[23] - boughtBefore, 2.0f);
    TheGame()->isSimulationStarted = false;
    ship->AddExperience(10.0f);
    EXPECT_FLOAT_EQ(stats.values[22] - gainedBefore, 150.0f) << "nothing before the simulation starts";
    TheGame()->isSimulationStarted = wasStarted;
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST_F(CapitalShipLevels, AGiveExperienceActionAddsOnlyAPositiveAmount) {
    RecordingGameEvents events;
    BuffInstantAction give;
    give.buffInstantActionType = BuffInstantActionType::GiveExperience;
    BuffInstantActionRunState state;
    BuffInstantActionParams params;
    params.owner = ship;
    params.level = 0;
    // The action has been given no amount yet, so performing it must leave the experience at 0.
    give.Perform(state, params);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 0.0f);
    give.experiencePercentageToAward = 60.0f;
    // 60 stays below the 100 of level 1, so the result shows the amount added without a level
    // change.
    give.Perform(state, params);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 60.0f);
    // A negative amount is ignored, so the action cannot take experience away.
    give.experiencePercentageToAward = -5.0f;
    give.Perform(state, params);
    EXPECT_FLOAT_EQ(ship->ExperiencePoints, 60.0f);
}

}  // namespace
}  // namespace Zorv

// Scuttling a unit: the count-down and its research adjustment, the toggle and its messages,
// the refund, and the units that give none.
#include <gtest/gtest.h>

#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/research/research_debug_toggles.h"
#include "production_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class ScuttleTest : public Testing::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        constants.economyData.percOfBuildTimeForScuttleTime = 0.5f;
        game.SetGameTick(0);
    }
    CapitalShip& NewShip(int owner) {
        auto* ship = static_cast<CapitalShip*>(game.Create("CapitalShipA"));
        ship->playerOwnerIndex = owner;
        ship->name = u"Vigilant";
        ReportRecorder quiet;
        ship->InitializeNewShip();
        return *ship;
    }
};

TEST_F(ScuttleTest, ResearchShortensOrLengthensTheCountDown) {
    CapitalShip& ship = NewShip(0);
    // "BuildTime" 10 at half of it.
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().totalTime, 5.0f);
    SetResearch(0, ResearchFloatModifierType::ScuttleRateAdjustment, 0.5f);
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().totalTime, 5.0f / 1.5f);
    SetResearch(0, ResearchFloatModifierType::ScuttleRateAdjustment, -0.5f);
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().totalTime, 5.0f * 1.5f);
    // Without an owner no research counts.
    ship.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().timeFactor, 1.0f);
}

TEST_F(ScuttleTest, ToggleStartsAndCancelsAndOnlyTheLocalOwnerHearsOfIt) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    CapitalShip& ship = NewShip(0);
    CapitalShip& foreign = NewShip(1);
    Testing::RecordingGameEvents events;
    ship.ToggleScuttle();
    EXPECT_TRUE(ship.IsScuttled());
    game.SetGameTick(200);
    EXPECT_NEAR(ship.GetScuttleProgress(), 0.4f, 1e-5f);
    ship.ToggleScuttle();
    EXPECT_FALSE(ship.IsScuttled());
    // A third toggle starts again from the full time.
    ship.ToggleScuttle();
    EXPECT_NEAR(ship.GetScuttleProgress(), 0.0f, 1e-6f);
    foreign.ToggleScuttle();
    EXPECT_TRUE(foreign.IsScuttled());
    ASSERT_EQ(events.events.size(), 3u);
    EXPECT_EQ(events.events[0].name, u"ScuttleShipStarted");
    EXPECT_EQ(FindGameEventId(u"ScuttleShipStarted"), 217);
    EXPECT_EQ(FindGameEventId(u"ScuttleShipStopped"), 218);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_SCUTTLESHIPSTARTED");
    EXPECT_EQ(events.events[0].argument, u"Vigilant");
    EXPECT_EQ(events.events[1].name, u"ScuttleShipStopped");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_SCUTTLESHIPSTOPPED");
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(ScuttleTest, ACountDownThatRanOutKillsTheShipAndRefundsItsValue) {
    CapitalShip& ship = NewShip(0);
    const float credits = Player(0).credits;
    ship.ToggleScuttle();
    game.SetGameTick(499);
    ship.IScuttle::Update();
    EXPECT_FALSE(ship.IsDead);
    game.SetGameTick(500);
    ship.IScuttle::Update();
    EXPECT_TRUE(ship.IsDead);
    EXPECT_FALSE(ship.IsScuttled());
    // Fully built at full hull: the value at the salvage share of 0.5.
    EXPECT_FLOAT_EQ(Player(0).credits - credits, 1500.0f * 0.5f);
}

TEST_F(ScuttleTest, InstantBuildTimesCompleteARunningScuttleAtTheNextUpdate) {
    CapitalShip& ship = NewShip(0);
    ship.ToggleScuttle();
    GetInstantBuildTimesToggle().value = true;
    ship.IScuttle::Update();
    GetInstantBuildTimesToggle().value = false;
    EXPECT_TRUE(ship.IsDead);
}

TEST_F(ScuttleTest, TheRefundFollowsConstructionHullAndSalvage) {
    // 40 % built, 1000 credits, salvage 0.5: 600 + 400 × 0.5.
    EXPECT_FLOAT_EQ(Player(0).ComputeScuttleRefund(Price(1000.0f, 0.0f, 0.0f), 0.4f, nullptr, 0.5f).credits, 800.0f);
    CapitalShip& ship = NewShip(0);
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(false).credits, 1500.0f);
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 750.0f);
    ship.hullPoints = 0.5f * ship.GetMaxHullPoints();
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 375.0f);
    // A unit that expires by itself gives nothing back; nor does an unowned one.
    ship.ExpiryTime = 30.0f;
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 0.0f);
    ship.ExpiryTime = -1.0f;
    ship.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(false).credits, 0.0f);
}

TEST_F(ScuttleTest, DeadShipsAndThoseTheirBuffsProtectCannotBeScuttled) {
    CapitalShip& ship = NewShip(0);
    ship.boolModifiers[BuffEntityBoolModifierType::CannotBeScuttled] = true;
    ship.ToggleScuttle();
    EXPECT_FALSE(ship.IsScuttled());
    ship.boolModifiers[BuffEntityBoolModifierType::CannotBeScuttled] = false;
    ship.IsDead = true;
    ship.ToggleScuttle();
    EXPECT_FALSE(ship.IsScuttled());
}

TEST_F(ScuttleTest, ProgressNeedsACountDownAndACountDownOfNoLengthHasPassed) {
    CapitalShip& ship = NewShip(0);
    {
        ReportRecorder reports;
        ship.GetScuttleProgress();
        EXPECT_EQ(reports.CountAsserts(u"IsScuttled()"), 1);
    }
    constants.economyData.percOfBuildTimeForScuttleTime = 0.0f;
    ship.ToggleScuttle();
    EXPECT_FLOAT_EQ(ship.GetScuttleProgress(), 1.0f);
    ship.IScuttle::Update();
    EXPECT_TRUE(ship.IsDead);
}

TEST_F(ScuttleTest, TheShipRecordCarriesTheCountDown) {
    CapitalShip& ship = NewShip(0);
    game.SetGameTick(100);
    ship.ToggleScuttle();
    const std::string text = game.RecordText([&](Archive& a) { ship.Write(a); });
    EXPECT_NE(text.find("IsScuttled TRUE\nScuttleTimer\n"), std::string::npos) << text;
    CapitalShip& copy = NewShip(0);
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { copy.Read(a); });
    EXPECT_TRUE(copy.IsScuttled());
    EXPECT_EQ(copy.IScuttle::GetCheckSum(), ship.IScuttle::GetCheckSum());
}

}  // namespace
}  // namespace Zorv

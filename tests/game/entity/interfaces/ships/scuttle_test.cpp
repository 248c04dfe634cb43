// Scuttling a unit: the count-down and its research adjustment, the toggle and its messages,
// the refund, and the units that give none.
#include <gtest/gtest.h>

#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/research/research_debug_toggles.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "production_fixture.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Drives the scuttling of capital ships, and of a planet that can be stripped, through toggles,
// game ticks and updates. Half of the ship's build time of 10 gives a count-down of 5 seconds, or
// 500 ticks, and most expected numbers follow from that and the salvage share of 0.5.
// ToggleScuttle starts or cancels the count-down, and IScuttle::Update carries it out once the
// time has passed, killing the ship and paying the refund. Research, buffs and a global toggle
// change these steps, so tests set them before the call they are meant to affect.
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
        // Catches the reports raised while the ship is initialised; it ends with this function, so
        // a test's own recorder sees only what comes later.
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
    // A positive adjustment divides the time by 1 + 0.5, which gives about 3.33 s.
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().totalTime, 5.0f / 1.5f);
    SetResearch(0, ResearchFloatModifierType::ScuttleRateAdjustment, -0.5f);
    // A negative one multiplies by 1 + 0.5 and gives 7.5 s. Dividing by 1 - 0.5 would have given
    // 10 s.
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().totalTime, 5.0f * 1.5f);
    // Without an owner no research counts.
    ship.playerOwnerIndex = -1;
    // Player 0 still has the adjustment of -0.5, so a factor of 1 shows that it is not applied to
    // an unowned ship.
    EXPECT_FLOAT_EQ(ship.GetScuttleTimeInfo().timeFactor, 1.0f);
}

TEST_F(ScuttleTest, ToggleStartsAndCancelsAndOnlyTheLocalOwnerHearsOfIt) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    CapitalShip& ship = NewShip(0);
    CapitalShip& foreign = NewShip(1);
    Testing::SampleStrings strings(game);
    Testing::RecordingGameEvents events;
    ship.ToggleScuttle();
    EXPECT_TRUE(ship.IsScuttled());
    game.SetGameTick(200);
    // 200 ticks are 2 s, and 2 of 5 s is 0.4.
    EXPECT_NEAR(ship.GetScuttleProgress(), 0.4f, 1e-5f);
    ship.ToggleScuttle();
    EXPECT_FALSE(ship.IsScuttled());
    // A third toggle starts again from the full time.
    ship.ToggleScuttle();
    // The tick is still 200, so progress 0 means that the count-down began anew and did not resume
    // at 0.4.
    EXPECT_NEAR(ship.GetScuttleProgress(), 0.0f, 1e-6f);
    foreign.ToggleScuttle();
    EXPECT_TRUE(foreign.IsScuttled());
    // Start, stop and start of the owner's ship. The foreign ship is scuttled as well but adds no
    // event, since its owner is not the active player.
    ASSERT_EQ(events.events.size(), 3u);
    EXPECT_EQ(events.events[0].name, u"ScuttleShipStarted");
    EXPECT_EQ(FindGameEventId(u"ScuttleShipStarted"), 217);
    EXPECT_EQ(FindGameEventId(u"ScuttleShipStopped"), 218);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_SCUTTLESHIPSTARTED");
    EXPECT_EQ(events.events[0].argument, u"Vigilant");
    // The player reads the ship's name and the count-down's whole seconds.
    EXPECT_EQ(events.events[0].text, u"Scuttling Vigilant in 5 seconds.");
    EXPECT_EQ(events.events[1].text, u"Scuttle ship stopped: Vigilant.");
    EXPECT_EQ(events.events[1].name, u"ScuttleShipStopped");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_SCUTTLESHIPSTOPPED");
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(ScuttleTest, ACountDownThatRanOutKillsTheShipAndRefundsItsValue) {
    CapitalShip& ship = NewShip(0);
    const float credits = Player(0).credits;
    ship.ToggleScuttle();
    // 4.99 s, one tick before the end: the update must leave the ship alone.
    game.SetGameTick(499);
    ship.IScuttle::Update();
    EXPECT_FALSE(ship.IsDead);
    game.SetGameTick(500);
    ship.IScuttle::Update();
    EXPECT_TRUE(ship.IsDead);
    // The flag is cleared when the scuttle is carried out, so a later update finds no count-down
    // to complete a second time.
    EXPECT_FALSE(ship.IsScuttled());
    // Fully built at full hull: the value at the salvage share of 0.5.
    EXPECT_FLOAT_EQ(Player(0).credits - credits, 1500.0f * 0.5f);
}

// A planet that can be scuttled, with the strip settings of its own definition.
class ScuttlePlanetEntity : public Testing::PlanetTestEntity, public IScuttle {
public:
    ScuttlePlanetEntity() : PlanetTestEntity(nullptr), IScuttle(this) {
        // Set in the body, when the member `definition` already exists; the strip amounts can then
        // be changed through either name.
        planetDefinition = &definition;
        definition.planetRuinDef.creditsOnStrippedToTheCore = 300.0f;
        definition.planetRuinDef.metalOnStrippedToTheCore = 200.0f;
        definition.planetRuinDef.crystalOnStrippedToTheCore = 100.0f;
        definition.planetRuinDef.extraScuttleTimeOnStrip = 7.0f;
    }
    ZV_ENTITY_PART(Scuttle, IScuttle)
    const Char* GetScuttleName() const override { return u"Ardent"; }
    float GetBaseScuttleTime() const override { return 10.0f; }

    IPlanetDefinition definition;
};

TEST_F(ScuttleTest, ThePlanetStripResearchStripsAPlanetToTheCoreInsteadOfGivingItUp) {
    ScuttlePlanetEntity planet;
    planet.SetGalaxy(&game.GetGalaxy());
    planet.playerOwnerIndex = 0;
    // Without the research: the plain count-down, no value.
    EXPECT_FLOAT_EQ(planet.GetScuttleTimeInfo().totalTime, 10.0f);
    // Giving up a planet pays nothing; a value arises only from the strip research.
    EXPECT_EQ(planet.GetScuttleValue().credits, 0.0f);
    // With it: the definition's extra time, and its amounts less the lost income share.
    Player(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle] = true;
    SetResearch(0, ResearchFloatModifierType::IncomePercLost, 0.25f);
    // The base time of 10 s plus the definition's 7 s.
    EXPECT_FLOAT_EQ(planet.GetScuttleTimeInfo().totalTime, 17.0f);
    const Price value = planet.GetScuttleValue();
    // A quarter of the income is lost: 300 × 0.75 = 225, and likewise 200 gives 150 and 100 gives
    // 75.
    EXPECT_FLOAT_EQ(value.credits, 225.0f);
    EXPECT_FLOAT_EQ(value.metal, 150.0f);
    EXPECT_FLOAT_EQ(value.crystal, 75.0f);
    // The local owner hears that its planet is being stripped.
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    {
        Testing::RecordingGameEvents events;
        planet.ToggleScuttle();
        // Cancels again without any time having passed, so there is one start and one stop to
        // compare.
        planet.ToggleScuttle();
        ASSERT_EQ(events.events.size(), 2u);
        EXPECT_EQ(events.events[0].name, u"ScuttlePlanetStarted");
        EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTARTED");
        EXPECT_EQ(events.events[1].name, u"ScuttlePlanetStopped");
        EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTOPPED");
    }
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // Carried out: the strip pays the definition's amounts and the planet stays its owner's.
    const float credits = Player(0).credits;
    planet.Scuttle(0.5f);
    // The full 300 arrive: neither the lost share of 0.25, which lowered the value above to 225,
    // nor the 0.5 passed in reduces this payment.
    EXPECT_FLOAT_EQ(Player(0).credits - credits, 300.0f);
    // Unlike a planet that is given up, whose owner becomes -1.
    EXPECT_EQ(planet.playerOwnerIndex, 0);
    // The planet's ruin has been set off either way: it is still running, or its remaining time is
    // already below zero.
    EXPECT_TRUE(planet.ruin.progressInfo.isStarted || planet.ruin.progressInfo.timeRemaining < 0.0f);
}

TEST_F(ScuttleTest, InstantBuildTimesCompleteARunningScuttleAtTheNextUpdate) {
    CapitalShip& ship = NewShip(0);
    ship.ToggleScuttle();
    // The toggle is global, so it is on only around the call under test and off again before the
    // checks.
    GetInstantBuildTimesToggle().value = true;
    // No tick has passed since the count-down began, so only the toggle can complete it.
    ship.IScuttle::Update();
    GetInstantBuildTimesToggle().value = false;
    EXPECT_TRUE(ship.IsDead);
}

TEST_F(ScuttleTest, InstantBuildTimesShowARunningScuttleAsPassed) {
    CapitalShip& ship = NewShip(0);
    ship.ToggleScuttle();
    game.SetGameTick(100);  // 1 s of the 5 s count-down
    EXPECT_NEAR(ship.GetScuttleProgress(), 0.2f, 1e-5f);
    GetInstantBuildTimesToggle().value = true;
    // Kept in a variable so that the toggle can be reset before the value is compared. The tick
    // has not moved, so the same moment reads 0.2 without the toggle and 1 with it.
    const float progress = ship.GetScuttleProgress();
    GetInstantBuildTimesToggle().value = false;
    EXPECT_FLOAT_EQ(progress, 1.0f);
}

TEST_F(ScuttleTest, TheRefundFollowsConstructionHullAndSalvage) {
    // 40 % built, 1000 credits, salvage 0.5: 600 + 400 × 0.5.
    EXPECT_FLOAT_EQ(Player(0).ComputeScuttleRefund(Price(1000.0f, 0.0f, 0.0f), 0.4f, nullptr, 0.5f).credits, 800.0f);
    CapitalShip& ship = NewShip(0);
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(false).credits, 1500.0f);
    // The argument decides whether the salvage share counts: 1500 without it, 1500 × 0.5 = 750
    // with it.
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 750.0f);
    ship.hullPoints = 0.5f * ship.GetMaxHullPoints();
    // Half the hull halves the refund again, from 750 to 375.
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 375.0f);
    // A unit that expires by itself gives nothing back; nor does an unowned one.
    ship.ExpiryTime = 30.0f;
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(true).credits, 0.0f);
    // A negative time means that the ship does not expire. It is restored so that the missing
    // owner alone explains the zero below.
    ship.ExpiryTime = -1.0f;
    ship.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(ship.GetScuttleRefund(false).credits, 0.0f);
}

TEST_F(ScuttleTest, DeadShipsAndThoseTheirBuffsProtectCannotBeScuttled) {
    CapitalShip& ship = NewShip(0);
    ship.boolModifiers[BuffEntityBoolModifierType::CannotBeScuttled] = true;
    ship.ToggleScuttle();
    EXPECT_FALSE(ship.IsScuttled());
    // Lifted before the ship is marked dead, so the second refusal can come only from its death.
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
        // Asking for progress without a running count-down raises the assertion, and exactly once.
        EXPECT_EQ(reports.CountAsserts(u"IsScuttled()"), 1);
    }
    constants.economyData.percOfBuildTimeForScuttleTime = 0.0f;
    ship.ToggleScuttle();
    // A total time of 0 leaves nothing to divide by, so progress is reported as complete.
    EXPECT_FLOAT_EQ(ship.GetScuttleProgress(), 1.0f);
    // The same tick is enough: a count-down of no length is carried out by the first update.
    ship.IScuttle::Update();
    EXPECT_TRUE(ship.IsDead);
}

TEST_F(ScuttleTest, TheShipRecordCarriesTheCountDown) {
    CapitalShip& ship = NewShip(0);
    game.SetGameTick(100);
    ship.ToggleScuttle();
    const std::string text = game.RecordText([&](Archive& a) { ship.Write(a); });
    // The flag is written directly before its timer, and a reader has to take them in this order.
    EXPECT_NE(text.find("IsScuttled TRUE\nScuttleTimer\n"), std::string::npos) << text;
    CapitalShip& copy = NewShip(0);
    // The recorded text has no header of its own, so the format and version lines are put in front
    // before it is read back.
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { copy.Read(a); });
    EXPECT_TRUE(copy.IsScuttled());
    // Compares the scuttle part alone; the two are different ships, so their other state need not
    // agree.
    EXPECT_EQ(copy.IScuttle::GetCheckSum(), ship.IScuttle::GetCheckSum());
}

}  // namespace
}  // namespace Zorv

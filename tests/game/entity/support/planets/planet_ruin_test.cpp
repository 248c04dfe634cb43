// Stripping a planet to the core: the count-down, the strip effect's start, the change to the
// ruin type, the stripping player's payment and the saved form of older games.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/game_save_system.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/support/planets/planet_records.h"
#include "support/planet_test_entity.h"
#include "support/player_test_entity.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A planet that, like the planet entity, takes on its ruin type's definition when the
// count-down ends.
class StrippablePlanet : public PlanetTestEntity {
public:
    // The base is built without an upgrade definition. The planet definition is assigned in the
    // body, because a constructor's initializer list cannot name a member of a base class.
    StrippablePlanet(const IPlanetDefinition* def, const IPlanetDefinition* ruinDef_)
        : PlanetTestEntity(nullptr), ruinDef(ruinDef_) {
        planetDefinition = def;
    }
    // Swapping to the ruin type and counting the call lets a test tell one change from none or
    // from a repeated one. The swap also decides which definition later reads of planetDefinition
    // see.
    void ApplyDefinition() override {
        ++changes;
        planetDefinition = ruinDef;
    }
    const IPlanetDefinition* ruinDef;
    int changes = 0;
};

// The two definitions carry different amounts for every resource, so the size of a payment shows
// which definition was in force when it was made.
class PlanetRuinTest : public testing::Test {
protected:
    void SetUp() override {
        // The start time is compared with the time remaining, not with the time elapsed: in a
        // strip of 5 the effect starts when 3 are left, which is after 2 have passed.
        living.planetRuinDef.startTime = 3.0f;
        living.planetRuinDef.creditsOnStrippedToTheCore = 100.0f;
        living.planetRuinDef.metalOnStrippedToTheCore = 50.0f;
        living.planetRuinDef.crystalOnStrippedToTheCore = 25.0f;
        ruined.planetRuinDef.creditsOnStrippedToTheCore = 7.0f;
        ruined.planetRuinDef.metalOnStrippedToTheCore = 8.0f;
        ruined.planetRuinDef.crystalOnStrippedToTheCore = 9.0f;
        planet = std::make_unique<StrippablePlanet>(&living, &ruined);
    }
    // Returns a snapshot by value, so a Price taken before an action can be subtracted from one
    // taken after it and the player's opening balance does not matter.
    Price Held() const {
        return Price(player.GetResource(Resource::Credits), player.GetResource(Resource::Metal),
                     player.GetResource(Resource::Crystal));
    }

    IPlanetDefinition living;
    IPlanetDefinition ruined;
    // The planet keeps plain pointers to the two definitions above, so it is declared after them
    // and is destroyed before them.
    std::unique_ptr<StrippablePlanet> planet;
    PlayerTestEntity player{0};
};

// With a duration of 0 the whole ruin happens inside Start. The type changes before the payment is
// worked out, so the player gets 7, 8 and 9 rather than the 100, 50 and 25 of the living type.
TEST_F(PlanetRuinTest, AStripOfNoDurationRuinsAtOnceAndPaysTheRuinTypesAmounts) {
    const Price before = Held();
    planet->ruin.Start(&player, 0.0f);
    EXPECT_EQ(planet->changes, 1);
    EXPECT_FALSE(planet->ruin.progressInfo.isStarted);
    // A finished count-down rests at -1, not at 0.
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, -1.0f);
    EXPECT_FALSE(planet->IsRuinable());
    const Price after = Held();
    EXPECT_EQ(after.credits - before.credits, 7.0f);
    EXPECT_EQ(after.metal - before.metal, 8.0f);
    EXPECT_EQ(after.crystal - before.crystal, 9.0f);
}

// With time on the count-down the planet still has its living definition when Start pays, so the
// amounts are 100 and 25 and the type has not changed yet.
TEST_F(PlanetRuinTest, AStripPaysAtOnceAndASecondStartChangesNothing) {
    const Price before = Held();
    planet->ruin.Start(&player, 10.0f);
    EXPECT_TRUE(planet->ruin.progressInfo.isStarted);
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, 10.0f);
    EXPECT_EQ(Held().credits - before.credits, 100.0f);
    EXPECT_EQ(Held().crystal - before.crystal, 25.0f);
    planet->ruin.Update(2.0f);
    // A start during a running strip must neither reset the clock nor pay again: 10 less 2 stays 8
    // instead of becoming 30, and the gain stays 100 instead of 200.
    planet->ruin.Start(&player, 30.0f);
    EXPECT_EQ(planet->ruin.progressInfo.timeRemaining, 8.0f);
    EXPECT_EQ(Held().credits - before.credits, 100.0f);
    EXPECT_EQ(planet->changes, 0);
}

// The player pointer may be null. The planet is still ruined, and only the payment falls away.
TEST_F(PlanetRuinTest, WithoutAPlayerNobodyIsPaid) {
    const Price before = Held();
    planet->ruin.Start(nullptr, 0.0f);
    EXPECT_EQ(planet->changes, 1);
    EXPECT_EQ(Held().credits, before.credits);
}

// The effect belongs to the one step that comes from above the start time and ends at or below it:
// 5 to 4 is too early, 4 to 3 counts, and 3 to 2 begins at the start time and does not count
// again.
TEST_F(PlanetRuinTest, LandingExactlyOnTheStartTimeStartsTheEffectOnce) {
    planet->ruin.Start(nullptr, 5.0f);
    EXPECT_FALSE(planet->ruin.Update(1.0f).effectStarted);  // 4
    EXPECT_TRUE(planet->ruin.Update(1.0f).effectStarted);   // 3: exactly the start time
    EXPECT_FALSE(planet->ruin.Update(1.0f).effectStarted);  // 2
    // The step from 2 to exactly 0 already finishes the ruin; the time does not have to fall below
    // zero.
    const PlanetRuin::Step last = planet->ruin.Update(2.0f);
    EXPECT_FALSE(last.effectStarted);
    EXPECT_TRUE(last.finished);
    EXPECT_EQ(planet->changes, 1);
    // Further steps of a finished ruin do nothing.
    EXPECT_FALSE(planet->ruin.Update(1.0f).finished);
    EXPECT_EQ(planet->changes, 1);
}

// A count-down that begins at 3 or 2 is never above the start time of 3, so no step can cross it.
// The ruin itself still completes.
TEST_F(PlanetRuinTest, AStartTimeAtOrAboveTheDurationNeverStartsTheEffect) {
    for (const float duration : {3.0f, 2.0f}) {
        // The previous pass left the planet on its ruin type, so each duration needs a new planet
        // with the living definition.
        SetUp();
        planet->ruin.Start(nullptr, duration);
        bool started = false;
        // Update stands on the left of the "or" so that it runs in every pass. The other way
        // round, a true flag would skip the call and stop the count-down.
        for (int i = 0; i < 5; ++i) started = planet->ruin.Update(1.0f).effectStarted || started;
        EXPECT_FALSE(started) << duration;
        EXPECT_EQ(planet->changes, 1) << duration;
    }
}

TEST_F(PlanetRuinTest, AStepPassingTheStartTimeStartsTheEffectInThatStep) {
    planet->ruin.Start(nullptr, 5.0f);
    const PlanetRuin::Step step = planet->ruin.Update(2.5f);  // 5 -> 2.5 passes 3
    EXPECT_TRUE(step.effectStarted);
    EXPECT_FALSE(step.finished);
}

TEST_F(PlanetRuinTest, ARunningRuinRoundTripsAndAVersion37SaveLoadsIdle) {
    planet->ruin.Start(nullptr, 12.5f);
    const std::string text = TextOf(planet->ruin);
    PlanetRuin copy;
    ASSERT_TRUE(ReadRecordFromText(copy, text));
    EXPECT_TRUE(copy.progressInfo.isStarted);
    EXPECT_EQ(copy.progressInfo.timeRemaining, 12.5f);
    EXPECT_EQ(copy.GetCheckSum(), planet->ruin.GetCheckSum());
    EXPECT_TRUE(RecordRoundTrips(planet->ruin));

    // The older form: a ruin type and three progress records, all dropped.
    std::string older = "currRuinType 2\nnumProgressInfo 3\n";
    for (int i = 0; i < 3; ++i) older += "progressInfo\n\tisStarted TRUE\n\ttimeRemaining 4.000000\n";
    // The version is a global that the reader consults. It is put back before the assertion,
    // because a failing ASSERT leaves the test at once and would pass version 37 on to later
    // tests.
    g_SaveGameVersion = 37;
    PlanetRuin old;
    const bool read = ReadRecordFromText(old, older, 37);
    g_SaveGameVersion = -1;
    ASSERT_TRUE(read);
    EXPECT_FALSE(old.progressInfo.isStarted);
    // A ruin read from the older form has 0 remaining, unlike the -1 of a finished one, so
    // isStarted is what tells that it is idle.
    EXPECT_EQ(old.progressInfo.timeRemaining, 0.0f);
}

// The older form is expected to hold three records. With four, the mismatch is reported once, yet
// all four must be consumed: the key "after" gives 5 only if the reader stands right behind the
// last record.
TEST_F(PlanetRuinTest, AnOlderFormWithAnotherCountIsReportedAndStillReadToItsEnd) {
    std::string older = "currRuinType 2\nnumProgressInfo 4\n";
    for (int i = 0; i < 4; ++i) older += "progressInfo\n\tisStarted TRUE\n\ttimeRemaining 4.000000\n";
    older += "after 5\n";
    g_SaveGameVersion = 37;
    PlanetRuin old;
    int after = 0;
    ReportRecorder reports;
    const bool read = ReadRecordFile(TextRecordFile(older, 37), [&](Archive& a) {
        old.ReadContents(a);
        a.ReadInt(u"after", after);
    });
    g_SaveGameVersion = -1;
    ASSERT_TRUE(read);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Assert, u"elementCount == data->Size()"), 1);
    EXPECT_EQ(after, 5);
    EXPECT_FALSE(old.progressInfo.isStarted);
}

}  // namespace
}  // namespace Zorv::Testing

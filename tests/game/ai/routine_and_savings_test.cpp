/*
 * Checks that a routine runs its start and finish steps once per start and keeps its done flag
 * through saving, and that a build AI's savings return to the player's economy with the right
 * bookkeeping. Start clears the done flag and Finish sets it, and CountingRoutine's counters show
 * which calls got through to the hooks. ReleaseSavings pays into the IPlayer inside a
 * PlayerEntity, and the resource totals show the context it booked under. The saving tests write
 * an archive to a temporary folder and read it into a fresh object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/build_ai_savings_helper.h"
#include "game/ai/routine.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "support/archive_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

// Counts its starts and finishes; may finish itself from OnStart or call Finish again from
// OnFinish.
class CountingRoutine : public Routine {
public:
    CountingRoutine() : Routine(nullptr) {}
    void Update(float) override { ++updates; }
    void OnStart() override {
        ++starts;
        // Works only if Start has cleared the done flag before it calls OnStart; otherwise this
        // Finish would be ignored as a repeat.
        if (finishOnStart) Finish();
    }
    void OnFinish() override {
        ++finishes;
        // Ends because Finish sets the done flag before calling OnFinish; in the other order this
        // would recurse without end.
        if (finishAgainOnFinish) Finish();
    }
    int starts = 0, finishes = 0, updates = 0;
    bool finishOnStart = false, finishAgainOnFinish = false;
};

TEST(RoutineTest, StartAndFinishRunTheirStepsOncePerStart) {
    CountingRoutine routine;
    // A new routine counts as done until its first Start, which makes the Finish below a no-op.
    EXPECT_TRUE(routine.IsDone());
    routine.Finish();
    EXPECT_EQ(routine.finishes, 0);

    routine.Start();
    EXPECT_FALSE(routine.IsDone());
    routine.Finish();
    routine.Finish();
    EXPECT_EQ(routine.finishes, 1);
    routine.Start();
    EXPECT_EQ(routine.starts, 2);
    EXPECT_FALSE(routine.IsDone());

    CountingRoutine reentrant;
    reentrant.finishAgainOnFinish = true;
    reentrant.Start();
    reentrant.Finish();
    EXPECT_EQ(reentrant.finishes, 1);

    CountingRoutine quick;
    quick.finishOnStart = true;
    quick.Start();
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(quick.finishes, 1);
}

TEST(RoutineTest, SteppingADoneRoutineIsReported) {
    CountingRoutine routine;
    routine.Start();
    routine.Step(0.1f);
    EXPECT_EQ(routine.updates, 1);
    routine.Finish();
    Testing::ReportRecorder reports;
    routine.Step(0.1f);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"!isDone"});
}

// The done flag is saved, so a loaded routine resumes as it was.
TEST(RoutineTest, TheDoneFlagIsSavedAndRestored) {
    Testing::TempFolder folder;
    CountingRoutine running;
    running.Start();
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        ASSERT_TRUE(Testing::WriteArchiveFile(folder.Wide("routine"), type, [&](Archive& a) { running.WriteState(a); }));
        // A fresh routine is done, so the false checked below can only come from the archive.
        CountingRoutine loaded;
        ASSERT_TRUE(Testing::ReadArchiveFile(folder.Wide("routine"), [&](Archive& a) { loaded.ReadState(a); }));
        EXPECT_FALSE(loaded.IsDone());
    }
    // The last pass wrote the binary form over the text file of the same name; a zero byte tells
    // the two apart.
    EXPECT_NE(folder.ReadBytes("routine").find('\x00'), std::string::npos);  // the binary form
}

class PlayerEntity : public Entity {
public:
    IPlayer* GetIPlayerPtr() override { return &player; }
    IPlayer player;
};

TEST(BuildAISavingsHelperTest, ReleaseGivesEverythingBackUnderTheSavingsContext) {
    PlayerEntity entity;
    entity.player.AddResource(Resource::Credits, 3, 100.0f);
    BuildAISavingsHelper helper;
    helper.savings = Price(10.0f, 0.0f, 5.0f);
    helper.isSaving = true;
    helper.ReleaseSavings(&entity);
    EXPECT_EQ(entity.player.GetResource(Resource::Credits), 110.0f);
    EXPECT_EQ(entity.player.GetResource(Resource::Metal), 0.0f);
    EXPECT_EQ(entity.player.GetResource(Resource::Crystal), 5.0f);
    EXPECT_EQ(helper.savings, Price(0.0f, 0.0f, 0.0f));
    // Only the amounts are cleared; releasing leaves the saving flag as it was.
    EXPECT_TRUE(helper.isSaving);
    const ResourceChangeTotals& totals = entity.player.GetResourceChangeTotals();
    // 31 is the context that releasing books under and the last valid one, since 32 is refused in
    // EconomyBookkeeping.
    EXPECT_EQ(totals.perContext[Resource::Credits][31], 10.0f);
    EXPECT_EQ(totals.perContext[Resource::Credits][3], 100.0f);
    EXPECT_EQ(totals.perContext[Resource::Crystal][31], 5.0f);
    EXPECT_EQ(totals.totalGained[Resource::Credits], 110.0f);
    EXPECT_EQ(totals.totalLost[Resource::Metal], 0.0f);  // a zero amount counts as a loss of 0

    // Empty savings still make the call; without a player part the savings stay.
    helper.ReleaseSavings(&entity);
    EXPECT_EQ(entity.player.GetResource(Resource::Credits), 110.0f);
    Entity nobody;
    helper.savings = Price(1.0f, 2.0f, 3.0f);
    Testing::ReportRecorder reports;
    helper.ReleaseSavings(&nobody);
    EXPECT_EQ(reports.Asserts().size(), 1u);
    EXPECT_EQ(helper.savings, Price(1.0f, 2.0f, 3.0f));
}

TEST(BuildAISavingsHelperTest, EconomyBookkeeping) {
    IPlayer player;
    player.AddResource(Resource::Metal, 4, -7.0f);
    EXPECT_EQ(player.GetResource(Resource::Metal), -7.0f);
    // Losses are booked as positive amounts, and the balance itself may go below 0.
    EXPECT_EQ(player.GetResourceChangeTotals().perContext[Resource::Metal][4], 7.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().totalLost[Resource::Metal], 7.0f);
    player.AddResource(Resource::Metal, -1, 2.0f);  // not booked
    // A context of -1 moves the balance, -7 + 2 = -5, but leaves the totals alone.
    EXPECT_EQ(player.GetResource(Resource::Metal), -5.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().totalGained[Resource::Metal], 0.0f);
    Testing::ReportRecorder reports;
    // Resource 3 is past credits, metal and crystal, and context 32 is past the last slot, so each
    // call is reported, in this order.
    player.AddResource(3, 0, 1.0f);
    player.AddResource(Resource::Credits, 32, 1.0f);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false", u"i < MAX_SIZE"}));
    EXPECT_EQ(player.GetResource(Resource::Credits), 1.0f);  // applied, only the booking refused
}

TEST(BuildAISavingsHelperTest, SavingsAreStoredUnderTheirKeys) {
    Testing::TempFolder folder;
    BuildAISavingsHelper helper;
    helper.savings = Price(1.5f, 2.0f, 3.0f);
    helper.isSaving = true;
    ASSERT_TRUE(Testing::WriteArchiveFile(folder.Wide("s.txt"), ArchiveType::Text,
                                          [&](Archive& a) { helper.WriteContents(a); }));
    const std::string text = folder.ReadBytes("s.txt");
    // The price is nested by a tab under its key, and floats are written with six decimals.
    EXPECT_NE(text.find("savings\n\tcredits 1.500000"), std::string::npos) << text;
    EXPECT_NE(text.find("isSaving TRUE"), std::string::npos);
    BuildAISavingsHelper loaded;
    ASSERT_TRUE(Testing::ReadArchiveFile(folder.Wide("s.txt"), [&](Archive& a) { loaded.ReadContents(a); }));
    EXPECT_EQ(loaded.savings, helper.savings);
    EXPECT_TRUE(loaded.isSaving);
}

}  // namespace
}  // namespace Zorv

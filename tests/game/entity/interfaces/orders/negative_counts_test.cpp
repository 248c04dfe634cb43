// Saved counts below zero are read errors: the reading stops there and nothing is sized by
// them (the player's relations values, an order queue).
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/orders/player.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Replaces the first match alone. If the text is not found, the test is marked failed and the text
// comes back unchanged. An ASSERT cannot be used here, since it returns without a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(NegativeCounts, ARelationsCountBelowZeroFailsTheRead) {
    HeadlessGame game;
    IPlayer first;
    // A new player writes a count of 0 with no values behind it, so changing that one line gives a
    // record in which the count is the sole thing wrong.
    const std::string text = Replaced(game.RecordText([&](Archive& a) { first.WriteContents(a); }),
                                      "raceFactionRelationsModCount 0\n", "raceFactionRelationsModCount -3\n");
    IPlayer second;
    bool failed = false;
    {
        // The recorder lives just for the read and takes the reports that the bad count causes.
        ReportRecorder reports;
        // The archive exists only inside the callback, so its failure state is copied out there.
        game.ReadRecord("TXT\n" + text, [&](Archive& a) {
            second.ReadContents(a);
            failed = a.HasFailed();
        });
    }
    EXPECT_TRUE(failed);
    // The -3 was refused before it could be used as a size.
    EXPECT_EQ(second.raceFactionRelationsMod.Size(), 0);
}

TEST(NegativeCounts, AnOrderSegmentCountBelowZeroLeavesAnEmptyQueue) {
    HeadlessGame game;
    OrderTestEntity first{10}, second{11};
    // The call is qualified so that the order part alone is written, not the whole entity.
    const std::string text = Replaced(game.RecordText([&](Archive& a) { first.IOrder::WriteContents(a); }),
                                      "orderSegmentCount 0\n", "orderSegmentCount -1\n");
    bool failed = false;
    {
        ReportRecorder reports;
        game.ReadRecord("TXT\n" + text, [&](Archive& a) {
            second.IOrder::ReadContents(a);
            failed = a.HasFailed();
        });
    }
    EXPECT_TRUE(failed);
    // The segments hold nothing even though the read broke off in the middle of the record.
    EXPECT_EQ(second.GetSegments().Size(), 0);
}

}  // namespace
}  // namespace Zorv::Testing

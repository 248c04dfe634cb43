// The lobby's friends filter names its two values and reports any other.
#include <gtest/gtest.h>

#include <string>

#include "engine/network/qel_friends_only_state.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(QELFriendsOnlyState, NamesItsTwoValues) {
    EXPECT_EQ(std::u16string(QELFriendsOnlyState::ToString(-1)), u"Invalid");
    EXPECT_EQ(std::u16string(QELFriendsOnlyState::ToString(0)), u"FriendsOnly");
    EXPECT_EQ(std::u16string(QELFriendsOnlyState::ToString(1)), u"Anyone");
    EXPECT_EQ(QELFriendsOnlyState::Count, 2);
    Testing::ReportRecorder reports;
    EXPECT_EQ(QELFriendsOnlyState::ToString(2), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv

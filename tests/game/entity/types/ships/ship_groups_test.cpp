// The fleet-member and formation-member parts of frigates (capital ships and titans have theirs
// tested with their records): the queries, the checksum terms and the record's round trip.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "support/report_recorder.h"
#include "ship_kinds_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The frigate is picked from the fixture's list of ship kinds, its auto-join setting is flipped,
// and the change is followed through the checksum term, the text record and copies read back from
// both record forms.
class ShipGroupsTest : public Testing::ShipKindsTest {};

TEST_F(ShipGroupsTest, AFrigateKeepsItsFleetSettingThroughItsRecordAndChecksum) {
    for (const ShipKind& kind : Kinds()) {
        if (std::string(kind.name) != "frigate") continue;
        Entity* ship = kind.create(0);
        IFleetMember* fleet = ship->GetIFleetMemberPtr();
        ASSERT_NE(fleet, nullptr);
        ASSERT_NE(ship->GetIFormationMemberPtr(), nullptr);
        // A new frigate has the formation part but belongs to no formation.
        EXPECT_EQ(ship->GetIFormationMemberPtr()->GetFormation(), nullptr);
        const uint32_t before = kind.term(*ship, "IF");
        // Flipping the value makes it differ from a new ship's, so a setting lost on the way
        // through the record would show in the copies.
        fleet->isAutoJoinFleetEnabled = !fleet->isAutoJoinFleetEnabled;
        EXPECT_NE(kind.term(*ship, "IF"), before);

        auto* archive = ship->GetIArchivePtr();
        const std::string text = game.RecordText([&](Archive& a) { archive->Write(a); });
        EXPECT_NE(text.find("isAutoJoinFleetEnabled"), std::string::npos) << text;
        Entity* second = kind.create(0);
        Entity* third = kind.create(0);
        // Recording starts after the copies for the round trip are made, so it covers the reading
        // and writing.
        ReportRecorder reports;
        EXPECT_TRUE(game.RecordRoundTrips(*archive, *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        EXPECT_EQ(third->GetIFleetMemberPtr()->isAutoJoinFleetEnabled, fleet->isAutoJoinFleetEnabled);
        Entity* loaded = kind.create(0);
        game.ReadRecord(game.RecordText([&](Archive& a) { archive->Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->GetIArchivePtr()->Read(a); });
        // The binary copy is compared by its whole checksum, so a difference in another term would
        // show as well.
        EXPECT_EQ(loaded->GetICheckSumPtr()->ComputeCheckSum(), ship->GetICheckSumPtr()->ComputeCheckSum());
        EXPECT_TRUE(reports.IsEmpty());
        for (Entity* copy : {second, third, loaded}) DropCopiedWeapons(*copy);
    }
}

}  // namespace
}  // namespace Zorv

// The order part of capital ships, titans, cosmetic ships and frigates: the query, the queue's
// row in each type's saved record (after the orbit velocity, before the children) with its
// checksum term, and the queue going with the ship.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/archive/checksum.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/types/ships/cosmetic.h"
#include "game/entity/types/ships/frigate.h"
#include "support/report_recorder.h"
#include "ship_kinds_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class ShipOrdersTest : public Testing::ShipKindsTest {
protected:
    // An attack on the target as the queue's only segment, laid out directly (not started).
    static void QueueAttack(Entity& ship, Entity* target) {
        IOrder::OrderSegment segment;
        segment.m_owner = &ship;
        segment.m_order = OrderType::ATTACK;
        segment.m_target = target;
        segment.m_reachTolerance = 250.0f;
        ship.GetIOrderPtr()->GetSegments().PushBack(segment);
    }
};

TEST_F(ShipOrdersTest, EveryShipKindAnswersItsOrderPart) {
    for (const ShipKind& kind : Kinds()) {
        Entity* ship = kind.create(0);
        ASSERT_NE(ship->GetIOrderPtr(), nullptr) << kind.name;
        EXPECT_FALSE(ship->GetIOrderPtr()->HasCurrentOrder()) << kind.name;
        const Entity* constant = ship;
        EXPECT_EQ(constant->GetIOrderPtr(), ship->GetIOrderPtr()) << kind.name;
    }
}

TEST_F(ShipOrdersTest, TheQueueIsSavedAfterTheOrbitVelocityAndReloadsWithAnEqualChecksum) {
    for (const ShipKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Entity* target = kind.create(1);
        Entity* ship = kind.create(0);
        auto* archive = ship->GetIArchivePtr();
        auto* check = ship->GetICheckSumPtr();
        const uint32_t before = check->ComputeCheckSum();
        const uint32_t emptyQueue = ship->GetIOrderPtr()->ComputeCheckSum();
        EXPECT_EQ(kind.term(*ship, "OD"), emptyQueue);
        QueueAttack(*ship, target);
        const uint32_t queue = ship->GetIOrderPtr()->ComputeCheckSum();
        // The term follows the queue: the attack segment adds its own checksum.
        EXPECT_NE(queue, emptyQueue);
        EXPECT_EQ(kind.term(*ship, "OD"), queue);
        EXPECT_EQ(check->ComputeCheckSum() - before, queue - emptyQueue);

        const std::string text = game.RecordText([&](Archive& a) { archive->Write(a); });
        const size_t orbit = text.find("OrbitVelocity");
        const size_t count = text.find("orderSegmentCount 1\n");
        const size_t owner = text.find("\nplayerIndex ");
        ASSERT_NE(count, std::string::npos) << text;
        EXPECT_LT(orbit, count);
        EXPECT_LT(count, owner);

        Entity* second = kind.create(0);
        Entity* third = kind.create(0);
        ReportRecorder reports;
        EXPECT_TRUE(game.RecordRoundTrips(*archive, *second->GetIArchivePtr(), *third->GetIArchivePtr()));
        ASSERT_EQ(third->GetIOrderPtr()->GetCurrentOrderType(), static_cast<int>(OrderType::ATTACK));
        EXPECT_EQ(third->GetIOrderPtr()->GetFirstOrderSegment()->m_target, target);
        // The copy reads the saved owner's reference, as a loaded game reads its own ship's.
        EXPECT_EQ(third->GetIOrderPtr()->GetFirstOrderSegment()->m_owner, ship);

        Entity* loaded = kind.create(0);
        game.ReadRecord(game.RecordText([&](Archive& a) { archive->Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->GetIArchivePtr()->Read(a); });
        EXPECT_EQ(loaded->GetICheckSumPtr()->ComputeCheckSum(), check->ComputeCheckSum());
        EXPECT_EQ(game.CheckSumLine(*loaded->GetICheckSumPtr()), game.CheckSumLine(*check));
        EXPECT_TRUE(reports.IsEmpty());
        for (Entity* copy : {second, third, loaded}) DropCopiedWeapons(*copy);
    }
}

}  // namespace
}  // namespace Zorv

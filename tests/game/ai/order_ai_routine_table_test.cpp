// Which routine carries out each kind of order: attacks take the fighters' routine when the
// owner attacks the way fighters do, the docking orders and an empty order have none.
#include <gtest/gtest.h>

#include "game/ai/order_routines.h"
#include "game/entity/support/orders/order_type.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(OrderAIRoutineTable, EveryOrderTypeHasItsRoutine) {
    constexpr int kNone = -1;
    constexpr int kAttack = -2;  // the attack routine of the owner's kind
    const int expected[OrderType::Count] = {
        kNone,                                   // NONE
        kAttack, kAttack,                        // ATTACK, ATTACKAUTO
        OrderRoutine::BombPlanet, OrderRoutine::BombPlanet,
        OrderRoutine::Explore,
        OrderRoutine::MoveToTarget, OrderRoutine::MoveToTarget, OrderRoutine::MoveToTarget,
        OrderRoutine::UseTargetAbility, OrderRoutine::UseTargetAbility,
        kNone, kNone, kNone,                     // DOCK, AUTODOCK, LAUNCH
        OrderRoutine::MoveToTarget, OrderRoutine::MoveToTarget, OrderRoutine::MoveToTarget,
        OrderRoutine::EnvoyEspionage,
    };
    OrderAI ai(nullptr);
    ReportRecorder reports;
    for (int type = 0; type < OrderType::Count; ++type) {
        for (bool fighters : {false, true}) {
            OrderRoutine* routine = ai.GetRoutineForOrderType(type, fighters);
            int kind = expected[type];
            if (kind == kAttack) kind = fighters ? OrderRoutine::FighterAttack : OrderRoutine::AttackTarget;
            if (kind == kNone) {
                EXPECT_EQ(routine, nullptr) << type;
            } else {
                EXPECT_EQ(routine, &ai.GetRoutine(kind)) << type << " " << fighters;
            }
        }
    }
    EXPECT_TRUE(reports.IsEmpty());
    // Without an attacker part the owner attacks a target.
    EXPECT_EQ(ai.GetAttackRoutine(), &ai.GetRoutine(OrderRoutine::AttackTarget));
    for (int outside : {-1, static_cast<int>(OrderType::Count)}) {
        reports.Clear();
        EXPECT_EQ(ai.GetRoutineForOrderType(outside, false), nullptr) << outside;
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << outside;
    }
    // Every routine starts done.
    for (int kind = 0; kind < OrderRoutine::KindCount; ++kind) EXPECT_TRUE(ai.GetRoutine(kind).IsDone()) << kind;
}

}  // namespace
}  // namespace Zorv::Testing

// Which attackers may engage other targets with their banks than the current one: the large
// ships do; squads and their fighters fight only their own target.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/combat/attacker.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

class StrikeCraftSecondaryTargetsTest : public Testing::CarrierTest {};

TEST_F(StrikeCraftSecondaryTargetsTest, OnlyTheCarrierEngagesSecondaryTargets) {
    CapitalShip* carrier = NewCapitalShip(0);
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    struct Case {
        std::string kind;
        Entity* entity;
        bool usesSecondaryTargets;
    };
    const Case cases[] = {
        {"capital ship", carrier, true},
        {"squad", squad, false},
        {"fighter", fighter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IAttacker* attacker = c.entity->GetIAttackerPtr();
        ASSERT_NE(attacker, nullptr);
        EXPECT_EQ(attacker->UsesSecondaryTargets(), c.usesSecondaryTargets);
    }
}

}  // namespace
}  // namespace Zorv

// The shared judgements of the missions: which ships add strength to an attack and how a
// planet's danger is rated.
#include <gtest/gtest.h>

#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/entity_enums.h"
#include "support/combat_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class RoleFrigate : public CombatTestEntity {
public:
    RoleFrigate(int id, int role) : CombatTestEntity(id, Kind()) {
        // The base class holds a pointer into this same object. It is set in the body because the
        // definition member does not exist yet while the base is constructed, and a copied
        // RoleFrigate would still point into the one it came from.
        definition.roleTypes = {role};
        frigateDefinition = &definition;
    }
    // Static, because it is called for the base class's arguments, before the object itself
    // exists.
    static CombatKind Kind() {
        CombatKind kind;
        kind.capitalShip = false;
        kind.frigate = true;
        return kind;
    }
    IFrigateDefinition definition;
};

TEST(MissionOperations, ThreatRatingsHaveTheirBoundsOnTheRightSide) {
    struct Case {
        float ratio;
        int rating;
    };
    // Both bounds belong to the lower rating: 0.1 still gives 0 and 0.11 gives 1; 4.0 still gives
    // 1 and 4.01 gives 2. The last case is the largest finite float, so the top rating has no
    // upper end.
    for (const Case& c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.11f, 1}, Case{1.0f, 1}, Case{4.0f, 1}, Case{4.01f, 2},
                          Case{3.4028235e38f, 2}}) {
        EXPECT_EQ(GetThreatOfStrengthRatio(c.ratio), c.rating) << c.ratio;
    }
}

TEST(MissionOperations, APlanetIsNotRatedWithoutAPlayerOrAsTheMissionsOwnTarget) {
    // Plain frigates fill the places of planet and player. The first answer follows from the
    // missing player, the second from the target being the very planet that is rated.
    RoleFrigate planet(1, FrigateRoleType::Light);
    RoleFrigate player(2, FrigateRoleType::Light);
    EXPECT_EQ(RateThreatAtPlanet(&planet, nullptr, nullptr), ThreatRating::NotApplicable);
    EXPECT_EQ(RateThreatAtPlanet(&planet, &planet, &player), ThreatRating::NotApplicable);
}

TEST(MissionOperations, FrigatesAddStrengthByTheirRoles) {
    RoleFrigate colony(1, FrigateRoleType::Colony);
    RoleFrigate carrier(2, FrigateRoleType::Carrier);
    RoleFrigate scout(3, FrigateRoleType::Scout);
    RoleFrigate siege(4, FrigateRoleType::Siege);
    // The colony frigate is refused even with all four flags set, and the carrier is accepted with
    // none. The first flag lets siege frigates in and the second lets scouts in; the siege case
    // shows that the other three flags do not help it.
    EXPECT_FALSE(IsShipUsableForAttack(&colony, true, true, true, true));
    EXPECT_TRUE(IsShipUsableForAttack(&carrier, false, false, false, false));
    EXPECT_FALSE(IsShipUsableForAttack(&scout, false, false, false, false));
    EXPECT_TRUE(IsShipUsableForAttack(&scout, false, true, false, false));
    EXPECT_FALSE(IsShipUsableForAttack(&siege, false, true, true, true));
    EXPECT_TRUE(IsShipUsableForAttack(&siege, true, false, false, false));
    // Without an attacker, or one that cannot move to attack, nothing is usable.
    carrier.hasAttacker = false;
    EXPECT_FALSE(IsShipUsableForAttack(&carrier, false, false, false, false));
    // Set back so that the next refusal can come only from the ship being unable to move to
    // attack.
    carrier.hasAttacker = true;
    carrier.SetCanMoveToAttack(false);
    EXPECT_FALSE(IsShipUsableForAttack(&carrier, false, false, false, false));
}

TEST(MissionOperations, RosterAttackRangesSpareShipsInCombatUnlessAsked) {
    RoleFrigate a(1, FrigateRoleType::Light);
    RoleFrigate b(2, FrigateRoleType::Light);
    Galaxy::EntityList ships;
    ships.PushBack(&a);
    ships.PushBack(&b);
    SetRosterAutoAttackRange(ships, nullptr, 1, true);
    EXPECT_EQ(a.GetAutoAttackRange(), 1);
    EXPECT_EQ(b.GetAutoAttackRange(), 1);
    Galaxy::EntityList siege;
    Galaxy::EntityList others;
    // The list is split over two outputs. Both ships have the Light role, so they land in others
    // and siege stays empty.
    CollectSiegeFrigates(ships, nullptr, siege, others);
    EXPECT_EQ(siege.Size(), 0);
    EXPECT_EQ(others.Size(), 2);
}

}  // namespace
}  // namespace Zorv::Testing

// Counting entities into a strength summary: fighting frigates by their roles and supply
// weight, other units as non-combat hit points, dead ones not at all.
#include <gtest/gtest.h>

#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/player/fleet_info.h"
#include "support/combat_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class RoleFrigate : public CombatTestEntity {
public:
    RoleFrigate(int id, int role) : CombatTestEntity(id, Kind()) {
        definition.roleTypes = {role};
        definition.slotCount = 3.0f;
        frigateDefinition = &definition;
        damageDefinition.armorType = 2;
        hullPoints = 100.0f;
    }
    static CombatKind Kind() {
        CombatKind kind;
        kind.capitalShip = false;
        kind.frigate = true;
        return kind;
    }
    IFrigateDefinition definition;
};

TEST(FleetInfoEntities, FightingFrigatesCountByRoleAndOthersAsNonCombatHitPoints) {
    ReportRecorder reports;
    RoleFrigate carrier(1, FrigateRoleType::Carrier);
    RoleFrigate colony(2, FrigateRoleType::Colony);
    RoleFrigate dead(3, FrigateRoleType::Carrier);
    dead.IDamage::IsDead = true;
    FleetInfo info;
    Galaxy::EntityList ships;
    for (RoleFrigate* ship : {&carrier, &colony, &dead}) ships.PushBack(ship);
    info.AddEntities(ships, nullptr);
    const float hitPoints = carrier.GetEffectiveHitPoints();
    EXPECT_GT(hitPoints, 0.0f);
    EXPECT_EQ(info.combatHitPoints[2], hitPoints);
    EXPECT_EQ(info.nonCombatHitPoints[2], colony.GetEffectiveHitPoints());
    EXPECT_EQ(info.frigateRoleWeights[FrigateRoleType::Carrier], 3.0f);
    EXPECT_EQ(info.targetTypeWeights[FleetTargetType::Carrier], 3.0f);
    EXPECT_EQ(info.frigateRoleWeights[FrigateRoleType::Colony], 0.0f);
    EXPECT_EQ(info.unitCount, 1);
    ASSERT_EQ(info.playerIndexes.size(), 1u);
    EXPECT_EQ(info.playerIndexes[0], -1);
    EXPECT_EQ(FleetInfo::GetEntityWeight(&carrier), 3.0f);
    EXPECT_EQ(FleetInfo::GetEntityWeight(nullptr), 1.0f);
}

// A fighter in its carrier's hangar fights nobody where it is listed: it adds nothing to a
// summary until it is launched.
TEST(FleetInfoEntities, AFighterInItsCarriersHangarCountsForNothing) {
    ReportRecorder reports;
    CombatKind kind;
    kind.capitalShip = false;
    kind.fighter = true;
    CombatTestEntity fighter(1, kind);
    fighter.damageDefinition.armorType = 2;
    fighter.hullPoints = 50.0f;
    for (const bool docked : {true, false}) {
        fighter.isDocked = docked;
        FleetInfo info;
        info.AddEntity(&fighter, 0, false, nullptr, false);
        float hitPoints = 0.0f;
        for (float points : info.combatHitPoints) hitPoints += points;
        for (float points : info.nonCombatHitPoints) hitPoints += points;
        EXPECT_EQ(hitPoints > 0.0f, !docked) << docked;
        EXPECT_EQ(info.playerIndexes.IsEmpty(), docked) << docked;
    }
}

}  // namespace
}  // namespace Zorv::Testing

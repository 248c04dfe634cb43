// Counting entities into a strength summary: fighting frigates by their roles and supply
// weight, other units as non-combat hit points, dead ones not at all.
#include <gtest/gtest.h>

#include <iterator>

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
    EXPECT_EQ(FleetInfo::GetEntityWeight(&carrier, nullptr), 3.0f);
    EXPECT_EQ(FleetInfo::GetEntityWeight(nullptr, nullptr), 1.0f);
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

// A summary counted from the entities' measures, taken first and counted in order, is the
// summary AddEntity builds one entity after another: every table and the unit count alike,
// to the bit (hit points of very different sizes, whose sum depends on the order).
TEST(FleetInfoEntities, CountingMeasuresInOrderGivesTheSameSummaryAsAddingTheEntities) {
    ReportRecorder reports;
    RoleFrigate carrier(1, FrigateRoleType::Carrier);
    RoleFrigate colony(2, FrigateRoleType::Colony);
    RoleFrigate heavy(3, FrigateRoleType::Heavy);
    RoleFrigate dead(4, FrigateRoleType::Carrier);
    dead.IDamage::IsDead = true;
    CombatTestEntity capital(5);
    capital.damageDefinition.armorType = 2;
    CombatKind fighterKind;
    fighterKind.capitalShip = false;
    fighterKind.fighter = true;
    CombatTestEntity docked(6, fighterKind);
    docked.isDocked = true;
    CombatTestEntity launched(7, fighterKind);
    CombatKind titanKind;
    titanKind.capitalShip = false;
    titanKind.titan = true;
    CombatTestEntity titan(8, titanKind);
    const float points[] = {1.0e7f, 0.3f, 77.7f, 5.0f, 12345.6f, 0.01f, 3.0f, 2.5e6f};
    CombatTestEntity* units[] = {&carrier, &colony, &heavy, &dead, &capital, &docked, &launched, &titan};
    for (size_t i = 0; i < std::size(units); ++i) {
        units[i]->hullPoints = points[i];
        units[i]->shieldPoints = 0.1f * static_cast<float>(i);
    }
    for (const bool skipUnfinished : {false, true}) {
        FleetInfo added;
        FleetInfo counted;
        // Twice over, so that the tables' sums grow past the small values.
        for (int round = 0; round < 2; ++round) {
            for (const CombatTestEntity* unit : units) {
                added.AddEntity(unit, 0, false, nullptr, skipUnfinished);
                counted.AddMeasure(FleetInfo::MeasureEntity(unit, nullptr, skipUnfinished), nullptr);
            }
        }
        EXPECT_EQ(counted.ComputeCheckSum(), added.ComputeCheckSum()) << skipUnfinished;
        EXPECT_EQ(counted.unitCount, added.unitCount);
        EXPECT_EQ(counted.playerIndexes.size(), added.playerIndexes.size());
        for (int armor = 0; armor < ArmorType::Count; ++armor) {
            EXPECT_EQ(counted.combatHitPoints[armor], added.combatHitPoints[armor]) << armor;
            EXPECT_EQ(counted.nonCombatHitPoints[armor], added.nonCombatHitPoints[armor]) << armor;
        }
        EXPECT_GT(added.unitCount, 0);
    }
    // What a measure leaves out counts for nothing, and a null entity is left out.
    EXPECT_FALSE(FleetInfo::MeasureEntity(&dead, nullptr, false).counted);
    EXPECT_FALSE(FleetInfo::MeasureEntity(&docked, nullptr, false).counted);
    EXPECT_FALSE(FleetInfo::MeasureEntity(nullptr, nullptr, false).counted);
    FleetInfo none;
    none.AddMeasure(FleetInfo::MeasureEntity(&dead, nullptr, false), nullptr);
    EXPECT_TRUE(none.playerIndexes.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing

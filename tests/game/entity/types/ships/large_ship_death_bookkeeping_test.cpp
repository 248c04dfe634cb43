// What a warship's death books elsewhere and the values its tables give: a capital ship counts
// as a kill in its killer's statistics and makes its owner recount the research fields, a
// titan does neither; the weapon factors of the level tables; and when the hull and antimatter
// may regenerate.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class LargeShipDeathBookkeeping : public Testing::LargeShipTest {};

float Stat(Entity* entity, int stat) { return entity->GetIStatsPtr()->GetStat(stat); }

TEST_F(LargeShipDeathBookkeeping, OnlyACapitalShipsDeathCountsForItsKillerAndRefreshesItsOwnersResearch) {
    struct Row {
        const char* victim;
        float killsBooked;
        bool researchRecounted;
    };
    const Row rows[] = {
        {"capital ship", 1.0f, true},
        {"titan", 0.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.victim);
        CapitalShip* killer = NewCapitalShip(1);
        Entity* victim = std::string(row.victim) == "titan" ? static_cast<Entity*>(NewTitan(0))
                                                            : static_cast<Entity*>(NewCapitalShip(0));
        // A stale count in the owner's research field, which a recount puts right.
        PlayerResearch::FieldInfo& field = Player(0).GetResearch().GetFieldInfo(0);
        field.builtModuleCount = 99;
        field.builtAndQueuedModuleCount = 99;
        const float before[] = {Stat(killer, IStats::StatType::NumCapitalShipsKilled),
                                Stat(killer, IStats::StatType::NumFrigatesKilled),
                                Stat(killer, IStats::StatType::NumStarBasesKilled)};
        {
            ReportRecorder quiet;
            victim->GetIDamagePtr()->Kill(killer, true);
        }
        EXPECT_FLOAT_EQ(Stat(killer, IStats::StatType::NumCapitalShipsKilled), before[0] + row.killsBooked);
        EXPECT_FLOAT_EQ(Stat(killer, IStats::StatType::NumFrigatesKilled), before[1]);
        EXPECT_FLOAT_EQ(Stat(killer, IStats::StatType::NumStarBasesKilled), before[2]);
        // The test race has no labs: a recount finds none.
        EXPECT_EQ(field.builtModuleCount == 0, row.researchRecounted);
        EXPECT_EQ(field.builtAndQueuedModuleCount == 0, row.researchRecounted);
    }
}

TEST_F(LargeShipDeathBookkeeping, AKillWithoutKillerBooksNothingAndStillRecounts) {
    CapitalShip* bystander = NewCapitalShip(1);
    CapitalShip* victim = NewCapitalShip(0);
    PlayerResearch::FieldInfo& field = Player(0).GetResearch().GetFieldInfo(0);
    field.builtModuleCount = 99;
    {
        ReportRecorder quiet;
        victim->Kill(nullptr, true);
    }
    EXPECT_FLOAT_EQ(Stat(bystander, IStats::StatType::NumCapitalShipsKilled), 0.0f);
    EXPECT_EQ(field.builtModuleCount, 0);
}

// The wreck of a capital ship or a titan is salvaged by the other players' warships in its well
// whether or not the death plays its effects: at factor 1.0 of the type's price, scaled by each
// witness's salvage research.
TEST_F(LargeShipDeathBookkeeping, ALargeShipsWreckIsSalvagedWithOrWithoutDeathEffects) {
    Testing::MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    Testing::MotionTestEntity well(700, wellParts);
    well.SetGalaxy(&game.GetGalaxy());
    for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
    CapitalShip* witness = NewCapitalShip(0);
    witness->SetParent(&well);
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::SalvageWreckagePercent] = 0.5f;
    struct Row {
        const char* victim;
        bool deathEffects;
        float credits;  // half of the sample type's price
        float metal;
    };
    const Row rows[] = {
        {"capital ship", true, 750.0f, 200.0f},
        {"capital ship", false, 750.0f, 200.0f},
        {"titan", true, 2000.0f, 750.0f},
        {"titan", false, 2000.0f, 750.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.victim) + (row.deathEffects ? " with effects" : " without effects"));
        Entity* victim = std::string(row.victim) == "titan" ? static_cast<Entity*>(NewTitan(1))
                                                            : static_cast<Entity*>(NewCapitalShip(1));
        victim->GetIChildPtr()->SetParent(&well);
        const float credits = Player(0).GetResource(0);
        const float metal = Player(0).GetResource(1);
        const float ownerCredits = Player(1).GetResource(0);
        {
            ReportRecorder quiet;
            victim->GetIDamagePtr()->Kill(nullptr, row.deathEffects);
        }
        EXPECT_FLOAT_EQ(Player(0).GetResource(0) - credits, row.credits);
        EXPECT_FLOAT_EQ(Player(0).GetResource(1) - metal, row.metal);
        EXPECT_FLOAT_EQ(Player(1).GetResource(0), ownerCredits);
        victim->GetIChildPtr()->SetParent(nullptr);
    }
    witness->SetParent(nullptr);
}

// The factors of a capital ship's weapons from its two level tables, read at level 3: a table
// value s of the damage table (or the negated value of the cooldown table) gives 1 + s when s is
// not negative and 1 / (1 - s) otherwise.
TEST_F(LargeShipDeathBookkeeping, WeaponFactorsFollowTheSignOfTheTableValueAtTheLevel) {
    struct Row {
        float start;
        float perLevel;
        float cooldownFactor;  // with the table as the cooldown table
        float damageFactor;    // with the table as the damage table
    };
    const Row rows[] = {
        {0.2f, 0.0f, 1.0f / 1.2f, 1.2f},
        {-0.2f, 0.0f, 1.2f, 1.0f / 1.2f},
        {-0.5f, 0.0f, 1.5f, 1.0f / 1.5f},
        {0.0f, 0.0f, 1.0f, 1.0f},
        {0.05f, 0.05f, 1.0f / 1.2f, 1.2f},  // 0.05 + 3 x 0.05
    };
    CapitalShip* ship = NewCapitalShip(0);
    ship->m_ExperienceLevel = 3;
    auto& def = const_cast<CapitalShipDef&>(*ship->GetShipDef());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.start) + " + " + std::to_string(row.perLevel));
        def.weaponCooldownDecreasePerc = ExperienceLevelFloatTable(row.start, row.perLevel);
        def.weaponDamageIncreasePerc = ExperienceLevelFloatTable(0.0f, 0.0f);
        EXPECT_NEAR(ship->GetWeaponCooldownMultiplier(), row.cooldownFactor, 1e-5f);
        EXPECT_NEAR(ship->GetWeaponDamageMultiplier(), 1.0f, 1e-6f);
        def.weaponCooldownDecreasePerc = ExperienceLevelFloatTable(0.0f, 0.0f);
        def.weaponDamageIncreasePerc = ExperienceLevelFloatTable(row.start, row.perLevel);
        EXPECT_NEAR(ship->GetWeaponCooldownMultiplier(), 1.0f, 1e-6f);
        EXPECT_NEAR(ship->GetWeaponDamageMultiplier(), row.damageFactor, 1e-5f);
    }
}

// Hull, shields and antimatter come back while the ship is not jumping (charging still counts
// as not jumping) and no buff disables regeneration.
TEST_F(LargeShipDeathBookkeeping, RegenerationStopsOnceAJumpIsUnderWayOrABuffDisablesIt) {
    struct Row {
        int state;
        bool disabled;
        bool regenerates;
    };
    const Row rows[] = {
        {HyperspaceState::None, false, true},       {HyperspaceState::Charging, false, true},
        {HyperspaceState::Hyperspace, false, false}, {HyperspaceState::EnteringWormhole, false, false},
        {HyperspaceState::Wormhole, false, false},  {HyperspaceState::None, true, false},
        {HyperspaceState::Charging, true, false},
    };
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    for (Entity* entity : {static_cast<Entity*>(ship), static_cast<Entity*>(titan)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(entity == ship ? "capital ship" : "titan") + " state " +
                         std::to_string(row.state) + (row.disabled ? " disabled" : ""));
            entity->GetIHyperspacePtr()->m_state = row.state;
            entity->GetIBuffContainerPtr()->boolModifiers[BuffEntityBoolModifierType::DisableRegeneration] =
                row.disabled;
            EXPECT_EQ(entity->GetIDamagePtr()->CanRegenerate(), row.regenerates);
            EXPECT_EQ(entity->GetIAntiMatterPoolPtr()->CanRestoreAntiMatter(), row.regenerates);
        }
        entity->GetIHyperspacePtr()->m_state = HyperspaceState::None;
        entity->GetIBuffContainerPtr()->boolModifiers[BuffEntityBoolModifierType::DisableRegeneration] = false;
    }
}

}  // namespace
}  // namespace Zorv

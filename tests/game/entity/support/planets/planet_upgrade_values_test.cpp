// The planet values the reached upgrade stages give, with the owner's research, the planet's
// bonuses and its buffs: the population limit and growth, the module slots and the home
// planet's metal and crystal income.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"

namespace Zorv::Testing {
namespace {

using PT = PlanetUpgradePathType;

// Checks the values that planet upgrade stages yield once owner research, planet bonuses and buffs
// are laid over them. The fixture links one owner, one set of bonuses and one planet into a
// headless game. The tests write stage values and modifiers straight into these objects, switch
// playerOwnerIndex between 0 and -1, and read the result through planet.upgrade. With -1 the
// research drops out; the additive population bonus stays, but the growth, slot and starbase
// bonuses go too.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// Bonus sums as a test sets them.
class FixedBonuses : public IPlanetBonusModifiers {
public:
    // The type indexes the array unchecked, so it must lie from 0 to below Count.
    float GetFloatModifier(int type) const override { return floats[type]; }
    int GetIntModifier(int type) const override { return ints[type]; }
    float floats[PlanetBonusFloatModifierType::Count] = {};
    int ints[PlanetBonusIntModifierType::Count] = {};
};

// Stage 0 of three paths gets population values, so a test starts from a base of 100 plus 10 and 5
// from the other paths. Bonuses and research are left for the test to set.
class PlanetUpgradeValues : public HeadlessGameTest {
protected:
    void SetUp() override {
        // Index 0 has to agree with the normalPlayers slot below and with the playerOwnerIndex of
        // 0 that the tests use for an owned planet.
        owner.SetIndex(0);
        owner.SetGalaxy(&game.GetGalaxy());
        game.GetPlayerSystem().allPlayers.Add(&owner);
        game.GetPlayerSystem().normalPlayers[0] = &owner;
        planet.SetGalaxy(&game.GetGalaxy());
        planet.upgrade.context.bonuses = &bonuses;
        def->paths[PT::Population].stages[0].maxPopulation = 100.0f;
        def->paths[PT::Population].stages[0].populationGrowthRate = 2.0f;
        def->paths[PT::Social].stages[0].maxPopulation = 10.0f;
        def->paths[PT::Industry].stages[0].maxPopulation = 5.0f;
    }
    // The game holds plain pointers to owner, a member of this fixture that is destroyed before
    // the base class. They are taken out here so that the game is not left pointing at a dead
    // player.
    void TearDown() override {
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    // Returns a reference into the owner's current modifiers, so a test can assign a research sum
    // without completing any research.
    float& Research(int type) { return owner.GetResearch().current.floatModifiers[type]; }
    PlanetPopulationInfo Population() {
        PlanetPopulationInfo info;
        planet.upgrade.GetPopulationInfo(info);
        return info;
    }

    // Members are built in declaration order and destroyed in reverse, so def must stay above
    // planet, whose initializer takes its raw pointer.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(3);
    PlayerEntity owner;
    FixedBonuses bonuses;
    RulesPlanetTestEntity planet{def.get()};
};

TEST_F(PlanetUpgradeValues, TheMaximumPopulationScalesOnlyTheOwnersBaseAndAddsTheOtherPathsAndBonuses) {
    bonuses.floats[PlanetBonusFloatModifierType::AdditivePopulation] = 20.0f;
    Research(ResearchFloatModifierType::PlanetPopulationCapAdjustment) = -1.0f;
    struct Case {
        bool owned;
        float buff;
        float expected;
        const char* what;
    };
    // Owned: 100 / (1 - -1) = 50, + 10 + 5 + 20 = 85. Unowned: 100 + 35 = 135.
    for (const Case& c : {Case{false, 0.0f, 135.0f, "unowned: no research"}, Case{true, 0.0f, 85.0f, "owned: halved base"},
                          Case{true, 0.5f, 85.0f * 1.5f, "buff +0.5"}, Case{true, -1.0f, 0.0f, "buff -1"},
                          Case{true, -3.0f, 0.0f, "buff below -1"}}) {
        planet.playerOwnerIndex = c.owned ? 0 : -1;
        // Clears the buff of the previous case, which would otherwise still count in this one.
        planet.ClearGatheredModifiers();
        // The buff scales the whole sum by 1 + buff: 0.5 gives 85 * 1.5 = 127.5 and -1 gives 0.
        // For -3 the plain factor would be -2 and the result -170, so the expected 0 shows the
        // lower bound.
        if (c.buff != 0.0f) planet.AddFloatModifier(BuffEntityModifierType::PlanetMaxPopulation, c.buff);
        const PlanetPopulationInfo info = Population();
        EXPECT_FLOAT_EQ(info.baseMaxPopulation, 100.0f) << c.what;
        EXPECT_FLOAT_EQ(info.maxPopulation, c.expected) << c.what;
    }
}

TEST_F(PlanetUpgradeValues, TheGrowthRateTakesTheBuffsAndForAnOwnerItsResearchAndBonus) {
    planet.AddFloatModifier(BuffEntityModifierType::PlanetPopulationGrowthRate, 1.0f);
    Research(ResearchFloatModifierType::PopulationGrowthRateAdjustment) = 0.5f;
    bonuses.floats[PlanetBonusFloatModifierType::PopulationGrowthPerc] = -1.0f;
    planet.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(Population().baseGrowthRate, 2.0f);
    EXPECT_FLOAT_EQ(Population().growthRate, 2.0f * 2.0f) << "unowned: the buffs only";
    planet.playerOwnerIndex = 0;
    // 2 * 2 * 1.5 * 0.5 = 3. The bonus of -1 halves the rate, as 1 / (1 - -1) does, where a plain
    // 1 + bonus would make it 0.
    EXPECT_FLOAT_EQ(Population().growthRate, 2.0f * 2.0f * 1.5f * 0.5f);
}

TEST_F(PlanetUpgradeValues, SlotsAddTheBonusAndResearchOfAnOwnerOnlyAndTheHomeStageGivesMetalAndCrystal) {
    def->paths[PT::TacticalModules].stages[0].maxModuleSlotCount[PlanetUpgradeModuleSlotType::Tactical] = 3.0f;
    bonuses.floats[PlanetBonusFloatModifierType::AdditiveSlotsTactical] = 1.0f;
    // A civilian bonus that must not leak into the tactical count: it would turn the expected 6
    // into 13.
    bonuses.floats[PlanetBonusFloatModifierType::AdditiveSlotsCivilian] = 7.0f;
    Research(ResearchFloatModifierType::PlanetSlotsTacticalIncrease) = 2.0f;
    planet.playerOwnerIndex = -1;
    EXPECT_FLOAT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Tactical, false), 3.0f);
    planet.playerOwnerIndex = 0;
    EXPECT_FLOAT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Tactical, false), 3.0f + 1.0f + 2.0f);
    bonuses.ints[PlanetBonusIntModifierType::MaxStarbases] = 2;
    EXPECT_EQ(planet.upgrade.GetMaxStarBaseCount(), 2);
    planet.playerOwnerIndex = -1;
    EXPECT_EQ(planet.upgrade.GetMaxStarBaseCount(), 0);

    def->paths[PT::Home].stages[1].homePlanetMetalIncomeBonus = 4.0f;
    def->paths[PT::Home].stages[1].homePlanetCrystalIncomeBonus = 6.0f;
    // The income values sit on stage 1, so the path has to be moved there before reading. The
    // planet is unowned at this point, and the home income is expected all the same.
    planet.upgrade.GetPath(PT::Home).currentStage = 1;
    EXPECT_FLOAT_EQ(planet.upgrade.GetIncomeBonus(Resource::Metal), 4.0f);
    EXPECT_FLOAT_EQ(planet.upgrade.GetIncomeBonus(Resource::Crystal), 6.0f);
}

}  // namespace
}  // namespace Zorv::Testing

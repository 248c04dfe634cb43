// The planet-bonus entity: the roll of its required level, its record and its checksum.
#include "game/entity/types/planets/planet_bonus.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/entity/types/planets/planet_bonus_def.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The cases fit a range split into hi - lo + 1 equal parts: for 0 to 2, 0.34 × 3 = 1.02 gives 1
// and 0.999 × 3 = 2.997 gives 2. An inverted range, 4 to 1, yields its hi value.
TEST(PlanetBonusLevel, TheRolledLevelCoversTheRangeEvenly) {
    struct Case {
        int lo, hi;
        float r;
        int level;
    };
    for (const Case& c : {Case{0, 2, 0.0f, 0}, Case{0, 2, 0.34f, 1}, Case{0, 2, 0.999f, 2}, Case{3, 3, 0.0f, 3},
                          Case{3, 3, 0.999f, 3}, Case{4, 1, 0.5f, 1}}) {
        EXPECT_EQ(IPlanetBonus::LevelForDraw(c.lo, c.hi, c.r), c.level) << c.lo << " " << c.hi << " " << c.r;
    }
}

class PlanetBonusEntity : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("BonusA", "PlanetBonus.entity");
        game.LoadRegistry();
    }
};

TEST_F(PlanetBonusEntity, ABonusRollsOnceFromTheSimulationStreamAndSavesItsLevel) {
    auto* bonus = static_cast<PlanetBonus*>(game.Create("BonusA"));
    ASSERT_NE(bonus, nullptr);
    Entity* entity = bonus;
    EXPECT_EQ(entity->GetIPlanetBonusPtr(), static_cast<IPlanetBonus*>(bonus));
    // Creating the entity does not roll; -1 stands until RollUpgradeLevelNeeded is called.
    EXPECT_EQ(bonus->upgradeLevelNeeded, -1);
    const IPlanetBonusDefinition* def = bonus->GetDefinition();
    ASSERT_NE(def, nullptr);
    g_Core->GetRandomStream(0).Seed(21);
    const float r = g_Core->GetRandomStream(0).GetRandomFloat();
    // Reading r advanced the stream, so it is seeded again to make the roll see the same first
    // number.
    g_Core->GetRandomStream(0).Seed(21);
    bonus->RollUpgradeLevelNeeded(g_Core->GetRandomStream(0));
    EXPECT_EQ(bonus->upgradeLevelNeeded, IPlanetBonus::LevelForDraw(def->minUpgradeLevelNeeded, def->maxUpgradeLevelNeeded, r));
    EXPECT_EQ(bonus->ComputeCheckSum(), static_cast<uint32_t>(bonus->upgradeLevelNeeded));

    // A freshly created bonus holds -1, so a 7 in the third one can only have come through the
    // record.
    bonus->upgradeLevelNeeded = 7;
    auto* second = static_cast<PlanetBonus*>(game.Create("BonusA"));
    auto* third = static_cast<PlanetBonus*>(game.Create("BonusA"));
    EXPECT_TRUE(game.RecordRoundTrips(*bonus, *second, *third));
    EXPECT_EQ(third->upgradeLevelNeeded, 7);
    // The checksum is the level itself, so it follows the value that was read.
    EXPECT_EQ(third->ComputeCheckSum(), 7u);
}

}  // namespace
}  // namespace Zorv::Testing

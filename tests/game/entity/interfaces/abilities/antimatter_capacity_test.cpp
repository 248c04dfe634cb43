// An antimatter pool's capacity by its owner player's research (a negative value divides), the
// cut to the maximum when antimatter is added, and a pool without capacity.
#include <gtest/gtest.h>

#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/research/research_enums.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Player 0's research answers the capacity modifier with the value; no other modifier.
class CapacityResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int player, int type, float& out) const override {
        if (player != 0 || type != ResearchFloatModifierType::AntimatterCapacityAdjustment) return false;
        out = value;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    float value = 0.0f;
};

TEST(AntimatterCapacity, TheResearchScalarMultipliesOrDivides) {
    HeadlessGame game;
    CapacityResearch research;
    AbilityTestEntity pool;
    pool.maxAntiMatter = 100.0f;
    struct Case {
        int owner;
        float research;
        float capacity;
    };
    const Case cases[] = {
        {0, 0.5f, 150.0f},
        {0, -0.5f, 100.0f / 1.5f},
        {0, 0.0f, 100.0f},
        {0, -1.0f, 50.0f},
        {-1, 0.5f, 100.0f},  // unowned: no research
    };
    for (const Case& c : cases) {
        pool.playerOwnerIndex = c.owner;
        research.value = c.research;
        EXPECT_NEAR(pool.GetMaxAntiMatter(&research), c.capacity, 1e-3f) << c.owner << " " << c.research;
    }
}

TEST(AntimatterCapacity, AddingCutsToTheMaximumButNothingAddedCutsNothing) {
    HeadlessGame game;
    AbilityTestEntity pool;
    pool.SetGalaxy(&game.GetGalaxy());
    pool.maxAntiMatter = 100.0f;
    pool.SetAntiMatter(95.0f);
    pool.AddAntiMatter(10.0f);
    EXPECT_FLOAT_EQ(pool.GetAntiMatter(), 100.0f);
    // Above a maximum that fell: adding nothing leaves it, adding something cuts it.
    pool.SetAntiMatter(120.0f);
    pool.AddAntiMatter(0.0f);
    EXPECT_FLOAT_EQ(pool.GetAntiMatter(), 120.0f);
    {
        ReportRecorder reports;
        pool.AddAntiMatter(-5.0f);
        EXPECT_EQ(reports.CountAsserts(u"antiMatterAmount >= 0.0f"), 1);
    }
    EXPECT_FLOAT_EQ(pool.GetAntiMatter(), 120.0f);
    pool.AddAntiMatter(1.0f);
    EXPECT_FLOAT_EQ(pool.GetAntiMatter(), 100.0f);
    // No base maximum: no capacity.
    pool.maxAntiMatter = 0.0f;
    EXPECT_FALSE(pool.HasAntiMatterCapacity());
    EXPECT_FALSE(EntityHasAntiMatterCapacity(&pool));
    pool.hasPool = false;
    pool.maxAntiMatter = 100.0f;
    EXPECT_FALSE(EntityHasAntiMatterCapacity(&pool));
}

}  // namespace
}  // namespace Zorv::Testing

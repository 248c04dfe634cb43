// How fast a starbase builds where it stands: the scalar of a neutral, a friendly or an enemy
// well, the enemy scalar eased (or slowed) by the owner's research, and an ownerless starbase.
#include <gtest/gtest.h>

#include <memory>

#include "game/player/player_constants.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"
#include "support/star_base_test_entity.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

// Feeds the starbase a set of build constants and checks which of them its build time scalar ends
// up using. The three scalars differ, 1, 2 and 3, so the result alone shows which standing was
// chosen. For each case a fresh well and starbase get their owners, the treaty and the research
// are set, and the scalar is read once the starbase is a child of the well.
IStarBase::BuildConstants WellScalars(const Entity*) {
    IStarBase::BuildConstants constants;
    constants.friendlyOrbitBodyBuildTimeScalar = 1.0f;
    constants.neutralOrbitBodyBuildTimeScalar = 2.0f;
    constants.enemyOrbitBodyBuildTimeScalar = 3.0f;
    constants.moduleBuildRateGameSpeedScalar = 1.0f;
    return constants;
}

class StarBaseBuildRateTest : public Testing::LargeShipTest {};

TEST_F(StarBaseBuildRateTest, TheWellsStandingAndTheOwnersResearchSetTheScalar) {
    IStarBase::SetBuildConstantsSource(&WellScalars);
    struct Case {
        const char* what;
        int starBaseOwner;
        int wellOwner;
        bool peaceWithWellOwner;
        float research;
        float expected;
    };
    // Research of 0.5 divides by 1 + 0.5, so 3 becomes 2. At -1 that sum would be 0, and the
    // expected divisor is 1 / 2 instead, which gives 6. In the last case player 0 holds the
    // research but the starbase has no owner, so 3 stays as it is.
    const Case cases[] = {
        {"unowned well", 0, -1, false, 0.0f, 2.0f},
        {"own well", 0, 0, false, 0.0f, 1.0f},
        {"well of a player at peace", 0, 1, true, 0.0f, 1.0f},
        {"enemy well, no research", 0, 1, false, 0.0f, 3.0f},
        {"enemy well, research 0.5 eases it to 3 / 1.5", 0, 1, false, 0.5f, 2.0f},
        {"enemy well, research -1 slows it to 3 / (1 / 2)", 0, 1, false, -1.0f, 6.0f},
        {"ownerless starbase in an owned well", -1, 1, false, 0.5f, 3.0f},
    };
    for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
    int id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        Testing::MotionTestEntity well(900, parts);
        well.playerOwnerIndex = c.wellOwner;
        auto base = std::make_unique<Testing::StarBaseTestEntity>(id++);
        base->SetGalaxy(&game.GetGalaxy());
        base->playerOwnerIndex = c.starBaseOwner;
        well.AddChild(base.get());
        // The treaty is written on both sides and in every case, so a false also ends the peace
        // left by the case before.
        Player(0).GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, c.peaceWithWellOwner);
        Player(1).GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, c.peaceWithWellOwner);
        Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::StarBaseBuildRateAtEnemyOrbitBodyAdjustment] =
            c.research;
        EXPECT_FLOAT_EQ(base->GetBuildTimeScalar(), c.expected);
        // The starbase is destroyed before the well at the end of the pass, so it is taken out
        // first and the well keeps no pointer to it.
        well.RemoveChild(base.get());
    }
    Player(0).GetResearch().current.floatModifiers[ResearchFloatModifierType::StarBaseBuildRateAtEnemyOrbitBodyAdjustment] =
        0.0f;
    // The source is static and would otherwise stay in place after this test.
    IStarBase::SetBuildConstantsSource(nullptr);
}

}  // namespace
}  // namespace Zorv

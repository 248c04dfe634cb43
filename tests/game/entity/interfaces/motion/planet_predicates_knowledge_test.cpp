// The planet tests judged through what a player of a real game knows of a body: its own record
// of the body (explored, the owner last seen, the attackable enemies there) and its alliances,
// never the body's true state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_alliance.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Each test gets a new fixture, so records, owners and treaties carry over between the rows of one
// test but not from one test to the next. The bodies are built after the players and the galaxy
// exist, because Body hands them that galaxy and then sets up the per-player records that Record
// looks up.
class PlanetPredicatesKnowledge : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        {
            // The recorder lives only for this block, so it covers the creation of the players and
            // is gone before the bodies are built.
            Testing::ReportRecorder quiet;
            game.CreateNormalPlayers(3, 0);
        }
        planet = Body(100, false);
        star = Body(101, true);
        enemy = std::make_unique<MotionTestEntity>(102, MotionParts());
    }
    // The records hold plain pointers to the enemy, so they are emptied while it still lives. The
    // bodies go before ReleaseAll because they were given a pointer to the game's galaxy.
    void TearDown() override {
        for (MotionTestEntity* body : {planet.get(), star.get()}) {
            Record(*body).attackableEnemyChildren.Clear();
        }
        planet.reset();
        star.reset();
        enemy.reset();
        game.ReleaseAll();
    }
    // Exactly one of planet and star is set, while both kinds are ownable orbit bodies. The galaxy
    // must be set before the records are made, and the caller owns the result.
    std::unique_ptr<MotionTestEntity> Body(int id, bool isStar) {
        MotionParts parts;
        parts.planet = !isStar;
        parts.star = isStar;
        parts.orbitBody = parts.playerOwned = true;
        auto body = std::make_unique<MotionTestEntity>(id, parts);
        body->SetGalaxy(&game.GetGalaxy());
        body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        return body;
    }
    // The pointer is dereferenced unchecked, so the body must have come from Body. The reference
    // is to the live record: writing through it changes what the predicates see.
    PlayerOrbitBodyInfo& Record(MotionTestEntity& body, int player = 0) {
        return *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(game.GetPlayerSystem().GetPlayer(player));
    }
    // The treaty is kept once on each side, so both entries are written to keep them in agreement.
    void PeaceBetween(int a, int b, bool on) {
        game.NormalPlayer(a).GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = on;
        game.NormalPlayer(b).GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = on;
    }

    // Declared first and so destroyed last, after the entities that point into its galaxy.
    Testing::HeadlessGame game;
    std::unique_ptr<MotionTestEntity> planet;
    std::unique_ptr<MotionTestEntity> star;
    std::unique_ptr<MotionTestEntity> enemy;
};

TEST_F(PlanetPredicatesKnowledge, NeutralAndFriendlyGoByTheRecordsLastSeenOwner) {
    struct Row {
        const char* name;
        bool explored;
        int lastSeenOwner;
        int trueOwner;
        bool peaceWithOne;
        bool neutral;
        bool friendly;
    };
    const Row rows[] = {
        {"unexplored", false, -1, -1, false, false, false},
        {"seen unowned", true, -1, -1, false, true, false},
        {"seen unowned, taken since", true, -1, 2, false, true, false},
        {"seen as its own", true, 0, 0, false, false, true},
        {"seen as a stranger's", true, 1, 1, false, false, false},
        {"seen as a partner's", true, 1, 1, true, false, true},
        {"seen as a partner's, lost to a stranger", true, 1, 2, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same record serves every row, so each pass rewrites the explored flag, both owners
        // and the treaty.
        PlayerOrbitBodyInfo& record = Record(*planet);
        record.isExplored = row.explored;
        record.lastDetectedPlayerOwnerIndex = row.lastSeenOwner;
        // Where the true owner differs from the one last seen, the record must win: last seen -1
        // with true owner 2 still reads as neutral.
        planet->playerOwnerIndex = row.trueOwner;
        PeaceBetween(0, 1, row.peaceWithOne);
        EXPECT_EQ(IsPlanetUnexplored(0)(planet.get()), !row.explored);
        EXPECT_EQ(IsPlanetNeutral(0)(planet.get()), row.neutral);
        EXPECT_EQ(IsPlanetFriendly(0)(planet.get()), row.friendly);
        // Another player's record of the same body says nothing to player 0.
        EXPECT_TRUE(IsPlanetUnexplored(2)(planet.get()));
        // An unexplored body is not neutral either, even though nobody is known to own it.
        EXPECT_FALSE(IsPlanetNeutral(2)(planet.get()));
    }
    // The last row leaves the treaty on.
    PeaceBetween(0, 1, false);
}

TEST_F(PlanetPredicatesKnowledge, ClearableNeedsAttackableEnemiesInTheRecordAndNoStar) {
    struct Row {
        const char* name;
        bool isStar;
        bool explored;
        bool enemiesThere;
        bool clearable;
    };
    const Row rows[] = {
        {"planet with enemies", false, true, true, true},
        {"planet without", false, true, false, false},
        {"unexplored planet with enemies", false, false, true, false},
        {"star with enemies", true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MotionTestEntity& body = row.isStar ? *star : *planet;
        PlayerOrbitBodyInfo& record = Record(body);
        record.isExplored = row.explored;
        record.attackableEnemyChildren.Clear();
        // The list is filled even for the unexplored row, which shows that enemies in the record
        // don't count until the body is explored.
        if (row.enemiesThere) record.attackableEnemyChildren.PushBack(enemy.get());
        // Its own planet counts as well when enemies are there.
        body.playerOwnerIndex = 0;
        record.lastDetectedPlayerOwnerIndex = 0;
        EXPECT_EQ(IsPlanetClearable(0)(&body), row.clearable);
        // Leaves no pointer to the enemy behind for the next row or for the checks after the loop.
        record.attackableEnemyChildren.Clear();
    }
    // A star is never a planet to colonise, capture or attack.
    Record(*star).isExplored = true;
    star->playerOwnerIndex = 1;
    // The star is marked explored, so these refusals can't come from it being unknown to player 0.
    EXPECT_FALSE(IsPlanetAttackable(0)(star.get()));
    EXPECT_FALSE(IsPlanetEverColonizable(0)(star.get()));
    EXPECT_FALSE(IsPlanetColonizeable(0)(star.get()));
}

}  // namespace
}  // namespace Zorv

// A squad's fighters in flight turned into mines where they fly, up to the first spawner's
// player's limit of mines at the orbit body; docked fighters stay fighters.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/space_mine.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "carrier_fixture.h"
#include "game/player/player_state_parts.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::MotionParts;
using Testing::MotionTestEntity;

// Runs the instant action that swaps a squad's fighters for space mines and compares the world
// before and after. SetUp places a carrier with its squad of three fighters under an orbit body,
// two of them flying and one docked. Convert performs the action as the squad, and Mines then
// gathers the results from the orbit body's children. The tests pair mines with fighters by
// position in their lists, so they rely on fighters being converted in the order they were added.
MotionParts OrbitBodyParts() {
    MotionParts parts;
    parts.orbitBody = true;
    return parts;
}

class SquadToMinesTest : public Testing::CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
    }
    void SetUp() override {
        CarrierTest::SetUp();
        // Ten is well above the two fighters in flight, so the limit plays no part unless a test
        // lowers it.
        well.orbitBodyDefinition.maxSpaceMineCountPerPlayer = 10;
        well.SetGalaxy(&game.GetGalaxy());
        carrier = NewCapitalShip(1);
        squad = NewSquad(*carrier);
        squadEntity = squad;
        carrier->SetParent(&well);
        for (int i = 0; i < 3; ++i) {
            Fighter* fighter = AddFighter(*squad);
            // Only the middle fighter is docked, so fighters[0] and fighters[2] are the ones to
            // convert and fighters[1] must survive.
            fighter->isDocked = i == 1;
            // The fighters stand at x = 100, 200 and 300, so a mine's position tells which fighter
            // it came from.
            fighter->basis.Pos.SetSectorPosition(Vector3(100.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
            fighter->linearVelocity = Vector3(0.0f, 0.0f, 5.0f);
            fighters.push_back(fighter);
        }
    }
    // The game's entities are released while the well still exists. It is a member of the fixture
    // and is destroyed after TearDown, so children never outlive their parent here.
    void TearDown() override {
        game.ReleaseAll();
        CarrierTest::TearDown();
    }
    void Convert() {
        BuffInstantAction action;
        action.buffInstantActionType = K::ConvertSquadMembersToMines;
        action.entityTypeToCreate = EntityDefName(u"MineA");
        // Every level gets 30, so the level 0 passed below gives the mines an expiry time of 30.
        action.expiryTime.SetAll(30.0f);
        BuffInstantActionParams params;
        params.owner = squadEntity;
        params.firstSpawner = squadEntity;
        // The mines' owner is taken from here: the first test expects them to belong to player 1.
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(1);
        params.level = 0;
        BuffInstantActionRunState state;
        action.Perform(state, params);
        game.ProcessCreated();
    }
    std::vector<SpaceMine*> Mines() {
        std::vector<SpaceMine*> found;
        for (Entity* child : well.GetChildren()) {
            // The carrier was put under the same well, so the type has to be checked before the
            // cast. A child without a definition is passed over.
            if (child->GetDef() != nullptr && child->GetDef()->type == EntityType::SpaceMine) {
                found.push_back(static_cast<SpaceMine*>(child));
            }
        }
        return found;
    }

    MotionTestEntity well{900, OrbitBodyParts()};
    CapitalShip* carrier = nullptr;
    Squad* squad = nullptr;
    Entity* squadEntity = nullptr;
    std::vector<Fighter*> fighters;
};

TEST_F(SquadToMinesTest, FightersInFlightBecomeMinesWhereTheyFly) {
    Convert();
    const std::vector<SpaceMine*> mines = Mines();
    // This stops the test on a wrong count, since the lines below index mines[0] and mines[1].
    ASSERT_EQ(mines.size(), 2u);
    EXPECT_TRUE(fighters[0]->IsDead);
    EXPECT_FALSE(fighters[1]->IsDead) << "docked";
    EXPECT_TRUE(fighters[2]->IsDead);
    EXPECT_EQ(fighters[0]->squad, nullptr);
    EXPECT_NEAR(mines[0]->basis.Pos.GetVectorTo(fighters[0]->basis.Pos).GetLength(), 0.0f, 1e-3f);
    // The docked fighter makes no mine, so the second mine pairs with the third fighter.
    EXPECT_NEAR(mines[1]->basis.Pos.GetVectorTo(fighters[2]->basis.Pos).GetLength(), 0.0f, 1e-3f);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(mines[0]), 1);
    EXPECT_FLOAT_EQ(mines[0]->ExpiryTime, 30.0f);
    // The mine keeps the fighter's motion.
    EXPECT_NEAR(mines[0]->linearMomentum.z, 5.0f * mines[0]->GetEffectiveMass(), 1e-4f);
}

TEST_F(SquadToMinesTest, TheMineLimitStopsTheConversionPartWay) {
    // The limit is lowered after SetUp and still counts, as the action reads it when it runs. The
    // first fighter uses up the single place.
    well.orbitBodyDefinition.maxSpaceMineCountPerPlayer = 1;
    Convert();
    EXPECT_EQ(Mines().size(), 1u);
    EXPECT_TRUE(fighters[0]->IsDead);
    EXPECT_FALSE(fighters[2]->IsDead) << "past the limit it stays a fighter";
}


// Fighters turned into mines: each mine is counted as made for its player, while the converted
// fighters leave without death effects and so are booked neither as lost nor as killed.


TEST_F(SquadToMinesTest, EachMineIsCountedAsMadeAndTheConvertedFightersAreNoLoss) {
    using CT = PlayerEntityCountType;
    // A reference to the live counts: the same entries read again after Convert show the new
    // values, while the ints below keep the old ones.
    const auto& counts = game.GetPlayerSystem().GetPlayer(1)->GetIPlayerPtr()->GetStats().playerEntityCounts.counts;
    const int minesMade = counts[PlayerEntityCounts::kCreated][CT::AllMines];
    const int minesNow = counts[PlayerEntityCounts::kCurrent][CT::AllMines];
    const int fightersLost = counts[PlayerEntityCounts::kLost][CT::AllFighters];
    const int fightersKilled = counts[PlayerEntityCounts::kKilled][CT::AllFighters];
    Convert();
    ASSERT_EQ(Mines().size(), 2u);
    EXPECT_EQ(counts[PlayerEntityCounts::kCreated][CT::AllMines] - minesMade, 2);
    EXPECT_EQ(counts[PlayerEntityCounts::kCurrent][CT::AllMines] - minesNow, 2);
    EXPECT_EQ(counts[PlayerEntityCounts::kLost][CT::AllFighters] - fightersLost, 0);
    EXPECT_EQ(counts[PlayerEntityCounts::kKilled][CT::AllFighters] - fightersKilled, 0) << "no killer";
}

}  // namespace
}  // namespace Zorv

// Fighters turned into mines: each mine is counted as made for its player, while the converted
// fighters leave without death effects and so are booked neither as lost nor as killed.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/space_mine.h"
#include "game/player/player_state_parts.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::MotionParts;
using Testing::MotionTestEntity;

// Builds the parts in a function because the well member's initializer needs them as one
// expression, with orbitBody already set when the entity is constructed.
MotionParts OrbitBodyParts() {
    MotionParts parts;
    parts.orbitBody = true;
    return parts;
}

class SquadToMinesStatistics : public Testing::CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
    }
    void SetUp() override {
        CarrierTest::SetUp();
        // Ten is above the three mines that one squad of three could give, so the limit per player
        // does not decide the result.
        well.orbitBodyDefinition.maxSpaceMineCountPerPlayer = 10;
        well.SetGalaxy(&game.GetGalaxy());
        carrier = NewCapitalShip(1);
        squad = NewSquad(*carrier);
        squadEntity = squad;
        carrier->SetParent(&well);
        for (int i = 0; i < 3; ++i) {
            Fighter* fighter = AddFighter(*squad);
            // Only the middle fighter is docked: those at x 100 and 300 are out, the one at 200 is
            // inside. This split is what the test's count of two mines rests on.
            fighter->isDocked = i == 1;
            fighter->basis.Pos.SetSectorPosition(Vector3(100.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
            fighter->linearVelocity = Vector3(0.0f, 0.0f, 5.0f);
            fighters.push_back(fighter);
        }
    }
    // The carrier hangs under the well, which is a member of this class and is destroyed before
    // the members of the base fixtures. Releasing the entities here lets them go while their
    // parent still exists.
    void TearDown() override {
        game.ReleaseAll();
        CarrierTest::TearDown();
    }
    void Convert() {
        BuffInstantAction action;
        action.buffInstantActionType = K::ConvertSquadMembersToMines;
        action.entityTypeToCreate = EntityDefName(u"MineA");
        action.expiryTime.SetAll(30.0f);
        BuffInstantActionParams params;
        params.owner = squadEntity;
        params.firstSpawner = squadEntity;
        // The same player index as the carrier's in SetUp and as the counts the test reads; the
        // three must be changed together.
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(1);
        params.level = 0;
        BuffInstantActionRunState state;
        action.Perform(state, params);
        // Runs before the helper returns, so that the test looks at the well and the counts after
        // the new entities have been processed.
        game.ProcessCreated();
    }
    // Looks through the well's direct children, which include the carrier, so the definition's
    // type is checked before the cast. A child without a definition is skipped.
    std::vector<SpaceMine*> Mines() {
        std::vector<SpaceMine*> found;
        for (Entity* child : well.GetChildren()) {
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

TEST_F(SquadToMinesStatistics, EachMineIsCountedAsMadeAndTheConvertedFightersAreNoLoss) {
    using CT = PlayerEntityCountType;
    // A reference, so reads after Convert see the new values, while the four ints below keep
    // copies from before it. Comparing differences leaves out whatever SetUp has already counted.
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

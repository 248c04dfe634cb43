// A completed starbase upgrade stage is counted in its owner's statistics, once per stage and
// only when the stage completes.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/planets/star_base.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Feeds a three-stage upgrade track by hand through Progress and reads one slot of the owning
// player's statistics after each step. The fixture builds a single player with index 0, and the
// test makes that player the starbase's owner, which is the link from a finished stage to the
// counter. The track lives on the test's stack and is lent to the starbase, so it is taken off
// again before the test ends.
constexpr int kStarBaseUpgradesDone = 43;

// Starts with no stages queued by this constructor; the test sets the queue itself.
class Track : public Entity, public IStarBaseUpgrade {
public:
    Track(const IStarBaseUpgradeDef* def, Entity* base) : IStarBaseUpgrade(this, def) { starBase = base; }
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

class StarBaseUpgradeStatistics : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddSampleDefinition(
            "StarBaseA", "StarBase.entity",
            {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
             {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
              "UpgradeTypeCount 0"}});
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        Entity* player = game.Create("PlayerA");
        // The index has to be set before BuildAllPlayers runs, as Completed() looks the player up
        // under 0.
        player->GetIPlayerPtr()->SetIndex(0);
        game.GetPlayerSystem().BuildAllPlayers();
        // The flag belongs to the game and not to this fixture, so its old value is kept for
        // TearDown to put back.
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = wasStarted;
        game.ReleaseAll();
        g_MeshSystem->ClearMock();
        game.SetGameTick(0);
    }
    float Completed() {
        return game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetStats().playerMiscStats.values[kStarBaseUpgradesDone];
    }
    bool wasStarted = false;
};

TEST_F(StarBaseUpgradeStatistics, EachCompletedStageCountsOneForTheOwner) {
    ReportRecorder reports;
    auto* base = static_cast<StarBase*>(game.Create("StarBaseA"));
    ASSERT_NE(base, nullptr);
    base->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    IStarBaseUpgradeDef def;
    def.stages.resize(3);
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    // With a stage time of one second, the argument of Progress is also the share of the stage
    // done: 0.5 is half of it.
    def.stages[1].upgradeTime = 1.0f;
    def.stages[2].upgradeTime = 1.0f;
    Track track(&def, base);
    // Stages 1 and 2 are waiting. Each completion takes one off the queue, which is why it stands
    // at 0 in the end.
    track.queuedStageCount = 2;
    base->upgrades.Add(&track);
    base->CompleteConstruction(nullptr);
    reports.Clear();
    // The checks compare against this reading, so anything counted while the starbase was being
    // completed does not matter.
    const float before = Completed();
    // Half a stage: nothing counted yet.
    track.Progress(0.5f);
    EXPECT_EQ(track.currentStage, 0);
    EXPECT_EQ(Completed(), before);
    track.Progress(0.5f);
    EXPECT_EQ(track.currentStage, 1);
    EXPECT_EQ(Completed(), before + 1.0f);
    // The rest of a step is not carried over: the second stage takes its whole time again.
    track.Progress(0.75f);
    EXPECT_EQ(Completed(), before + 1.0f);
    // 0.75 and 0.25 add up to exactly 1 in binary floating point, so the stage completes on this
    // call without a rounding gap.
    track.Progress(0.25f);
    EXPECT_EQ(track.currentStage, 2);
    EXPECT_EQ(Completed(), before + 2.0f);
    EXPECT_EQ(track.queuedStageCount, 0);
    // Takes the local track out of the starbase, which outlives it until TearDown.
    base->upgrades.Clear();
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

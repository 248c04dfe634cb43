// The trigger actions that talk to the players and spawn units, and the actions that name a
// player or an entity that is not there.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Builds trigger actions by hand, fills in their parameters and executes them on a headless
// galaxy. Results are read from a recording chat window, from the recorded error reports and from
// the galaxy's entity lists. The same two integer parameters change meaning with the action type:
// receiver and sender for a message, neighbour entity and owner for a spawn. The first fixture has
// nothing to spawn beside, so its spawns all fail, while the second one adds a star and a starbase
// definition for a spawn that succeeds.
class TriggerActionsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
    }
    // Sets the type alone; the caller fills in the parameters that type reads.
    ITriggerAction Action(int type) {
        ITriggerAction action;
        action.type = static_cast<TriggerActionType::Enum>(type);
        return action;
    }
};

TEST_F(TriggerActionsTest, MessagesGoToEveryoneOrOnlyToTheReceivingMachine) {
    RecordingChatWindow chat;
    // A message to everyone lands in the window's lines, whereas one to a single player lands in
    // its messages, with a sender and a type.
    ITriggerAction all = Action(TriggerActionType::MESSAGE_ALL_PLAYERS_X);
    all.stringParam = u"The fleet has arrived";
    all.Execute(game.GetGalaxy());
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0], u"The fleet has arrived");

    ITriggerAction one = Action(TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A);
    one.stringParam = u"Hold the line";
    // The first number is the receiver and the second the sender.
    one.intParam = 2;
    one.intParam2 = 4;
    // The active player index stands for the machine the action runs on: as player 1 the message
    // for player 2 is not shown, as player 2 it is.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    one.Execute(game.GetGalaxy());
    EXPECT_TRUE(chat.messages.empty());
    game.GetPlayerSystem().SetActivePlayerIndex(2);
    one.Execute(game.GetGalaxy());
    ASSERT_EQ(chat.messages.size(), 1u);
    EXPECT_EQ(chat.messages[0].text, u"Hold the line");
    EXPECT_EQ(chat.messages[0].fromPlayerIndex, 4);
    EXPECT_EQ(chat.messages[0].messageType, 5);
}

TEST_F(TriggerActionsTest, SpawningReportsWhatItCannotDo) {
    // A player entity has an id but no orbit body, so it exists and still cannot serve as the
    // place to spawn near.
    Entity* near = game.Create("PlayerA");
    struct Case {
        const Char* defName;
        int nearId;
        int player;
        std::u16string error;
    };
    // The order of the checks shows here: the neighbour is unsuitable in every case, yet an
    // unknown definition is reported first, then an owner of -1, and the neighbour only when both
    // of those pass.
    const Case cases[] = {
        {u"NoSuchUnit", near->GetEntityID(), 1, u"TriggerSystem-SpawnItem Error: No EntityRef found for 'NoSuchUnit'.\n"},
        {u"", near->GetEntityID(), 1, u"TriggerSystem-SpawnItem Error: No EntityRef found for 'Invalid'.\n"},
        {u"PlayerA", near->GetEntityID(), -1, u"TriggerSystem-SpawnItem Error: Unsupported EntityRef found for 'PlayerA'.\n"},
        {u"PlayerA", 9999, 1, u"TriggerSystem-SpawnItem Error: No entity 9999 with an orbit body to spawn 'PlayerA' near.\n"},
        {u"PlayerA", near->GetEntityID(), 1,
         u"TriggerSystem-SpawnItem Error: No entity " + [&] {
             // The id is not known until the test runs, so its text is built here. Decimal digits
             // are plain ASCII and can be widened one by one to UTF-16.
             const std::string n = std::to_string(near->GetEntityID());
             return std::u16string(n.begin(), n.end());
         }() + u" with an orbit body to spawn 'PlayerA' near.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.error.begin(), c.error.end()));
        ITriggerAction spawn = Action(TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B);
        spawn.defName.SetName(c.defName);
        spawn.intParam = c.nearId;
        spawn.intParam2 = c.player;
        // Players are the type to count, since an entity wrongly spawned from 'PlayerA' would show
        // up in this list.
        const int entities = game.GetGalaxy().GetEntityListOfType(EntityType::Player).Size();
        // A fresh recorder for each case, so the expected count of one cannot be met by an earlier
        // case's error.
        ReportRecorder reports;
        spawn.Execute(game.GetGalaxy());
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, c.error), 1);
        EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Player).Size(), entities);
    }
}

TEST_F(TriggerActionsTest, AMissingPlayerOrTargetIsReportedAndSkipped) {
    ReportRecorder reports;
    ITriggerAction defeat = Action(TriggerActionType::DEFEAT_PLAYER_A);
    // This test creates no player, so index 7 finds nobody.
    defeat.intParam = 7;
    defeat.Execute(game.GetGalaxy());
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Trigger action DEFEAT_PLAYER_A names no player 7.\n"), 1);
    ITriggerAction buff = Action(TriggerActionType::APPLY_BUFF_X_TO_TARGET_UNIT_A);
    buff.intParam = 4242;
    buff.stringParam = u"SomeBuff";
    buff.Execute(game.GetGalaxy());
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Trigger action APPLY_BUFF_X_TO_TARGET_UNIT_A names no entity 4242.\n"),
              1);
    ITriggerAction xp = Action(TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A);
    xp.intParam = 4242;
    xp.Execute(game.GetGalaxy());  // nothing, as the rule says
    // Still the two errors from the defeat and the buff: the experience action skips its missing
    // target without a report.
    EXPECT_EQ(reports.Errors().size(), 2u);
}

// Spawns of the kinds the planets and starbases build: a starbase at a star, and a planet
// module asked for at a body that is no planet.
class TriggerSpawnTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddSampleDefinition("StarA", "Star.entity");
        // Abilities and upgrade types are cut from the sample text, so the starbase can be created
        // without definitions for them.
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.LoadRegistry();
    }
    void TearDown() override { g_MeshSystem->ClearMock(); }
};

TEST_F(TriggerSpawnTest, AStarBaseIsCreatedForThePlayerBesideTheEntity) {
    Entity* star = game.Create("StarA");
    ASSERT_NE(star, nullptr);
    // A spawn needs a neighbour with an orbit body; without one the action would end in the error
    // tested above.
    ASSERT_NE(star->GetIOrbitBodyPtr(), nullptr);
    ITriggerAction spawn;
    spawn.type = TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B;
    spawn.defName.SetName(u"StarBaseA");
    spawn.intParam = star->GetEntityID();
    spawn.intParam2 = 1;
    const int before = game.GetGalaxy().GetEntityListOfType(EntityType::StarBase).Size();
    spawn.Execute(game.GetGalaxy());
    // Processed at once: the starbase is in the galaxy's list before the next action runs.
    const auto& bases = game.GetGalaxy().GetEntityListOfType(EntityType::StarBase);
    ASSERT_EQ(bases.Size(), before + 1);
    // The test has made no other starbase, so the first in the list is the spawned one.
    Entity* base = *bases.Begin();
    EXPECT_EQ(GetPlayerOwnerIndex(base), 1);
    const ISpatial* from = star->GetISpatialPtr();
    const ISpatial* to = base->GetISpatialPtr();
    ASSERT_NE(to, nullptr);
    GalaxyPosition expected = from->basis.Pos;
    // The distance is the star's radius plus twice the starbase's, along the star's forward axis.
    // With radii of 1000 and 200 the centres lie 1400 apart, which leaves a gap of 200, one
    // starbase radius, between the two.
    expected += from->basis.Rot.GetForward() * (2.0f * to->radius + from->radius);
    // Positions are compared exactly, so a change to how the action computes the offset can fail
    // here through rounding alone.
    EXPECT_TRUE(to->basis.Pos == expected);
}

}  // namespace
}  // namespace Zorv::Testing

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_chat_window.h"
#include "support/recording_computer_player.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

bool Holds(const EntityStaggerUpdater& updater, Entity* entity) {
    const auto& entities = updater.GetEntities();
    return std::find(entities.begin(), entities.end(), entity) != entities.end();
}

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts Planet() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

MotionParts CapitalShip() {
    MotionParts parts;
    parts.capitalShip = parts.damage = parts.order = parts.move = true;
    return parts;
}

class AIUpdateSystemTest : public testing::Test {
protected:
    ~AIUpdateSystemTest() override {
        system.Clear();
        loaded.Clear();
        g_SaveGameVersion = -1;
        game.SetGameTick(0);
    }
    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
    AIUpdateSystem system{nullptr};
    AIUpdateSystem loaded{nullptr};
};

TEST_F(AIUpdateSystemTest, OldSavesKeepThePlanetAIUpdaterUnderItsOldKey) {
    MotionTestEntity a(1, Planet()), b(2, Planet()), c(3, Planet());
    for (Entity* planet : {&a, &b, &c}) {
        system.AddEntity(planet);
        loaded.AddEntity(planet);
    }
    for (int tick : {0, 5}) {
        game.SetGameTick(tick);
        system.updaters[AIUpdateSystem::PlanetAIUpdater].Update(false);
    }
    const int index = system.updaters[AIUpdateSystem::PlanetAIUpdater].GetSlowIndex();
    ASSERT_EQ(index, 2);
    const std::string text = game.RecordText([&](Archive& archive) { system.WriteContents(archive); });
    ASSERT_NE(text.find("planetAIUpdater"), std::string::npos);
    std::string old = text;
    old.replace(old.find("planetAIUpdater"), 15, "planetUpdater");
    struct Case {
        int version;
        const std::string* bytes;
    };
    const Case cases[] = {{192, &old}, {193, &text}, {-1, &text}};
    for (const Case& c : cases) {
        g_SaveGameVersion = c.version;
        game.ReadRecord("TXT2\n" + *c.bytes, [&](Archive& archive) { loaded.ReadContents(archive); });
        g_SaveGameVersion = -1;
        loaded.FixUpAfterLoad();
        EXPECT_EQ(loaded.updaters[AIUpdateSystem::PlanetAIUpdater].GetSlowIndex(), index) << c.version;
        EXPECT_EQ(loaded.GetCheckSum(), system.GetCheckSum()) << c.version;
        // Written again, the record is the current one.
        EXPECT_EQ(game.RecordText([&](Archive& archive) { loaded.WriteContents(archive); }), text) << c.version;
    }
}

// A dead fighter still in the list gets no slow step either: its target evaluation, which
// would drop a taunt target its buffs no longer hold, does not run until it is alive.
TEST_F(AIUpdateSystemTest, ADeadFighterIsSkippedByTheSlowStep) {
    Testing::CombatTestEntity fighter(6, Testing::CombatKind{false, false, false, false, true});
    Testing::CombatTestEntity taunter(7);
    fighter.boolModifiers[BuffEntityBoolModifierType::HasTauntTarget] = true;
    fighter.SetTauntTarget(&taunter);
    ASSERT_EQ(fighter.GetTauntTarget(), &taunter);
    fighter.boolModifiers[BuffEntityBoolModifierType::HasTauntTarget] = false;
    fighter.IsDead = true;
    system.AddEntity(&fighter);
    ASSERT_TRUE(Holds(system.updaters[AIUpdateSystem::FighterUpdater], &fighter));
    for (int tick = 0; tick < 3; ++tick) {
        game.SetGameTick(tick);
        system.updaters[AIUpdateSystem::FighterUpdater].Update(false);
    }
    EXPECT_EQ(fighter.GetTauntTarget(), &taunter);
    fighter.IsDead = false;
    game.SetGameTick(3);
    system.updaters[AIUpdateSystem::FighterUpdater].Update(false);
    EXPECT_EQ(fighter.GetTauntTarget(), nullptr);
    system.Clear();
}

TEST_F(AIUpdateSystemTest, DeadShipsAreSkippedAndPlayersAboveNineOnlyUpdateTheirAI) {
    Testing::RecordingComputerPlayer ai;
    MotionTestEntity ship(4, CapitalShip());
    ship.IsDead = true;
    system.AddEntity(&ship);
    for (int tick = 0; tick < 60; ++tick) {
        game.SetGameTick(tick);
        system.Update();
    }
    EXPECT_TRUE(ai.calls.empty());
    // A player of index 12 is only in the all-players updater; one of index 3 also in the
    // normal players'.
    Testing::PlayerTestEntity npc(12), normal(3);
    system.AddEntity(&npc);
    system.AddEntity(&normal);
    EXPECT_TRUE(Holds(system.updaters[AIUpdateSystem::AllPlayerUpdater], &npc));
    EXPECT_FALSE(Holds(system.updaters[AIUpdateSystem::NormalPlayerUpdater], &npc));
    EXPECT_TRUE(Holds(system.updaters[AIUpdateSystem::NormalPlayerUpdater], &normal));
    // The alliance offers wait for an active computer player.
    ai.playersToConsider = {0};
    game.SetGameTick(5000);
    system.updaters[AIUpdateSystem::NormalPlayerUpdater].Update(false);
    EXPECT_TRUE(ai.calls.empty());
    normal.SetPlayerAIControlActive(true);
    normal.GetAlliance().SetPlayerCount(4);
    game.SetGameTick(10000);
    system.updaters[AIUpdateSystem::NormalPlayerUpdater].Update(false);
    ASSERT_FALSE(ai.calls.empty());
    EXPECT_EQ(ai.calls[0].step, "GetPlayersToConsider");
    EXPECT_TRUE(reports.Asserts().empty());
    // Alive, a ship in a gravity well gets its slow steps: the automatic action when the AI
    // may act strictly, else the idle steps.
    ai.calls.clear();
    ship.IsDead = false;
    MotionTestEntity well(5, Planet());
    ship.SetParent(&well);
    ai.mayActLoose = true;
    game.SetGameTick(61);
    system.updaters[AIUpdateSystem::CapitalShipUpdater].Update(false);
    EXPECT_EQ(ai.Steps(), (std::vector<std::string>{"MayActStrict", "MayActLoose", "IdleSteps"}));
    ai.calls.clear();
    ai.mayActStrict = true;
    system.updaters[AIUpdateSystem::CapitalShipUpdater].Update(false);
    EXPECT_EQ(ai.Steps(), (std::vector<std::string>{"MayActStrict", "AutomaticAction"}));
    ship.SetParent(nullptr);
    ship.OnOwnerRemoved(&ship);
}

MotionParts Frigate() {
    MotionParts parts;
    parts.frigate = parts.order = parts.move = true;
    return parts;
}

TEST_F(AIUpdateSystemTest, AFrigateAddedMidRotationComesAfterThoseAheadOfTheReadPosition) {
    Testing::RecordingComputerPlayer ai;
    MotionTestEntity a(11, Frigate()), b(12, Frigate()), c(13, Frigate()), late(14, Frigate());
    for (Entity* frigate : {&a, &b, &c}) system.AddEntity(frigate);
    EntityStaggerUpdater& frigates = system.updaters[AIUpdateSystem::FrigateUpdater];
    std::vector<int> visits;
    int tick = 0;
    auto runUntil = [&](size_t count) {
        while (visits.size() < count && tick < 1000) {
            game.SetGameTick(tick++);
            ai.calls.clear();
            frigates.Update(false);
            for (const auto& call : ai.calls) {
                if (call.step == "MayActLoose") visits.push_back(call.entityId);
            }
        }
    };
    runUntil(1);
    system.AddEntity(&late);
    runUntil(5);
    EXPECT_EQ(visits, (std::vector<int>{11, 12, 13, 14, 11}));
    for (MotionTestEntity* e : {&a, &b, &c, &late}) e->OnOwnerRemoved(e);
}

// A computer player whose player step changes settings that rebuild the action grid, as
// the missions and the idle frigates' step do when they give automatic attack ranges.
class RebuildingComputerPlayer : public Testing::RecordingComputerPlayer {
public:
    explicit RebuildingComputerPlayer(const Testing::RecordingChatWindow& window) : window(window) {}
    void PlayerAIUpdate(Entity* player) override {
        RecordingComputerPlayer::PlayerAIUpdate(player);
        for (int i = 0; i < rebuildsPerStep; ++i) SetupActionGridSlots();
        rebuildsSeenInStep.push_back(window.actionGridRebuilds);
    }
    int rebuildsPerStep = 0;
    std::vector<int> rebuildsSeenInStep;

private:
    const Testing::RecordingChatWindow& window;
};

TEST_F(AIUpdateSystemTest, TheStepRebuildsTheActionGridOnceAfterItsUnitsWhenAnyAskedForIt) {
    Testing::RecordingChatWindow window;
    RebuildingComputerPlayer ai(window);
    Testing::PlayerTestEntity first(1), second(2);
    system.AddEntity(&first);
    system.AddEntity(&second);
    // Both players' steps on every tick.
    system.updaters[AIUpdateSystem::AllPlayerUpdater].fastCycleTicks = 1;
    ai.rebuildsPerStep = 2;
    system.Update();
    EXPECT_EQ(ai.rebuildsSeenInStep, (std::vector<int>{0, 0})) << "the rebuilds wait for the step's end";
    EXPECT_EQ(window.actionGridRebuilds, 1);
    // A step that asks for none rebuilds nothing.
    ai.rebuildsPerStep = 0;
    system.Update();
    EXPECT_EQ(window.actionGridRebuilds, 1);
    // Outside the step a rebuild is made at once; holds inside holds wait for the outermost.
    SetupActionGridSlots();
    EXPECT_EQ(window.actionGridRebuilds, 2);
    {
        const ActionGridRebuildsHeld outer;
        {
            const ActionGridRebuildsHeld inner;
            SetupActionGridSlots();
            SetupActionGridSlots();
        }
        EXPECT_EQ(window.actionGridRebuilds, 2);
    }
    EXPECT_EQ(window.actionGridRebuilds, 3);
    {
        const ActionGridRebuildsHeld held;
    }
    EXPECT_EQ(window.actionGridRebuilds, 3) << "a hold that was asked nothing rebuilds nothing";
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv

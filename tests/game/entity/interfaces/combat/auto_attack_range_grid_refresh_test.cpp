// Every new auto-attack range of a unit rebuilds the action grid, whose buttons show the
// range; a squad or a fighter told None keeps the local area and still rebuilds the grid.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/attacker.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"

namespace Zorv::Testing {
namespace {

TEST(AutoAttackRangeGridRefresh, EachNewRangeRebuildsTheActionGridOnce) {
    HeadlessGame game;
    game.LoadRegistry();
    struct Case {
        const char* what;
        CombatKind kind;
        int range;
        int stored;
    };
    const Case cases[] = {
        {"a capital ship: none", CombatKind{}, AutoAttackRange::None, AutoAttackRange::None},
        {"a capital ship: the well", CombatKind{}, AutoAttackRange::GravityWell, AutoAttackRange::GravityWell},
        {"a frigate: the local area", CombatKind{false, true}, AutoAttackRange::LocalArea, AutoAttackRange::LocalArea},
        {"a squad: none becomes the local area", CombatKind{false, false, false, true}, AutoAttackRange::None,
         AutoAttackRange::LocalArea},
        {"a fighter: none becomes the local area", CombatKind{false, false, false, false, true}, AutoAttackRange::None,
         AutoAttackRange::LocalArea},
        {"a squad: the well", CombatKind{false, false, false, true}, AutoAttackRange::GravityWell,
         AutoAttackRange::GravityWell},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatTestEntity unit(++id, c.kind);
        RecordingChatWindow hud;
        unit.SetAutoAttackRange(c.range);
        EXPECT_EQ(unit.GetAutoAttackRange(), c.stored);
        EXPECT_EQ(hud.actionGridRebuilds, 1);
        // The same range again is still a setting the grid shows.
        unit.SetAutoAttackRange(c.range);
        EXPECT_EQ(hud.actionGridRebuilds, 2);
    }
}

}  // namespace
}  // namespace Zorv::Testing

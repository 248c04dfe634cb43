// The computer player's checksum while a save of the older form is read, seen from outside:
// that form has no minor-faction planner, so its savings take no part in the sum, while the
// current form counts them.
#include <gtest/gtest.h>

#include "engine/archive/checksum.h"
#include "game/ai/player_ai.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

TEST(PlayerAIOlderSave, TheMinorFactionPlannersSavingsCountOnlyInTheCurrentForm) {
    HeadlessGame game;
    TestPlayers players(game.GetGalaxy(), 2);
    PlayerAI& ai = players[1].GetPlayerAI();
    ai.npcType = -1;
    struct Case {
        int version;
        bool counted;
    };
    for (const Case& c : {Case{-1, true}, Case{194, true}, Case{192, false}, Case{36, false}}) {
        SCOPED_TRACE(c.version);
        g_SaveGameVersion = c.version;
        ai.minorFactionAbilityAI.savingsCredits = 0.0f;
        ai.minorFactionAbilityAI.savingsMetal = 0.0f;
        ai.minorFactionAbilityAI.savingsCrystal = 0.0f;
        const uint32_t without = ai.GetCheckSum();
        ai.minorFactionAbilityAI.savingsCredits = 250.0f;
        ai.minorFactionAbilityAI.savingsMetal = 40.0f;
        ai.minorFactionAbilityAI.savingsCrystal = 12.5f;
        const uint32_t savings = CheckSum::Fletcher32(250.0f) + CheckSum::Fletcher32(40.0f) + CheckSum::Fletcher32(12.5f) -
                                 3u * CheckSum::Fletcher32(0.0f);
        EXPECT_EQ(ai.GetCheckSum() - without, c.counted ? savings : 0u);
    }
    g_SaveGameVersion = -1;
}

}  // namespace
}  // namespace Zorv::Testing

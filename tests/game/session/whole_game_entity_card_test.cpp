// The entity card of the sample game as a player reads it: the cursor resting on one of the
// player's own entities in the main view (the home planet or a ship of the quick start beside
// it) shows that entity's card, drawn on the screen right-aligned above the bottom bar, its
// header naming the entity and the player who owns it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/userinput/user_interface.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/game_setup.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"
#include "game/session/game.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/card_rows.h"
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

TEST(WholeGameEntityCardTest, RestingOnAnOwnEntityShowsItsCardNamingItAndItsOwner) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));

    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    Entity* home = active->GetIPlayerPtr()->GetEntities().homePlanet;
    ASSERT_NE(home, nullptr);
    // The view is brought onto the home planet, as the game's opening does; the cursor rests
    // on the middle of the view, where the planet and the ships of the quick start stand.
    g_CameraSystem.GetCameraController(0).FocusOnHomePlanet(home);
    whole.Frames(30);
    DrawRecord record;
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    whole.MoveCursorTo({512, 384});
    whole.Frames(3);
    record.Clear();
    whole.Frame();
    Entity* under = GetUserInterface()->GetEntityUnderCursor();
    ASSERT_NE(under, nullptr) << "the middle of the view shows the home planet or its ships";
    ASSERT_NE(under->GetIPlayerOwnedPtr(), nullptr);
    EXPECT_EQ(under->GetIPlayerOwnedPtr()->GetPlayerIndex(), g_Game->GetPlayerSystem()->GetActivePlayerIndex());
    const std::vector<std::u16string> rows = CardRows(record);
    ASSERT_FALSE(rows.empty()) << "no card is drawn for the entity under the cursor";
    const std::u16string entityName = GetEntityDisplayName(under);
    const std::u16string ownerName(active->GetIPlayerPtr()->name.CStr());
    ASSERT_FALSE(entityName.empty());
    bool named = false;
    bool owned = false;
    for (const std::u16string& row : rows) {
        named = named || row.find(entityName) != std::u16string::npos;
        owned = owned || row.find(ownerName) != std::u16string::npos;
    }
    EXPECT_TRUE(named) << StringConvert::ToUtf8(entityName) << DumpRows(rows);
    EXPECT_TRUE(owned) << StringConvert::ToUtf8(ownerName) << DumpRows(rows);
    whole.ExpectNoFaults("resting on an own entity");
}

}  // namespace
}  // namespace Zorv::Testing

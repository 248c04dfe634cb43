// The entity card of the sample game as a player reads it: the cursor resting on one of the
// player's own entities in the main view (the home planet or a ship of the quick start beside
// it) shows that entity's card, drawn on the screen right-aligned above the bottom bar, its
// header naming the entity and the player who owns it.
#include <gtest/gtest.h>

#include <map>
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
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

std::u16string Trimmed(const std::u16string& text) {
    size_t first = text.find_first_not_of(u' ');
    size_t last = text.find_last_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
}

// The card is drawn over everything else: its texts are the frame's last run of texts inside
// its place, right-aligned above the bottom bar.
std::vector<std::u16string> CardRows(const DrawRecord& record) {
    const Rectangle card{1024 - 320, 0, 1024, 544};
    const std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
    size_t first = texts.size();
    while (first > 0) {
        const Rectangle& area = texts[first - 1].area;
        if (area.left < card.left || area.right > card.right || area.top < card.top || area.bottom > card.bottom) {
            break;
        }
        --first;
    }
    std::map<int, std::map<int, std::u16string>> rows;
    for (size_t i = first; i < texts.size(); ++i) rows[texts[i].area.top][texts[i].area.left] += texts[i].text;
    std::vector<std::u16string> result;
    for (const auto& [top, pieces] : rows) {
        std::u16string row;
        for (const auto& [left, text] : pieces) row += text;
        result.push_back(Trimmed(row));
    }
    return result;
}

std::string Dump(const std::vector<std::u16string>& rows) {
    std::string all;
    for (const std::u16string& row : rows) all += "\n  [" + StringConvert::ToUtf8(row) + "]";
    return all;
}

TEST(WholeGameEntityCardTest, RestingOnAnOwnEntityShowsItsCardNamingItAndItsOwner) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(10);
    whole.ExpectNoFaults("game start");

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
    EXPECT_TRUE(named) << StringConvert::ToUtf8(entityName) << Dump(rows);
    EXPECT_TRUE(owned) << StringConvert::ToUtf8(ownerName) << Dump(rows);
    whole.ExpectNoFaults("resting on an own entity");
}

}  // namespace
}  // namespace Zorv::Testing

// The entity cards of the sample game as a player reads them: resting the cursor on each of
// the player's own entities the main view shows at the start (the home planet and the ships of
// the quick start beside it) shows a card whose every row is a text written for a player, not
// a string id turned into words, and lies in the card's place.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/session/game.h"
#include "game/userinput/user_interface.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/card_rows.h"
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/round_trip.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// Letters and digits only, in lower case.
std::string Folded(const std::string& text) {
    std::string folded;
    for (unsigned char c : text) {
        if (std::isalnum(c)) folded += static_cast<char>(std::tolower(c));
    }
    return folded;
}

// The sample string table's texts that only spell out their own id ("Infocard stringinfo
// shields" for "IDS_INFOCARD_STRINGINFO_SHIELDS").
std::set<std::string> IdsTurnedIntoWords() {
    std::ifstream in(SampleFile("game/String/English.str"));
    static const std::regex idLine("\tID \"(.*)\"");
    static const std::regex valueLine("\tValue \"(.*)\"");
    std::set<std::string> texts;
    std::string line, id;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, idLine)) {
            id = m[1];
        } else if (std::regex_match(line, m, valueLine) && !id.empty()) {
            const std::string value = m[1];
            std::string bare = id.rfind("IDS", 0) == 0 ? id.substr(3) : id;
            if (!value.empty() && Folded(value) == Folded(bare)) texts.insert(value);
            id.clear();
        }
    }
    return texts;
}

// Where the main view showed the entity in the last frame, as its mesh or as its icon, left of
// the card's place.
bool ScreenPointOf(Entity* entity, Point& point) {
    IRender* render = entity->GetIRenderPtr();
    if (render == nullptr) return false;
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    if (render->IsCameraStampCurrent(0)) {
        if (!g_CameraSystem.GetCamera(0).ProjectToScreen(render->GetRenderPosition(), point)) return false;
    } else if (icon != nullptr && icon->GetVisibility(0).IsCacheValid() && icon->GetVisibility(0).fade.value > 0.0f) {
        const Rectangle& area = icon->GetVisibility(0).area;
        point = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    } else {
        return false;
    }
    return point.x > 40 && point.x < 684 && point.y > 120 && point.y < 560;
}

TEST(WholeGameCardTextsTest, EveryRowOfTheOwnEntitiesCardsIsWrittenForAPlayer) {
    const std::set<std::string> placeholders = IdsTurnedIntoWords();
    ASSERT_FALSE(placeholders.empty());
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(10);
    whole.ExpectNoFaults("game start");

    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    PlayerEntities& owned = active->GetIPlayerPtr()->GetEntities();
    ASSERT_NE(owned.homePlanet, nullptr);
    g_CameraSystem.GetCameraController(0).FocusOnHomePlanet(owned.homePlanet);
    whole.Frames(30);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);

    // The cursor rests first on the middle of the view and on the quick start's ships by the
    // home planet, then on points across the view; each entity met shows its card once.
    std::vector<Point> points{{512, 384}};
    for (PlayerEntities::EntityList* list : {&owned.ownedFrigates, &owned.ownedCapitalShips}) {
        for (Entity* ship : *list) {
            Point at;
            if (ScreenPointOf(ship, at)) points.push_back(at);
        }
    }
    for (int y = 140; y < 560; y += 40) {
        for (int x = 60; x < 680; x += 40) points.push_back({x, y});
    }
    std::set<Entity*> seen;
    int cards = 0;
    DrawRecord record;
    for (const Point& point : points) {
        whole.MoveCursorTo(point);
        whole.Frames(3);
        Entity* entity = GetUserInterface()->GetEntityUnderCursor();
        if (entity == nullptr || !seen.insert(entity).second) continue;
        record.Clear();
        whole.Frame();
        const std::vector<std::u16string> rows = CardRows(record);
        // A card wider than its place (a long row) is not drawn where a player reads it.
        const IPlayerOwned* playerOwned = entity->GetIPlayerOwnedPtr();
        if (playerOwned != nullptr && playerOwned->GetPlayerIndex() == g_Game->GetPlayerSystem()->GetActivePlayerIndex()) {
            EXPECT_FALSE(rows.empty()) << "no card in its place for " << StringConvert::ToUtf8(GetEntityDisplayName(entity));
        }
        if (rows.empty()) continue;
        ++cards;
        for (const std::u16string& row : rows) {
            const std::string text = StringConvert::ToUtf8(row);
            for (const std::string& placeholder : placeholders) {
                EXPECT_EQ(text.find(placeholder), std::string::npos)
                    << "the card of " << StringConvert::ToUtf8(GetEntityDisplayName(entity)) << " shows \""
                    << placeholder << "\"" << DumpRows(rows);
            }
        }
    }
    EXPECT_GE(cards, 3) << "the home planet's modules, the ships of the quick start and the asteroids show cards";
    whole.ExpectNoFaults("the cards");
}

}  // namespace
}  // namespace Zorv::Testing

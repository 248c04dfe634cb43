// The entity cards of the sample game as a player reads them: resting the cursor on each
// entity the main view shows at the start (the home planet's modules, the ships of the quick
// start, the asteroids), on a ship sent away by a right click and on the home planet itself
// shows a card in the card's place whose every row is a text written for a player, not a
// string id turned into words.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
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

void ExpectWrittenForAPlayer(const std::vector<std::u16string>& rows, const std::set<std::string>& placeholders,
                             Entity* entity) {
    for (const std::u16string& row : rows) {
        const std::string text = StringConvert::ToUtf8(row);
        for (const std::string& placeholder : placeholders) {
            EXPECT_EQ(text.find(placeholder), std::string::npos)
                << "the card of " << StringConvert::ToUtf8(GetEntityDisplayName(entity)) << " shows \"" << placeholder
                << "\"" << DumpRows(rows);
        }
    }
}

TEST(WholeGameCardTextsTest, EveryRowOfTheOpeningViewsCardsAndOfAMovedShipsCardIsWrittenForAPlayer) {
    const std::set<std::string> placeholders = IdsTurnedIntoWords();
    ASSERT_FALSE(placeholders.empty());
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));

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
    std::optional<Point> asteroidAt;
    DrawRecord record;
    for (const Point& point : points) {
        whole.MoveCursorTo(point);
        whole.Frames(3);
        Entity* entity = GetUserInterface()->GetEntityUnderCursor();
        if (entity == nullptr || !seen.insert(entity).second) continue;
        if (entity->GetIResourceAsteroidPtr() != nullptr) asteroidAt = point;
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
        ExpectWrittenForAPlayer(rows, placeholders, entity);
    }
    EXPECT_GE(cards, 3) << "the home planet's modules, the ships of the quick start and the asteroids show cards";
    whole.ExpectNoFaults("the cards");

    // A ship of the quick start, clicked and sent by a right click to an asteroid by the home
    // planet: its card tells the order it follows.
    ASSERT_TRUE(asteroidAt.has_value());
    Entity* ship = nullptr;
    Point at;
    for (Entity* frigate : owned.ownedFrigates) {
        if (ScreenPointOf(frigate, at)) {
            ship = frigate;
            break;
        }
    }
    ASSERT_NE(ship, nullptr);
    whole.MoveCursorTo(at);
    whole.Frames(2);
    ASSERT_EQ(GetUserInterface()->GetEntityUnderCursor(), ship);
    ASSERT_TRUE(whole.ClickAt(at));
    whole.Frames(2);
    ASSERT_TRUE(whole.ClickAt(*asteroidAt, 1));
    whole.Frames(5);
    ASSERT_TRUE(ScreenPointOf(ship, at));
    whole.MoveCursorTo(at);
    whole.Frames(3);
    ASSERT_EQ(GetUserInterface()->GetEntityUnderCursor(), ship);
    record.Clear();
    whole.Frame();
    const std::vector<std::u16string> rows = CardRows(record);
    ASSERT_FALSE(rows.empty());
    ExpectWrittenForAPlayer(rows, placeholders, ship);
    bool moving = false;
    for (const std::u16string& row : rows) moving = moving || row.find(u"Moving") != std::u16string::npos;
    EXPECT_TRUE(moving) << DumpRows(rows);
    whole.ExpectNoFaults("the ordered ship's card");

    // The home planet: its disc, where no module or ship stands in front of it.
    Point planetAt;
    if (!seen.count(owned.homePlanet) && g_CameraSystem.GetCamera(0).ProjectToScreen(
                                             owned.homePlanet->GetIRenderPtr()->GetRenderPosition(), planetAt)) {
        for (int dy = -150; dy <= 150 && !seen.count(owned.homePlanet); dy += 10) {
            for (int dx = -150; dx <= 150 && !seen.count(owned.homePlanet); dx += 10) {
                whole.MoveCursorTo({planetAt.x + dx, planetAt.y + dy});
                if (GetUserInterface()->GetEntityUnderCursor() != owned.homePlanet) continue;
                whole.Frames(2);
                if (GetUserInterface()->GetEntityUnderCursor() != owned.homePlanet) continue;
                seen.insert(owned.homePlanet);
                record.Clear();
                whole.Frame();
                const std::vector<std::u16string> rows = CardRows(record);
                EXPECT_FALSE(rows.empty()) << "no card in its place for the home planet";
                ExpectWrittenForAPlayer(rows, placeholders, owned.homePlanet);
                ++cards;
            }
        }
    }
    EXPECT_TRUE(seen.count(owned.homePlanet)) << "the home planet is met";
    whole.ExpectNoFaults("the home planet's card");
}

}  // namespace
}  // namespace Zorv::Testing

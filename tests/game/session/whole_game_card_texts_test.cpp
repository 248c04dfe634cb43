// The entity cards of the sample game as a player reads them: resting the cursor on each
// entity the main view shows at the start (the home planet's modules, the ships of the quick
// start, the asteroids), on a ship sent away by a right click and on the home planet itself
// shows a card in the card's place whose every row is a text written for a player, not a
// string id turned into words.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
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
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/screens/player_screen.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/user_input_grid.h"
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

// The cards a player meets by resting the cursor on each control of a window: the texts of
// the card painted in its place that are string ids turned into words, and the number of
// cards seen.
struct CardWalk {
    int cards = 0;
    std::set<std::string> idWords;
};

void CollectControls(Window& window, std::vector<Window*>& controls) {
    for (Window* child : window.GetChildren()) {
        if (child == nullptr || !child->IsVisibleInTree()) continue;
        if (child->GetChildren().Size() == 0) {
            const Rectangle area = WholeGame::ScreenArea(*child);
            if (area.right - area.left > 4 && area.bottom - area.top > 4 && area.left >= 0 && area.top >= 0 &&
                area.right <= 1024 && area.bottom <= 768) {
                controls.push_back(child);
            }
        } else {
            CollectControls(*child, controls);
        }
    }
}

// The card drawn this frame: the texts at the end of the frame inside the area the card
// window says it covered.
std::vector<std::u16string> PaintedCard(WholeGame& whole, DrawRecord& record) {
    record.Clear();
    whole.Frame();
    const Rectangle area = g_DetailedInfoCardWindow->GetLastCardArea();
    if (area.right <= area.left || area.bottom <= area.top) return {};
    return CardRows(record, area);
}

void CountIdWords(const std::vector<std::u16string>& rows, const std::set<std::string>& placeholders,
                  CardWalk& walk) {
    if (rows.empty()) return;
    ++walk.cards;
    for (const std::u16string& row : rows) {
        const std::string text = StringConvert::ToUtf8(row);
        for (const std::string& placeholder : placeholders) {
            if (text.find(placeholder) != std::string::npos) walk.idWords.insert(placeholder);
        }
    }
}

// The middle of each control of the window.
std::vector<Point> ControlPoints(Window& root) {
    std::vector<Window*> controls;
    CollectControls(root, controls);
    std::vector<Point> points;
    for (Window* control : controls) {
        const Rectangle area = WholeGame::ScreenArea(*control);
        points.push_back({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    return points;
}

// The middle of each slot of the bottom bar's action grid that holds an action.
std::vector<Point> ActionGridPoints() {
    UserInputGrid& grid = g_HUD->GetBottomWindow()->gridWindow.userInputGrid;
    std::vector<Point> points;
    for (int i = 0; i < UserInputGrid::kSlotCount; ++i) {
        const Point slot = UserInputGrid::PointOfIndex(i);
        if (!grid.IsPointInUse(slot)) continue;
        const Rectangle& area = grid.GetSlot(slot).area;
        points.push_back({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    return points;
}

CardWalk WalkPoints(WholeGame& whole, const std::vector<Point>& points, const std::set<std::string>& placeholders) {
    CardWalk walk;
    DrawRecord record;
    for (const Point& point : points) {
        whole.MoveCursorTo(point);
        whole.Frames(2);
        CountIdWords(PaintedCard(whole, record), placeholders, walk);
    }
    return walk;
}

// A left click on the first point of the main view where the entity is under the cursor.
bool ClickEntity(WholeGame& whole, Entity* entity) {
    Point at;
    if (ScreenPointOf(entity, at)) {
        whole.MoveCursorTo(at);
        whole.Frames(2);
        if (GetUserInterface()->GetEntityUnderCursor() == entity) return whole.ClickAt(at);
    }
    Point centre;
    if (!g_CameraSystem.GetCamera(0).ProjectToScreen(entity->GetIRenderPtr()->GetRenderPosition(), centre)) return false;
    for (int dy = -150; dy <= 150; dy += 10) {
        for (int dx = -150; dx <= 150; dx += 10) {
            const Point point{centre.x + dx, centre.y + dy};
            if (point.x < 40 || point.x > 684 || point.y < 120 || point.y > 560) continue;
            whole.MoveCursorTo(point);
            if (GetUserInterface()->GetEntityUnderCursor() != entity) continue;
            whole.Frames(2);
            if (GetUserInterface()->GetEntityUnderCursor() == entity) return whole.ClickAt(point);
        }
    }
    return false;
}

// The cards of the sample game's controls, kind by kind: the action buttons of the home
// planet, a frigate and a capital ship of the quick start, the top bar, the research screen
// and the player screen. Of the texts the sample's string table only spells out as its id in
// words, none is left on these cards (each of these cards showed several before its texts
// were written).
TEST(WholeGameCardTextsTest, TheCardsOfTheHudsControlsAndScreensShowNoIdTurnedIntoWords) {
    const std::set<std::string> placeholders = IdsTurnedIntoWords();
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));
    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    PlayerEntities& owned = active->GetIPlayerPtr()->GetEntities();
    ASSERT_NE(owned.homePlanet, nullptr);
    g_CameraSystem.GetCameraController(0).FocusOnHomePlanet(owned.homePlanet);
    whole.Frames(30);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    ASSERT_NE(g_HUD, nullptr);

    struct Kind {
        const char* name;
        // Opens what the kind's controls belong to; false when it cannot be reached.
        std::function<bool()> open;
        std::function<std::vector<Point>()> points;
        int minimumCards;
    };
    const auto clickOneOf = [&](PlayerEntities::EntityList& ships) {
        for (Entity* ship : ships) {
            if (ClickEntity(whole, ship)) return true;
        }
        // None in the view: the camera goes to the first.
        if (ships.IsEmpty()) return false;
        g_CameraSystem.GetCameraController(0).FocusOnEntity(*ships.Begin(), false, false, 0.0f);
        whole.Frames(30);
        return ClickEntity(whole, *ships.Begin());
    };
    constexpr int kKeyF1 = 0x3B;
    constexpr int kKeyF2 = 0x3C;
    constexpr int kKeyEscape = 0x01;
    const Kind kinds[] = {
        {"the home planet's action buttons", [&] { return ClickEntity(whole, owned.homePlanet); },
         ActionGridPoints, 3},
        {"a frigate's action buttons", [&] { return clickOneOf(owned.ownedFrigates); },
         ActionGridPoints, 3},
        {"a capital ship's action buttons", [&] { return clickOneOf(owned.ownedCapitalShips); },
         ActionGridPoints, 3},
        {"the top bar", [&] { return true; }, [&] { return ControlPoints(*g_HUD->GetTopWindow()); }, 3},
        {"the research screen",
         [&] {
             whole.Tap(kKeyF2);
             whole.Frames(3);
             return g_HUD->GetChild(HUD::ChildResearchScreen)->IsVisible();
         },
         [&] { return ControlPoints(*g_HUD->GetChild(HUD::ChildResearchScreen)); }, 3},
        {"the player screen",
         [&] {
             whole.Tap(kKeyEscape);
             whole.Frames(3);
             whole.Tap(kKeyF1);
             whole.Frames(3);
             return static_cast<Window*>(g_HUD->GetPlayerScreen())->IsVisible();
         },
         [&] { return ControlPoints(*g_HUD->GetPlayerScreen()); }, 1},
    };
    int total = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(kind.open()) << "cannot reach " << kind.name;
        whole.Frames(3);
        const CardWalk walk = WalkPoints(whole, kind.points(), placeholders);
        EXPECT_GE(walk.cards, kind.minimumCards) << kind.name << " show cards";
        std::string found;
        for (const std::string& words : walk.idWords) found += "\n  " + words;
        EXPECT_EQ(walk.idWords.size(), 0u) << kind.name << ": " << walk.cards << " cards show ids turned into words:" << found;
        total += walk.cards;
        whole.ExpectNoFaults(kind.name);
    }
    EXPECT_GE(total, 20);
}

}  // namespace
}  // namespace Zorv::Testing

/*
 * Draws the statistics sampled during a game as line graphs, with one tab for each group of
 * statistics. The tabs share one layout and one player button definition, both owned by the
 * screen, while each keeps its own selected statistic and its own choice of shown players. Paint
 * places the player buttons, has a StatsLineCoordGenerator produce each player's line and prints
 * the labels; OnCursorOver turns the same horizontal mapping round to find the sample under the
 * cursor. Samples, players and time are read afresh from the game on each call, and a missing one
 * leads to an early return or a neutral value.
 */
#include "game/window/screens/stats_screen.h"

#include <cmath>
#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/network/network_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "engine/render/font/font_id.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/player/game_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// The online lobby service's network mode.
constexpr int kNetworkModeLobbyService = 2;

const GameStats* Stats() { return g_Game != nullptr ? g_Game->GetGameStats() : nullptr; }

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// The graph draws and answers the cursor only once a game has been played since start-up.
bool HasGameBeenStarted() { return g_Game != nullptr && g_Game->HasAnyGameStarted(); }

// A slot beyond the setup's own slots counts as empty, so callers may run through all their
// buttons without knowing how many slots the game has.
bool IsSlotOccupied(const PlayerSystem* players, int slot) {
    return players != nullptr && slot >= 0 && slot < players->playerSetup.slots.Size() &&
           players->playerSetup.slots[slot].IsPlayer();
}

Color PlayerColour(int slot, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(slot, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
}

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

Point ScalePoint(const Point& point) { return {ScaleByUIScale(point.x), ScaleByUIScale(point.y)}; }

// A label value as a whole number; values beyond the int range stop at its ends.
int ClampToInt(double value) {
    // Only NaN differs from itself, and it becomes 0. The tests come before the cast because
    // converting NaN or a number outside the int range is undefined in C++; 3000000000.0 comes
    // back as INT32_MAX.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(value);
}

// Must stay in ascending order, because GetNiceValue takes the first entry that is not below its
// value. From 10 to 1,000,000 the steps go 1, 2, 5; after that they are powers of ten.
const float kNiceValues[] = {0.0f,      10.0f,      20.0f,      50.0f,       100.0f,    200.0f,    500.0f,
                             1000.0f,   2000.0f,    5000.0f,    10000.0f,    20000.0f,  50000.0f,  100000.0f,
                             200000.0f, 500000.0f,  1000000.0f, 10000000.0f, 100000000.0f};

}  // namespace

// ----- shared layout ----------------------------------------------------------------------

void StatsContentWindowSharedDef::ReadContents(Archive& archive) {
    // The areas are kept unscaled and relative to the tab's corner; Placed turns them into screen
    // areas when they are used.
    archive.ReadRectangle(u"gameStatTypeListArea", gameStatTypeListArea);
    archive.ReadInt(u"gameStatTypeListItemGap", gameStatTypeListItemGap);
    archive.ReadRectangle(u"minValueArea", minValueArea);
    archive.ReadRectangle(u"maxValueArea", maxValueArea);
    archive.ReadRectangle(u"maxTimeArea", maxTimeArea);
    archive.ReadRectangle(u"graphArea", graphArea);
    archive.ReadRectangle(u"graphBackdropArea", graphBackdropArea);
    archive.ReadPoint(u"showPlayerButtonTopLeft", showPlayerButtonTopLeft);
    archive.ReadSize(u"showPlayerButtonSize", showPlayerButtonSize);
    archive.ReadPoint(u"showPlayerButtonStride", showPlayerButtonStride);
    archive.ReadInt(u"spacingBetweenGraphLines", spacingBetweenGraphLines);
    archive.ReadSingleLine(u"minValueUnderlay", minValueUnderlay);
    archive.ReadSingleLine(u"minValueOverlay", minValueOverlay);
    archive.ReadSingleLine(u"maxValueUnderlay", maxValueUnderlay);
    archive.ReadSingleLine(u"maxValueOverlay", maxValueOverlay);
    archive.ReadSingleLine(u"maxTimeUnderlay", maxTimeUnderlay);
    archive.ReadSingleLine(u"maxTimeOverlay", maxTimeOverlay);
    archive.ReadSingleLine(u"graphUnderlay", graphUnderlay);
    archive.ReadSingleLine(u"graphOverlay", graphOverlay);
}

// ----- line generator ---------------------------------------------------------------------

float StatsLineCoordGenerator::GetNiceValue(float value) {
    // Rounds up to the next label value: 130 gives 200, 10 stays 10, and a negative value gives 0.
    // A value above the last entry comes back unchanged.
    for (float nice : kNiceValues) {
        if (nice >= value) return nice;
    }
    return value;
}

// Rounds to the nearest whole number, a tie going to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4. NaN and infinities give 0.
int StatsLineCoordGenerator::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    const double lower = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - lower;
    double rounded = lower;
    if (rest > 0.5) {
        rounded = lower + 1.0;
    } else if (rest == 0.5) {
        // Comparing with 0 also works below zero, where fmod of an odd number is -1: for -2.5 the
        // floor is -3, which is odd, so the result is -2.
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return ClampToInt(rounded);
}

// The share of the game's time that had passed before the first sample, which is where the lines
// begin. A first sample at 60 seconds in a game now at 240 seconds gives 0.25, a quarter of the
// way across.
float StatsLineCoordGenerator::GetXPercStartOffset() const {
    const GameStats* stats = Stats();
    const double now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTime() : 0.0;
    // Put as a negated comparison so that NaN is caught together with zero and negative times; the
    // division below needs a time above 0.
    if (stats == nullptr || !(now > 0.0)) return 0.0f;
    // A history said to start after the present (a saved game's odd record) starts at the
    // right edge; one before the game's start at the left.
    const double offset = static_cast<double>(stats->firstSampleTime) / now;
    if (!(offset > 0.0)) return 0.0f;
    return offset < 1.0 ? static_cast<float>(offset) : 1.0f;
}

// False for a statistic whose smallest and largest samples lie less than 0.01 apart. The type is
// checked first because it indexes the value arrays, and -1 is a possible type when nothing is
// selected.
bool StatsLineCoordGenerator::HasValues() const {
    const GameStats* stats = Stats();
    if (stats == nullptr || statType < 0 || statType >= GameStatType::Count) return false;
    return std::fabs(stats->maxSampledStats.values[statType] - stats->minSampledStats.values[statType]) >= 0.01f;
}

// The height of a player's line at position t, from 0 at the bottom label to 1 at the top label.
float StatsLineCoordGenerator::GetYPerc(float t) const {
    const GameStats* stats = Stats();
    if (stats == nullptr || statType < 0 || statType >= GameStatType::Count) return 0.0f;
    const int sampleCount = stats->GetSampleCount();
    // Spreads t from 0 to 1 over the samples: with 11 samples, t = 1 gives the last index, 10, and
    // t = 0.25 gives 2.5, which rounds to sample 2.
    const int sampleIndex = RoundHalfToEven(static_cast<float>(sampleCount - 1) * t);
    // Without samples no index is valid, so this would be reached; Paint checks the sample count
    // before it draws lines.
    if (sampleIndex < 0 || sampleIndex >= sampleCount) {
        ZV_ASSERT_MSG(false, u"sampleIndex >= 0 && sampleIndex < sampleCount");
        return 0.0f;
    }
    // Both ends use the values that Paint prints as labels. With extremes of 20 and 430 the labels
    // are 20 and 500, so a sample of 260 lies at 240 / 480 = 0.5.
    const float bottom = GetNiceValue(stats->minSampledStats.values[statType]);
    const float range = GetNiceValue(stats->maxSampledStats.values[statType]) - bottom;
    // Extremes that round to the same label, such as 3 and 7, which both become 10, leave nothing
    // to divide by; the line then lies along the bottom.
    if (!(range > 0.0f)) return 0.0f;
    // Measured from the smallest value's label, so that a statistic that never falls to 0
    // still lies between its two labels; the line never leaves its area.
    const float fraction = (stats->GetSampledStatValue(statType, playerIndex, sampleIndex) - bottom) / range;
    if (!(fraction > 0.0f)) return 0.0f;
    return fraction < 1.0f ? fraction : 1.0f;
}

// ----- player buttons ---------------------------------------------------------------------

Brush* StatsContentWindow::ShowPlayerButton::GetThemeImage() {
    // This test also proves that g_Game is not null, which the line fetching the themes relies on.
    // From there the way leads from the slot to its entity, its player, the theme group and the
    // planet icon, and a missing link gives no image.
    if (!HasGameBeenStarted()) return nullptr;
    PlayerSystem* players = Players();
    PlayerThemesDef* themes = g_Game->GetPlayerThemesDef();
    if (players == nullptr || themes == nullptr || playerIndex < 0 || playerIndex >= PlayerSetup::MaxNormalPlayerCount) {
        return nullptr;
    }
    Entity* entity = players->normalPlayers[playerIndex];
    const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return nullptr;
    // The group is found by its name on each call, and -1 means that no group has that name.
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::PlanetIcon, player->themeRef.themeIndex)
                                 : nullptr;
}

// Takes its colour from the same source as the player's line, so the row of buttons serves as the
// graph's legend.
void StatsContentWindow::ShowPlayerButton::GetColor(Color& colour) { colour = PlayerColour(playerIndex, GetAlpha()); }

// ----- tab --------------------------------------------------------------------------------

StatsContentWindow::StatsContentWindow(const Char* name, PlayerThemeButtonDef* playerButtonDef,
                                       StatsContentWindowSharedDef* sharedDef_, int statGroup_)
    : FixedIconAndTextTabContentWindow(name),
      sharedDef(sharedDef_),
      statGroup(statGroup_),
      gameStatTypeList(u"gameStatTypeList", 2, 1, 1) {
    AddChild(&gameStatTypeList);
    for (int i = 0; i < kPlayerButtonCount; ++i) {
        // One definition serves the buttons of all tabs; what tells the buttons apart is their
        // slot index.
        showPlayerButtons[i].def = playerButtonDef;
        showPlayerButtons[i].playerIndex = i;
        // Shown by the first paint after a game has started, for the occupied slots only.
        showPlayerButtons[i].SetVisible(false);
        AddChild(&showPlayerButtons[i]);
    }
    gameStatTypeList.RemoveAllItems();
    // Each item carries its statistic type as its value, so GetSelectedStatType reads the type
    // straight from the selected item and needs no table from row to type.
    const GameStats::StatTypeList types = GameStats::GetStatTypesOfGroup(statGroup);
    for (int i = 0; i < types.count; ++i) {
        const Char* statName = GameStatType::ToString(types.types[i]);
        FixedString<128> stringId;
        stringId.Format(u"IDS_GameStat_%s", statName != nullptr ? statName : u"");
        // The text is looked up once, at construction. If the string system has not started by
        // then, the list shows the string ids themselves.
        const bool hasStrings = g_StringSystem != nullptr && g_StringSystem->HasStartedUp();
        const Char* text = hasStrings ? g_StringSystem->GetString(stringId.CStr()) : stringId.CStr();
        gameStatTypeList.AddItem(TextListItem(0, text != nullptr ? text : stringId.CStr(), types.types[i]));
    }
    // Selecting the first row gives the graph a statistic from the outset; with an empty group
    // nothing is selected and the type stays -1.
    if (gameStatTypeList.GetItemCount() > 0) gameStatTypeList.SelectItem(0, true);
}

StatsContentWindow::~StatsContentWindow() {
    for (int i = kPlayerButtonCount - 1; i >= 0; --i) RemoveChild(&showPlayerButtons[i]);
    RemoveChild(&gameStatTypeList);
}

// The type of the selected row, or -1 without a selection; Paint then draws the empty graph.
int StatsContentWindow::GetSelectedStatType() const {
    const int index = gameStatTypeList.GetFirstSelectedIndex();
    if (index < 0 || index >= gameStatTypeList.GetItemCount()) return -1;
    return gameStatTypeList.GetItem(index).value;
}

// Scales first and moves second, because the tab's corner is already in screen pixels. At a scale
// of 2 with the tab's left edge at 100, a layout left of 10 becomes 120.
Rectangle StatsContentWindow::Placed(const Rectangle& area) const {
    return Moved(ScaleAreaByUIScale(area), {GetArea().left, GetArea().top});
}

// Only the list is placed here; the player buttons, the graph and the labels get their places on
// each paint.
void StatsContentWindow::OnAreaChanged() {
    if (sharedDef == nullptr) return;
    gameStatTypeList.itemSpacing = ScaleByUIScale(sharedDef->gameStatTypeListItemGap);
    gameStatTypeList.SetArea(Placed(sharedDef->gameStatTypeListArea));
}

bool StatsContentWindow::OnCursorOver(const Point& point) {
    const GameStats* stats = Stats();
    if (!HasGameBeenStarted() || sharedDef == nullptr || stats == nullptr) return false;
    const Rectangle graph = Placed(sharedDef->graphArea);
    // Strict comparisons leave the border out, which also keeps the fraction below 1 and so the
    // sample within the last index.
    const bool inside = point.x > graph.left && point.x < graph.right && point.y > graph.top && point.y < graph.bottom;
    // Without a sample there is nothing to show.
    if (!inside || stats->GetSampleCount() <= 0) return false;
    const int width = graph.right - graph.left;
    // The start offset depends on neither the statistic nor the player, so a generator with -1 for
    // both will do.
    const int x0 = Math::FloorToInt(static_cast<float>(width) * StatsLineCoordGenerator(-1, -1).GetXPercStartOffset());
    // Finds how far along the lines the cursor is. With a width of 400 and an offset of 0.25 they
    // begin at x0 = 100; a cursor 250 pixels from the left edge gives 150 / 300 = 0.5, which is
    // sample 5 of 11. An offset of 1 leaves no width, and the fraction is then 0 without a
    // division.
    const float fraction =
        width - x0 > 0 ? static_cast<float>(point.x - (graph.left + x0)) / static_cast<float>(width - x0) : 0.0f;
    const int sample =
        StatsLineCoordGenerator::RoundHalfToEven(static_cast<float>(stats->GetSampleCount() - 1) * fraction);
    // To the left of the lines' start the fraction is negative; once it rounds below 0 there is no
    // sample to show.
    if (sample < 0) return false;
    DetailedInfoCardContext context;
    context.m_Type = DetailedInfoCardContext::Type::Statistic;
    context.statisticSample = sample;
    context.statisticType = GetSelectedStatType();
    // A tab without a text id passes no text to the card.
    context.text = textId.GetLength() > 0 ? GetTabButtonText() : nullptr;
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(context);
    return true;
}

// Paints one label in layers, the underlay first, then the text, then the overlay on top. It uses
// the painter without testing it and relies on Paint having done so.
void StatsContentWindow::PaintLabel(const Char* text, const Rectangle& area, BrushRef& underlay, BrushRef& overlay,
                                    bool shadow) {
    const float alpha = GetAlpha();
    const Color white(1.0f, 1.0f, 1.0f, alpha);
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(underlay.GetBrush(), area, white, 5));
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    Color colour = g_HUDColor != nullptr ? g_HUDColor->normal : Color(1.0f, 1.0f, 1.0f, 1.0f);
    // The HUD colour keeps its own alpha and is multiplied by the tab's, so the text fades
    // together with its brushes.
    colour.a *= alpha;
    info.colour = colour;
    info.fontIndex = FontID::StatisticsNumber;
    info.format.alignment[0] = 2;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    info.format.isWordWrapped = 0;
    info.format.hasNoShadow = shadow ? 0 : 1;
    g_WindowPainter->PaintFontText(info);
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(overlay.GetBrush(), area, white, 5));
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(area, Color(1.0f, 1.0f, 1.0f, 1.0f), 1);
}

void StatsContentWindow::Paint(const Point&) {
    if (!HasGameBeenStarted() || sharedDef == nullptr || g_WindowPainter == nullptr) return;
    StatsContentWindowSharedDef& def = *sharedDef;
    const PlayerSystem* players = Players();
    const float alpha = GetAlpha();

    // The buttons of the occupied slots follow one another; an empty slot leaves no hole.
    const Point topLeft{GetArea().left, GetArea().top};
    const Point firstButton = ScalePoint(def.showPlayerButtonTopLeft);
    const Size buttonSize = ScaleSizeByUIScale(def.showPlayerButtonSize);
    const Point stride = ScalePoint(def.showPlayerButtonStride);
    Point position{topLeft.x + firstButton.x, topLeft.y + firstButton.y};
    // Visibility is renewed on each paint. This has to happen before the lines are drawn, because
    // the loop below skips a player whose button is not visible.
    for (int i = 0; i < kPlayerButtonCount; ++i) {
        ShowPlayerButton& button = showPlayerButtons[i];
        if (IsSlotOccupied(players, i)) {
            button.SetVisible(true);
            button.SetArea({position.x, position.y, position.x + buttonSize.width, position.y + buttonSize.height});
            position.x += stride.x;
            position.y += stride.y;
        } else {
            button.SetVisible(false);
        }
    }

    const Rectangle backdrop = Placed(def.graphBackdropArea);
    const Color white(1.0f, 1.0f, 1.0f, alpha);
    // The underlay goes first and the overlay last, with the lines and labels between them.
    // Without a selected statistic or a sample these two brushes are all that is painted of the
    // graph.
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(def.graphUnderlay.GetBrush(), backdrop, white, 5));

    const GameStats* stats = Stats();
    const int statType = GetSelectedStatType();
    if (statType >= 0 && statType < GameStatType::Count && stats != nullptr && stats->GetSampleCount() > 0) {
        const Rectangle graph = Placed(def.graphArea);
        const int spacing = ScaleByUIScale(def.spacingBetweenGraphLines);
        int lineNumber = 0;
        for (int i = 0; i < kPlayerButtonCount; ++i) {
            if (!IsSlotOccupied(players, i)) continue;
            // Counted before the test for a hidden line, so the other players' lines keep their
            // places when one is switched off.
            ++lineNumber;
            const ShowPlayerButton& button = showPlayerButtons[i];
            if (!button.IsVisible() || !button.isShown) continue;
            // Each occupied slot's line is raised a little more than the one before, so that equal
            // values do not cover one another. With a spacing of 2 the third line lies 6 pixels
            // higher.
            const int up = lineNumber * spacing;
            const Rectangle lineArea{graph.left, graph.top - up, graph.right, graph.bottom - up};
            StatsLineCoordGenerator generator(statType, i);
            Prim2D::LineCoords coords;
            Prim2D::GenerateLineCoords(&coords, lineArea, generator);
            // The buffer has a fixed size, so this relies on the coordinates numbering no more
            // than N_MAX_LINE_COORDS.
            Point points[Prim2DConst::N_MAX_LINE_COORDS];
            const int count = coords.Size();
            for (int k = 0; k < count; ++k) {
                points[k] = {Math::FloatToInt(coords[k].x), Math::FloatToInt(coords[k].y)};
            }
            Color colour = PlayerColour(i, alpha);
            // Makes the lines fade faster than the rest of the tab. If the colour comes back with
            // the alpha it was given, 0.5 turns into 0.5 * 0.5 * 0.5 = 0.125, while a full alpha
            // of 1 stays 1.
            colour.a = colour.a * colour.a * alpha;
            g_WindowPainter->PaintLine(points, count, colour);
        }

        FixedString<32> text;
        // Prints the same rounded value that GetYPerc measures from, so that numbers and lines
        // agree. The buffer is used again for the next label, which is possible because PaintLabel
        // has painted the text by then.
        text.Format(u"%d", ClampToInt(std::floor(
                               static_cast<double>(StatsLineCoordGenerator::GetNiceValue(stats->minSampledStats.values[statType])))));
        PaintLabel(text.CStr(), Placed(def.minValueArea), def.minValueUnderlay, def.minValueOverlay, false);
        text.Format(u"%d", ClampToInt(std::ceil(
                               static_cast<double>(StatsLineCoordGenerator::GetNiceValue(stats->maxSampledStats.values[statType])))));
        PaintLabel(text.CStr(), Placed(def.maxValueArea), def.maxValueUnderlay, def.maxValueOverlay, false);
        // The time at the graph's right edge: the span covered by the samples, added to the time
        // of the first one.
        const float seconds =
            static_cast<float>(stats->GetSampleCount()) * GameStats::kSampleInterval + stats->firstSampleTime;
        const ClockTime clock(seconds);
        // The casts are needed because the format prints floating-point fields without decimals.
        // For 3725 seconds the label reads 1:02:05.
        text.Format(u"%01.0f:%02.0f:%02.0f", static_cast<double>(clock.hours), static_cast<double>(clock.minutes),
                    static_cast<double>(clock.seconds));
        PaintLabel(text.CStr(), Placed(def.maxTimeArea), def.maxTimeUnderlay, def.maxTimeOverlay, true);
    }

    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(def.graphOverlay.GetBrush(), backdrop, white, 5));
}

// ----- screen -----------------------------------------------------------------------------

namespace {

struct TabSpec {
    const Char* name;
    int group;
};
// The rows give the order of the tabs. Each name is used twice, as the page's window name and as
// its key in ReadContents, so a change here also needs the definition changed. The array's size is
// fixed by kTabCount, and a row left out would have a null name.
const TabSpec kTabs[StatsScreen::kTabCount] = {
    {u"creditsStatsContentWindow", 0},      {u"metalStatsContentWindow", 1},  {u"crystalStatsContentWindow", 2},
    {u"shipsStatsContentWindow", 3},        {u"capitalShipsStatsContentWindow", 4},
    {u"titansStatsContentWindow", 5},       {u"modulesStatsContentWindow", 6},
    {u"planetsStatsContentWindow", 7},      {u"combatStatsContentWindow", 8},
    {u"empireStatsContentWindow", 9},
};

}  // namespace

StatsScreen::StatsScreen() : FrontEndScreen(u"StatsScreen"), tabWindow(this, kTabCount) {
    AddChild(&tabWindow);
    for (int i = 0; i < kTabCount; ++i) {
        // The pages get the addresses of the two shared definitions before ReadContents has filled
        // them, so those must stay where they are for as long as the pages live.
        tabs[i] = new StatsContentWindow(kTabs[i].name, &playerButtonDef, &sharedDef, kTabs[i].group);
        tabWindow.AddTab(tabs[i]);
    }
}

StatsScreen::~StatsScreen() {
    // The pages leave the tab window before they are deleted, so that it holds no pointer to a
    // dead page; the shared definitions are members and outlive the pages.
    tabWindow.RemoveAllTabs();
    RemoveChild(&tabWindow);
    for (StatsContentWindow*& tab : tabs) {
        delete tab;
        tab = nullptr;
    }
}

void StatsScreen::RegisterWindowDefs(WindowDefs& windowDefs) {
    // The flag makes a repeated registration, or a removal without one, do nothing.
    if (areDefsRegistered) return;
    areDefsRegistered = true;
    windowDefs.AddWindowDef(this, this, u"StatsScreen");
    // Registered without a window, since the definition belongs to the buttons of all tabs and not
    // to a single one.
    windowDefs.AddWindowDef(&playerButtonDef, nullptr, u"PlayerThemeButton");
}

void StatsScreen::UnregisterWindowDefs(WindowDefs& windowDefs) {
    if (!areDefsRegistered) return;
    areDefsRegistered = false;
    windowDefs.RemoveWindowDef(this);
    windowDefs.RemoveWindowDef(&playerButtonDef);
}

void StatsScreen::OnTabWindowCloseButton() {
    NetworkSystem* network = g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr;
    // Without a game or a network system this is false, and closing leads to the main menu.
    const bool isLobbyGame = network != nullptr && network->GetNetworkMode() == kNetworkModeLobbyService;
    // The online lobby's screen and its chat tab are not built here: its index stands alone.
    const int screen = isLobbyGame ? GameSetup::kScreenLobby : GameSetup::kScreenMainMenu;
    if (g_Game != nullptr && g_Game->GetGameSetup() != nullptr) {
        g_Game->GetGameSetup()->ReturnToFrontEnd(screen);
    } else {
        // Without a game setup there is nothing to change screens through, so the screen just
        // hides itself.
        Hide();
    }
}

void StatsScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"statsContentWindowSharedDef", sharedDef);
    // The pages exist since the constructor, so each key is read into the page built from the same
    // row.
    for (int i = 0; i < kTabCount; ++i) archive.ReadObject(kTabs[i].name, *tabs[i]);
}

}  // namespace Zorv

/*
 * Turns the state of a running game into a scrolled column of victory rows and answers clicks and
 * hovering on them. VictoryWindow::Paint sets the shared rowCount to 0 and starts a clip; the
 * child pages then take rows by raising rowCount and note their own first row in headerRows;
 * PaintAfterChildren ends the clip and sizes the scroll bar from the final count. The pointer
 * handlers keep no list of drawn rows: they rebuild positions from headerRows, scrollOffset and
 * the same player tests the painting uses. A change to how a page takes rows therefore has to be
 * made in the matching hit test as well.
 */
#include "game/window/hudwindows/victory_window.h"

#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_session.h"
#include "game/core/game_options.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/userinput/user_action_support.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

namespace {

using Kind = VictoryPage::Kind;

// The layer key of the entity icons.
constexpr int kEntityIconLayerKey = 8;
// Used for the borders around rows and column that appear while WindowServices::ShowWindowAreas()
// is on.
const Color kDebugOutline(0.5f, 1.0f, 0.83f, 1.0f);

// Both members are string IDs, not display text; ShowVictoryCard resolves them through LookUp each
// time it fills the card.
struct CardTexts {
    const Char* title;
    const Char* description;
};
// Indexed directly by Kind, so the entries must stay in the order of the enum: Research,
// Diplomacy, Occupation, Flagship, Capital.
const CardTexts kCardTexts[Kind::Count] = {
    {u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME", u"IDS_VICTORYWINDOW_RESEARCHVICTORY_DESCRIPTION"},
    {u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME", u"IDS_VICTORYWINDOW_DIPLOMATICVICTORY_DESCRIPTION"},
    {u"IDS_GAMEOPTION_OCCUPATIONVICTORY_NAME", u"IDS_VICTORYWINDOW_OCCUPATIONVICTORY_DESCRIPTION"},
    {u"IDS_VICTORYWINDOW_FLAGSHIPVICTORY_NAME", u"IDS_VICTORYWINDOW_FLAGSHIPVICTORY_DECRIPTION"},
    {u"IDS_VICTORYWINDOW_CAPITALVICTORY_NAME", u"IDS_VICTORYWINDOW_CAPITALVICTORY_DESCRIPTION"},
};

// Without a string system the ID itself comes back, so the caller still has something to display.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

// Every edge counts as inside.
bool Holds(const Rectangle& area, const Point& point) {
    // Areas that touch share their edge: with rows at 0 to 40 and 40 to 80, a point at y 40 lies
    // in both, and a search from the top, such as FindEntityAt, settles on the upper one.
    return point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom;
}

// Finds the player's theme group by name and takes the planet icon at the player's theme index.
// The result is null without a game, without a themes definition, or when the group is not found
// (index -1).
Brush* PlayerIcon(const IPlayer& player) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (themes == nullptr) return nullptr;
    const int group = themes->FindThemeGroupIndex(player.themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::PlanetIcon, player.themeRef.themeIndex)
                                 : nullptr;
}

void QueueBrush(Brush* brush, const Rectangle& area, const Color& colour) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, colour, 5));
}

// Tints the icon with the player's HUD colour; without g_HUDColor it falls back to white at the
// same alpha, so fading still works.
void PaintPlayerIcon(const IPlayer& player, const Rectangle& area, float alpha) {
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(player.GetIndex(), alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
    QueueBrush(PlayerIcon(player), area, colour);
}

void PaintRowText(const Char* text, const Rectangle& area, int font) {
    if (g_WindowPainter == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
    info.fontIndex = font;
    g_WindowPainter->PaintFontText(info);
}

}  // namespace

// The areas, offsets and sizes are kept as read, without the UI scale. GetRowArea, ComputeArea and
// UpdateScrollBar scale them at each use, so a value scaled here would be scaled twice.
void VictoryWindowDef::ReadContents(Archive& archive) {
    archive.ReadPoint(u"offsetFromRight", offsetFromRight);
    archive.ReadPoint(u"highResOffsetFromRight", highResOffsetFromRight);
    archive.ReadInt(u"rowScrollBarUnitHeight", rowScrollBarUnitHeight);
    archive.ReadInt(u"scrollBarOffsetFromLeft", scrollBarOffsetFromLeft);
    archive.ReadInt(u"scrollBarOffsetFromTop", scrollBarOffsetFromTop);
    archive.ReadInt(u"scrollBarWidth", scrollBarWidth);
    archive.ReadSingleLine(u"iconOverlayCursorOver", iconOverlayCursorOver);
    archive.ReadSingleLine(u"diplomacyVictoryIcon", diplomacyVictoryIcon);
    archive.ReadSingleLine(u"researchVictoryIcon", researchVictoryIcon);
    archive.ReadSingleLine(u"occupationVictoryIcon", occupationVictoryIcon);
    archive.ReadSingleLine(u"flagshipVictoryIcon", flagshipVictoryIcon);
    // Serves the Capital page: GetIcon returns it for that kind, just as IsEnabled pairs the kind
    // with homeworldVictoryEnabled.
    archive.ReadSingleLine(u"homeworldVictoryIcon", homeworldVictoryIcon);
    archive.ReadSingleLine(u"toggleButtonIconOn", toggleButtonIconOn);
    archive.ReadSingleLine(u"toggleButtonIconOff", toggleButtonIconOff);
    archive.ReadRectangle(u"toggleButtonArea", toggleButtonArea);
    archive.ReadSize(u"rowSize", rowSize);
    archive.ReadRectangle(u"victoryIconArea", victoryIconArea);
    archive.ReadRectangle(u"playerIconArea", playerIconArea);
    archive.ReadRectangle(u"entityArea", entityArea);
    archive.ReadRectangle(u"timeArea", timeArea);
    archive.ReadRectangle(u"percentageArea", percentageArea);
    // The font is matched against the list of font names instead of being read as a plain number
    // like the integers above.
    ArchiveReader(archive).Enum(u"textFontID", textFontID, GetFontIDNames());
}

// ---- The pages ----

bool VictoryPage::IsEnabled(const GameOptions& options) const {
    // A kind outside the five conditions counts as disabled, which keeps Paint and the pointer
    // handlers from acting on it.
    switch (kind) {
        case Kind::Research: return options.researchVictoryEnabled;
        case Kind::Diplomacy: return options.diplomaticVictoryEnabled;
        case Kind::Occupation: return options.occupationVictoryEnabled;
        case Kind::Flagship: return options.flagshipVictoryEnabled;
        case Kind::Capital: return options.homeworldVictoryEnabled;
        default: return false;
    }
}

BrushRef& VictoryPage::GetIcon() const {
    switch (kind) {
        case Kind::Research: return def->researchVictoryIcon;
        case Kind::Diplomacy: return def->diplomacyVictoryIcon;
        case Kind::Occupation: return def->occupationVictoryIcon;
        case Kind::Flagship: return def->flagshipVictoryIcon;
        // Capital has no case of its own and lands here.
        default: return def->homeworldVictoryIcon;
    }
}

void VictoryPage::Paint(const Point& cursor) {
    const GameOptions* options = VictoryWindow::GetOptions();
    // The constructor of VictoryWindow sets both pointers; a page that is not attached to a
    // window, or has no running game, draws nothing. A disabled page leaves rowCount alone, so the
    // next page moves up into its place.
    if (victoryWindow == nullptr || def == nullptr || options == nullptr || !IsEnabled(*options)) return;
    // The occupation page has no toggle and may have no row at all, so it skips the common header
    // and does its own row keeping.
    if (kind == Kind::Occupation) {
        PaintOccupation(cursor);
        return;
    }
    PaintHeaderRow(cursor);
    if (kind == Kind::Research || kind == Kind::Diplomacy) {
        PaintPercentages();
    } else if (isExpanded) {
        PaintEntities();
    }
}

// Claims the next free row for the header and raises rowCount at the end. If the count stands at 0
// and the expanded page then lists four players, the header is row 0, the players are rows 1 to 4,
// and the page painted after it starts at row 5.
void VictoryPage::PaintHeaderRow(const Point& cursor) {
    VictoryWindow& w = *victoryWindow;
    const int k = w.rowCount;
    // Remembered for the pointer handlers, which run outside painting and find the toggle and the
    // icon through this number.
    w.headerRows[kind] = k;
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    QueueBrush((isExpanded ? def->toggleButtonIconOn : def->toggleButtonIconOff).GetBrush(), w.GetRowArea(def->toggleButtonArea, k),
               white);
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        const Point origin = w.GetRowOrigin(k);
        const Size size = ScaleSizeByUIScale(def->rowSize);
        g_WindowPainter->PaintRectangleBorder({origin.x, origin.y, origin.x + size.width, origin.y + size.height}, kDebugOutline, 1);
    }
    const Rectangle icon = w.GetRowArea(def->victoryIconArea, k);
    QueueBrush(GetIcon().GetBrush(), icon, white);
    if (Holds(icon, cursor)) QueueBrush(def->iconOverlayCursorOver.GetBrush(), icon, white);
    ++w.rowCount;
}

// Must run after PaintHeaderRow, which records the header row read here and has already moved
// rowCount past it. Expanded, each listed player takes a new row; collapsed, the leader is drawn
// into the header row and rowCount stays as it is.
void VictoryPage::PaintPercentages() {
    VictoryWindow& w = *victoryWindow;
    const int header = w.headerRows[kind];
    const float alpha = GetAlpha();
    if (isExpanded) {
        for (int i = 0; i < VictoryWindow::kPlayerCount; ++i) {
            const IPlayer* player = VictoryWindow::GetCandidate(i);
            // The test comes before rowCount is raised, so skipped players leave no gap between
            // the rows.
            if (player == nullptr || !VictoryWindow::IsListed(player)) continue;
            const int k = w.rowCount++;
            PaintPlayerIcon(*player, w.GetRowArea(def->playerIconArea, k), alpha);
            PaintRowText(StringFormat::FormatNumber(StringFormat::Percent, VictoryWindow::GetProgress(kind, *player)),
                         w.GetRowArea(def->percentageArea, k), def->textFontID);
        }
        return;
    }
    // Collapsed: the leader stands in the header row.
    const IPlayer* leader = VictoryWindow::GetCandidate(VictoryWindow::GetLeader(kind));
    // No candidates means GetLeader gave -1, which GetCandidate turns into null; the header then
    // stays without a percentage.
    if (leader == nullptr) return;
    PaintPlayerIcon(*leader, w.GetRowArea(def->playerIconArea, header), alpha);
    PaintRowText(StringFormat::FormatNumber(StringFormat::Percent, VictoryWindow::GetProgress(kind, *leader)),
                 w.GetRowArea(def->percentageArea, header), def->textFontID);
}

void VictoryPage::PaintOccupation(const Point& cursor) {
    VictoryWindow& w = *victoryWindow;
    const Galaxy* galaxy = VictoryWindow::GetGalaxy();
    const Entity* planet = galaxy != nullptr ? galaxy->GetOccupationVictoryPlanet() : nullptr;
    const Entity* owner = planet != nullptr ? GetPlayerOwner(planet) : nullptr;
    const IPlayer* ownerPlayer = owner != nullptr ? const_cast<Entity*>(owner)->GetIPlayerPtr() : nullptr;
    // With no occupation planet, no owner, or an owner that is not a player, the page takes no row
    // and headerRows keeps its older value. The hover code therefore asks IsOccupationShown before
    // it uses that value.
    if (ownerPlayer == nullptr) return;
    const int k = w.rowCount;
    w.headerRows[kind] = k;
    ++w.rowCount;
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    const Rectangle icon = w.GetRowArea(def->victoryIconArea, k);
    QueueBrush(def->occupationVictoryIcon.GetBrush(), icon, white);
    PaintPlayerIcon(*ownerPlayer, w.GetRowArea(def->playerIconArea, k), GetAlpha());
    if (Holds(icon, cursor)) QueueBrush(def->iconOverlayCursorOver.GetBrush(), icon, white);
    // Kept in a local because PaintRowText gets only a pointer into the string, which must stay
    // valid for the whole call.
    const std::u16string time = VictoryWindow::GetOccupationTimeText(*planet, *owner);
    PaintRowText(time.c_str(), w.GetRowArea(def->timeArea, k), def->textFontID);
}

// Gives a row to each listed player who has the entity, whether or not the active player detects
// it. For an undetected one the row shows the player's icon alone. FindEntityAt counts rows by the
// same rule, so the two loops must change together.
void VictoryPage::PaintEntities() {
    VictoryWindow& w = *victoryWindow;
    const float alpha = GetAlpha();
    for (int i = 0; i < VictoryWindow::kPlayerCount; ++i) {
        const IPlayer* player = VictoryWindow::GetCandidate(i);
        Entity* entity = player != nullptr && VictoryWindow::IsListed(player) ? VictoryWindow::GetEntity(kind, *player) : nullptr;
        if (entity == nullptr) continue;
        const int k = w.rowCount++;
        PaintPlayerIcon(*player, w.GetRowArea(def->playerIconArea, k), alpha);
        const Rectangle area = w.GetRowArea(def->entityArea, k);
        // The layers are gathered for undetected entities too, but the item reaches the painter
        // only after the detection test below; without that call nothing of it is drawn.
        WindowPainter::LayeredItem item(kEntityIconLayerKey);
        HUDIcon::RenderUnderlays(item, entity, area, true, false, alpha);
        const IEmpireWindow* presentation = entity->GetIEmpireWindowPtr();
        Brush* brush = presentation != nullptr ? presentation->GetIcon() : nullptr;
        if (brush != nullptr) {
            item.AddBrush(WindowPainter::BrushInfo(brush, area, presentation->GetIconColor(alpha), 5));
        } else {
            item.AddEmptyLayer();
        }
        if (VictoryWindow::IsDetectedByActivePlayer(entity)) {
            const bool badge = presentation != nullptr && presentation->ShowsOwnerBadge();
            HUDIcon::RenderBarsAndOwnerBadge(item, area, entity, badge, alpha);
            if (g_WindowPainter != nullptr) g_WindowPainter->PaintLayeredItem(item);
        }
    }
}

// Walks the players as PaintEntities does and counts rows from the header. With the header at row
// 5 and three listed players' entities of which the second is undetected, the rows are 6, 7 and 8;
// a point on the icon area of row 7 finds nothing, while row 8 still matches the third. The
// callers have checked victoryWindow before this is reached.
Entity* EntityVictoryPage::FindEntityAt(const Point& point) const {
    if (!isExpanded) return nullptr;
    const VictoryWindow& w = *victoryWindow;
    int k = w.headerRows[kind];
    for (int i = 0; i < VictoryWindow::kPlayerCount; ++i) {
        const IPlayer* player = VictoryWindow::GetCandidate(i);
        Entity* entity = player != nullptr && VictoryWindow::IsListed(player) ? VictoryWindow::GetEntity(kind, *player) : nullptr;
        if (entity == nullptr) continue;
        // Raised before the detection test, since an undetected entity also occupies a row;
        // counting only detected ones would shift the hits below it.
        ++k;
        if (VictoryWindow::IsDetectedByActivePlayer(entity) && Holds(w.GetRowArea(def->entityArea, k), point)) return entity;
    }
    return nullptr;
}

// The toggle is tested first and ends the handling, so one click cannot both flip the page and
// click an entity.
void EntityVictoryPage::HandleClick(const Point& point) {
    const GameOptions* options = VictoryWindow::GetOptions();
    if (victoryWindow == nullptr || options == nullptr || !IsEnabled(*options)) return;
    if (Holds(victoryWindow->GetRowArea(def->toggleButtonArea, victoryWindow->headerRows[kind]), point)) {
        isExpanded = !isExpanded;
        return;
    }
    if (Entity* entity = FindEntityAt(point)) {
        // A left click from a HUD list, as the empire window's rows give it.
        if (UserInterface* ui = GetUserInterface()) ui->OnEntityClicked(entity, 0, 2, 0);
    }
}

// Returns true once something under the pointer has been handled, which lets
// VictoryWindow::OnCursorOver stop looking.
bool EntityVictoryPage::HandleCursorOver(const Point& point) {
    const GameOptions* options = VictoryWindow::GetOptions();
    if (victoryWindow == nullptr || options == nullptr || !IsEnabled(*options)) return false;
    if (Holds(victoryWindow->GetRowArea(def->victoryIconArea, victoryWindow->headerRows[kind]), point)) {
        victoryWindow->ShowVictoryCard(kind);
        return true;
    }
    Entity* entity = FindEntityAt(point);
    if (entity == nullptr) return false;
    // The entity is also handed to the user interface, so the hover is known outside this column
    // and not just on the info card.
    if (UserInterface* ui = GetUserInterface()) ui->m_pEntityUnderCursorForHUD = entity;
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(entity));
    return true;
}

// ---- The window ----

VictoryWindow::VictoryWindow() : Window(u"VictoryWindow"), scrollbar(u"scrollbar", ScrollBar::kVertical) {
    card.isForFullScreen = false;
    VictoryPage* pages[] = {&researchPage, &diplomacyPage, &occupationPage, &flagshipPage, &capitalPage};
    for (VictoryPage* page : pages) {
        // The pages borrow the window and its definition; both pointers must be set before
        // painting, as Paint gives up when either is null.
        page->victoryWindow = this;
        page->def = &def;
    }
    AddChild(&scrollbar);
    for (VictoryPage* page : pages) AddChild(page);
}

VictoryWindow::~VictoryWindow() {
    // The scroll bar and pages are members, destroyed before the Window base. Taking them out of
    // the child list here keeps the base from holding pointers to destroyed windows.
    RemoveChild(&scrollbar);
    // The casts give the braced list a single element type, since the five pages are of different
    // classes.
    for (VictoryPage* page : {static_cast<VictoryPage*>(&researchPage), static_cast<VictoryPage*>(&diplomacyPage),
                              static_cast<VictoryPage*>(&occupationPage), static_cast<VictoryPage*>(&flagshipPage),
                              static_cast<VictoryPage*>(&capitalPage)}) {
        RemoveChild(page);
    }
    if (clip != nullptr) {
        ZV_ASSERT_MSG(!clip->IsStarted(), u"! m_IsStarted");
        // A clip still running at this point is stopped as well as asserted on, so that the
        // narrowed viewport does not outlive the window.
        if (clip->IsStarted()) clip->Stop();
    }
}

// Any value other than the first four kinds gives the capital page, so callers with an unchecked
// kind must test the range first, as ShowVictoryCard does.
VictoryPage& VictoryWindow::GetPage(int kind) {
    switch (kind) {
        case Kind::Research: return researchPage;
        case Kind::Diplomacy: return diplomacyPage;
        case Kind::Occupation: return occupationPage;
        case Kind::Flagship: return flagshipPage;
        default: return capitalPage;
    }
}

Galaxy* VictoryWindow::GetGalaxy() { return UserActionSupport::GetGalaxy(); }

const GameOptions* VictoryWindow::GetOptions() {
    const Galaxy* galaxy = GetGalaxy();
    // Points into the galaxy's own setup, so it is good only while that galaxy lives; the handlers
    // fetch it again on each call.
    return galaxy != nullptr ? &galaxy->GetGalaxySetup().gameOptions : nullptr;
}

// Maps a player slot from 0 to 9 to its player. An index out of range gives null, so the -1 from
// GetLeader can be passed straight in.
IPlayer* VictoryWindow::GetCandidate(int index) {
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    if (players == nullptr || index < 0 || index >= kPlayerCount) return nullptr;
    Entity* player = players->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool VictoryWindow::IsListed(const IPlayer* player) {
    if (player == nullptr || player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) return false;
    const int index = player->GetIndex();
    // The occupied-slot test covers only the ten slots; a player with an index outside them counts
    // as listed as long as he has not lost.
    if (index < 0 || index >= kPlayerCount) return true;
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    return players != nullptr && players->IsSlotOccupied(index);
}

// Anything but Research reads the diplomatic progress, so pass only these two kinds;
// PaintPercentages runs for no others.
float VictoryWindow::GetProgress(int kind, const IPlayer& player) {
    return kind == Kind::Research ? player.GetResearch().GetResearchVictoryProgress()
                                  : player.GetDiplomacyAI().GetDiplomaticVictoryProgress();
}

int VictoryWindow::GetLeader(int kind) {
    int leader = -1;
    float best = 0.0f;
    for (int i = 0; i < kPlayerCount; ++i) {
        const IPlayer* player = GetCandidate(i);
        if (player == nullptr) continue;
        const float progress = GetProgress(kind, *player);
        // The first candidate is taken whatever his progress, so a leader exists even when all
        // stand at 0. Later ones must be strictly greater: for 0.2, 0.5, 0.5 the result is index
        // 1, and ties do not make the leader jump about.
        if (leader == -1 || progress > best) {
            leader = i;
            best = progress;
        }
    }
    return leader;
}

// Anything but Flagship gives the home planet; the callers are the flagship and capital pages. The
// result may be null, and both row loops then skip the player.
Entity* VictoryWindow::GetEntity(int kind, const IPlayer& player) {
    const PlayerEntities& entities = player.GetEntities();
    return kind == Kind::Flagship ? entities.m_pFlagship : entities.homePlanet;
}

std::u16string VictoryWindow::GetOccupationTimeText(const Entity& planet, const Entity& owner) {
    const IPlayer* player = const_cast<Entity&>(owner).GetIPlayerPtr();
    const int index = player != nullptr ? player->GetIndex() : -1;
    if (index < 0 || index >= kPlayerCount) return LookUp(u"IDS_PLAYERFACTIONNAME_NEUTRAL");
    const Galaxy* galaxy = GetGalaxy();
    // Stays 0 while the gameplay constants are not started up or no galaxy exists; the remaining
    // time is then 0 as well.
    float total = 0.0f;
    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp() && galaxy != nullptr) {
        total = g_GameplayConstants->victoryData.occupationVictoryTime *
                g_GameplayConstants->GetVictorySpeedData(*galaxy).occupyVictoryTimeScalar;
    }
    const IPlanet* part = const_cast<Entity&>(planet).GetIPlanetPtr();
    // A planet without a valid timer counts as 0 elapsed, so the full time is shown.
    const float elapsed = part != nullptr && part->occupationVictoryTimer.IsValid() ? part->occupationVictoryTimer.GetElapsedTime() : 0.0f;
    // For a victory time of 1200 and a scalar of 0.5, total is 600. After 560 seconds 40 remain,
    // which is below 60, so the text blinks: at game time 100.9 the whole second is 100 and the
    // text is empty, at 101.0 it is back. The lower limit of 0 keeps an overrun timer from giving
    // a negative time.
    const float remaining = std::max(0.0f, total - elapsed);
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    // The last minute blinks: empty on even whole seconds of game time.
    if (remaining < 60.0f && static_cast<int64_t>(now) % 2 == 0) return u"";
    return ClockTime(remaining).FormatMinutesSeconds();
}

// Asks the active player's own entity records, under his own index. Without an active player
// nothing counts as detected, so no entity icon is drawn or can be hit.
bool VictoryWindow::IsDetectedByActivePlayer(const Entity* entity) {
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = active != nullptr ? const_cast<Entity*>(active)->GetIPlayerPtr() : nullptr;
    return player != nullptr && player->GetEntities().IsEntityDetected(entity, player->GetIndex());
}

// Shared by painting and hit testing, which is what keeps them aligned. With the column's top at
// 100, a scaled row height of 40 and a scroll offset of 50, row 3 starts at 100 + 120 - 50 = 170.
Point VictoryWindow::GetRowOrigin(int row) const {
    return {GetArea().left - scrollOffset.x, GetArea().top + row * ScaleByUIScale(def.rowSize.height) - scrollOffset.y};
}

Rectangle VictoryWindow::GetRowArea(const Rectangle& area, int row) const {
    return Moved(ScaleAreaByUIScale(area), GetRowOrigin(row));
}

// Places the column from the parent's right edge and the state of the other HUD windows. That
// state can change without the parent being resized, so this runs after each painted frame as well
// as from OnParentAreaChanged.
void VictoryWindow::ComputeArea() {
    const Window* parent = GetParent();
    if (parent == nullptr) return;
    const Rectangle& p = parent->GetArea();
    const TopWindow* top = g_HUD != nullptr ? g_HUD->GetTopWindow() : nullptr;
    const Window* playback = g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildPlayback) : nullptr;
    // A visible playback window selects the high resolution offset too, whatever the top window's
    // state.
    const bool highRes = (top != nullptr && top->rightCap.isHighRes) || (playback != nullptr && playback->IsVisible());
    const Point& offset = highRes ? def.highResOffsetFromRight : def.offsetFromRight;
    const Size o = ScaleSizeByUIScale({offset.x, offset.y});
    const int rowWidth = ScaleByUIScale(def.rowSize.width);
    int bottom = p.bottom;
    const Window* bar = g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildBottom) : nullptr;
    const Window* events = g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildGameEvent) : nullptr;
    // The column normally runs to the parent's bottom. It ends at the event window's top when the
    // bottom bar reaches under it: with a parent right edge of 1920 and a row width of 280, that
    // is a bar whose right edge is at 1640 or beyond.
    if (bar != nullptr && events != nullptr && bar->GetArea().right >= p.right - rowWidth) bottom = events->GetArea().top;
    // The offset is added to the right edge, so it has to be negative for the column to lie inside
    // the parent: 1920 and -300 give a left edge of 1620.
    const int left = p.right + o.width;
    // The limit is a screen position already: the column ends there.
    SetArea({left, p.top + o.height, left + rowWidth, bottom});
}

// Fits the bar to the number of rows just painted. With a unit and a row height of 50, 12 rows and
// a column 400 high, 8 rows fit: the maximum is 600, the page 400, and the position can reach 200,
// which is the 4 hidden rows.
void VictoryWindow::UpdateScrollBar(int rows) {
    const Rectangle& a = GetArea();
    const int unit = ScaleByUIScale(def.rowScrollBarUnitHeight);
    const int left = a.left + ScaleByUIScale(def.scrollBarOffsetFromLeft);
    scrollbar.SetArea({left, a.top + ScaleByUIScale(def.scrollBarOffsetFromTop), left + ScaleByUIScale(def.scrollBarWidth), a.bottom});
    scrollbar.minimum = 0;
    scrollbar.maximum = unit * rows;
    scrollbar.position = std::clamp(scrollbar.position, scrollbar.minimum, std::max(scrollbar.minimum, scrollbar.maximum));
    const int rowHeight = GetRowHeight();
    // A row height of 0 fits every row.
    const int fitting = rowHeight > 0 ? static_cast<int>(std::floor(static_cast<float>(a.bottom - a.top) / static_cast<float>(rowHeight)))
                                      : rows;
    // Limited to the rows that exist, so the page never exceeds the range and the bar is hidden
    // when all rows fit.
    const int visible = std::min(rows, fitting);
    scrollbar.pageSize = unit * visible;
    if (scrollbar.position < scrollbar.minimum) scrollbar.position = scrollbar.minimum;
    // Pulls the position back when rows have vanished, for example after a page was collapsed;
    // otherwise the column would stay scrolled past its end.
    if (scrollbar.position > scrollbar.maximum - scrollbar.pageSize) scrollbar.position = scrollbar.maximum - scrollbar.pageSize;
    scrollbar.SetVisible(scrollbar.maximum > scrollbar.pageSize);
    // The bar's position is used directly as a pixel offset by GetRowOrigin, so one unit on the
    // bar moves the rows by one pixel.
    scrollOffset = {0, scrollbar.position};
}

void VictoryWindow::ShowVictoryCard(int kind) {
    // Guards the index into kCardTexts below. The one card member is refilled on each call, so it
    // holds the texts of the kind shown last.
    if (kind < 0 || kind >= Kind::Count) return;
    card.brush = GetPage(kind).GetIcon().GetBrush();
    card.title = LookUp(kCardTexts[kind].title);
    card.description = LookUp(kCardTexts[kind].description);
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&card));
}

// Mirrors the conditions under which the occupation page has a row. Without this test a hover
// could hit the place where the row stood in an earlier frame.
bool VictoryWindow::IsOccupationShown() const {
    const GameOptions* options = GetOptions();
    const Galaxy* galaxy = GetGalaxy();
    const Entity* planet = galaxy != nullptr ? galaxy->GetOccupationVictoryPlanet() : nullptr;
    return options != nullptr && options->occupationVictoryEnabled && planet != nullptr && GetPlayerOwner(planet) != nullptr;
}

void VictoryWindow::OnParentAreaChanged() {
    // One wheel step equals the length a single row adds to the bar's range. It depends on the UI
    // scale, so it is set again here.
    scrollbar.wheelStep = ScaleByUIScale(def.rowScrollBarUnitHeight);
    ComputeArea();
}

// Flips the percentage pages itself and leaves the flagship and capital pages to their
// HandleClick. The occupation page has nothing to click.
bool VictoryWindow::OnCursorButtonClicked(const Point& point, int button) {
    if (button != 0) return false;
    const GameOptions* options = GetOptions();
    if (options != nullptr) {
        for (VictoryPage* page : {static_cast<VictoryPage*>(&researchPage), static_cast<VictoryPage*>(&diplomacyPage)}) {
            // The enabled test matters because headerRows keeps the last row of a page that is no
            // longer painted.
            if (page->IsEnabled(*options) && Holds(GetRowArea(def.toggleButtonArea, headerRows[page->kind]), point)) {
                page->isExpanded = !page->isExpanded;
            }
        }
    }
    flagshipPage.HandleClick(point);
    capitalPage.HandleClick(point);
    return false;
}

// Tries the pages in turn and stops at the first hit, so at most one card is requested per call.
bool VictoryWindow::OnCursorOver(const Point& point) {
    const GameOptions* options = GetOptions();
    if (options != nullptr) {
        for (VictoryPage* page : {static_cast<VictoryPage*>(&researchPage), static_cast<VictoryPage*>(&diplomacyPage)}) {
            if (page->IsEnabled(*options) && Holds(GetRowArea(def.victoryIconArea, headerRows[page->kind]), point)) {
                ShowVictoryCard(page->kind);
                return true;
            }
        }
        if (IsOccupationShown() && Holds(GetRowArea(def.victoryIconArea, headerRows[Kind::Occupation]), point)) {
            ShowVictoryCard(Kind::Occupation);
            return true;
        }
    }
    if (flagshipPage.HandleCursorOver(point)) return true;
    return capitalPage.HandleCursorOver(point);
}

// Opens the frame: the count starts again at 0 and the clip is set to the current area.
// PaintAfterChildren has to follow once the pages are painted, or the clip stays on.
void VictoryWindow::Paint(const Point&) {
    rowCount = 0;
    // What is already queued must be drawn before the viewport narrows, or it would be cut to this
    // column.
    if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
    if (clip != nullptr) {
        ZV_ASSERT_MSG(!clip->IsStarted(), u"! m_IsStarted");
        if (clip->IsStarted()) clip->Stop();
    }
    // Made anew each frame because ComputeArea may have moved the column since the last one.
    clip = std::make_unique<ViewportChange>(GetArea(), 0.0f, 1.0f);
    // Without a device (or with an empty column) nothing is narrowed and the rows draw as they are.
    clip->Start();
}

// Closes the frame in a fixed order: flush while the clip is still active so the rows are cut to
// the column, then stop it, and only then use the final rowCount for the scroll bar. The new
// offset and area take effect with the rows of the next frame.
void VictoryWindow::PaintAfterChildren(const Point&) {
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), kDebugOutline, 1);
    }
    if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
    if (clip != nullptr && clip->IsStarted()) clip->Stop();
    UpdateScrollBar(rowCount);
    ComputeArea();
}

}  // namespace Zorv

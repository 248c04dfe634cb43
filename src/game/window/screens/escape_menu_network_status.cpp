/*
 * Shows the connection state of the human players in the escape menu, one row per player, with an
 * action button to drop a player or cancel a host migration. AssignHumanPlayers ties rows to
 * player slots. Each row then works out its status and its possible action afresh from the player
 * system and the network system whenever they are asked for, so nothing about the network is
 * stored in the rows. The button takes its text, icon and effect from the row's GetActionKind, and
 * painting a row also shows or hides its button. Positions, texts and icons come from the
 * definitions read in ReadContents.
 */
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"
#include "game/window/screens/escape_menu_screen.h"

namespace Zorv {

namespace {

using PlayerWindow = EscapeMenuNetworkStatusContentWindow::PlayerWindow;

// Without a string system the id itself is shown in place of the text.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

NetworkSystem* Network() { return g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr; }

bool IsMigrationActive() {
    NetworkSystem* network = Network();
    return network != nullptr && network->GetMigration().isMigrationInProgress;
}

bool IsNewServer() {
    NetworkSystem* network = Network();
    return network != nullptr && network->GetMigration().isNewServer;
}

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// An index out of range, such as the -1 of an unassigned row, gives null, so callers can pass
// playerIndex unchecked.
IPlayer* PlayerOf(int index) {
    PlayerSystem* players = Players();
    Entity* entity = players != nullptr && index >= 0 && index < PlayerSetup::MaxNormalPlayerCount
                         ? players->GetPlayer(index)
                         : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// The id is taken from the player setup's slots and not from the player entity, so it can be read
// even when PlayerOf finds none.
NetworkPlayerID NetworkIdOf(int index) {
    PlayerSystem* players = Players();
    if (players == nullptr || index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return kInvalidNetworkPlayerID;
    return players->GetPlayerSetup().slots[index].networkPlayerID;
}

// The area is relative to the parent, so after scaling all four edges move by the parent's left
// and top. A scaled area of {10, 5, 60, 25} in a parent starting at (100, 200) becomes {110, 205,
// 160, 225}.
Rectangle Placed(const Rectangle& area, const Rectangle& in) {
    const Rectangle scaled = ScaleAreaByUIScale(area);
    return {scaled.left + in.left, scaled.top + in.top, scaled.right + in.left, scaled.bottom + in.top};
}

Color Scaled(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Centred both ways, the shadow on.
void PaintCentred(const Char* text, const Rectangle& area, int font, const Color& colour) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintText(text, area, font, 2, 0, colour);
}

// A debugging aid: the border appears only while the window areas are switched on.
void OutlineWhenAsked(const Rectangle& area) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, Color(NamedColor::White), 1);
    }
}

}  // namespace

// ----- action button ----------------------------------------------------------------------

EscapeMenuNetworkStatusContentWindow::PlayerActionButton::PlayerActionButton(PlayerWindow* row_)
    : ScreenButton(u"PlayerActionButton", this), row(row_) {}

const Char* EscapeMenuNetworkStatusContentWindow::PlayerActionButton::GetText() {
    if (row == nullptr || row->def == nullptr) return nullptr;
    // Text, icon and press each ask the row anew, so they follow the same rules. No action means
    // no text.
    switch (row->GetActionKind()) {
        case PlayerWindow::None: return nullptr;
        case PlayerWindow::DropLaggingPlayer: return LookUp(row->def->dropLaggingPlayerTextId.CStr());
        case PlayerWindow::DropMigratingPlayer: return LookUp(row->def->dropMigratingPlayerTextId.CStr());
        case PlayerWindow::CancelMigration: return LookUp(row->def->cancelMigrationTextId.CStr());
        // A value forced by the debug menu is passed on unchecked, so one that matches no action
        // ends up here.
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

Brush* EscapeMenuNetworkStatusContentWindow::PlayerActionButton::GetIconBrush() {
    if (row == nullptr || row->def == nullptr) return nullptr;
    switch (row->GetActionKind()) {
        case PlayerWindow::DropLaggingPlayer: return row->def->dropLaggingPlayerIcon.GetBrush();
        case PlayerWindow::DropMigratingPlayer: return row->def->dropMigratingPlayerIcon.GetBrush();
        case PlayerWindow::CancelMigration: return row->def->cancelMigrationIcon.GetBrush();
        // Unlike GetText, an unknown action simply has no icon and raises no assert.
        default: return nullptr;
    }
}

void EscapeMenuNetworkStatusContentWindow::PlayerActionButton::OnScreenButtonPressed(ScreenButton*, int) {
    if (row != nullptr) row->DoAction();
}

// ----- row --------------------------------------------------------------------------------

EscapeMenuNetworkStatusContentWindow::PlayerWindow::PlayerWindow(PlayerWindowDef* def_)
    : Window(u"PlayerWindow"), def(def_), actionButton(this) {
    // The button points into the shared row definition, so the definition must outlive the row.
    actionButton.sharedInternals = def != nullptr ? &def->actionButtonInternals : nullptr;
    AddChild(&actionButton);
}

EscapeMenuNetworkStatusContentWindow::PlayerWindow::~PlayerWindow() { RemoveChild(&actionButton); }

// Decides what the button offers. Outside a migration the host can drop a lagging player; during
// one, a missing player can be dropped, and otherwise a player may cancel from his own row.
int EscapeMenuNetworkStatusContentWindow::PlayerWindow::GetActionKind() const {
    // The debug menu may force one action on every row.
    if (const GameDebugMenu* menu = GetGameDebugMenu(); menu != nullptr && menu->forceNetworkStatusAction != nullptr) {
        // Any value but 0 wins over the real state, and it does so before the test for an
        // unassigned row.
        if (const int forced = menu->forceNetworkStatusAction->GetForcedAction(); forced != 0) return forced;
    }
    if (playerIndex == -1) return None;
    NetworkSystem* network = Network();
    const NetworkPlayerID id = NetworkIdOf(playerIndex);
    if (!IsMigrationActive()) {
        const IPlayer* player = PlayerOf(playerIndex);
        const bool hosting = network != nullptr && network->GetGameServer().IsSetup();
        // Offered on the hosting machine alone, and only for a slot with a network id, since
        // DoAction disconnects by that id.
        if (hosting && player != nullptr && player->GetSimulation().isLagging && id != kInvalidNetworkPlayerID) {
            return DropLaggingPlayer;
        }
        return None;
    }
    // Tested before the cancel action, so on a row where both would apply, dropping comes first.
    if (network != nullptr && network->IsMigratingPlayerMissing(id)) return DropMigratingPlayer;
    const PlayerSystem* players = Players();
    const bool ownRow = players != nullptr && players->GetActivePlayerIndex() == playerIndex;
    // Once DoAction has set isCancelRequested the action is no longer offered, so the button goes
    // away after one press. The new server isn't offered it at all.
    if (ownRow && !IsNewServer() && network != nullptr && !network->GetMigration().isCancelRequested) {
        return CancelMigration;
    }
    return None;
}

// The first matching rule wins. An active migration overrides everything the player's own client
// info says.
int EscapeMenuNetworkStatusContentWindow::PlayerWindow::GetStatus() const {
    const NetworkPlayerID id = NetworkIdOf(playerIndex);
    const PlayerSystem* players = Players();
    const bool ownRow = players != nullptr && players->GetActivePlayerIndex() == playerIndex;
    if (IsMigrationActive()) {
        // The new server can tell who has reached it: connected players read as ok, the rest as
        // still migrating.
        if (IsNewServer()) {
            NetworkSystem* network = Network();
            return network != nullptr && network->IsPlayerConnectedToServer(id) ? StatusOk : StatusMigrating;
        }
        // Any other machine knows just its own part in the migration, so its own row is migrating
        // and the others read as disconnected.
        return ownRow ? StatusMigrating : StatusDisconnected;
    }
    if (id == kInvalidNetworkPlayerID) return StatusDisconnected;
    const IPlayer* player = PlayerOf(playerIndex);
    const PlayerClientInfo* info = player != nullptr ? &player->GetSimulation().clientInfo : nullptr;
    if (info != nullptr) {
        // The order sets the priority: a client without a known tick reads as loading even if it
        // is also marked as migrating or lagging.
        if (info->lastKnownTick == 0) return StatusLoading;
        if (info->isMigrating) return StatusMigrating;
        if (info->isLagging) return StatusLagging;
    }
    if (ownRow) return StatusOk;
    // With no flag set, another player's row stays on loading until the session has run granted
    // ticks.
    return g_Game != nullptr && g_Game->GetMultiplayerPacing().hasRunGrantedTicks ? StatusOk : StatusLoading;
}

float EscapeMenuNetworkStatusContentWindow::PlayerWindow::GetComputerSpeedFraction(float averageTickUpdateTime) {
    // A straight line cut off at both ends: a time of 0.001 or less gives 1, 0.01 gives about
    // 0.53, and 0.02 or more gives 0.
    return std::clamp(1.0526316f - (averageTickUpdateTime / 0.01f) * 0.5263158f, 0.0f, 1.0f);
}

float EscapeMenuNetworkStatusContentWindow::PlayerWindow::GetNetworkSpeedFraction(float latency) {
    // Half the latency, in milliseconds. 50 ms or less gives a fraction of 1 and 1000 ms or more
    // gives 0, so a latency of 0.1 is still at the top and one of 2.0 at the bottom.
    const float milliseconds = latency * 0.5f * 1000.0f;
    return std::clamp(1.0526316f - milliseconds * 0.0010526315f, 0.0f, 1.0f);
}

Color EscapeMenuNetworkStatusContentWindow::PlayerWindow::GetSpeedColor(float fraction, float alpha) {
    // Stands in when there are no HUD colours, so that the reference below has something to bind
    // to.
    const HUDColor none;
    const HUDColor& colours = g_HUDColor != nullptr ? *g_HUDColor : none;
    const Color negative = Scaled(colours.negative, alpha);
    const Color warning = Scaled(colours.warning, alpha);
    const Color positive = Scaled(colours.positive, alpha);
    // Runs from negative through warning to positive: 0.25 is halfway between negative and
    // warning, and 0.5 takes the second blend with t = 0, which is exactly the warning colour.
    if (fraction < 0.5f) return Lerp(negative, warning, 2.0f * fraction);
    return Lerp(warning, positive, 2.0f * (fraction - 0.5f));
}

// The action is worked out again at the press, so what happens fits the state at that moment and
// not the one last painted.
void EscapeMenuNetworkStatusContentWindow::PlayerWindow::DoAction() {
    NetworkSystem* network = Network();
    if (network == nullptr) return;
    const NetworkPlayerID id = NetworkIdOf(playerIndex);
    switch (GetActionKind()) {
        case DropLaggingPlayer: network->GetGameServer().DisconnectPlayer(id); return;
        case DropMigratingPlayer: {
            // GetActionKind may give this action on a machine that isn't the new server, or when
            // forced outside a migration; the press then does nothing.
            if (!IsMigrationActive() || !IsNewServer()) return;
            PlayerSystem* players = Players();
            if (players == nullptr) return;
            PlayerSetup& setup = players->GetPlayerSetup();
            const int slot = setup.FindSlotIndexByNetworkPlayerID(id);
            // A player who has connected in the meantime keeps his slot.
            if (slot != -1 && !network->IsPlayerConnectedToServer(id)) {
                // With the id gone, the row's GetStatus reads disconnected once the migration is
                // over.
                setup.slots[slot].networkPlayerID = kInvalidNetworkPlayerID;
                ZV_LOG(u"set migrating player %d to InvalidPlayerID\n", slot);
            }
            return;
        }
        // This just leaves a request in the migration state; nothing is cancelled in this call.
        case CancelMigration: network->GetMigration().isCancelRequested = true; return;
        default: return;
    }
}

void EscapeMenuNetworkStatusContentWindow::PlayerWindow::OnAreaChanged() {
    // The button is placed relative to the row, so it has to be told when the row moves.
    actionButton.OnParentAreaChanged();
}

void EscapeMenuNetworkStatusContentWindow::PlayerWindow::Paint(const Point&) {
    const Rectangle& area = GetArea();
    OutlineWhenAsked(area);
    // An unassigned row draws nothing further, and the button's visibility below isn't updated for
    // it either.
    if (playerIndex == -1 || def == nullptr) return;
    const float alpha = GetAlpha();
    const IPlayer* player = PlayerOf(playerIndex);
    // Without a player the icon, name and speeds are left out, but the status text and the button
    // are still handled.
    if (player != nullptr && g_WindowPainter != nullptr) {
        const Rectangle themeArea = Placed(def->themeArea, area);
        PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
        // An unknown theme group gives -1 and ends in a null icon, so the row is painted without
        // one.
        const int group = themes != nullptr ? themes->FindThemeGroupIndex(player->themeRef.groupName.CStr()) : -1;
        PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
        if (Brush* icon = themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Icon, player->themeRef.themeIndex)
                                                : nullptr) {
            const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(playerIndex, alpha) : Color(1, 1, 1, alpha);
            g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(icon, themeArea, colour, 5));
        }
        OutlineWhenAsked(themeArea);
        WindowPainter::FontTextInfo name;
        name.SetText(player->name.CStr());
        name.area = Placed(def->nameArea, area);
        name.colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerIndex, alpha) : Color(1, 1, 1, alpha);
        name.fontIndex = FontID::PlayerName;
        name.format.alignment[0] = 0;
        name.format.alignment[1] = 2;
        name.format.alignment[2] = 0;
        name.format.isWordWrapped = 0;
        name.format.hasNoShadow = 1;
        g_WindowPainter->PaintFontText(name);
        OutlineWhenAsked(name.area);

        const PlayerClientInfo& info = player->GetSimulation().clientInfo;
        FixedString<32> value;
        const float computer = GetComputerSpeedFraction(info.averageTickUpdateTime);
        // The number shows the load while the colour follows the speed: an average time of 0.0105
        // gives a fraction of 0.5, shown as 50 in the warning colour.
        value.Format(u"%.0f", (1.0f - computer) * 100.0f);
        const Rectangle computerArea = Placed(def->computerSpeedArea, area);
        PaintCentred(value.CStr(), computerArea, FontID::AssetAndResourceAmount, GetSpeedColor(computer, alpha));
        OutlineWhenAsked(computerArea);
        const float network = GetNetworkSpeedFraction(info.latency);
        // Shows the same halved latency that GetNetworkSpeedFraction rates: 0.2 is printed as 100,
        // with a fraction of about 0.95.
        value.Format(u"%.0f", info.latency * 0.5f * 1000.0f);
        const Rectangle networkArea = Placed(def->networkSpeedArea, area);
        PaintCentred(value.CStr(), networkArea, FontID::AssetAndResourceAmount, GetSpeedColor(network, alpha));
        OutlineWhenAsked(networkArea);
    }
    // Indexed by GetStatus, so the order of this table has to follow the status values.
    const Char* statusIds[] = {def->statusOkTextId.CStr(), def->statusLaggingTextId.CStr(),
                               def->statusMigratingTextId.CStr(), def->statusLoadingTextId.CStr(),
                               def->statusDisconnectedTextId.CStr()};
    Color normal = g_HUDColor != nullptr ? g_HUDColor->normal : Color(NamedColor::White);
    normal.a *= alpha;
    const Rectangle statusArea = Placed(def->statusArea, area);
    PaintCentred(LookUp(statusIds[GetStatus()]), statusArea, FontID::AssetAndResourceAmount, normal);
    OutlineWhenAsked(statusArea);
    const bool shown = GetActionKind() != None;
    // Compared first, so that OnVisibilityChanged runs on a real change and not at every paint.
    if (actionButton.IsVisible() != shown) {
        actionButton.SetVisible(shown);
        actionButton.OnVisibilityChanged();
    }
}

// ----- tab --------------------------------------------------------------------------------

EscapeMenuNetworkStatusContentWindow::EscapeMenuNetworkStatusContentWindow()
    : FixedIconAndTextTabContentWindow(u"EscapeMenuNetworkStatusContentWindow") {
    for (PlayerWindow*& row : rows) {
        // The tab owns its rows. Each one points to the tab's playerWindowDef, which may be filled
        // later by ReadContents, and the row then sees the new values through the pointer.
        row = new PlayerWindow(&playerWindowDef);
        row->playerIndex = -1;
        row->SetVisible(false);
        row->OnVisibilityChanged();
        AddChild(row);
    }
}

EscapeMenuNetworkStatusContentWindow::~EscapeMenuNetworkStatusContentWindow() {
    for (PlayerWindow*& row : rows) {
        // Taken out of the child list before the delete, so the tab holds no pointer to a
        // destroyed window.
        RemoveChild(row);
        delete row;
        row = nullptr;
    }
}

// Clears every row first, so a second call leaves no stale player behind, then packs the human
// slots from the top. With humans in slots 0 and 2 and none in slot 1, rows 0 and 1 get players 0
// and 2.
void EscapeMenuNetworkStatusContentWindow::AssignHumanPlayers() {
    for (PlayerWindow* row : rows) {
        row->playerIndex = -1;
        row->SetVisible(false);
        row->OnVisibilityChanged();
    }
    const PlayerSystem* players = Players();
    if (players == nullptr) return;
    int next = 0;
    // Stops when the rows run out; human players beyond kRowCount get no row.
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount && next < kRowCount; ++slot) {
        if (players->GetPlayerSetup().slots[slot].status != PlayerSetupSlotStatus::Human) continue;
        rows[next]->playerIndex = slot;
        rows[next]->SetVisible(true);
        rows[next]->OnVisibilityChanged();
        ++next;
    }
}

void EscapeMenuNetworkStatusContentWindow::OnAreaChanged() {
    const Rectangle& area = GetArea();
    const Rectangle base = Placed(firstPlayerWindowArea, area);
    const Size stride = ScaleSizeByUIScale({playerWindowStride.x, playerWindowStride.y});
    for (int k = 0; k < kRowCount; ++k) {
        // Each row is the first one moved by k strides: with a scaled stride of 40 in height and a
        // base top of 100, row 3 starts at 220. Hidden rows are placed too, so they are in
        // position when they get a player.
        rows[k]->SetArea({base.left + k * stride.width, base.top + k * stride.height, base.right + k * stride.width,
                          base.bottom + k * stride.height});
    }
}

void EscapeMenuNetworkStatusContentWindow::Paint(const Point&) {
    const Rectangle& area = GetArea();
    const Color white(NamedColor::White, GetAlpha());
    // The entries refer to the tab's own members instead of copying them, so each paint uses what
    // ReadContents last stored.
    const struct {
        const FixedString<256>& text;
        const Rectangle& labelArea;
    } captions[] = {{computerSpeedLabelTextId, computerSpeedLabelArea},
                    {networkSpeedLabelTextId, networkSpeedLabelArea},
                    {playerStatusLabelTextId, playerStatusLabelArea}};
    for (const auto& caption : captions) {
        const Rectangle placed = Placed(caption.labelArea, area);
        PaintCentred(LookUp(caption.text.CStr()), placed, FontID::ResearchTreeName, white);
        OutlineWhenAsked(placed);
    }
}

void EscapeMenuNetworkStatusContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    ArchiveReader io(archive);
    io.String(u"computerSpeedLabelTextId", computerSpeedLabelTextId);
    io.String(u"networkSpeedLabelTextId", networkSpeedLabelTextId);
    io.String(u"playerStatusLabelTextId", playerStatusLabelTextId);
    io.Rect(u"computerSpeedLabelArea", computerSpeedLabelArea);
    io.Rect(u"networkSpeedLabelArea", networkSpeedLabelArea);
    io.Rect(u"playerStatusLabelArea", playerStatusLabelArea);
    io.Rect(u"firstPlayerWindowArea", firstPlayerWindowArea);
    io.Pt(u"playerWindowStride", playerWindowStride);
    // Read into the object that the rows already point to, so they need no rebuilding afterwards.
    io.Object(u"playerWindowDef", playerWindowDef);
}

}  // namespace Zorv

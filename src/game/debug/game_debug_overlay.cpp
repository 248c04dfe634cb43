/*
 * Draws the debug readouts over a finished game frame and carries out the debug menu's requests on
 * the selected entities. Render is the frame's entry: it asks for each toggle by its label, fills
 * a list of lines from the system concerned and mostly hands it to DrawTextLines, which places it
 * at a corner of the screen. UpdateDebugActions is the other entry and the one that changes
 * entities: it reads request flags from the engine debug menu, acts once and clears them. The
 * toggles come from the current game debug menu, a global pointer that overlays set when
 * constructed and hand back when destroyed. Missing systems are expected, so pages either show
 * defaults or stay away.
 */
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/profiler_card.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/xinput.h"
#include "engine/network/game_client.h"
#include "engine/network/game_server.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "engine/network/socket_transport.h"
#include "engine/render/font/font_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/texture/texture_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"
#include "engine/window/draw_target.h"
#include "engine/window/brush.h"
#include "engine/window/brush_ref.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/path_effects.h"
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_manager.h"
#include "game/entity/support/price.h"
#include "game/player/player_economy.h"
#include "game/command/checksum_system.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/core/game_session.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_interfaces.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/post_process.h"
#include "game/render/visibility_system.h"
#include "game/render/particle/particle_stats.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_interface.h"
#include "game/core/hud_chat_window.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/research/player_research.h"
#include "game/window/screens/player_screen.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/front_end.h"
#include "game/window/support/front_end_screen.h"

namespace Zorv {

namespace {

// The menu whose toggles are asked, held without ownership. It is null until an overlay with a
// menu is constructed or SetGameDebugMenu is called, and while it is null every toggle reads as
// off.
GameDebugMenu* g_GameDebugMenu = nullptr;

// Upper bound of the player indices accepted here, so 0 to 9 pass. The name lookup of the sync
// error, the AI pages, the combined income and the buff owner all test against it before they ask
// for a player.
constexpr int kRegularPlayerCount = 10;
// The named colour of the AI's own planet labels.
constexpr int kLabelGreen = 50;

// Gives 0 without a Direct3D layer. Unlike the height there is no second source, so positions
// worked out as a share of the width then collapse to the left edge.
int GetScreenWidth() {
    const D3D9* layer = GetD3D9();
    return layer != nullptr ? layer->GetBackBufferWidth() : 0;
}

// Falls back to the draw target both without a Direct3D layer and when the back buffer reports no
// height. Blocks anchored to the bottom subtract from this value, so a 0 would put them above the
// screen.
int GetScreenHeight() {
    const D3D9* layer = GetD3D9();
    const int height = layer != nullptr ? layer->GetBackBufferHeight() : 0;
    return height > 0 ? height : GetDrawTarget().GetScreenHeight();
}

PlayerSystem* GetGamePlayers() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Folds two cases into one null: no entity, and an entity without a player part. Callers therefore
// need a single check before they use the result.
const IPlayer* PlayerPart(const Entity* player) { return player != nullptr ? player->GetIPlayerPtr() : nullptr; }

// Gives an empty string instead of null, so the result can go straight into a "%s". The pointer
// refers to the name inside the player part and must not be kept beyond the player.
const Char* PlayerName(const Entity* player) {
    const IPlayer* part = PlayerPart(player);
    return part != nullptr ? part->name.CStr() : u"";
}

}  // namespace

// Only the pointer is stored, so whoever sets a menu must take it out again before the menu goes.
// Null is accepted and turns every toggle off.
void SetGameDebugMenu(GameDebugMenu* menu) { g_GameDebugMenu = menu; }
GameDebugMenu* GetGameDebugMenu() { return g_GameDebugMenu; }

// The label text is the only link between an overlay and its menu line. A label without a toggle
// reads as off, not as an error, so a line renamed in one place alone makes its overlay stop
// showing without any message.
bool IsGameDebugToggleOn(const Char* label) {
    if (g_GameDebugMenu == nullptr) return false;
    const BoolDebugMenuItem* toggle = g_GameDebugMenu->FindToggle(label);
    return toggle != nullptr && toggle->value;
}

namespace {
// The overlays that made their menu the current one, oldest first: each remembers the menu
// current before it, and one that goes hands its own predecessor on to whoever named its menu.
std::vector<GameDebug*>& OverlaysWithMenus() {
    // A local static is built on the first call, so an overlay can register itself no matter in
    // which order the globals of the program are initialised.
    static std::vector<GameDebug*> overlays;
    return overlays;
}
}  // namespace

// The previous menu is read in the initialiser list, before the body installs the new one; read
// afterwards, the overlay would name its own menu as predecessor. With a null menu the overlay
// leaves the current menu alone and stays out of the list, which the destructor relies on.
GameDebug::GameDebug(GameDebugMenu* menu) : m_pMenu(menu), m_pPreviousMenu(GetGameDebugMenu()) {
    if (menu == nullptr) return;
    SetGameDebugMenu(menu);
    OverlaysWithMenus().push_back(this);
}

// Takes this overlay's menu out of the chain. Say A came first with menu a, then B with menu b and
// predecessor a. If A goes first, B's predecessor becomes null and b stays current; when B goes,
// the current menu becomes null. If B goes first, a becomes current again.
GameDebug::~GameDebug() {
    if (m_pMenu == nullptr) return;
    // Overlays need not go in the order they came (two games, the older released first): the
    // menu goes out of every chain, so that no overlay hands back a menu that is gone.
    std::vector<GameDebug*>& overlays = OverlaysWithMenus();
    // The overlay leaves the list before the loop, so only the remaining ones are relinked and the
    // list keeps no pointer to an object being destroyed.
    overlays.erase(std::remove(overlays.begin(), overlays.end(), this), overlays.end());
    for (GameDebug* other : overlays) {
        if (other->m_pPreviousMenu == m_pMenu) other->m_pPreviousMenu = m_pPreviousMenu;
    }
    // Only the owner of the current menu may change it. When an older overlay goes first, the
    // newer one's menu has to stay installed.
    if (GetGameDebugMenu() == m_pMenu) SetGameDebugMenu(m_pPreviousMenu);
}

// Works in two passes, since the block's size must be known before it can be anchored: the first
// splits and measures every line, the second draws the panel, the line backgrounds and the text. x
// and y are distances from the anchored corner, so for TopRight x counts from the right edge and
// for BottomLeft y counts from the bottom. It opens and closes its own primitive and font batches,
// so callers have theirs closed before the call.
void GameDebug::DrawTextLines(const DebugTextRender::StringInfoVector& lines, int anchor, int x, int y,
                              bool twoColumns, Char separator) {
    DrawTarget& target = GetDrawTarget();
    const int font = FontID::Debugger;
    const int n = lines.Size();
    DynamicVector<FixedString<256>, 1> leftTexts;
    DynamicVector<FixedString<256>, 1> rightTexts;
    int leftWidth = 0;
    int rightWidth = 0;
    for (const DebugTextRender::StringInfo& line : lines) {
        FixedString<256> left;
        FixedString<256> right;
        const Char* begin = line.text.CStr();
        // The cut is made at the first separator, which is itself dropped: with ':' the line
        // "Resolution: 800 x 600" becomes "Resolution" and " 800 x 600". Later separators stay in
        // the right part, and a line without one goes wholly to the left. With one column the
        // separator is ignored.
        const Char* cut = twoColumns ? StringLibrary::FindChar(begin, separator) : nullptr;
        if (cut != nullptr) {
            StringLibrary::CopySubString(left.GetBuffer(), begin, 0, static_cast<int>(cut - begin));
            right = cut + 1;
        } else {
            left = line.text;
        }
        // Each column takes the width of its widest text over all lines, so the right column
        // starts at the same x in every row.
        const int l = target.GetTextWidth(font, left.CStr());
        const int r = target.GetTextWidth(font, right.CStr());
        if (l > leftWidth) leftWidth = l;
        if (r > rightWidth) rightWidth = r;
        leftTexts.Add(left);
        rightTexts.Add(right);
    }
    const int lineHeight = target.GetLineHeight(font);
    const int width = leftWidth + rightWidth;
    int left = x;
    int top = y;
    // On a screen 1000 wide, a block 200 wide with x = 5 starts at 1000 - 5 - 200 = 795. For
    // BottomLeft on a height of 700, ten lines of 12 with y = 10 start at 700 - 10 - 120 = 570, so
    // the block grows upwards as lines are added.
    if (anchor == TopRight) {
        left = GetScreenWidth() - x - width;
    } else if (anchor == BottomLeft) {
        top = GetScreenHeight() - y - n * lineHeight;
    }
    const TextDrawFormat& format = DebugTextFormat();
    // The panel and the line backgrounds are drawn in one batch that is closed before the font
    // batch opens, so the text lies on top. The panel reaches 2 pixels beyond the text on each
    // side; with no lines only that border is left, a square of 4 by 4.
    target.StartPrimitives(1, 1);
    target.AddFilledRectangle(Rectangle{left - 2, top - 2, left + width + 2, top + n * lineHeight + 2},
                              Color(NamedColor::Black, 0.8f));
    for (int i = 0; i < n; ++i) {
        // A line's own background goes over the shared panel. An alpha of 0 means that the line
        // has none, and the rectangle is skipped.
        if (lines[i].backgroundColor.a > 0.0f) {
            target.AddFilledRectangle(Rectangle{left, top + i * lineHeight, left + width, top + (i + 1) * lineHeight},
                                      lines[i].backgroundColor);
        }
    }
    target.StopPrimitives();
    target.BeginFontRendering();
    for (int i = 0; i < n; ++i) {
        const int lineTop = top + i * lineHeight;
        target.DrawText(font, leftTexts[i].CStr(), Rectangle{left, lineTop, left + leftWidth, lineTop + lineHeight},
                        lines[i].textColor, format);
        if (twoColumns) {
            target.DrawText(font, rightTexts[i].CStr(),
                            Rectangle{left + leftWidth, lineTop, left + width, lineTop + lineHeight}, lines[i].textColor,
                            format);
        }
    }
    target.EndFontRendering();
}

// Dims the whole screen lightly, then writes one line at half its height. Each call dims the
// screen again and uses the same middle, so two messages in one frame lie on top of each other
// over a darker picture.
void GameDebug::DrawCentredMessage(const Char* text, const Color& color) {
    DrawTarget& target = GetDrawTarget();
    const int width = GetScreenWidth();
    const int height = GetScreenHeight();
    target.StartPrimitives(1, 1);
    target.AddFilledRectangle(Rectangle{0, 0, width, height}, Color(NamedColor::Black, 0.2f));
    target.StopPrimitives();
    const int middle = height / 2;
    TextDrawFormat format;
    format.alignment[0] = 2;
    format.alignment[1] = 2;
    format.alignment[2] = 1;
    target.BeginFontRendering();
    // The rectangle spans the full width but has no height: top and bottom are both the middle,
    // 360 on a screen 720 high. Where the text sits around that line is left to the format.
    target.DrawText(FontID::Debugger, text, Rectangle{0, middle, width, middle}, color, format);
    target.EndFontRendering();
}

// Fills one list from top to bottom: lobby client, game server, game client, server migration,
// then the player table and the update queue. A missing network system reads as disconnected or
// not set up, so these lines appear in any case. The string "inner" is scratch space shared by the
// sections; each must assign it before adding its line, or the text of the section above would
// show again.
void GameDebug::DrawNetworkStatus() {
    DebugTextRender::StringInfoVector lines;
    NetworkSystem* network = g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr;
    FixedString<256> inner;
    // The lobby service client.
    QELClient* lobby = network != nullptr ? network->GetLobbyClient() : nullptr;
    const int lobbyState = lobby != nullptr ? lobby->GetState() : QELClient::Disconnected;
    if (lobbyState == QELClient::Connected) {
        // The lobby client of this build keeps no selected player or chat channel.
        inner.Format(u"Account:%s  SelectedPlayer:%s  ChatChannel:%s  GameStatus:%s", lobby->GetAccountName(), u"",
                     u"", QELClient::GetGameStatusName(lobby->GetGameStatus()));
    } else {
        inner = lobbyState == QELClient::Connecting ? u"Connecting" : u"Disconnected";
    }
    AddTextLine(lines, u"QELClient  - %s", inner.CStr());
    AddTextLine(lines, u"");
    // The game server: whether a password is set, never the password.
    if (network == nullptr || !network->GetGameServer().IsSetup()) {
        inner = u"NotSetup";
    } else {
        const GameServer& server = network->GetGameServer();
        inner.Format(u"GameName:%s  Password:%s  PlayerCount:%d", server.GetGameName().c_str(),
                     server.GetPassword().empty() ? u"False" : u"True", server.GetOpenConnectionCount());
    }
    AddTextLine(lines, u"GameServer - %s", inner.CStr());
    const int clientStatus = network != nullptr ? network->GetGameClient().GetConnectStatus() : GameClient::Disconnected;
    if (clientStatus == GameClient::Connected) {
        // The socket the client is connected through, as "%s:%d".
        const FixedString<32> socketText = network->GetSocketTransport().GetClientSocketText();
        // A connected client must have a socket, so an empty text here means that the connect
        // status and the transport disagree.
        ZV_ASSERT_MSG(!socketText.IsEmpty(), u"m_Socket != NULL");
        inner.Format(u"PlayerId:%d  ConnectedTo:%s", static_cast<int>(network->GetLocalNetworkPlayerID()),
                     socketText.CStr());
    } else {
        inner = clientStatus == GameClient::Connecting ? u"Connecting" : u"Disconnected";
    }
    AddTextLine(lines, u"GameClient - %s", inner.CStr());
    AddTextLine(lines, u"");
    const Color brown(11, 1.0f);
    if (network != nullptr) {
        GameServerMigration& migration = network->GetMigration();
        AddTextLineInColor(lines, brown, u"OldServer - PlayerId:%d", static_cast<int>(migration.oldServerPlayerNetworkId));
        const ArchivableIpAddressAndPort address = migration.GetNewServerAddress();
        FixedString<64> addressText;
        // The address is printed from its highest byte to its lowest: 0x01020304 gives 1, 2, 3 and
        // 4 in that order, followed by the port.
        addressText.Format(u"%d.%d.%d.%d:%d", (address.ipAddress >> 24) & 255, (address.ipAddress >> 16) & 255,
                           (address.ipAddress >> 8) & 255, address.ipAddress & 255, static_cast<int>(address.port));
        AddTextLineInColor(lines, brown, u"NewServer - PlayerId:%d  Address:%s",
                           static_cast<int>(migration.newServerPlayerNetworkId), addressText.CStr());
        // While a migration runs, this machine is the new server exactly when the chosen player id
        // equals the local one, which is how each machine can tell its own role from the same
        // data.
        if (migration.isMigrationInProgress) {
            AddTextLine(lines, u"");
            AddTextLineInColor(lines, DebugColors::Red(), u"IsMigrating - IsNewServer:%s",
                               migration.newServerPlayerNetworkId == network->GetLocalNetworkPlayerID() ? u"True"
                                                                                                         : u"False");
        }
    }
    AddTextLine(lines, u"");
    // The lines gathered so far must be drawn before this return, or the page would stay blank in
    // the lobby, where the network lines matter. The return also covers a missing game, which the
    // pacing lines at the end use without a check.
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) {
        AddTextLineInColor(lines, DebugColors::Red(), u"Simulation not started...");
        DrawTextLines(lines, TopLeft, 5, 30, false, u' ');
        return;
    }
    // "%-*s" takes its width from the argument list, here 20. The header and the human rows use
    // the same widths of 20 and then 10 per column; change them together or the columns no longer
    // line up.
    AddTextLine(lines, u"%-*s %-10s %-10s %-10s %-10s %-10s", 20, u"", u"PlayerId", u"Tick", u"TickDelta", u"SimUpdate",
                u"Latency");
    PlayerSystem* players = GetGamePlayers();
    const int activeIndex = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The test for a player system sits in the loop condition, so without one the table has its
    // header but no rows. Rows follow the slot order, with closed slots shown as a dash, so a
    // row's place still tells its slot.
    for (int slotIndex = 0; slotIndex < PlayerSetup::MaxNormalPlayerCount && players != nullptr; ++slotIndex) {
        const PlayerSetupSlot& slot = players->GetPlayerSetup().slots[slotIndex];
        const Entity* player = players->GetPlayer(slotIndex);
        const IPlayer* part = PlayerPart(player);
        const bool isActive = slotIndex == activeIndex;
        switch (slot.status) {
            case PlayerSetupSlotStatus::Closed:
                AddTextLineInColor(lines, Color(49, 1.0f), u"-");
                break;
            // "AI" is shown only while the player's AI control is active. A slot set to AI whose
            // player is missing or has that control off reads "NotAI".
            case PlayerSetupSlotStatus::AI:
                AddTextLineInColor(lines, isActive ? DebugColors::Green() : DebugColors::LightGray(), u"%-*s %s", 20,
                                   PlayerName(player),
                                   part != nullptr && part->IsPlayerAIControlActive() ? u"AI" : u"NotAI");
                break;
            case PlayerSetupSlotStatus::Human: {
                // A human slot holding the invalid network id has nobody connected to it. That
                // turns its row red and leaves its tick delta blank.
                const bool isUnconnected = slot.networkPlayerID == NetworkSystem::GetInvalidNetworkPlayerID();
                const int lastKnownTick = part != nullptr ? part->GetSimulation().lastKnownTick : -1;
                // Stays empty, not 0, for the active player and for an unconnected slot, so that a
                // blank cannot be taken for a player who is fully caught up.
                FixedString<32> delta;
                // How far behind the host the player was when it last reported.
                if (!isActive && !isUnconnected && part != nullptr) delta.Format(u"%d", part->GetSimulation().ticksBehind);
                const float updateTime = part != nullptr ? part->GetSimulation().simulationUpdateTime : 0.0f;
                const float latency = network != nullptr ? network->GetGameServer().GetPlayerLatency(slot.networkPlayerID)
                                                         : 0.0f;
                // The active player is tested first and stays green even when the slot has no
                // network id. Only then do red for an unconnected slot and yellow for the others
                // apply.
                const Color colour = isActive ? DebugColors::Green() : isUnconnected ? DebugColors::Red()
                                                                                     : DebugColors::Yellow();
                // The last two columns are scaled to whole numbers by different factors: an update
                // time of 0.0016 is printed as 16, a latency of 0.05 as 50. They cannot be
                // compared with each other directly.
                AddTextLineInColor(lines, colour, u"%-*s %-10d %-10d %-10s %-10.0f %-10.0f", 20, PlayerName(player),
                                   static_cast<int>(slot.networkPlayerID), lastKnownTick, delta.CStr(),
                                   static_cast<double>(updateTime * 10000.0f), static_cast<double>(latency * 1000.0f));
                break;
            }
            default:
                AddTextLineInColor(lines, DebugColors::Red(), u"???");
                break;
        }
    }
    AddTextLine(lines, u"");
    const MultiplayerPacing& pacing = g_Game->GetMultiplayerPacing();
    AddTextLine(lines, u"QueuedUpdates                      : %d", pacing.serverUpdateTicksQueued);
    AddTextLine(lines, u"WaitingForQueuedUpdates            : %d", pacing.waitingForQueuedUpdates);
    AddTextLine(lines, u"");
    DrawTextLines(lines, TopLeft, 5, 30, false, u' ');
}

// Draws the history of queued ticks as a strip one pixel high, one pixel per entry, up to 1000
// wide. The colour gives the queue length at that entry: 1 is red, 2 yellow, 3 green, and anything
// else, 0 as well as 4 and more, is black.
void GameDebug::DrawClientUpdateStatus() {
    DrawTarget& target = GetDrawTarget();
    target.StartPrimitives(1, 1);
    if (g_Game != nullptr) {
        // Above the bottom bar of the heads-up display: its left edge plus 10, 20 above its top
        // (the screen's bottom left corner while there is no bar).
        const Window* bar = g_HUD != nullptr ? g_HUD->GetBottomWindow() : nullptr;
        int x = bar != nullptr ? bar->GetArea().left + 10 : 10;
        const int y = bar != nullptr ? bar->GetArea().top - 20 : GetScreenHeight() - 20;
        const FixedLoopVector<int, 1000>& history = g_Game->GetMultiplayerPacing().ticksQueuedHistory;
        for (int i = 0; i < history.Size(); ++i) {
            Color colour(NamedColor::Black, 1.0f);
            switch (history[i]) {
                case 1:
                    colour = DebugColors::Red();
                    break;
                case 2:
                    colour = DebugColors::Yellow();
                    break;
                case 3:
                    colour = DebugColors::Green();
                    break;
                default:
                    break;
            }
            target.AddFilledRectangle(Rectangle{x, y, x + 1, y + 1}, colour);
            ++x;
        }
    }
    target.StopPrimitives();
}

// Lists every command id, including those with no traffic, so a command keeps its row from frame
// to frame. Without a command system the table is still drawn, with zeros throughout. The header
// and the rows share the widths 40, 10 and 10.
void GameDebug::DrawCommandTraffic() {
    const CommandSystem* commands = g_Game != nullptr ? g_Game->GetCommandSystem() : nullptr;
    DebugTextRender::StringInfoVector lines;
    AddTextLine(lines, u"OutBytes: %d", commands != nullptr ? commands->GetOutByteCount() : 0);
    AddTextLine(lines, u"InBytes : %d", commands != nullptr ? commands->GetInByteCount() : 0);
    AddTextLine(lines, u"%-40s %-10s %-10s", u"", u"In", u"Out");
    for (int id = 0; id < CommandId::Count; ++id) {
        AddTextLine(lines, u"%-40s %-10d %-10d", CommandId::ToString(id),
                    commands != nullptr ? commands->GetReceivedCommandCount(id) : 0,
                    commands != nullptr ? commands->GetSentCommandCount(id) : 0);
    }
    DrawTextLines(lines, TopRight, 5, 5, false, u' ');
}

// Needs no toggle: Render calls it in every frame in which the checksum system holds a detected
// error, so the message stays up as long as that state does.
void GameDebug::DrawSyncError() {
    const CheckSumSystem* checkSums = GetCheckSumSystem();
    if (checkSums == nullptr) return;
    const SyncErrorInfo& info = checkSums->GetSyncErrorInfo();
    PlayerSystem* players = GetGamePlayers();
    // An index that names no regular player shows as unknown rather than reading past the
    // players.
    const auto nameOf = [players](int index) -> const Char* {
        if (players == nullptr || index < 0 || index >= kRegularPlayerCount) return u"Unknown Player";
        const Entity* player = players->GetPlayer(index);
        return PlayerPart(player) != nullptr ? PlayerName(player) : u"Unknown Player";
    };
    FixedString<512> text;
    // The raw index is printed beside the name, so a player that cannot be named can still be told
    // apart, as in "Unknown Player:-1".
    text.Format(u"Sync Error detected between %s:%d and %s:%d at tick:%d", nameOf(info.playerIndexA),
                info.playerIndexA, nameOf(info.playerIndexB), info.playerIndexB, info.tick);
    DrawCentredMessage(text.CStr(), DebugColors::Red());
}

// Each section stands alone: it tests its toggle and, where it needs one, its system, then fills
// and draws its own list. The sounds, XInput, textures and shaders pages all start at the same
// point in the top left corner, so with several switched on the later one covers the earlier.
void GameDebug::DrawSystemStatus() {
    // The media systems' own status pages, each where that system puts it.
    if (IsGameDebugToggleOn(u"Show Sounds") && g_SoundSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_SoundSystem->GetSoundDataPool().BuildStatistics(lines, *g_SoundSystem);
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Music") && g_MusicSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_MusicSystem->BuildDebugText(lines);
        DrawTextLines(lines, TopRight, 5, 10, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Market status") && g_Game != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_Game->GetGalaxy().m_Market.AppendDebugStatus(lines);
        DrawTextLines(lines, TopRight, 5, 30, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Effect Stats") && g_EffectSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_EffectSystem->RenderStats(lines);
        DrawTextLines(lines, TopLeft, 300, 10, true, u':');
    }
    if (IsGameDebugToggleOn(u"Show XInput Status")) {
        DebugTextRender::StringInfoVector lines;
        const XInput* pads = g_Core != nullptr ? g_Core->GetXInput() : nullptr;
        // The state is zeroed first, so without a core or an XInput object the page shows zeros.
        // Only the pad with index 0 is read.
        Platform::XINPUT_STATE state{};
        if (pads != nullptr) state = pads->GetState(0);
        AddTextLine(lines, u"wButtons:%d", static_cast<int>(state.Gamepad.wButtons));
        AddTextLine(lines, u"bLeftTrigger:%d", static_cast<int>(state.Gamepad.bLeftTrigger));
        AddTextLine(lines, u"bRightTrigger:%d", static_cast<int>(state.Gamepad.bRightTrigger));
        AddTextLine(lines, u"sThumbLX:%d", static_cast<int>(state.Gamepad.sThumbLX));
        AddTextLine(lines, u"sThumbLY:%d", static_cast<int>(state.Gamepad.sThumbLY));
        AddTextLine(lines, u"sThumbRX:%d", static_cast<int>(state.Gamepad.sThumbRX));
        AddTextLine(lines, u"sThumbRY:%d", static_cast<int>(state.Gamepad.sThumbRY));
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show FrontEnd Status")) {
        DebugTextRender::StringInfoVector lines;
        // The window names of the screen shown and of the one to open; "N/A" for none.
        const auto screenName = [](int index) -> const Char* {
            const FrontEndScreen* screen =
                g_FrontEnd != nullptr && index != -1 ? g_FrontEnd->GetScreen(index) : nullptr;
            return screen != nullptr && screen->GetName() != nullptr ? screen->GetName() : u"N/A";
        };
        // -1 stands for no screen, both for the one shown and for the one to open. The helper
        // tests it before it asks for the screen and also accepts a screen without a name, so the
        // page can be drawn while nothing is open.
        const Char* screen = screenName(g_FrontEnd != nullptr ? g_FrontEnd->currentScreenIndex : -1);
        const Char* toOpen = screenName(g_FrontEnd != nullptr ? g_FrontEnd->pendingScreenIndex : -1);
        const FadeValue* gate = g_FrontEnd != nullptr ? g_FrontEnd->GetChangeScreenTimeGate() : nullptr;
        AddTextLine(lines, u"Screen: %s", screen);
        AddTextLine(lines, u"ScreenToOpen: %s", toOpen);
        AddTextLine(lines, u"ChangeTime: %.2f", gate != nullptr ? static_cast<double>(gate->value) : 0.0);
        DrawTextLines(lines, TopLeft, 10, 50, true, u':');
    }
    if (IsGameDebugToggleOn(u"Show Direct3D Setup")) DrawDirect3DSetup();
    if (IsGameDebugToggleOn(u"Show Textures") && g_TextureSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        // The text goes in as an argument of "%s", not as the format itself, so a percent sign in
        // a texture's name is printed and not read as a placeholder.
        g_TextureSystem->DumpActiveTextures([&lines](const Char* text) { AddTextLine(lines, u"%s", text); });
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Shaders") && g_PipelineEffectSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_PipelineEffectSystem->DumpTechniques(lines);
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
}

// Shows the settings the device layer currently holds, or those of a default DeviceSettings when
// there is no layer.
void GameDebug::DrawDirect3DSetup() {
    const D3D9* layer = GetD3D9();
    DeviceSettings settings;
    if (layer != nullptr) settings = layer->GetCurrentSettings();
    FixedString<256> deviceType;
    switch (settings.deviceType) {
        case DeviceType::HAL:
            deviceType = u"HAL";
            break;
        case DeviceType::REF:
            deviceType = u"REF";
            break;
        case DeviceType::SW:
            deviceType = u"SW";
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    // The vertex-processing flags a device is created with.
    FixedString<256> vertexProcessing;
    // These are Direct3D 9's device creation bits for software, hardware and mixed vertex
    // processing. They are defined here as local constants and tested as bits, because the
    // behaviour flags can carry other bits at the same time.
    constexpr uint32_t kSoftware = 0x20;
    constexpr uint32_t kHardware = 0x40;
    constexpr uint32_t kMixed = 0x80;
    if ((settings.behaviorFlags & kMixed) != 0) {
        vertexProcessing = u"MIXED_VP";
    } else if ((settings.behaviorFlags & kHardware) != 0) {
        vertexProcessing = u"HARDWARE_VP";
    } else if ((settings.behaviorFlags & kSoftware) != 0) {
        vertexProcessing = u"SOFTWARE_VP";
    } else if (layer != nullptr && layer->GetDevice() != nullptr) {
        // A device cannot be created without one of the three modes, so none of the bits being set
        // is an error only once a device exists. Before that it is normal, and the text stays
        // empty.
        ZV_ASSERT_MSG(false, u"false");
    }
    const Direct3D::PresentParameters& present = settings.presentParameters;
    DebugTextRender::StringInfoVector lines;
    AddTextLine(lines, u"Adapter Ordinal: %d", settings.adapterOrdinal);
    AddTextLine(lines, u"Adapter Format: %s", D3D9::GetFormatName(settings.adapterFormat));
    AddTextLine(lines, u"BackBuffer Format: %s", D3D9::GetFormatName(present.BackBufferFormat));
    AddTextLine(lines, u"DepthStencil Format: %s", D3D9::GetFormatName(present.AutoDepthStencilFormat));
    AddTextLine(lines, u"RefreshRate: %d Hz", static_cast<int>(present.FullScreen_RefreshRateInHz));
    AddTextLine(lines, u"Resolution: %d x %d", static_cast<int>(present.BackBufferWidth),
                static_cast<int>(present.BackBufferHeight));
    AddTextLine(lines, u"DevType: %s", deviceType.CStr());
    AddTextLine(lines, u"VertexProcessing: %s", vertexProcessing.CStr());
    AddTextLine(lines, u"MultiSampleType: %s", D3D9::GetMultiSampleTypeName(present.MultiSampleType));
    DrawTextLines(lines, TopRight, 0, 0, true, u':');
}

// Collects the definitions that have been created at least once, sorts pointers to them and prints
// name and count. The registry itself keeps its order, and the pointers live only for this call.
void GameDebug::DrawEntityCreateCounts() {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    std::vector<const EntityDef*> counted;
    for (int i = 0; i < registry->GetEntryCount(); ++i) {
        const EntityDef* def = registry->GetEntry(i).def;
        if (def != nullptr && def->m_NumCreated > 0) counted.push_back(def);
    }
    // Largest first; equal counts stay in registry order.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const EntityDef* a, const EntityDef* b) { return a->m_NumCreated > b->m_NumCreated; });
    DebugTextRender::StringInfoVector lines;
    for (const EntityDef* def : counted) AddTextLine(lines, u"%-50s %d", def->name.GetName(), def->m_NumCreated);
    DrawTextLines(lines, TopLeft, 20, 20, false, u' ');
}

void GameDebug::ResetEntityCreateCounts() {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    for (int i = 0; i < registry->GetEntryCount(); ++i) {
        // The counter can be written through a pointer to a const definition because it is
        // mutable: counting and resetting do not count as changing the definition.
        if (const EntityDef* def = registry->GetEntry(i).def) def->m_NumCreated = 0;
    }
}

// Tests its own toggle, so Render can call it without a condition. Each entity gets a block of its
// own at its screen point instead of a row in a shared list.
void GameDebug::DrawEntityIDs(const Galaxy::EntityList& selected) {
    if (!IsGameDebugToggleOn(u"Show Entity IDs")) return;
    for (const Entity* entity : selected) {
        const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
        // The camera stamp is tested before the screen position is read. An entity that camera 0
        // has not stamped currently may still hold a position from earlier, and its label would
        // hang where the entity no longer is.
        if (render == nullptr || !render->IsCameraStampCurrent(0)) continue;
        const RenderVisibility& visibility = render->GetVisibility(0);
        if (!visibility.IsScreenSpaceInfoValid()) continue;
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"%d", entity->GetEntityID());
        DrawTextLines(lines, TopLeft, visibility.screenX, visibility.screenY, false, u' ');
    }
}

// Asks the entity for one interface after another and lets each that is present add its lines, so
// the same page serves ships, planets, stars and squads. The order of the blocks here is the order
// on the screen. The list is anchored at the bottom left and grows upwards with its length.
void GameDebug::DrawEntityInternals(const Entity* entity) {
    if (entity == nullptr) return;
    DebugTextRender::StringInfoVector lines;
    AddTextLine(lines, u"Def: %s", entity->GetDef() != nullptr ? entity->GetDef()->name.GetName() : u"");
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    AddTextLine(lines, u"ID: %d Owner: %d", entity->GetEntityID(), owned != nullptr ? owned->GetPlayerIndex() : -1);
    if (const IRender* render = entity->GetIRenderPtr()) {
        const Vector3 toEntity = g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(render->GetRenderPosition());
        // errno keeps the value of the last failed call anywhere in the thread. It is cleared
        // first so that the assertion below speaks only of this square root and not of some
        // earlier, unrelated failure.
        errno = 0;
        const float distance = std::sqrt(toEntity.x * toEntity.x + toEntity.y * toEntity.y + toEntity.z * toEntity.z);
        ZV_ASSERT_MSG(errno == 0, u"errno == 0");
        AddTextLine(lines, u"DistToCamera: %.0f", static_cast<double>(distance));
    }
    const IOrbitBody* orbitBody = entity->GetIOrbitBodyPtr();
    if (orbitBody != nullptr) AddTextLine(lines, u"NodeID: %d", orbitBody->pathNode.heapIndex);
    if (const IDamage* damage = entity->GetIDamagePtr()) damage->AddDebugText(lines);
    if (const IRender* render = entity->GetIRenderPtr()) {
        std::u16string interpolation;
        render->GetRenderInterpolationText(interpolation);
        AddTextLine(lines, u"%s", interpolation.c_str());
    }
    AddHyperspaceInternals(entity, lines);
    if (const IStar* star = entity->GetIStarPtr()) star->AddDebugText(lines);
    if (orbitBody != nullptr) {
        orbitBody->AddCultureDebugText(lines);
        // Only orbit bodies have lanes to walk. A lane that is null or has no connection part is
        // skipped, and the remaining ones still add their text.
        for (const Entity* lane : orbitBody->GetPhaseLaneConnections()) {
            const IPlanetConnection* connection = lane != nullptr ? lane->GetIPlanetConnectionPtr() : nullptr;
            if (connection != nullptr) connection->AppendDebugText(lines);
        }
    }
    if (const ISquad* squad = entity->GetISquadPtr()) {
        const IOrder* orders = entity->GetIOrderPtr();
        AddTextLine(lines, u"order:%s", OrderType::ToString(orders != nullptr ? orders->GetCurrentOrderType() : 0));
        const ISquadDefinition* def = squad->GetSquadDefinition();
        AddTextLine(lines, u"fighterDef:%s", def != nullptr ? def->fighterEntityDef.GetName() : u"");
        // This counts all entries of the squad's list, while the loop below prints only those with
        // a fighter part. A number larger than the rows that follow means that some entries are
        // null or are no fighters.
        AddTextLine(lines, u"numFighters:%d", squad->fighters.Size());
        for (const Entity* fighter : squad->fighters) {
            const IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
            if (part != nullptr) AddTextLine(lines, u"[%d] IsDocked?%d", fighter->GetEntityID(), part->isDocked ? 1 : 0);
        }
    }
    if (const ISquadOwner* squadOwner = entity->GetISquadOwnerPtr()) squadOwner->AddDebugText(lines);
    if (const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr()) {
        // A pool can be present on an entity that has no antimatter capacity; it adds no lines
        // then, which keeps empty values off the page.
        if (pool->HasAntiMatterCapacity()) pool->AddDebugText(lines);
    }
    if (const IBuffContainer* buffs = entity->GetIBuffContainerPtr()) {
        AddTextLine(lines, u"numBuffs:%d", buffs->GetBuffs().Size());
        for (const Entity* buffEntity : buffs->GetBuffs()) {
            const IBuff* buff = buffEntity != nullptr ? buffEntity->GetIBuffPtr() : nullptr;
            if (buff == nullptr) continue;
            // "FSID" is the entity id of the buff's first spawner, or -1 when it has none. The
            // number in round brackets is the buff's level.
            AddTextLine(lines, u"%s(%d)[ID:%d FSID:%d]",
                        buffEntity->GetDef() != nullptr ? buffEntity->GetDef()->name.GetName() : u"", buff->GetLevel(),
                        buffEntity->GetEntityID(), buff->firstSpawner != nullptr ? buff->firstSpawner->GetEntityID() : -1);
        }
    }
    if (const ICargoShip* cargo = entity->GetICargoShipPtr()) {
        const ICargoShipDef* def = cargo->GetCargoShipDef();
        if (def != nullptr && def->cargoType != CargoType::Invalid) cargo->AddDebugText(lines);
    }
    DrawTextLines(lines, BottomLeft, 10, 10, false, u' ');
}

// Draws the AI pages that are switched on for one player. Render picks the player; anything
// without a player part, or with an index outside 0 to 9, is turned away here, so the pages below
// can rely on a regular player. Each page is placed as a share of the screen width so that several
// can be open together.
void GameDebug::DrawPlayerAIInfo(const Entity* player) {
    const IPlayer* part = PlayerPart(player);
    if (part == nullptr) return;
    // Only the regular players; -1 is excluded by the unsigned comparison.
    if (static_cast<unsigned>(part->GetIndex()) >= static_cast<unsigned>(kRegularPlayerCount)) return;
    const int screenWidth = GetScreenWidth();
    if (IsGameDebugToggleOn(u"Show Mission Queue")) {
        // The mission list is reached through a method that is not const, hence the cast. The page
        // only reads the list and must keep to that, since the caller handed over a const player.
        IPlayer& mutablePart = const_cast<IPlayer&>(*part);
        const GalaxyEntityList& missions = mutablePart.GetMissionManagement().GetMissions();
        DebugTextRender::StringInfoVector lines;
        int count = 0;
        for (const Entity* mission : missions) {
            if (const IMission* part = mission != nullptr ? mission->GetIMissionPtr() : nullptr) {
                part->GetDebugText(lines);
            }
            // The count is raised before the test, so the loop ends after the twenty-first entry,
            // not the twentieth. Null missions count too although they add no line. The limit
            // keeps a long queue from running off the screen.
            if (++count > 20) break;
        }
        // With an empty queue nothing is drawn, not even the panel behind the text.
        if (count > 0) DrawTextLines(lines, TopLeft, screenWidth / 4, 20, false, u' ');
    }
    const PlayerAI& ai = part->GetPlayerAI();
    if (IsGameDebugToggleOn(u"Show Spending")) DrawDebugSpending(ai.buildAI);
    if (IsGameDebugToggleOn(u"Show Build Lists")) DrawDebugBuildLists(ai.buildAI);
    if (IsGameDebugToggleOn(u"Show Savings")) {
        // This draws the titan savings at y = 200 and the block below goes to y = 230 at the same
        // x, so the two read as one page. A further line in the first block would need the second
        // one moved down.
        DrawDebugSavings(ai.buildAI);
        DebugTextRender::StringInfoVector lines;
        const MinorFactionAbilityAI& savings = ai.minorFactionAbilityAI;
        AddTextLine(lines, u"MinorFactionAbilitySavings: Credits:%f Metal:%f Crystal:%f",
                    static_cast<double>(savings.savingsCredits), static_cast<double>(savings.savingsMetal),
                    static_cast<double>(savings.savingsCrystal));
        DrawTextLines(lines, TopLeft, screenWidth / 2, 230, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Combat State")) {
        const int state = const_cast<IPlayer&>(*part).GetPlayerAI().GetCombatState();
        const Char* name = u"";
        // The range is tested before the name is looked up. A value outside it raises the
        // assertion and, where that does not stop the program, the line is drawn with an empty
        // name.
        if (state >= 0 && state < PlayerCombatState::Count) {
            name = PlayerCombatState::ToString(state);
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"Player Owner Combat State: %s", name);
        DrawTextLines(lines, TopLeft, screenWidth / 5, 10, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Economy")) DrawEconomyDebugText(*part);
    if (IsGameDebugToggleOn(u"Show Diplomacy AI")) DrawDiplomacyDebugText(ai.diplomacyAI);
}

void GameDebug::DrawDebugBuildLists(const BuildAI& buildAI) {
    DebugTextRender::StringInfoVector lines;
    // The starbase upgrade stages the player had queued and not yet finished at its last step.
    AddTextLine(lines, u"StarBaseUpgrade Count: %d", buildAI.starBaseUpgradeCount);
    AddTextLine(lines, u"Bounty: BidCount: %d", buildAI.bounty.maxBidCount);
    DrawTextLines(lines, TopLeft, static_cast<int>(0.75f * static_cast<float>(GetScreenWidth())), 200, false, u' ');
}

void GameDebug::DrawDebugSavings(const BuildAI& buildAI) {
    // The titan reserve of the build AI's last step; it builds no cannons, so there is no
    // cannon line.
    DebugTextRender::StringInfoVector lines;
    const Price& titanSavings = buildAI.titanSavings;
    AddTextLine(lines, u"TitanSavings: Credits:%f Metal:%f Crystal:%f", static_cast<double>(titanSavings.credits),
                static_cast<double>(titanSavings.metal), static_cast<double>(titanSavings.crystal));
    DrawTextLines(lines, TopLeft, GetScreenWidth() / 2, 200, false, u' ');
}

namespace {

// The planet's name centred on its screen point, when it is visible in camera 0.
void DrawPlanetLabel(const Entity* planet, const Color& textColor) {
    const IRender* render = planet != nullptr ? planet->GetIRenderPtr() : nullptr;
    const IName* name = planet != nullptr ? planet->GetINamePtr() : nullptr;
    if (render == nullptr || !render->IsCameraStampCurrent(0)) return;
    const RenderVisibility& visibility = render->GetVisibility(0);
    if (!visibility.IsScreenSpaceInfoValid()) return;
    DebugTextRender::StringInfoVector lines;
    AddColoredTextLine(lines, textColor, Color(NamedColor::Black, 1.0f), u"%s", name != nullptr ? name->name.CStr() : u"");
    DrawTarget& target = GetDrawTarget();
    // Half of the text's size is taken off the screen point to centre the label: a name 80 pixels
    // wide at x = 400 starts at 360. The same font must be measured here as DrawTextLines uses, or
    // the label sits off centre.
    const int halfWidth = target.GetTextWidth(FontID::Debugger, lines[0].text.CStr()) / 2;
    const int halfHeight = target.GetLineHeight(FontID::Debugger) / 2;
    GameDebug::DrawTextLines(lines, GameDebug::TopLeft, visibility.screenX - halfWidth, visibility.screenY - halfHeight,
                             false, u' ');
}

// The AI of the sub-selected orbit body's owner; null without one.
const PlayerAI* SubSelectedOwnerAI(int& ownerIndex) {
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    // Only orbit bodies count. With a ship sub-selected the result is null and the planet labels
    // disappear, even if the ship has an owner.
    if (sub == nullptr || sub->GetIOrbitBodyPtr() == nullptr) return nullptr;
    const Entity* owner = GetPlayerOwner(sub);
    const IPlayer* part = PlayerPart(owner);
    if (part == nullptr) return nullptr;
    // The index is written only when an AI is returned. Callers start with -1 and must test the
    // pointer before they use it.
    ownerIndex = part->GetIndex();
    return &part->GetPlayerAI();
}

}  // namespace

// The search is run by the owner's own AI with a filter made for its index, so the labels show
// what that player could choose and not what the active player could. It runs again in every frame
// while the toggle is on.
void GameDebug::DrawAdjacentColonizeablePlanets() {
    int owner = -1;
    const PlayerAI* ai = SubSelectedOwnerAI(owner);
    if (ai == nullptr) return;
    GalaxyEntityList planets;
    ai->FindNearestPlanets(planets, IsPlanetColonizeable(owner), true);
    for (const Entity* planet : planets) DrawPlanetLabel(planet, Color(kLabelGreen, 1.0f));
}

// The same path as for the colonizeable planets, with the filter for attack targets and red
// labels. The search and the filter must both get the same owner, or the distances would belong to
// one player and the targets to another.
void GameDebug::DrawAdjacentAttackablePlanets() {
    int owner = -1;
    const PlayerAI* ai = SubSelectedOwnerAI(owner);
    if (ai == nullptr) return;
    GalaxyEntityList planets;
    ai->FindNearestPlanets(planets, IsPlanetAttackable(owner), true);
    for (const Entity* planet : planets) DrawPlanetLabel(planet, Color(NamedColor::Red, 1.0f));
}

// One call fills both lists. The frontier is labelled first in green, then the threats in red, so
// on a planet that is in both lists the red label covers the green one.
void GameDebug::DrawThreatenedFrontierPlanets() {
    int owner = -1;
    const PlayerAI* ai = SubSelectedOwnerAI(owner);
    if (ai == nullptr) return;
    GalaxyEntityList frontier;
    GalaxyEntityList threats;
    ai->GetFrontierPlanets(frontier, threats);
    for (const Entity* planet : frontier) DrawPlanetLabel(planet, Color(kLabelGreen, 1.0f));
    for (const Entity* planet : threats) DrawPlanetLabel(planet, Color(NamedColor::Red, 1.0f));
}

void GameDebug::DrawDebugSpending(const BuildAI& buildAI) {
    // Names are matched to the categories by position, so the order must follow that of the
    // spending categories. Too many names do not compile, but a new category without a name would
    // leave a null pointer that is then printed with "%s".
    static constexpr const Char* kNames[kSpendingCategoryCount] = {
        u"PlanetModuleTactical", u"PlanetModuleLogistics", u"CapitalShip",     u"Frigate",
        u"Research",             u"PlanetUpgrade",         u"StarBaseUpgrade", u"Bounty"};
    float total = 0.0f;
    for (int category = 0; category < kSpendingCategoryCount; ++category) total += buildAI.creditsSpent[category];
    DebugTextRender::StringInfoVector lines;
    for (int category = 0; category < kSpendingCategoryCount; ++category) {
        const float spent = buildAI.creditsSpent[category];
        // The last number is the category's share of the total: 300 of 1200 credits gives 0.25.
        // With nothing spent the total is 0 and the test gives 0 instead of a division by zero.
        AddTextLine(lines, u"%s %.0f %.02f", kNames[category], static_cast<double>(spent),
                    static_cast<double>(total > 0.0f ? spent / total : 0.0f));
    }
    DrawTextLines(lines, TopLeft, static_cast<int>(0.75f * static_cast<float>(GetScreenWidth())), 15, false, u' ');
}

namespace {

// The credits value of the player's three income rates after loss.
float IncomeValue(const IPlayer& player) {
    const PlayerEconomyRates& rates = player.GetRates();
    return player.GetEconomy().GetPriceValue(Price(rates.GetIncomeRate(Resource::Credits, true),
                                                   rates.GetIncomeRate(Resource::Metal, true),
                                                   rates.GetIncomeRate(Resource::Crystal, true)));
}

}  // namespace

void GameDebug::DrawEconomyDebugText(const IPlayer& player) {
    const PlayerEconomy& economy = player.GetEconomy();
    DebugTextRender::StringInfoVector lines;
    for (int resource = 0; resource < Resource::Count; ++resource) {
        AddTextLine(lines, u"%s: %.1f", Resource::ToString(resource),
                    static_cast<double>(economy.GetResource(resource)));
    }
    // Combined: with every other normal player the player is friendly to.
    const float value = IncomeValue(player);
    // Starts from the player's own income value, which is why the loop leaves out the player's own
    // index. Without a player system the loop does not run and both printed values are equal.
    float combined = value;
    const PlayerSystem* players = player.GetPlayerSystem();
    for (int other = 0; players != nullptr && other < kRegularPlayerCount; ++other) {
        if (other == player.GetIndex() || !player.GetAlliance().IsFriendlyToPlayer(other)) continue;
        const IPlayer* friendPart = PlayerPart(players->GetPlayer(other));
        // Each friend's income is valued by that friend's own economy before it is added, so the
        // sum is not one common price applied to all rates.
        if (friendPart != nullptr) combined += IncomeValue(*friendPart);
    }
    AddTextLine(lines, u"Value: %.1f Combined: %.1f", static_cast<double>(value), static_cast<double>(combined));
    DrawTextLines(lines, TopLeft, GetScreenWidth() / 3, GetScreenHeight() / 3, false, u' ');
}

void GameDebug::DrawDiplomacyDebugText(const PlayerDiplomacyAI& diplomacy) {
    DebugTextRender::StringInfoVector lines;
    diplomacy.AddDebugText(lines);
    DrawTextLines(lines, TopLeft, 0, 10, false, u' ');
}

// Moves every selected entity along one of its own axes, not the world's: row 0 of its rotation is
// used for cross, 1 for up and 2 for forward. Entities facing different ways therefore move in
// different directions. With a distance of 100 and a row of (0, 0, 1) the offset is (0, 0, 100).
void GameDebug::TranslateSelection(int axis) {
    if (g_DebugMenu == nullptr) return;
    ZV_ASSERT_MSG(axis >= 0 && axis <= 2, u"row >= 0 && row < 3");
    // Repeats the assertion's condition, so a wrong axis still cannot reach the matrix row where
    // assertions do not stop the program.
    if (axis < 0 || axis > 2) return;
    for (Entity* entity : g_Selection.GetSelectedEntities()) {
        if (entity == nullptr) continue;
        const ISpatial* spatial = entity->GetISpatialPtr();
        ISpatialModification* modification = entity->GetISpatialModificationPtr();
        // Reading goes through one interface and writing through another, and an entity must have
        // both. Those without the second cannot be moved and are left where they are.
        if (spatial == nullptr || modification == nullptr) continue;
        const float distance = g_DebugMenu->GetFloat(DebugMenu::TranslateDist);
        const Vector3 offset = spatial->basis.Rot.GetRow(axis) * distance;
        GalaxyBasis& basis = modification->GetModifiableBasis();
        // The new position is built apart from the basis and checked before it is stored, so a
        // distance or rotation that is not finite is reported before it gets into the entity.
        GalaxyPosition pos(basis.Pos, offset);
        ZV_ASSERT_MSG(pos.IsFinite(), u"pos.IsFinite()");
        basis.Pos = pos;
    }
}

// The menu's action lines are requests, not states: choosing one sets a flag, and this method
// carries it out and clears it. A flag left set would move or change the selection again on every
// call.
void GameDebug::UpdateDebugActions() {
    if (g_DebugMenu == nullptr) return;
    const auto clear = [](int item) { g_DebugMenu->GetItemInfo(item).value.SetBool(false); };
    // The requests move and change entities: in a networked game the other machines would
    // not, so they are dropped there with one line.
    if (g_Game != nullptr && g_Game->IsNetworked()) {
        // One variable covers all requests, so several made at once still give a single chat line.
        // They are cleared and not just ignored; otherwise they would go off later, once a game
        // without a network is running.
        bool requested = false;
        for (int item : {DebugMenu::ApplyBuffDoAction, DebugMenu::TranslateForward, DebugMenu::TranslateCross,
                         DebugMenu::TranslateUp, DebugMenu::TogglePlanetHasRings}) {
            if (!g_DebugMenu->GetBool(item)) continue;
            requested = true;
            clear(item);
        }
        if (requested) AddChatTextLine(kDebugItemRefusedInNetworkedGame);
        return;
    }
    if (g_DebugMenu->GetBool(DebugMenu::ApplyBuffDoAction)) {
        const EntitySystem* registry = g_Game != nullptr ? g_Game->GetEntitySystem() : nullptr;
        const int count = registry != nullptr ? registry->GetAllDefNames().allBuffDefNames.Size() : 0;
        // No buff definition: nothing to apply. A negative choice wraps as well.
        if (count > 0) {
            const int chosen = g_DebugMenu->GetInt(DebugMenu::ApplyBuffSelectType);
            // Wraps any choice into the list. With 5 definitions, 7 gives 2, then 7, then 2; -1
            // gives -1, then 4, then 4. The added count is needed because the remainder of a
            // negative number is negative in C++ and would index before the start.
            const int index = ((chosen % count) + count) % count;
            const EntityDefName name = registry->GetAllDefNames().allBuffDefNames[index];
            PlayerSystem* players = GetGamePlayers();
            const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
            // The buffs are credited to the active player. Without a player system, or with an
            // index outside the regular players, the owner is null and the buff is still added.
            Entity* owner = players != nullptr && active >= 0 && active < kRegularPlayerCount ? players->GetPlayer(active)
                                                                                               : nullptr;
            for (Entity* entity : g_Selection.GetSelectedEntities()) {
                IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
                if (buffs == nullptr) continue;
                buffs->AddBuff(name, nullptr, owner, nullptr, nullptr, 0, 10000.0f, 0.0f, Vector3{0.0f, 0.0f, 0.0f});
            }
        }
        // Cleared outside the test for definitions, so the request is used up even when there was
        // nothing to apply or nothing selected could take a buff.
        clear(DebugMenu::ApplyBuffDoAction);
    }
    if (g_DebugMenu->GetBool(DebugMenu::TranslateForward)) {
        TranslateSelection(2);
        clear(DebugMenu::TranslateForward);
    }
    if (g_DebugMenu->GetBool(DebugMenu::TranslateCross)) {
        TranslateSelection(0);
        clear(DebugMenu::TranslateCross);
    }
    if (g_DebugMenu->GetBool(DebugMenu::TranslateUp)) {
        TranslateSelection(1);
        clear(DebugMenu::TranslateUp);
    }
    if (g_DebugMenu->GetBool(DebugMenu::TogglePlanetHasRings)) {
        // Each planet flips its own state. A selection in which some planets have rings and some
        // do not stays mixed, the other way round.
        for (Entity* entity : g_Selection.GetSelectedEntities()) {
            IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
            if (planet != nullptr) planet->hasRings = !planet->hasRings;
        }
        clear(DebugMenu::TogglePlanetHasRings);
    }
}

// Gives the player shown in the player screen's open tab, or -1 if the screen is missing or
// hidden, the tab index is out of range or the tab has no content. Render takes -1 as the sign to
// use the sub-selected entity's owner.
int GameDebug::GetPlayerScreenTabPlayerIndex() {
    PlayerScreen* screen = g_HUD != nullptr ? g_HUD->GetPlayerScreen() : nullptr;
    if (screen == nullptr || !screen->IsVisible()) return -1;
    const int tab = screen->GetTabWindow().GetActiveTabIndex();
    if (tab < 0 || tab >= screen->GetTabCount()) return -1;
    const PlayerTabContentWindow* content = screen->GetTab(tab);
    return content != nullptr ? content->GetPlayerIndex() : -1;
}

// Runs in every frame but acts only when the toggle and the card's visibility differ. The
// visibility thus serves as the memory of whether the card is attached; without that test the card
// would be added to the main window again in each frame.
void GameDebug::UpdateProfilerCard() {
    ProfilerCard* card = g_Core != nullptr ? g_Core->GetProfilerCard() : nullptr;
    if (card == nullptr || g_MainWindow == nullptr) return;
    const bool wanted = IsGameDebugToggleOn(u"Show Profiler");
    if (wanted && !card->IsVisible()) {
        card->Show();
        g_MainWindow->AddChild(card);
    } else if (!wanted && card->IsVisible()) {
        card->SetVisible(false);
        g_MainWindow->RemoveChild(card);
    }
}

// Draws one frame of the overlay. The order of the blocks is also the drawing order, so a later
// block covers an earlier one at the same place. Some steps must run even with their toggle off:
// emptying the brush lists, taking the profiler card down, moving the particle statistics on and
// closing the rendering dumps.
void GameDebug::Render() {
    if (IsGameDebugToggleOn(u"Show Window Overlay") && g_MainWindow != nullptr) {
        // A static reference, made the first time the toggle is found on and kept afterwards. The
        // brush is asked for anew in each frame and may be null, in which case nothing is drawn.
        static BrushRef overlayBrush(u"DebugOverlay");
        if (Brush* brush = overlayBrush.GetBrush()) {
            DrawTarget& target = GetDrawTarget();
            target.StartPrimitives(0, 1);
            brush->Draw(g_MainWindow->GetArea(), false, 0.0f, Color(NamedColor::White, 1.0f), 4, 5, 0.0f);
            target.StopPrimitives();
        }
    }
    if (IsGameDebugToggleOn(u"Show Brushes Rendered")) {
        DrawTextLines(m_BrushesRenderedLines, TopRight, 0, 100, false, u' ');
    }
    // Emptied whether or not it was shown. The list is a member that gathers lines between two
    // calls, so without this it would grow for as long as the toggle is off and then show them all
    // at once. The list of brushes under the cursor is treated the same way.
    m_BrushesRenderedLines.Clear();
    if (IsGameDebugToggleOn(u"Show Brushes Under Cursor")) {
        DrawTextLines(m_BrushesUnderCursorLines, TopRight, 0, 0, false, u' ');
    }
    m_BrushesUnderCursorLines.Clear();
    if (IsGameDebugToggleOn(u"Show FPS")) {
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"FPS: %.2f", static_cast<double>(g_Core != nullptr ? g_Core->GetFramesPerSecond() : 0.0f));
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Times") && g_TimeSystem != nullptr) {
        DebugTextRender::StringInfoVector lines;
        ZV_ASSERT_MSG(g_TimeSystem->IsValid(), u"IsValid()");
        AddTextLine(lines, u"RealTime        : %f", static_cast<double>(g_TimeSystem->GetRealSeconds()));
        AddTextLine(lines, u"");
        ZV_ASSERT_MSG(g_TimeSystem->IsValid(), u"IsValid()");
        AddTextLine(lines, u"GameTime        : %f", static_cast<double>(static_cast<float>(g_TimeSystem->GetGameTime())));
        AddTextLine(lines, u"GameTick        : %d", g_TimeSystem->GetGameTick());
        const MultiplayerPacing* pacing = g_Game != nullptr ? &g_Game->GetMultiplayerPacing() : nullptr;
        AddTextLine(lines, u"TicksQueued     : %d", pacing != nullptr ? pacing->serverUpdateTicksQueued : 0);
        AddTextLine(lines, u"TotalTicksQueued: %d", pacing != nullptr ? pacing->totalTicksQueued : 0);
        DrawTextLines(lines, TopLeft, 5, 30, true, u':');
    }
    UpdateProfilerCard();
    if (IsGameDebugToggleOn(u"Show Entity Create Counts")) DrawEntityCreateCounts();
    if (IsGameDebugToggleOn(u"Show Memory")) {
        DebugTextRender::StringInfoVector lines;
        AddColoredTextLine(lines, DebugColors::Red(), DebugColors::Black(),
                           u"No Memory Info Available! (ENGINE_DEFINE__COMPILE_IN_DEBUG_MEMORY_FUNCTIONS not #defined)");
        DrawTextLines(lines, TopLeft, 5, 5, true, u':');
    }
    if (IsGameDebugToggleOn(u"Show EntityType Counts") && g_Game != nullptr) {
        for (int type = 0; type < EntityType::Count; ++type) {
            // The lines go into a member list that is cleared again after drawing. It has to be
            // empty at this point, or the counts of earlier frames would pile up above the new
            // ones.
            AddTextLine(m_EntityTypeCountLines, u"Type: %s | Count: %d", EntityType::ToString(type),
                        g_Game->GetGalaxy().GetEntityListOfType(static_cast<EntityType::Enum>(type)).Size());
        }
        DrawTextLines(m_EntityTypeCountLines, TopRight, 0, 100, false, u' ');
        m_EntityTypeCountLines.Clear();
    }
    // Camera 0's lists and its controller's state.
    if (IsGameDebugToggleOn(u"Show State")) {
        std::u16string text;
        g_CameraSystem.GetVisibilitySystem(0).AppendDebugText(text, g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr);
        DebugTextRender::StringInfoVector lines;
        for (size_t start = 0; start < text.size();) {
            // Cuts the text at its line breaks. Without a further break the search gives the
            // largest size value, which is limited to the text's end. "ab\ncd" gives the ranges 0
            // to 2 and 3 to 5, then start is 6 and the loop ends. A break at the very end adds no
            // empty line.
            const size_t end = std::min(text.find(u'\n', start), text.size());
            AddTextLine(lines, u"%s", text.substr(start, end - start).c_str());
            start = end + 1;
        }
        AddTextLine(lines, u"");
        g_CameraSystem.GetCameraController(0).AddDebugText(lines);
        DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
    }
    // A second pick of the frame, drawing the mesh hits.
    if (IsGameDebugToggleOn(u"Show Mesh Picking")) {
        if (UserInterface* ui = GetUserInterface()) ui->UpdateEntityUnderCursor(true);
    }
    if (IsGameDebugToggleOn(u"Show Network State")) DrawNetworkStatus();
    if (IsGameDebugToggleOn(u"Show Client Update Status")) DrawClientUpdateStatus();
    if (IsGameDebugToggleOn(u"Show Commands")) DrawCommandTraffic();
    // Has no toggle: a detected sync error is shown to everyone, since from that tick on the
    // machines no longer agree on the game.
    if (const CheckSumSystem* checkSums = GetCheckSumSystem()) {
        if (checkSums->GetSyncErrorInfo().isDetected) DrawSyncError();
    }
    if (IsGameDebugToggleOn(u"Show Cursor HotSpot")) {
        const Point cursor = WindowServices::GetCursorPosition();
        DrawTarget& target = GetDrawTarget();
        target.StartPrimitives(1, 1);
        target.AddFilledRectangle(Rectangle{cursor.x, cursor.y, cursor.x + 1, cursor.y + 1}, DebugColors::Red());
        target.StopPrimitives();
    }
    Galaxy::EntityList selected;
    // The selection is copied into the list type that the drawing methods take. Null entries are
    // copied as well, so whatever walks this list must test each entity.
    for (Entity* entity : g_Selection.GetSelectedEntities()) selected.PushBack(entity);
    DrawSelectedEntities(selected, g_CameraSystem.GetCamera(0).GetPosition());
    DrawPointsOfApproach(g_Selection.GetSubSelectedEntity(), selected, g_CameraSystem.GetCamera(0).GetPosition());
    if (IsGameDebugToggleOn(u"Show Entry Vehicle Positions")) {
        const Entity* sub = g_Selection.GetSubSelectedEntity();
        const IChild* child = sub != nullptr ? sub->GetIChildPtr() : nullptr;
        const Entity* planetEntity = child != nullptr ? child->GetParentOfKind(1, true) : nullptr;
        const IPlanet* planet = planetEntity != nullptr ? planetEntity->GetIPlanetPtr() : nullptr;
        if (planet != nullptr) {
            for (const Entity* vehicle : planet->incomingEntryVehicles) {
                if (const IEntryVehicle* part = vehicle != nullptr ? vehicle->GetIEntryVehiclePtr() : nullptr) part->RenderDebug();
            }
        }
    }
    DrawEntityIDs(selected);
    // Uses the first two entities of the selection and ignores the others. The size test comes
    // first because the iterator is read twice without any further check.
    if (IsGameDebugToggleOn(u"Show Distances") && selected.Size() > 1) {
        auto it = selected.begin();
        const Entity* first = *it;
        ++it;
        const Entity* second = *it;
        const ISpatial* a = first != nullptr ? first->GetISpatialPtr() : nullptr;
        const ISpatial* b = second != nullptr ? second->GetISpatialPtr() : nullptr;
        if (a != nullptr && b != nullptr) {
            const Vector3 between = a->basis.Pos.GetVectorTo(b->basis.Pos);
            float distance = std::sqrt(between.x * between.x + between.y * between.y + between.z * between.z);
            // Turns the distance between the centres into the gap between the hulls: 500 apart
            // with radii of 40 and 60 gives 400. The result is negative when the two spheres
            // overlap.
            distance -= a->radius + b->radius;
            FixedString<256> nameA;
            FixedString<256> nameB;
            FixedString<512> text;
            text.Format(u"%s -> %s = %.f", first->GetDebugName(nameA), second->GetDebugName(nameB),
                        static_cast<double>(distance));
            DrawCentredMessage(text.CStr(), DebugColors::Red());
        }
    }
    DrawSystemStatus();
    DrawFleetComparison(selected);
    // The player whose AI is shown: the player of the player screen's open tab, else the
    // sub-selected entity's owner.
    const int shownPlayer = GetPlayerScreenTabPlayerIndex();
    if (shownPlayer != -1) {
        // An open player tab decides alone: if its player cannot be drawn, the sub-selected entity
        // is not tried instead.
        if (PlayerSystem* players = GetGamePlayers()) DrawPlayerAIInfo(players->GetPlayer(shownPlayer));
    } else if (const Entity* sub = g_Selection.GetSubSelectedEntity()) {
        const int owner = GetPlayerOwnerIndex(sub);
        // The players are taken from the entity's own galaxy, because the owner index belongs to
        // that galaxy. The running game's players serve only when the entity has none.
        PlayerSystem* players = sub->GetGalaxy() != nullptr ? sub->GetGalaxy()->GetPlayerSystem() : GetGamePlayers();
        if (owner != -1 && players != nullptr) DrawPlayerAIInfo(players->GetPlayer(owner));
    }
    if (IsGameDebugToggleOn(u"Show Linear Path Effects") && g_EffectSystem != nullptr) {
        for (LinearPathEffect* effect : g_EffectSystem->m_LinearPaths.GetEffects()) {
            if (effect != nullptr) effect->RenderDebug();
        }
    }
    if (IsGameDebugToggleOn(u"Show Window Status") && g_MainWindow != nullptr) {
        DebugTextRender::StringInfoVector lines;
        g_MainWindow->Dump(lines, 0);
        DrawTextLines(lines, TopLeft, 0, 0, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Entity Internals")) DrawEntityInternals(g_Selection.GetSubSelectedEntity());
    // Follows the sub-selected entity's owner only and ignores the player screen's tab, unlike the
    // AI pages. It is placed at the same corner and offset as the entity internals, so it covers
    // them when both are on.
    if (IsGameDebugToggleOn(u"Show Research")) {
        const Entity* sub = g_Selection.GetSubSelectedEntity();
        const int owner = sub != nullptr ? GetPlayerOwnerIndex(sub) : -1;
        PlayerSystem* players = sub != nullptr && sub->GetGalaxy() != nullptr ? sub->GetGalaxy()->GetPlayerSystem()
                                                                                : GetGamePlayers();
        const IPlayer* part = owner != -1 && players != nullptr ? PlayerPart(players->GetPlayer(owner)) : nullptr;
        if (part != nullptr) {
            DebugTextRender::StringInfoVector lines;
            part->GetResearch().WriteDebugLines(lines);
            DrawTextLines(lines, BottomLeft, 10, 10, false, u' ');
        }
    }
    // Left out while a front end screen is open or about to open, since the raid count belongs to
    // a galaxy being played.
    if (IsGameDebugToggleOn(u"Show Pirates") && !IsFrontEndScreenOpenOrPending() && g_Game != nullptr) {
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"CurrentRaidCount : %d", g_Game->GetGalaxy().m_pirateRaidSystem.currentRaidMissions.Size());
        DrawTextLines(lines, TopLeft, GetScreenWidth() / 2, 10, false, u' ');
    }
    // This switch is a value of the engine debug menu, read by its item id and not by a label, so
    // it works without a game debug menu.
    if (g_DebugMenu != nullptr && g_DebugMenu->GetBool(DebugMenu::ShowSensorSystemStatus)) {
        const VisibilitySystem& visibility = g_CameraSystem.GetVisibilitySystem(0);
        const int potentials = g_Game != nullptr ? g_Game->GetGalaxy().m_SensorSystem.GetPotentiallyVisibleEntities().Size() : 0;
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"# PotVis: %d", potentials);
        AddTextLine(lines, u"# Meshes: %d", static_cast<int>(visibility.m_MeshList.size()));
        AddTextLine(lines, u"# Icons: %d", static_cast<int>(visibility.m_IconList.size()));
        DrawTextLines(lines, TopRight, 10, 10, false, u' ');
    }
    // The sub-selected owner's AI candidates, labelled at their planets.
    if (IsGameDebugToggleOn(u"showClosestAdjacentPlanetsInEmpireThatAreColonizeable")) DrawAdjacentColonizeablePlanets();
    if (IsGameDebugToggleOn(u"showClosestAdjacentPlanetsInEmpireThatAreAttackable")) DrawAdjacentAttackablePlanets();
    if (IsGameDebugToggleOn(u"showAllThreatenedFrontierPlanetsInEmpire")) DrawThreatenedFrontierPlanets();
    // The particle statistics move to their next frame whether or not they are shown.
    if (g_ParticleStats != nullptr) g_ParticleStats->AdvanceFrame();
    if (IsGameDebugToggleOn(u"Show Particle Stats") && g_ParticleStats != nullptr) {
        DebugTextRender::StringInfoVector lines;
        AddTextLine(lines, u"");
        g_ParticleStats->Print(lines);
        AddTextLine(lines, u"");
        g_ParticleStats->PrintActiveSimulations(lines);
        AddTextLine(lines, u"");
        g_ParticleStats->PrintWorstSimulations(lines);
        AddTextLine(lines, u"");
        DrawTextLines(lines, TopLeft, 5, 10, false, u' ');
    }
    if (IsGameDebugToggleOn(u"Show Bloom Composition Steps")) {
        if (PostProcess* post = GetPostProcess()) post->DrawDebugBloomSteps();
    }
    if (IsGameDebugToggleOn(u"Show Stored Position")) g_CameraSystem.GetCameraController(0).DrawStoredPosition();
    if (IsGameDebugToggleOn(u"Show Zoom Position")) g_CameraSystem.GetCameraController(0).DrawZoomPosition();
    // Each rendering dump covers the one frame in which it was opened.
    if (GameDebugMenu* menu = GetGameDebugMenu()) {
        // Every listed dump is closed in each frame, whether or not it was opened. This has to
        // come near the end of Render, so that what the overlay itself draws above still falls
        // into the open dump.
        for (DumpRenderingDebugMenuItem* dump : menu->renderingDumps) {
            if (dump != nullptr) dump->Close();
        }
    }
    // The engine debug menu, while it is open.
    if (g_DebugMenu != nullptr && g_DebugMenu->IsShown()) {
        DebugTextRender::StringInfoVector lines;
        g_DebugMenu->BuildLines(lines);
        DrawTextLines(lines, TopLeft, 0, 0, false, u' ');
    }
}

}  // namespace Zorv

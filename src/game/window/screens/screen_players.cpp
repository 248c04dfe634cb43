/*
 * Shared lookups that turn a string id, a player index or a player's theme and picture references
 * into the text, colours and brushes a screen draws. Each call goes through the game's globals
 * afresh and keeps nothing. Where a global is absent the result is a plain fallback: the id
 * itself, white, -1 or null.
 */
#include "game/window/screens/screen_players.h"

#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/hud_color.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/window/screens/screen_layout.h"

namespace Zorv::ScreenLayout {

// A null or empty id gives an empty string, never null; without a string system the caller's own
// pointer comes back, so it lives no longer than the caller's buffer.
const Char* LookUp(const Char* id) {
    if (id == nullptr || id[0] == 0) return u"";
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

// The alpha scales the field's own, so 0.5 stored and 0.5 asked give 0.25; the white fallback
// takes it unscaled.
Color HUDColorOr(const Color HUDColor::*which, float alpha) {
    if (g_HUDColor == nullptr) return Color(1.0f, 1.0f, 1.0f, alpha);
    return WithAlpha(g_HUDColor->*which, alpha);
}

int ActivePlayerIndex() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

IPlayer* PlayerAt(int index) {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    // Stops the -1 that ActivePlayerIndex gives without a game.
    Entity* entity = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

Brush* PlayerTheme(const IPlayer* player, int type) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    // The group is found by name; -1 means no match and must not reach GetThemeGroup.
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(type, player->themeRef.themeIndex) : nullptr;
}

Brush* PlayerPicture(const IPlayer* player, int type) {
    PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    if (player == nullptr || pictures == nullptr) return nullptr;
    const int group = pictures->FindPictureGroupIndex(player->pictureRef.groupName.CStr());
    PlayerPictureGroup* pictureGroup = group != -1 ? pictures->GetPictureGroup(group) : nullptr;
    // The index counts within the named group, so it means nothing without it.
    return pictureGroup != nullptr ? pictureGroup->GetPictureEntry(type, player->pictureRef.pictureIndex) : nullptr;
}

Color PlayerColour(int playerIndex, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerIndex, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
}

}  // namespace Zorv::ScreenLayout

/*
 * Finds the themed brush and the tint that stand for an entity's owner. The owner is settled
 * first: a known one leads to that player's theme, and only an entity without one can reach the
 * special planet entries. Both paths end in ThemeEntry, which gives null when the named group does
 * not exist.
 */
#include "game/player/entity_owner_icon.h"

#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

constexpr int kOwnerColourPlayerCount = 10;

Brush* ThemeEntry(PlayerThemesDef* themes, const Char* groupName, int themeType, int themeIndex) {
    const int group = themes->FindThemeGroupIndex(groupName);
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(themeType, themeIndex) : nullptr;
}

}  // namespace

bool GetEntityOwnerIcon(Brush*& outBrush, Color& outColour, const Entity* entity, int themeType, float alpha) {
    // Both outputs are set before the first early return, so they hold defined values even when
    // the result is false.
    outBrush = nullptr;
    outColour = Color(NamedColor::White);
    if (g_Game == nullptr || !g_Game->IsSimulationStarted() || entity == nullptr) return false;
    PlayerThemesDef* themes = g_Game->GetPlayerThemesDef();
    if (themes == nullptr) return false;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    const int owner = owned != nullptr ? owned->GetPlayerOwnerIndexKnownToActivePlayer() : -1;
    if (owner != -1) {
        const PlayerSystem* players = g_Game->GetPlayerSystem();
        const Entity* playerEntity = players != nullptr ? players->GetPlayer(owner) : nullptr;
        const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
        if (player != nullptr) {
            outBrush = ThemeEntry(themes, player->themeRef.groupName.CStr(), themeType, player->themeRef.themeIndex);
        }
        // Independent of the brush: the tint may be set although false is returned. Owners with
        // index 10 or above keep white.
        if (owner < kOwnerColourPlayerCount && g_HUDColor != nullptr) outColour = g_HUDColor->GetEntityDisplayColor(entity, alpha);
        return outBrush != nullptr;
    }
    // A star is ruled out here even if it also has the planet interface.
    const IPlanet* planet = entity->GetIStarPtr() == nullptr ? entity->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->planetDefinition != nullptr && planet->planetDefinition->isColonizable) {
        const Galaxy* galaxy = entity->GetGalaxy();
        // Without a galaxy the planet counts as unseen and gets the unknown entry.
        const bool seen = galaxy != nullptr && galaxy->m_SensorSystem.IsVisibleToLocalPlayer(entity);
        outBrush = ThemeEntry(themes, themes->specialPlayerThemeGroupName.CStr(), themeType,
                              seen ? themes->unownedThemeIndex : themes->unknownThemeIndex);
    }
    return outBrush != nullptr;
}

}  // namespace Zorv

/*
 * Finds the player definition that supplies the HUD's skin and picks single brushes out of it by
 * role name. The brush lookup first turns the role name into an index among the skin brush names,
 * then asks the race lookup for a definition and indexes its brush references. Both functions
 * answer null when a link in that chain is absent, so callers must test the result.
 */
#include "game/player/hud_skin_race.h"

#include "engine/debug/assert.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_data_def.h"
#include "game/player/player_system.h"

namespace Zorv {

const IPlayerDef* GetHUDSkinRace(const PlayerSystem* players) {
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    if (const IPlayer* player = local != nullptr ? local->GetIPlayerPtr() : nullptr) return player->GetPlayerDef();
    const EntitySystem* entities = GetGameEntitySystem();
    const bool anyRace = entities != nullptr && entities->GetAllDefNames().allPlayerDefNames.Size() > 0;
    ZV_ASSERT_MSG(anyRace, u"g_Game.entitySystem->allPlayerDefNames.Size() > 0");
    if (!anyRace) return nullptr;
    // With no active player to ask, the definition is reached through the dummy entity of the
    // first registered name; the test above keeps index 0 in range.
    const Entity* dummy = entities->GetDummyEntity(entities->GetAllDefNames().allPlayerDefNames[0], -1);
    const IPlayer* player = dummy != nullptr ? dummy->GetIPlayerPtr() : nullptr;
    return player != nullptr ? player->GetPlayerDef() : nullptr;
}

Brush* GetHUDSkinRaceBrush(const PlayerSystem* players, const Char* roleName) {
    if (roleName == nullptr) return nullptr;
    int role = -1;
    for (int i = 0; i < PlayerHUDSkinData::kSkinBrushCount; ++i) {
        const Char* name = PlayerHUDSkinData::GetSkinBrushName(i);
        if (name != nullptr && StringLibrary::Compare(name, roleName) == 0) {
            role = i;
            break;
        }
    }
    // An unknown role leaves before the race lookup, so it neither raises that lookup's assertion
    // nor indexes skinBrushes with -1.
    if (role == -1) return nullptr;
    const IPlayerDef* race = GetHUDSkinRace(players);
    if (race == nullptr) return nullptr;
    // A reference resolves once and caches its brush; the race's data are otherwise untouched.
    return const_cast<BrushRef&>(race->hudSkinData.skinBrushes[role]).GetBrush();
}

}  // namespace Zorv

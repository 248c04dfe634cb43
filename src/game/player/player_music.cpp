/*
 * Picks a random neutral theme of a player's race and hands its name to the music system as the
 * next track, after checking each object on the way.
 */
#include "game/player/player_music.h"

#include "engine/core/core.h"
#include "engine/sound/music_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_system.h"

namespace Zorv {

void PlayRaiderMusicTheme(const PlayerSystem* players, int playerIndex) {
    if (playerIndex == -1 || players == nullptr || g_MusicSystem == nullptr || !g_MusicSystem->allowMusic) return;
    if (g_Core == nullptr) return;
    Entity* player = players->GetPlayer(playerIndex);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = part != nullptr ? part->GetPlayerDef() : nullptr;
    if (race == nullptr) return;
    const SoundIDVector& themes = race->musicThemeData.neutralMusicThemes;
    // This has to precede the draw: an empty list has no valid index, and leaving here also keeps
    // the random stream from advancing.
    if (themes.IsEmpty()) return;
    const int index = g_Core->GetRandomStream(1).GetRandomIndex(themes.Size());
    g_MusicSystem->SetNextTrackName(themes[index].GetName());
}

}  // namespace Zorv

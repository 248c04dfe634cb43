/*
 * Hands both archive directions straight to the player member, adding no keys.
 */
#include "game/entity/types/orders/player_def.h"

namespace Zorv {

void PlayerDef::ReadContents(Archive& archive) { player.ReadContents(archive); }
void PlayerDef::WriteContents(Archive& archive) { player.WriteContents(archive); }

}  // namespace Zorv

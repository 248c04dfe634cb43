/*
 * Runs reading and writing through one Transfer, which keeps both in the same order.
 */
#include "game/entity/types/planets/planet_bonus_def.h"

namespace Zorv {

void PlanetBonusDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlanetBonusDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

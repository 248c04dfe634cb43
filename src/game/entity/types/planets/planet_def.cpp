/*
 * Reads and writes through the shared Transfer, which leaves flairSetup out.
 */
#include "game/entity/types/planets/planet_def.h"

namespace Zorv {

void PlanetDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlanetDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

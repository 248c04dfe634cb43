/*
 * Reads and writes the fighter definition by passing itself to shared transfer helpers.
 */
#include "game/entity/types/ships/fighter_def.h"

namespace Zorv {

void FighterDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void FighterDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

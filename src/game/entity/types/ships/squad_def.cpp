/*
 * Reads and writes a squad definition through its one Transfer template.
 */
#include "game/entity/types/ships/squad_def.h"

namespace Zorv {

void SquadDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SquadDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

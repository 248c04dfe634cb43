/*
 * Sends debris definitions both ways through the header's Transfer list.
 */
#include "game/entity/types/ships/debris_def.h"

namespace Zorv {

void DebrisDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void DebrisDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

/*
 * Sends both reading and writing of star definitions through the header's Transfer field list.
 */
#include "game/entity/types/planets/star_def.h"

namespace Zorv {

StarDef::StarDef() : userInterface(2.0f) {}

void StarDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void StarDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

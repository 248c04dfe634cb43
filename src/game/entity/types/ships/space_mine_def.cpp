/*
 * Loads and saves a mine definition, both directions going through the header's single Transfer
 * list.
 */
#include "game/entity/types/ships/space_mine_def.h"

namespace Zorv {

SpaceMineDef::SpaceMineDef() : userInterface(1.25f) {}

void SpaceMineDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void SpaceMineDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

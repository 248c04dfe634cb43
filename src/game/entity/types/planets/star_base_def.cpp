/*
 * Loads and saves a starbase definition through its one Transfer template, whose call order fixes
 * the stored layout.
 */
#include "game/entity/types/planets/star_base_def.h"

namespace Zorv {

StarBaseDef::StarBaseDef() : userInterface(1.25f) {}

void StarBaseDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void StarBaseDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

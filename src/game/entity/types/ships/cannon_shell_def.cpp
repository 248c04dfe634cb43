/*
 * Starts the user-interface part from 4.5 and sends reading and writing through the header's
 * Transfer list.
 */
#include "game/entity/types/ships/cannon_shell_def.h"

namespace Zorv {

CannonShellDef::CannonShellDef() : userInterface(4.5f) {}

void CannonShellDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void CannonShellDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

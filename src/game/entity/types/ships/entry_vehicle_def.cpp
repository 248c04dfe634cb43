/*
 * Reads and writes the entry vehicle definition by passing itself to shared transfer helpers.
 */
#include "game/entity/types/ships/entry_vehicle_def.h"

namespace Zorv {

void EntryVehicleDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void EntryVehicleDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

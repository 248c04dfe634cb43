/*
 * Hands the reading and writing of a mission definition to its mission part and adds no keys.
 */
#include "game/entity/types/orders/mission_defs.h"

namespace Zorv {

void MissionDef::ReadContents(Archive& archive) { mission.ReadContents(archive); }
void MissionDef::WriteContents(Archive& archive) { mission.WriteContents(archive); }

}  // namespace Zorv

/*
 * Passes reading and writing of the definition on to its pip cloud part.
 */
#include "game/entity/types/pip_cloud_def.h"

namespace Zorv {

void PipCloudDef::ReadContents(Archive& archive) { pipCloud.ReadContents(archive); }
void PipCloudDef::WriteContents(Archive& archive) { pipCloud.WriteContents(archive); }

}  // namespace Zorv

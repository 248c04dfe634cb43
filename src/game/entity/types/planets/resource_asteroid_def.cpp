/*
 * Sends reading and writing through the one Transfer template, so both directions share the same
 * field order.
 */
#include "game/entity/types/planets/resource_asteroid_def.h"

namespace Zorv {

ResourceAsteroidDef::ResourceAsteroidDef() : userInterface(1.0f) {}

void ResourceAsteroidDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void ResourceAsteroidDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

}  // namespace Zorv

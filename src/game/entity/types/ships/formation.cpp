/*
 * Builds each formation on one shared section, since its definition stores none.
 */
#include "game/entity/types/ships/formation.h"

#include "game/entity/types/storeless_defs.h"

namespace Zorv {

const IFormationDefinition Formation::kSection;

Formation::Formation(const FormationDef* def) : Entity(def), IFormation(this, &kSection) {}

}  // namespace Zorv

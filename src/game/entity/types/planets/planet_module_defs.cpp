#include "game/entity/types/planets/planet_module_defs.h"

namespace Zorv {

// Here *this has the common type even when a kind makes the call, so just the shared fields are
// moved; the kind's own Transfer hides this one and has to be run separately.
void PlanetModuleOrbitDef::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlanetModuleOrbitDef::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// Each kind reads and writes the common parts first, then its own.
#define ZV_PLANET_MODULE_KIND_CONTENTS(Kind)                     \
    void Kind::ReadContents(Archive& archive) {                  \
        PlanetModuleOrbitDef::ReadContents(archive);             \
        TransferRead(*this, archive);                            \
    }                                                            \
    void Kind::WriteContents(Archive& archive) {                 \
        PlanetModuleOrbitDef::WriteContents(archive);            \
        TransferWrite(*this, archive);                           \
    }

// The standard and ship factory definitions are not listed because they add no saved fields, so
// they inherit the common pair unchanged.
ZV_PLANET_MODULE_KIND_CONTENTS(PlanetModuleOrbit_HangarDefenseDef)
ZV_PLANET_MODULE_KIND_CONTENTS(PlanetModuleOrbit_TradePortDef)
ZV_PLANET_MODULE_KIND_CONTENTS(PlanetModuleOrbit_RefineryDef)
ZV_PLANET_MODULE_KIND_CONTENTS(PlanetModuleOrbit_WeaponDefenseDef)

#undef ZV_PLANET_MODULE_KIND_CONTENTS

}  // namespace Zorv

// The definitions of starbase upgrade and titan upgrade lines. Each holds a HUD section that is
// never stored (the icons come from the stages) and its upgrade definition, which is all the
// file holds.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

template <class UpgradeDef>
class UpgradeLineDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override { upgrade.ReadContents(archive); }
    void WriteContents(Archive& archive) override { upgrade.WriteContents(archive); }

    IHUDDefinition hud;
    UpgradeDef upgrade;
};

}  // namespace Zorv

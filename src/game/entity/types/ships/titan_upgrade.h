// The titan upgrade entity: one upgrade track with its saved record, its checksum ("SU=%d")
// and the HUD icons of its next stage.
#pragma once

#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/ships/upgrade_track_entity.h"

namespace Zorv {

class TitanUpgradeDef;

class TitanUpgrade : public UpgradeTrackEntity<ITitanUpgrade> {
public:
    explicit TitanUpgrade(const TitanUpgradeDef* def);
    ~TitanUpgrade() override = default;

    ZV_ENTITY_PART(TitanUpgrade, ITitanUpgrade)

private:
    const IHUDDefinition* NextStageHUD() const override;
};

}  // namespace Zorv

// The star base upgrade entity: one upgrade track with its saved record, its checksum ("SU=%d")
// and the HUD icons of its next stage.
#pragma once

#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/ships/upgrade_track_entity.h"

namespace Zorv {

class StarBaseUpgradeDef;

class StarBaseUpgrade : public UpgradeTrackEntity<IStarBaseUpgrade> {
public:
    explicit StarBaseUpgrade(const StarBaseUpgradeDef* def);
    ~StarBaseUpgrade() override = default;

    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)

private:
    const IHUDDefinition* NextStageHUD() const override;
};

}  // namespace Zorv

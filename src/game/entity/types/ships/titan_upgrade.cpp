/*
 * Builds the titan's upgrade track over its definition and supplies the next stage's HUD section,
 * or null without a stage.
 */
#include "game/entity/types/ships/titan_upgrade.h"

#include "game/entity/types/ships/titan_upgrade_def.h"

namespace Zorv {

TitanUpgrade::TitanUpgrade(const TitanUpgradeDef* def) : UpgradeTrackEntity<ITitanUpgrade>(def) {}

const IHUDDefinition* TitanUpgrade::NextStageHUD() const {
    const auto* stage = GetNextStageDef();
    return stage != nullptr ? &stage->hud : nullptr;
}

}  // namespace Zorv

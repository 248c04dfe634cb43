/*
 * Builds the upgrade track over its definition and finds the HUD section of the next stage, asking
 * in the UI simulation context.
 */
#include "game/entity/types/ships/star_base_upgrade.h"

#include "game/entity/types/ships/star_base_upgrade_def.h"

namespace Zorv {

StarBaseUpgrade::StarBaseUpgrade(const StarBaseUpgradeDef* def) : UpgradeTrackEntity<IStarBaseUpgrade>(def) {}

const IHUDDefinition* StarBaseUpgrade::NextStageHUD() const {
    const auto* stage = GetNextStageDef(UISimulationContext::UI);
    return stage != nullptr ? &stage->hud : nullptr;
}

}  // namespace Zorv

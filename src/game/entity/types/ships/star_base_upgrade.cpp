#include "game/entity/types/ships/star_base_upgrade.h"

#include "engine/file/file.h"
#include "game/entity/types/ships/star_base_upgrade_def.h"

namespace Zorv {

namespace {

Brush* Resolve(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

}  // namespace

// The HUD part holds no definition section: the icons come from the stages.
StarBaseUpgrade::StarBaseUpgrade(const StarBaseUpgradeDef* def)
    : Entity(def), IHUD(nullptr), IStarBaseUpgrade(this, def != nullptr ? &def->upgrade : nullptr) {}

void StarBaseUpgrade::PrintCheckSum(File* file) const {
    File::WriteText(file, u"SU=%d", static_cast<int>(GetCheckSum()));
}

const IHUDDefinition* StarBaseUpgrade::NextStageHUD() const {
    const auto* stage = GetNextStageDef(UISimulationContext::UI);
    return stage != nullptr ? &stage->hud : nullptr;
}

Brush* StarBaseUpgrade::GetHudIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->hudIcon) : nullptr;
}

Brush* StarBaseUpgrade::GetSmallHudIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->smallHudIcon) : nullptr;
}

Brush* StarBaseUpgrade::GetInfoCardIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->infoCardIcon) : nullptr;
}

}  // namespace Zorv

#include "game/entity/types/ships/titan_upgrade.h"

#include "engine/file/file.h"
#include "game/entity/types/ships/titan_upgrade_def.h"

namespace Zorv {

namespace {

Brush* Resolve(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

}  // namespace

// The HUD part holds no definition section: the icons come from the stages.
TitanUpgrade::TitanUpgrade(const TitanUpgradeDef* def)
    : Entity(def), IHUD(nullptr), ITitanUpgrade(this, def != nullptr ? &def->upgrade : nullptr) {}

void TitanUpgrade::PrintCheckSum(File* file) const {
    File::WriteText(file, u"SU=%d", static_cast<int>(GetCheckSum()));
}

const IHUDDefinition* TitanUpgrade::NextStageHUD() const {
    const auto* stage = GetNextStageDef();
    return stage != nullptr ? &stage->hud : nullptr;
}

Brush* TitanUpgrade::GetHudIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->hudIcon) : nullptr;
}

Brush* TitanUpgrade::GetSmallHudIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->smallHudIcon) : nullptr;
}

Brush* TitanUpgrade::GetInfoCardIcon() const {
    const IHUDDefinition* hud = NextStageHUD();
    return hud != nullptr ? Resolve(hud->infoCardIcon) : nullptr;
}

}  // namespace Zorv

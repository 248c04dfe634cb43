// The star base upgrade entity: one upgrade track, with its saved record, its checksum
// ("SU=%d") and the HUD icons of its next stage.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"

namespace Zorv {

class StarBaseUpgradeDef;

class StarBaseUpgrade : public Entity, public IArchive, public ICheckSum, public IHUD, public IStarBaseUpgrade {
public:
    explicit StarBaseUpgrade(const StarBaseUpgradeDef* def);
    ~StarBaseUpgrade() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)

    void Read(Archive& archive) override { ReadContents(archive); }
    void Write(Archive& archive) override { WriteContents(archive); }
    uint32_t ComputeCheckSum() const override { return GetCheckSum(); }
    void PrintCheckSum(File* file) const override;
    // The icons of the next stage; null for a track without stages.
    Brush* GetHudIcon() const override;
    Brush* GetSmallHudIcon() const override;
    Brush* GetInfoCardIcon() const override;

private:
    const IHUDDefinition* NextStageHUD() const;
};

}  // namespace Zorv

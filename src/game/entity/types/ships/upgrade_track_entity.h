// What the star base and titan upgrade entities share: one upgrade track (the part `Track`,
// built over the definition's upgrade line), its saved record, its checksum line ("SU=%d")
// and the HUD icons of the track's next stage. Each entity says how it finds that stage.
#pragma once

#include "engine/file/file.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

template <class Track>
class UpgradeTrackEntity : public Entity, public IArchive, public ICheckSum, public IHUD, public Track {
public:
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(HUD, IHUD)

    void Read(Archive& archive) override { Track::ReadContents(archive); }
    void Write(Archive& archive) override { Track::WriteContents(archive); }
    uint32_t ComputeCheckSum() const override { return Track::GetCheckSum(); }
    void PrintCheckSum(File* file) const override {
        File::WriteText(file, u"SU=%d", static_cast<int>(Track::GetCheckSum()));
    }
    // The icons of the next stage; null for a track without stages.
    Brush* GetHudIcon() const override { return Icon(&IHUDDefinition::hudIcon); }
    Brush* GetSmallHudIcon() const override { return Icon(&IHUDDefinition::smallHudIcon); }
    Brush* GetInfoCardIcon() const override { return Icon(&IHUDDefinition::infoCardIcon); }

protected:
    // The HUD part holds no definition section: the icons come from the stages.
    template <class Def>
    explicit UpgradeTrackEntity(const Def* def)
        : Entity(def), IHUD(nullptr), Track(this, def != nullptr ? &def->upgrade : nullptr) {}

    virtual const IHUDDefinition* NextStageHUD() const = 0;

private:
    template <class Ref>
    Brush* Icon(Ref IHUDDefinition::*icon) const {
        const IHUDDefinition* hud = NextStageHUD();
        return hud != nullptr ? const_cast<Ref&>(hud->*icon).GetBrush() : nullptr;
    }
};

}  // namespace Zorv

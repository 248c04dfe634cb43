// The research subject entity: one researchable subject of one player, owned through its
// player-owned part, with its saved record, checksum and HUD icon.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"

namespace Zorv {

class ResearchSubjectDef;

class ResearchSubject : public Entity,
                        public IArchive,
                        public ICheckSum,
                        public IHUD,
                        public IPlayerOwned,
                        public IResearchSubject {
public:
    explicit ResearchSubject(const ResearchSubjectDef* def);
    ~ResearchSubject() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(ResearchSubject, IResearchSubject)

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override;
    void PrintCheckSum(File* file) const override;
    // An artifact's icon shows only once the artifact has been owned.
    Brush* GetHudIcon() const override;

    template <class Io>
    void Transfer(Io& io);
};

}  // namespace Zorv

// The definition of the ResearchSubject entity type: the three HUD icons, then the research
// subject's own keys, all at the file's top level.
#pragma once

#include "engine/datastructures/list.h"

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/hud_definition.h"

namespace Zorv {

class Entity;

class ResearchSubjectDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        TransferInPlace(io, hud);
        TransferInPlace(io, researchSubject);
    }

    IHUDDefinition hud;
    IResearchSubjectDefinition researchSubject;
    // The registry's dummy entities whose first research prerequisite is this subject; filled
    // when the registry loads and emptied with the definition. Never stored.
    List<Entity*> dependentEntities;
};

}  // namespace Zorv

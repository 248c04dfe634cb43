// The player's research subjects, created once when the galaxy creates the player.
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/research/player_research.h"

namespace Zorv {

// Creates one entity for each research subject named in the player definition, gives it to the
// player and registers it, then brings the derived research data up to date. Without an owner or
// definition no subjects are made, but the later steps still run.
void PlayerResearch::CreateResearchSubjects(Galaxy& galaxy) {
    const IPlayerDef* def = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (def != nullptr) {
        const int index = owner->GetIndex();
        for (const EntityDefName& name : def->entities.researchInfo.researchSubjects) {
            Entity* subject = galaxy.CreateEntity(name);
            if (subject == nullptr) continue;
            if (IPlayerOwned* owned = subject->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(index, IPlayerOwned::kReasonOrdinary, true);
            AddResearchSubject(subject);
        }
    }
    // The new subjects are processed before the modifiers and fleet tables are recomputed.
    galaxy.ProcessCreatedEntities();
    RecomputeModifiers(false);
    RecomputeModifiers(true);
    RebuildFleetLevelTables();
}

}  // namespace Zorv

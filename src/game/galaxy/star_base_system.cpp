// The starbases' periodic steps.
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

// On a due tick, runs each starbase's steps in a fixed order: mesh, construction, scuttle, then
// upgrades and cargo ships. The last two are kept for functional starbases, while the first three
// also run for one still being built. Without a galaxy nothing happens.
void StarBaseSystem::Update(int tick) {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    if (galaxy == nullptr || !IsDue(tick)) return;
    // A copy: a step may release a starbase (a finished scuttle).
    DynamicVector<Entity*> starBases;
    for (Entity* entity : galaxy->GetEntityListOfType(EntityType::StarBase)) starBases.Add(entity);
    for (Entity* entity : starBases) {
        IStarBase* starBase = entity != nullptr ? entity->GetIStarBasePtr() : nullptr;
        if (starBase == nullptr) continue;
        if (auto* mesh = entity->GetIStarBaseChangeMeshPtr()) mesh->UpdateMesh(entity);
        IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
        if (construction != nullptr) construction->UpdateConstruction(elapsed);
        if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->Update();
        // A starbase with no construction part counts as functional. Otherwise the state is read
        // after UpdateConstruction, so one that becomes functional in that call gets its upgrades
        // and cargo step in the same pass.
        const bool functional =
            construction == nullptr || construction->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional;
        if (!functional) continue;
        starBase->UpdateUpgrades(elapsed);
        // A starbase that trades keeps its cargo fleet flying from the orbit body holding it.
        if (ITradePort* port = entity->GetITradePortPtr()) {
            const IChild* child = entity->GetIChildPtr();
            // The port is called even when no orbit body is found: it then receives null, as it
            // does for a starbase without a child interface.
            port->UpdateCargoShips(child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr);
        }
    }
}

}  // namespace Zorv

#include "game/galaxy/galaxy_generator.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {
namespace {

// Moves the entity under the new parent, out of the one it had.
void Reparent(Entity* entity, Entity* parent) {
    IChild* child = entity->GetIChildPtr();
    if (child == nullptr || child->GetParent() == parent) return;
    if (Entity* present = child->GetParent()) {
        if (IParent* old = present->GetIParentPtr()) old->RemoveChild(entity);
    }
    if (IParent* next = parent->GetIParentPtr()) next->AddChild(entity);
}

}  // namespace

Entity* GalaxyGenerator::AddSpaceMineModule(Entity* planet, const EntityDefName& name, int playerIndex, bool process) {
    if (planet == nullptr || planet->GetIPlanetPtr() == nullptr) {
        ZV_ERROR_AT(u"AddSpaceMineModule Failed - PlanetID does not exist.\n");
        return nullptr;
    }
    Entity* mine = m_galaxy.CreateEntity(name);
    if (mine != nullptr) {
        if (ISpaceMine* part = mine->GetISpaceMinePtr()) part->OnSpawned(playerIndex);
        Reparent(mine, planet);
        IShipBuilder::PlaceShipNearBuilder(planet, mine);
    }
    if (process) m_galaxy.ProcessCreatedEntities();
    return mine;
}

Entity* GalaxyGenerator::AddStarBase(Entity* planet, const EntityDefName& name, bool complete, int playerIndex,
                                     bool process) {
    Entity* starBase = nullptr;
    if (playerIndex == -1) {
        ZV_LOG(u"AddStarBase Failed - Player is invalid.\n");
    } else if (planet == nullptr || planet->GetIOrbitBodyPtr() == nullptr) {
        ZV_ERROR_AT(u"AddStarBase Failed - PlanetID does not exist.\n");
    } else {
        starBase = m_galaxy.CreateEntity(name);
        if (starBase != nullptr) {
            if (IStarBase* part = starBase->GetIStarBasePtr()) part->Initialize(playerIndex, planet);
            IShipBuilder::PlaceShipNearBuilder(planet, starBase);
            // A starbase that stands from the start is built already: full hull and shields,
            // construction finished and the owner told.
            IBuildOverTime* build = complete ? starBase->GetIBuildOverTimePtr() : nullptr;
            if (build != nullptr && !build->IsConstructionFinished()) build->CompleteConstruction(GetPlayerOwner(starBase));
        }
    }
    if (process) m_galaxy.ProcessCreatedEntities();
    return starBase;
}

}  // namespace Zorv

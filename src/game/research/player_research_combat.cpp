// What research does on the battlefield: copies of killed enemy frigates for a limited time,
// and buffs for a well cleared of enemies.
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy.h"
#include "game/research/player_research.h"

namespace Zorv {

// Gives a cleared planet the buffs listed in the current research set, and builds the killer's
// copy of a dead frigate. Both methods are const: they read the research data and change only the
// entities involved. CloneKilledFrigate makes no chance roll itself, so a call with usable
// entities goes straight to creating the ship.
void PlayerResearch::ApplyBuffsToPlanetClearedOfEnemies(Entity* planet) const {
    IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return;
    Entity* player = owner != nullptr ? owner->GetEntity() : nullptr;
    constexpr int list = ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies -
                         kFirstBuffBoolModifierType;
    for (const EntityDefName& name : current.buffsToApply[list]) {
        buffs->AddBuff(name, planet, player, planet, nullptr, 0, 0.0f, 0.0f, Vector3());
    }
}

// Builds the copy from the victim's definition name, so damage or upgrades of the dead ship are
// not carried over here. Returns null when either entity, the frigate interface, the galaxy or the
// definition is missing, or when creation fails.
Entity* PlayerResearch::CloneKilledFrigate(Entity* killed, Entity* killer) const {
    if (killed == nullptr || killer == nullptr || killed->GetIFrigatePtr() == nullptr) return nullptr;
    Galaxy* galaxy = killed->GetGalaxy();
    const EntityDef* def = killed->GetDef();
    if (galaxy == nullptr || def == nullptr) return nullptr;
    Entity* copy = galaxy->CreateEntity(def->name);
    if (copy == nullptr) return nullptr;
    IPlayerOwned* owned = copy->GetIPlayerOwnedPtr();
    // The copy belongs to the killer's player, not the victim's, and has that owner before it is
    // initialized as a new ship.
    if (owned != nullptr) owned->SetPlayerOwner(IPlayerOwned::GetEntityPlayerOwnerIndex(killer), 1, true);
    if (IFrigate* frigate = copy->GetIFrigatePtr()) frigate->InitializeNewShip(0);
    if (owned != nullptr) owned->createrEntityId = killer->GetEntityID();
    const IChild* killerChild = killer->GetIChildPtr();
    Entity* well = killerChild != nullptr ? killerChild->GetOrbitBody() : nullptr;
    // The copy joins the gravity well the killer orbits. If the killer has no orbit body, this
    // step is skipped and the copy is still returned.
    if (IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr; parent != nullptr && copy->GetIChildPtr()) {
        parent->AddChild(copy);
    }
    if (IDamage* damage = copy->GetIDamagePtr()) {
        damage->SetExpiryTime(
            GetResearchFloatModifier(ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration));
    }
    IShipBuilder::PlaceShipAtFactory(killer, copy);
    return copy;
}

}  // namespace Zorv

// What the galaxy hands on when an entity changes hands: the attackers' targets, the players'
// owned lists and the per-player records of the gravity well the entity lies in; and what
// follows an alliance change.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/reference_watch.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/reference_watch.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

void Galaxy::OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex) {
    // 1: an attacker no longer aims at what may now be a friend (its own owner change
    // clears its targets and evaluates again). Only what can be damaged (or a squad) is ever
    // a target, and only of an attacker that named it: anything else (debris handed to the
    // owner of its wreck, a fighter joining its squad as it is built, which no attacker has
    // named yet) concerns its own attacker part alone, found by its place in the list.
    const bool named = entity != nullptr && (entity->GetNamedBy() & ReferenceWatch::AttackerReference) != 0;
    if (entity != nullptr && (!IsDamageableOrSquad(entity) || !named)) {
#ifndef NDEBUG
        for (Entity* attacker : m_AttackSystem.m_AttackerList) {
            const IAttacker* part = attacker != nullptr ? attacker->GetIAttackerPtr() : nullptr;
            ZV_ASSERT_MSG(part == nullptr || part->GetOwner() == entity || !part->RefersToTarget(entity),
                          u"no attacker aims at what no attacker named");
        }
#endif
        IAttacker* own = entity->GetIAttackerPtr();
        if (own != nullptr && own->GetOwner() == entity && m_AttackerPositions.Contains(m_AttackSystem.m_AttackerList, entity)) {
            own->RemoveTargetReferences(entity);
        }
    } else {
        for (Entity* attacker : m_AttackSystem.m_AttackerList) {
            if (IAttacker* part = attacker != nullptr ? attacker->GetIAttackerPtr() : nullptr) part->RemoveTargetReferences(entity);
        }
    }
    // 2: the previous owner loses the entity, the new one gains it.
    if (m_PlayerSystem != nullptr) m_PlayerSystem->OnEntityOwnerChanged(entity, previousOwnerIndex);
    // 3: the gravity well's per-player records list it under its new owner.
    if (entity == nullptr) return;
    const IChild* child = entity->GetIChildPtr();
    Entity* parent = child != nullptr ? child->GetParent() : nullptr;
    if (IOrbitBody* body = parent != nullptr ? parent->GetIOrbitBodyPtr() : nullptr) {
        body->GetPlayerOrbitBodyInfos().RemoveEntity(entity);
        body->GetPlayerOrbitBodyInfos().AddEntity(entity);
    }
}

void Galaxy::OnAllianceChanged() {
    for (Entity* attacker : m_AttackSystem.m_AttackerList) {
        if (IAttacker* part = attacker != nullptr ? attacker->GetIAttackerPtr() : nullptr) part->RemoveNonEnemyTargets();
    }
    for (Entity* entity : m_OrbitSystem.m_orbitBodies) {
        if (IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr) {
            body->GetPlayerOrbitBodyInfos().RebuildAttackableLists();
        }
    }
}

}  // namespace Zorv

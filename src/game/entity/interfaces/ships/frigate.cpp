/*
 * Gives the plain frigate part its level and role handling, and answers questions about any
 * entity's frigate side. The role queries all end in HasRole, which reads the definition's role
 * list, while the illusion query reads buffs and the flagship query reads the owning player's
 * records. The free functions accept a null entity and answer false.
 */
#include "game/entity/interfaces/ships/frigate.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

void IFrigate::SetLevel(int level) {
    ZV_ASSERT_MSG(level >= 0, u"i >= 0");
    ZV_ASSERT_MSG(level < kNumLevels, u"i < MAX_SIZE");
    // The clamp backs up the assertions, so m_level stays a valid index for per-level tables: -1
    // becomes 0 and 4 becomes 3.
    m_level = level < 0 ? 0 : (level >= kNumLevels ? kNumLevels - 1 : level);
}

void IFrigate::InitializeNewShip(int level) {
    ZV_ASSERT_MSG(false, u"IFrigate::InitializeNewShip without a frigate entity");
    SetLevel(level);
}

void IFrigate::ApplyRelationshipChange(float) {}
// The change argument is left untouched, so a caller must not read it after false.
bool IFrigate::GetRelationshipChange(float, RelationshipChange&) const { return false; }

bool IFrigate::HasRole(int role) const {
    if (frigateDefinition == nullptr) return false;
    for (int each : frigateDefinition->roleTypes) {
        if (each == role) return true;
    }
    return false;
}

bool IsFrigateWithRole(const Entity* entity, int role) {
    const IFrigate* frigate = entity != nullptr ? entity->GetIFrigatePtr() : nullptr;
    return frigate != nullptr && frigate->HasRole(role);
}

bool IsEnvoyFrigate(const Entity* entity) { return IsFrigateWithRole(entity, FrigateRoleType::Envoy); }

bool IsIllusionFrigate(const Entity* entity) {
    if (entity == nullptr || entity->GetIFrigatePtr() == nullptr) return false;
    // A frigate without a buff container counts as a real ship.
    const IBuffContainer* buffs = entity->GetIBuffContainerPtr();
    return buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::IsIllusionShip);
}

bool IsPlayerFlagship(const Entity* entity) {
    if (entity == nullptr) return false;
    const IPlayer* player = GetEntityOwnerPlayer(entity);
    // Compares pointers, so only the very entity the player recorded matches; the cast is there
    // just to reach GetEntities.
    return player != nullptr && const_cast<IPlayer*>(player)->GetEntities().m_pFlagship == entity;
}

}  // namespace Zorv

/*
 * Decides whether one mesh entry's criterion holds for an entity, and plays the effect of a mesh
 * change. IChangeMesh::SelectMeshIndex asks DoesMeshEntryApply about each entry in turn and keeps
 * the last that passes, so an answer here never depends on another entry. Research criteria go
 * through the owning player, starbase criteria through the entity's own upgrade values. Nothing is
 * remembered between calls; the current index stays in IChangeMesh.
 */
#include "game/entity/interfaces/change_mesh.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"

namespace Zorv {

bool StarBaseLevelRequirements::AreMet(const Entity* starBase) const {
    const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
    ZV_ASSERT_MSG(part != nullptr, u"starBase->GetIStarBasePtr() != NULL");
    if (part == nullptr) return false;
    for (const StarBaseLevelRequirement& requirement : requirements) {
        const float value =
            part->GetUpgradePropertyValue(static_cast<StarBaseUpgradePropertyType::Enum>(requirement.upgradePropertyType));
        // One missed level fails the whole list. The value is floored first: 1.9 counts as 1 and
        // misses a level of 2, while 2.0 meets it.
        if (Math::FloorToInt(value) < requirement.upgradeLevel) return false;
    }
    return true;
}

namespace {

// The player part of the entity's owning player in its galaxy's player system; null without
// an owner, a galaxy or such a player.
const IPlayer* OwnerPlayer(const Entity* entity) {
    const int index = GetPlayerOwnerIndex(entity);
    if (index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    const Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

const IPlayer* GetMeshCriteriaPlayer(const Entity* entity) { return entity != nullptr ? OwnerPlayer(entity) : nullptr; }

bool DoesMeshEntryApply(const Entity* entity, int criteriaType, const ResearchPrerequisites& prerequisites,
                        const StarBaseLevelRequirements& levelRequirements) {
    switch (criteriaType) {
        case MeshNameInfoCriteriaType::Research: {
            const IPlayer* player = OwnerPlayer(entity);
            return player != nullptr && player->GetResearch().MeetsPrerequisites(prerequisites, false, false);
        }
        case MeshNameInfoCriteriaType::StarBaseUpgradeLevel:
            return levelRequirements.AreMet(entity);
        // As entry 0 this is the fallback: with None, Research, Research, meeting only entry 1's
        // prerequisites selects 1, and meeting neither selects 0.
        case MeshNameInfoCriteriaType::None:
            return true;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

void StartMeshChangeEffect(Entity* entity, const ParticleSimulationDefinitionRef& effect) {
    // Without an effect system the change just goes unseen as an effect: UpdateMesh has already
    // applied the new mesh when it calls here.
    if (g_EffectSystem == nullptr || entity == nullptr) return;
    // No offset and the entity's own frame: the default offset and orientation are relative
    // to the target.
    const AttachedEffectParams params(&effect, entity, GalaxyPositionOffset(), GalaxyOrientation(), nullptr, 0);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
}

}  // namespace Zorv

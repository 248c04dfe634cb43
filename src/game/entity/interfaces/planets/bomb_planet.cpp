/*
 * Works out a bomber's range, damage, population loss and cooldown from its definition, adjusted
 * by the research of the owning player and, for damage and cooldown, by the buffs on the owner.
 * ResearchValue and BuffSum supply those adjustments and answer 0 when their source is absent, so
 * the figures then rest on the definition alone. The bomb effect points live in a mesh record that
 * several bombers can share: SetupBombEffectPoints takes a reference to it and
 * ReleaseBombEffectPoints gives it back, so the two calls must be paired.
 */
#include "game/entity/interfaces/planets/bomb_planet.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/support/buffs/buff_entity_modifier.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_enums.h"

namespace Zorv {

float IBombPlanet::ResearchValue(int modifierType) const {
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const IPlayerResearchLookup* players = galaxy != nullptr ? galaxy->GetPlayerResearchLookup() : nullptr;
    // An unowned bomber has player index -1, which must not reach the lookup.
    if (playerIndex == -1 || players == nullptr) return 0.0f;
    float value = 0.0f;
    return players->GetResearchFloatModifier(playerIndex, modifierType, value) ? value : 0.0f;
}

float IBombPlanet::BuffSum(int modifierType) const {
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierSum(modifierType) : 0.0f;
}

float IBombPlanet::GetBombingRange() const {
    if (def == nullptr) return 0.0f;
    const float bonusFromResearch = GetModifierScalar(ResearchValue(ResearchFloatModifierType::BombingRangeAdjustment));
    ZV_ASSERT_MSG(bonusFromResearch >= 0.0f, u"bonusFromResearch >= 0.f");
    return def->baseRange * bonusFromResearch;
}

float IBombPlanet::GetBombingDamage() const {
    if (def == nullptr) return 0.0f;
    const float base = def->baseDamage.GetValue(GetBombingLevel());
    // Research and buffs are summed before the scalar is taken, so they do not multiply each
    // other: 0.2 from research and 0.3 from buffs give the scalar of 0.5.
    const float t = ResearchValue(ResearchFloatModifierType::BombingDamageAsDamageDealerAdjustment) +
                    BuffSum(BuffEntityModifierType::PlanetBombingDamageAsDamageDealer);
    return base * GetModifierScalar(t);
}

float IBombPlanet::GetBombingPopulationKilled() const {
    if (def == nullptr) return 0.0f;
    const float base = def->basePopulationKilled.GetValue(GetBombingLevel());
    // Only research adjusts this figure; buffs that raise bombing damage do not change it.
    return base *
           GetModifierScalar(ResearchValue(ResearchFloatModifierType::BombingPopulationKilledAsDamageDealerAdjustment));
}

float IBombPlanet::GetBombingCooldownProgress() const {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"g_TimeSystem->IsValid()");
    if (def == nullptr || g_TimeSystem == nullptr) return 0.0f;
    ZV_ASSERT_MSG(def->bombingFreqTime > 0.0f, u"def->bombingFreqTime > 0");
    // The negated test also catches a NaN, which a plain "<= 0" would let through to the division.
    if (!(def->bombingFreqTime > 0.0f)) return 0.0f;
    const float elapsed = g_TimeSystem->GetGameSeconds() - lastTimeBombed;
    // A bomber without buffs has scalar 1, one without a player no research.
    const float period =
        def->bombingFreqTime * (GetModifierScalar(BuffSum(BuffEntityModifierType::PlanetBombingCooldown)) -
                                ResearchValue(ResearchFloatModifierType::BombingCooldownDecrease));
    // Research can decrease the period to nothing or below: the bomber is then always ready.
    if (!(period > 0.0f)) return 1.0f;
    // 1 means ready; the cap keeps a long idle time from counting as more.
    return std::min(elapsed / period, 1.0f);
}

float IBombPlanet::GetBombEffectInterval() const {
    if (def == nullptr || def->bombEffectCount <= 0) return 0.0f;
    // Spreads the effects over half of the definition's bombing time, without buffs or research:
    // 10 seconds and 5 effects give one every second.
    return def->bombingFreqTime * 0.5f / static_cast<float>(def->bombEffectCount);
}

void IBombPlanet::SetupBombEffectPoints(IBombPlanetMeshDefData* record, const Mesh* mesh) {
    const EntityDef* entityDef = owner != nullptr ? owner->GetDef() : nullptr;
    const Char* defName = entityDef != nullptr ? entityDef->name.GetName() : u"";
    if (mesh == nullptr) {
        Error(u"No mesh found to setup bomb effect points: %s", defName);
        return;
    }
    // Returns before a reference is taken, so the call can be repeated once the mesh data is
    // loaded.
    if (!mesh->GetData().IsLoaded() || record == nullptr) return;
    // Release the old record before setting up again: this part remembers one record and gives
    // back one reference, so a second setup would leave the first count too high.
    ZV_ASSERT_MSG(meshDefData == nullptr, u"iBombPlanetMeshDefData == NULL");
    meshDefData = record;
    // Only the first bomber to use the record scans the mesh; later ones find the indices there,
    // and scanning again would add each of them twice.
    if (record->setupReferenceCount == 0) {
        const auto& points = mesh->GetData().GetPoints();
        for (int i = 0; i < points.Size(); ++i) {
            if (StringLibrary::Compare(points[i].DataString.CStr(), kBombPointName) != 0) continue;
            if (record->bombEffectPointIndices.Size() >= IBombPlanetMeshDefData::kMaxBombEffectPoints) {
                Error(u"Too many bomb effect points on mesh: %s", mesh->GetData().GetFileName());
                continue;
            }
            // Stores the index into the mesh's point list, not the point, so it is meaningful only
            // with that mesh.
            record->bombEffectPointIndices.Add(i);
        }
    }
    // Counted even when no point was found, since the release below gives back a reference in that
    // case too.
    ++record->setupReferenceCount;
    const bool canBomb = def != nullptr && def->canBomb;
    const bool hasPoints = record->bombEffectPointIndices.Size() > 0;
    // Both mismatches are only logged; the reference stays taken and must still be released.
    if (!canBomb && hasPoints) ZV_LOG(u"Error - Bomb effect points found on non-bomber: %s\n", defName);
    if (canBomb && !hasPoints) ZV_LOG(u"Error - No bomb effect points found on bomber: %s\n", defName);
}

void IBombPlanet::ReleaseBombEffectPoints() {
    if (meshDefData == nullptr) return;
    --meshDefData->setupReferenceCount;
    ZV_ASSERT_MSG(meshDefData->setupReferenceCount >= 0, u"iBombPlanetMeshDefData->setupReferenceCount >= 0");
    // The last user empties the list, so that the next setup, which finds a count of 0, scans into
    // an empty one.
    if (meshDefData->setupReferenceCount <= 0) meshDefData->bombEffectPointIndices.Clear();
    // Forgetting the record makes a repeated release do nothing instead of taking away another
    // bomber's reference.
    meshDefData = nullptr;
}

void IBombPlanet::ReadContents(Archive& archive) {
    int id = -1;
    archive.ReadInt(u"target", id);
    // The archive holds an id, not a pointer, so target is registered by address to be filled in
    // when references resolve; do not use it before then.
    EntityArchive::AddFixup(&target, id);
    archive.ReadFloat(u"lastTimeBombed", lastTimeBombed);
}

void IBombPlanet::WriteContents(Archive& archive) const {
    archive.WriteInt(u"target", SavedEntityID(target));
    archive.WriteFloat(u"lastTimeBombed", lastTimeBombed);
}

// Having the part is not enough: its definition must also allow bombing. A null entity is no
// bomber.
bool IsBomber(const Entity* entity) {
    const IBombPlanet* part = entity != nullptr ? entity->GetIBombPlanetPtr() : nullptr;
    return part != nullptr && part->GetDefinition() != nullptr && part->GetDefinition()->canBomb;
}

}  // namespace Zorv

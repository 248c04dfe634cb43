// The bombing itself: whether a bomber may bomb a planet (reachable, an enemy's, in range),
// one bombing hit on its target planet and the visible bombs that leave its "Bomb" points over
// the first half of the bombing period.
#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The nearest thing both sides can be compared by: the orbit body the entity hangs under. Null
// when there is no entity, no child part or no such parent, so callers must test for null before
// comparing two results.
Entity* WellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// A player index of the galaxy that the bomber's player does not count friendly.
bool IsEnemyIndex(const IPlayer& player, const Galaxy* galaxy, int index) {
    // An unowned planet carries no valid player index, so a negative index ends here as "not an
    // enemy". The same goes for an index the player system has no player for; only an existing
    // player reaches the alliance test.
    if (index < 0 || galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return false;
    if (galaxy->GetPlayerSystem()->GetPlayer(index) == nullptr) return false;
    return !player.GetAlliance().IsFriendlyToPlayer(index);
}

}  // namespace

// The two refusals are tested from general to specific. A missing bomber falls under the first
// one, because it yields no bombing part; a missing planet falls under the second, because CanBomb
// rejects it.
bool IBombPlanet::CheckBombOrder(const Entity* bomber, const Entity* planet, bool showMessage) {
    const IBombPlanet* part = bomber != nullptr ? const_cast<Entity*>(bomber)->GetIBombPlanetPtr() : nullptr;
    if (part == nullptr || part->def == nullptr || !part->def->canBomb) {
        if (showMessage) {
            PostGameEvent(u"AttackTargetInvalidAsNoWeaponsToBombPlanet", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOWEAPONSTOBOMBPLANET");
        }
        return false;
    }
    if (!CanBomb(bomber, planet, true, false)) {
        if (showMessage) {
            PostGameEvent(u"AttackTargetInvalidAsPlanetCantBeBombed", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASPLANETCANTBEBOMBED");
        }
        return false;
    }
    return true;
}

// The tests run in order: the parts exist, the planet can be reached, its owner is an enemy, and
// last the optional range. A caller passing checkRange as false learns only that bombing is
// allowed in principle, not that it can happen from the present position.
bool IBombPlanet::CanBomb(const Entity* bomber, const Entity* planet, bool useKnownOwner, bool checkRange) {
    if (bomber == nullptr || planet == nullptr || planet->GetIPlanetPtr() == nullptr) return false;
    const IBombPlanet* part = const_cast<Entity*>(bomber)->GetIBombPlanetPtr();
    if (part == nullptr || part->def == nullptr || !part->def->canBomb) return false;
    // A mobile bomber is judged by its move check alone, where 0 means no objection, and may stand
    // in another well. One without a move part must share the planet's well. The null test
    // matters: two entities outside any well would otherwise compare equal.
    if (const IMove* move = bomber->GetIMovePtr()) {
        if (move->CheckMoveToTarget(planet, false, true) != 0) return false;
    } else if (WellOf(bomber) == nullptr || WellOf(bomber) != WellOf(planet)) {
        return false;
    }
    const Entity* playerEntity = GetPlayerOwner(bomber);
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return false;
    const int bomberIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(bomber);
    const IPlayerOwned* owned = const_cast<Entity*>(planet)->GetIPlayerOwnedPtr();
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(planet);
    int index = owner;
    // The true owner index is replaced by the remembered one only while the planet is undetected.
    // Deciding by the true owner there would tell the player about a change of ownership not yet
    // seen.
    if (useKnownOwner && !player->GetEntities().IsEntityDetected(planet, bomberIndex) && owned != nullptr) {
        index = owned->GetPlayerOwnerIndexKnownTo(bomberIndex);
    }
    if (!IsEnemyIndex(*player, bomber->GetGalaxy(), index)) return false;
    if (!checkRange) return true;
    // Without an attacker part there is no auto-attack area to measure, so the range test fails
    // rather than passes.
    const IAttacker* attacker = const_cast<Entity*>(bomber)->GetIAttackerPtr();
    return attacker != nullptr && attacker->IsWithinAutoAttackArea(planet, part->GetBombingRange());
}

// Both early returns come before any effect, so a hit either happens with all its consequences or
// leaves no trace. The method does not itself write lastTimeBombed.
void IBombPlanet::DropBombs() {
    IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr && buffs->AreWeaponsDisabled()) return;
    Entity* planet = target;
    IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (planetPart == nullptr || def == nullptr) return;
    const float damage = GetBombingDamage();
    const float population = GetBombingPopulationKilled();
    planetPart->OnUnderAttack(owner, damage, population);
    // The hit may have moved the target on; the rest of the hit belongs to the planet that
    // was hit, and the target stays what the hit left.
    Entity* const afterHit = target;
    // SpawnBombEffects takes its planet from the member and not from a parameter, so the member
    // has to name the planet hit until the bombs are out.
    target = planet;
    if (OrderServices* services = OrderServices::Get()) {
        services->NotifyTutorial(0, nullptr, IPlayerOwned::GetEntityPlayerOwnerIndex(owner));
    }
    if (buffs != nullptr) buffs->OnWeaponFired(planet, WeaponClassType::PLANETBOMBARDMENT, def->bombTransitTime);
    SpawnBombEffects();
    target = afterHit;
}

// Both outputs are reset first, so each early return below leaves a usable result: no offset and
// the default orientation.
void IBombPlanet::GetBombEffectPoint(int index, GalaxyPositionOffset& offset, GalaxyOrientation& orientation) const {
    offset = GalaxyPositionOffset();
    orientation = GalaxyOrientation();
    // While no record is attached (no mesh yet) the bombs leave from the bomber's origin.
    if (meshDefData == nullptr) return;
    ZV_ASSERT_MSG(meshDefData->setupReferenceCount >= 0, u"iBombPlanetMeshDefData->setupReferenceCount >= 0");
    const int count = meshDefData->bombEffectPointIndices.Size();
    // Without a bomb point the bombs leave from the bomber's origin.
    if (count <= 0 || index < 0) return;
    const IMesh* meshPart = owner != nullptr ? owner->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr || !mesh->GetData().IsLoaded()) {
        ZV_ASSERT_MSG(false, u"mesh != NULL && mesh->GetData().isLoaded");
        return;
    }
    // The remainder spreads the bombs over the points in turn: with 3 points, bombs 0 to 4 use
    // entries 0, 1, 2, 0, 1.
    const int pointIndex = meshDefData->bombEffectPointIndices[index % count];
    const auto& points = mesh->GetData().GetPoints();
    // The indices come from the record, the points from the mesh in use now, so the index is
    // checked against this mesh before it is used.
    if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size())) return;
    const Mesh::Point& point = points[static_cast<size_t>(pointIndex)];
    offset = GalaxyPositionOffset(0, point.Position);
    orientation = GalaxyOrientation(0, point.Orientation);
}

void IBombPlanet::SpawnBombEffects() {
    if (def == nullptr || def->bombEffectCount <= 0) return;
    const IPlanet* planet = target != nullptr ? target->GetIPlanetPtr() : nullptr;
    const ISpatial* own = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    const ISpatial* body = target != nullptr ? target->GetISpatialPtr() : nullptr;
    if (planet == nullptr || own == nullptr || body == nullptr) return;
    const float interval = GetBombEffectInterval();
    ZV_ASSERT_MSG(def->bombTransitTime > 0.0f, u"def->bombTransitTime > 0.f");
    for (int i = 0; i < def->bombEffectCount; ++i) {
        WeaponEffectParams effect;
        effect.effects = &def->bombEffectsDef;
        effect.owner = owner;
        effect.target = target;
        effect.hitsHull = true;
        GetBombEffectPoint(i, effect.originOffset, effect.originOrientation);
        // Points from the planet to the bomber, which is the side the surface point is chosen on.
        // The factor in the call below turns degrees into radians: a variance of 30 becomes about
        // 0.524.
        const Vector3 towardsBomber = body->basis.Pos.GetVectorTo(own->basis.Pos);
        const GalaxyPositionOffset impact =
            planet->GetRandomSurfaceOffset(towardsBomber, false, def->bombEffectAngleVariance * 0.017453292f);
        // The effect keeps a pointer to this local, so it must stay in scope until
        // SpawnWeaponEffects has returned.
        WeaponHitInfo hit;
        hit.SetImpact(impact, GalaxyOrientation());
        effect.hitInfo = &hit;
        const GalaxyPosition impactPoint(body->basis.Pos, impact.Offset);
        const float distance = own->basis.Pos.GetVectorTo(impactPoint).GetLength();
        // The speed follows from the distance, so near and far bombs take the same time: 3000
        // units in 2 seconds gives 1500 per second. A transit time of 0 gives speed 0 instead of a
        // division by zero.
        effect.travelSpeed = def->bombTransitTime > 0.0f ? distance / def->bombTransitTime : 0.0f;
        // The first bomb leaves at once; with an interval of 0.4 the next ones follow after 0.4,
        // 0.8 and 1.2 seconds.
        effect.delay = static_cast<float>(i) * interval;
        effect.duration = def->bombTransitTime;
        effect.allowMuzzleSound = true;
        SpawnWeaponEffects(effect);
    }
}

}  // namespace Zorv

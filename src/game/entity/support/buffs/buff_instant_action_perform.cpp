// The performer of instant actions: one dispatch over the kinds, each kind working on the
// parts of the entities the parameters name. A missing part makes a kind do nothing. A kind
// that no handler takes reports that it is not built and does nothing.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_module_creation_actions.h"
#include "game/entity/support/ships/squad_creation_action.h"
#include "game/entity/support/buffs/buff_amount_scalar.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"

namespace Zorv {
namespace {

// The owner-change reason of a temporary change by a buff action: the creator stays.
constexpr int kReasonTemporaryBuffAction = 4;

// Adds restored antimatter through the pool's own rule (buff scaling, clamp to the maximum).
void RestoreAntiMatter(IAntiMatterPool* pool, float amount) {
    if (pool == nullptr) return;
    pool->AddAntiMatter(amount);
}

// Removes antimatter, never below 0 (a negative amount is reported by the pool).
void RemoveAntiMatter(IAntiMatterPool* pool, float amount) {
    if (pool == nullptr) return;
    pool->RemoveAntiMatter(amount);
}

float MaxAntiMatter(const IAntiMatterPool* pool, const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return pool->GetMaxAntiMatter(galaxy != nullptr ? galaxy->GetPlayerResearchLookup() : nullptr);
}

// The player part of the player entity that owns the entity; null without one.
IPlayer* GetOwnerPlayer(const Entity* entity) {
    const int index = GetPlayerOwnerIndex(entity);
    if (entity == nullptr || index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

void PerformStealResources(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    if (params.firstSpawnerPlayerOwner == nullptr) return;
    IPlayer* thief = params.firstSpawnerPlayerOwner->GetIPlayerPtr();
    IPlayer* victim = GetOwnerPlayer(params.owner);
    if (thief == nullptr || victim == nullptr) return;
    const int resource = def.resourceToSteal;
    if (resource < 0 || resource >= Resource::Count) return;
    // Only what the victim holds can be taken.
    const float amount = std::min(def.resourceAmount.GetValue(params.level), victim->GetResource(resource));
    if (!(amount > 0.0f)) return;
    thief->AddResource(resource, ResourceChangeContext::GainedFromStealing, amount);
    victim->AddResource(resource, ResourceChangeContext::LostToStealing, -amount);
}

// The change of the owner's player for the two reversible kinds; orders, fleets, statistics
// and research buffs join the change with their subsystems.
void ChangePlayerIndex(const BuffInstantAction& def, const BuffInstantActionParams& params, bool toCreator) {
    IPlayerOwned* owned = params.owner->GetIPlayerOwnedPtr();
    if (owned == nullptr) return;
    if (toCreator) {
        HandOverToPlayer(params.owner, owned->creatorPlayerIndex, IPlayerOwned::kReasonBuffAction, true);
        return;
    }
    // The buff's record of its first spawner's player, which outlives a change of the
    // spawner's own owner.
    const IPlayer* firstSpawnerPlayer =
        params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr() : nullptr;
    const int newOwner = firstSpawnerPlayer != nullptr ? firstSpawnerPlayer->GetIndex() : -1;
    // A frigate is only captured by a player with room for it.
    if (def.failIfNotEnoughShipSlots && params.owner->GetIFrigatePtr() != nullptr && params.owner->GetDef() != nullptr &&
        params.owner->GetDef()->type == EntityType::Frigate) {
        const float slotCount = static_cast<const FrigateDef*>(params.owner->GetDef())->frigate.slotCount;
        const IPlayer* capturer = params.firstSpawnerPlayerOwner != nullptr ? params.firstSpawnerPlayerOwner->GetIPlayerPtr() : nullptr;
        if (capturer == nullptr) return;
        const PlayerEconomyShipSlots& slots = capturer->GetEconomy().shipSlots;
        const float available = slots.maxQueuedSupplySlots - (slots.supplySlotsUsedByCapitalShips +
                                                              slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByTitans);
        if (slotCount > available) return;
    }
    // The loss is counted before the capturer's ships learn from the capture.
    PlayerStats::OnEntityDestroyed(params.owner, nullptr);
    if (IDamage* damage = params.owner->GetIDamagePtr(); damage != nullptr && def.experiencePercentageToAward > 0.0f) {
        damage->AwardExperienceForDeath(newOwner, def.experiencePercentageToAward);
    }
    if (def.isPermanent) {
        HandOverToPlayer(params.owner, newOwner, IPlayerOwned::kReasonBuffAction, true, false);
    } else {
        HandOverToPlayer(params.owner, newOwner, kReasonTemporaryBuffAction, false, false);
    }
}

// Raises the owner's ability in the slot to the action's level, one intrinsic level at a
// time. The raise stops at the first failed precondition (a slot outside 0..4, a level that
// does not come from the ability's own counter, the maximum level), each reported, so a
// definition that asks for more than the ability can take never loops.
void IncreaseOwnerAbilityLevel(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    IAbilityContainer* container = params.owner->GetIAbilityContainerPtr();
    if (container == nullptr) return;
    const float slotValue = def.abilityIndex;
    const bool slotValid = slotValue >= 0.0f && slotValue < static_cast<float>(IAbilityContainer::MaxNumAbilities);
    ZV_ASSERT_MSG(slotValid, u"i >= 0 && i < MAX_SIZE");
    if (!slotValid) return;
    Entity* entity = container->GetAbility(static_cast<int>(slotValue));
    IAbility* ability = entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr || ability->GetAbilityDef() == nullptr) return;
    const float target = def.abilityLevel.GetValue(params.level);
    while (static_cast<float>(ability->GetLevel(UISimulationContext::Simulation)) < target) {
        const bool intrinsic = ability->GetAbilityDef()->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic;
        ZV_ASSERT_MSG(intrinsic, u"m_def->m_levelSourceType == IAbilityDef::LevelSourceType::Intrinsic");
        if (!intrinsic) return;
        const bool atMaximum = ability->IsMaxLevel(UISimulationContext::Simulation);
        ZV_ASSERT_MSG(!atMaximum, u"!IsMaxLevel(UISimulationContext::Simulation)");
        if (atMaximum) return;
        ++ability->level;
    }
}

// The hit of an ability action: the definition's affect and damage types, dealt at once.
DamageInfo AbilityHit(const BuffInstantAction& def, float amount) {
    return DamageInfo(AttackType::CAPITALABILITY, def.damageAffectType, DamageApplyType::BACKLOADED, def.damageType,
                      WeaponClassType::CAPITALABILITY, amount);
}

// The fixed hit of the actions that pass damage on: energy against shields and hull.
DamageInfo PlainHit(float amount) {
    return DamageInfo(AttackType::CAPITALABILITY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                      DamageApplyType::BACKLOADED, DamageType::ENERGY, WeaponClassType::CAPITALABILITY, amount);
}

// Applies a hit with no delay and no duration; it always hits.
void Hit(IDamage* receiver, Entity* attacker, const DamageInfo& info, bool allowSharing) {
    receiver->TakeDamage(nullptr, nullptr, attacker, info, 0.0f, 0.0f, true, allowSharing, true);
}

float BuffScalarOf(const Entity* entity, int modifierType) {
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

// Restores hull on the owner: scaled by its hull-restoration buffs, capped at the maximum.
// A negative amount is reported; the scalar stays positive, so it restores nothing.
void RestoreHull(Entity* owner, IDamage* damage, float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"hullPoints >= 0.0f");
    const float scaled = amount * BuffScalarOf(owner, BuffEntityModifierType::HullPointRestoration);
    if (scaled < 0.0f) return;
    ZV_ASSERT_MSG(scaled >= 0.0f, u"addHullPoints >= 0.0f");
    damage->hullPoints = std::min(damage->hullPoints + scaled, damage->GetMaxHullPoints());
}

void AddShields(Entity* owner, IDamage* damage, float amount) {
    damage->AddShieldPoints(amount, BuffScalarOf(owner, BuffEntityModifierType::ShieldPointRestoration));
}

// The kinds that deal damage to the owner, restore its hull and shields or pass damage on.
// Returns false for a kind that is not one of them.
bool PerformDamageKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    using K = BuffInstantActionType;
    const int level = params.level;
    Entity* owner = params.owner;
    IDamage* ownerDamage = owner->GetIDamagePtr();
    switch (def.buffInstantActionType) {
        case K::DoDamage:
            if (ownerDamage != nullptr) {
                Hit(ownerDamage, params.firstSpawner, AbilityHit(def, def.damage.GetValue(level)), def.isDamageShared);
            }
            return true;
        case K::DoDamagePercOfCurrentHull:
            if (ownerDamage != nullptr) {
                Hit(ownerDamage, params.firstSpawner,
                    AbilityHit(def, ownerDamage->hullPoints * def.damage.GetValue(level)), def.isDamageShared);
            }
            return true;
        case K::DoDamagePerFirstSpawnerHull:
        case K::DoDamagePerLastSpawnerHull: {
            const bool byLast = def.buffInstantActionType == K::DoDamagePerLastSpawnerHull;
            if (byLast) ZV_ASSERT_MSG(params.lastSpawner != nullptr, u"params.lastSpawner != NULL");
            Entity* source = byLast ? params.lastSpawner : params.firstSpawner;
            IDamage* sourceDamage = source != nullptr ? source->GetIDamagePtr() : nullptr;
            if (ownerDamage != nullptr && sourceDamage != nullptr) {
                Hit(ownerDamage, source, AbilityHit(def, sourceDamage->hullPoints * def.damage.GetValue(level)),
                    def.isDamageShared);
            }
            return true;
        }
        case K::RetaliateDamage: {
            const float share = def.damageRetaliationPerc.GetValue(level);
            IDamage* sourceDamage = params.damageSource != nullptr ? params.damageSource->GetIDamagePtr() : nullptr;
            if (sourceDamage != nullptr && share > 0.0f) Hit(sourceDamage, owner, PlainHit(params.damageAmount * share), true);
            return true;
        }
        case K::GainHullEqualToTarget:
        case K::GainShieldEqualToTarget: {
            IDamage* targetDamage = params.target != nullptr ? params.target->GetIDamagePtr() : nullptr;
            if (targetDamage == nullptr || ownerDamage == nullptr) return true;
            if (def.buffInstantActionType == K::GainHullEqualToTarget) {
                ownerDamage->AddHullPoints(targetDamage->hullPoints);
            } else {
                AddShields(owner, ownerDamage, targetDamage->shieldPoints);
            }
            return true;
        }
        case K::RestoreHullPoints:
        case K::RestoreHullPointsPerc:
        case K::RestoreHullPointsPercOfFirstSpawnerMaxHull:
        case K::RestoreShieldPoints:
        case K::RestoreShieldPointsPerc:
            ZV_ASSERT_MSG(ownerDamage != nullptr, u"params.owner->GetIDamagePtr() != NULL");
            if (ownerDamage == nullptr) return true;
            break;
        default:
            return false;
    }
    switch (def.buffInstantActionType) {
        case K::RestoreHullPoints:
            RestoreHull(owner, ownerDamage, def.hull.GetValue(level));
            break;
        case K::RestoreHullPointsPerc:
            RestoreHull(owner, ownerDamage, ownerDamage->GetMaxHullPoints() * def.hull.GetValue(level));
            break;
        case K::RestoreHullPointsPercOfFirstSpawnerMaxHull: {
            IDamage* spawnerDamage = params.firstSpawner != nullptr ? params.firstSpawner->GetIDamagePtr() : nullptr;
            if (spawnerDamage != nullptr) {
                RestoreHull(owner, ownerDamage, spawnerDamage->GetMaxHullPoints() * def.hull.GetValue(level));
            }
            break;
        }
        case K::RestoreShieldPoints:
            if (ownerDamage->GetMaxShieldPoints() > 0.0f) AddShields(owner, ownerDamage, def.shields.GetValue(level));
            break;
        default:  // RestoreShieldPointsPerc
            if (ownerDamage->GetMaxShieldPoints() > 0.0f) {
                AddShields(owner, ownerDamage, ownerDamage->GetMaxShieldPoints() * def.shields.GetValue(level));
            }
            break;
    }
    return true;
}

// The unit vector between two entities' positions; zero without both positions or for a
// zero-length distance.
Vector3 DirectionBetween(const Entity* from, const Entity* to) {
    const ISpatial* a = from != nullptr ? from->GetISpatialPtr() : nullptr;
    const ISpatial* b = to != nullptr ? to->GetISpatialPtr() : nullptr;
    if (a == nullptr || b == nullptr) return Vector3();
    return a->basis.Pos.GetVectorTo(b->basis.Pos).GetNormalized();
}

// The kinds that push, stop or move the owner. Returns false for a kind that is not one of
// them.
bool PerformMotionKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    using K = BuffInstantActionType;
    Entity* owner = params.owner;
    IRigidBody* body = owner->GetIRigidBodyPtr();
    switch (def.buffInstantActionType) {
        case K::ApplyImpulseFromSpawner:
            if (Math::Abs(def.impulse) > 0.0f && body != nullptr && params.lastSpawner != nullptr) {
                body->ApplyImpulse(DirectionBetween(params.lastSpawner, owner) * def.impulse);
            }
            return true;
        case K::ApplyForceFromSpawner:
            if (Math::Abs(def.force) > 0.0f && body != nullptr && params.lastSpawner != nullptr) {
                body->force += DirectionBetween(params.lastSpawner, owner) * (def.force * body->GetMassReduction());
            }
            return true;
        case K::ApplyImpulseInSpawnerDirection:
            if (Math::Abs(def.impulse) > 0.0f && body != nullptr && params.lastSpawner != nullptr) {
                body->force += DirectionBetween(owner, params.lastSpawner) * (def.impulse * body->GetMassReduction());
            }
            return true;
        case K::MatchTargetVelocity: {
            // The velocities are copied, so owners of any mass end at the target's speed.
            const IRigidBody* targetBody = params.target != nullptr ? params.target->GetIRigidBodyPtr() : nullptr;
            if (body != nullptr && targetBody != nullptr) {
                const float mass = body->GetEffectiveMass();
                body->linearMomentum = targetBody->linearVelocity * mass;
                body->angularMomentum = targetBody->angularVelocity * mass;
            }
            return true;
        }
        case K::ResetPhysicsState:
            if (body != nullptr) {
                body->linearMomentum = Vector3();
                body->angularMomentum = Vector3();
                body->ClearForces();
            }
            return true;
        case K::TeleportTowardsArbitraryTarget: {
            ISpatial* spatial = owner->GetISpatialPtr();
            const ISpatial* targetSpatial = params.target != nullptr ? params.target->GetISpatialPtr() : nullptr;
            if (spatial == nullptr || targetSpatial == nullptr) return true;
            const Vector3 offset = params.offset != nullptr ? *params.offset : Vector3();
            spatial->basis.Pos = GalaxyPosition(targetSpatial->basis.Pos, offset);
            PreparedTargetWalks::NoteChange(owner);
            if (IMove* move = owner->GetIMovePtr()) move->ClearMoveSegments();
            return true;
        }
        case K::TeleportTowardsMoveTarget: {
            ISpatial* spatial = owner->GetISpatialPtr();
            const IMove* move = owner->GetIMovePtr();
            const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
            if (spatial == nullptr || segment == nullptr) return true;
            Vector3 step = spatial->basis.Pos.GetVectorTo(segment->GetDestinationPosition(false));
            step.ClampLength(def.teleportDistance);
            // The queued moves stay as they are.
            spatial->basis.Pos += step;
            PreparedTargetWalks::NoteChange(owner);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

void HandOverToPlayer(Entity* owner, int newOwnerIndex, int reason, bool setCreator, bool countLoss) {
    IPlayerOwned* owned = owner != nullptr ? owner->GetIPlayerOwnedPtr() : nullptr;
    if (owned == nullptr) return;
    if (countLoss) PlayerStats::OnEntityDestroyed(owner, nullptr);
    // The change also takes the entity out of the fleet it was in.
    owned->SetPlayerOwner(newOwnerIndex, reason, setCreator);
    // Only a player's entity is counted (no player, as for a neutral, has no statistics).
    if (GetOwnerPlayer(owner) != nullptr) PlayerStats::OnEntityCreated(owner);
    if (IOrder* order = owner->GetIOrderPtr()) order->ClearOrders(0, true);
    if (owner->GetIPlanetPtr() != nullptr && newOwnerIndex != -1) {
        if (const IPlayer* player = GetOwnerPlayer(owner)) player->GetResearch().ApplyBuffsToColonizedPlanet(owner);
    }
    if (owner->GetIFleetMemberPtr() != nullptr) IFleetMember::TryAutoJoinFleet(owner);
}

void BuffInstantAction::Perform(BuffInstantActionRunState& state, const BuffInstantActionParams& params) const {
    ZV_ASSERT_MSG(params.owner != nullptr, u"params.owner != NULL");
    if (params.owner == nullptr) return;
    PerformKind(state, params);
    // Many kinds show the definition's effect on the owner once their work is done.
    if (HasClosingEffect(buffInstantActionType)) PlayAttachedEffect(state, params, effectInfo, params.owner, false);
}

void BuffInstantAction::PerformKind(BuffInstantActionRunState& state, const BuffInstantActionParams& params) const {
    const int kind = buffInstantActionType;
    if (kind < 0 || kind >= BuffInstantActionType::Count || kind == BuffInstantActionType::ApplyBuffToSelfOnWeaponFired) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    if (PerformDamageKind(*this, params) || PerformMotionKind(*this, params)) return;
    if (PerformBuffGrantingKind(*this, state, params) || PerformTargetSearchKind(*this, params) ||
        PerformEffectKind(*this, state, params) ||
        PerformResurrectionKind(*this, params) || PerformUnitCreationKind(*this, params) ||
        PerformControlKind(*this, params) || PerformSpawnShipsKind(*this, params)) {
        return;
    }
    const int level = params.level;
    IAntiMatterPool* ownerPool = params.owner->GetIAntiMatterPoolPtr();
    switch (kind) {
        case BuffInstantActionType::ConvertDamageToAntiMatter:
            if (ownerPool != nullptr) {
                const int hitType = params.damageInfo.m_enums.m_DamageType;
                ZV_ASSERT_MSG(hitType != DamageType::Invalid, u"m_DamageType != DamageType::Invalid");
                if (hitType == damageType) {
                    RestoreAntiMatter(ownerPool, (params.hullDamage + params.shieldDamage) *
                                                     antiMatterFromDamagePerc.GetValue(level));
                }
            }
            return;
        case BuffInstantActionType::GainAntimatterEqualToTarget: {
            IAntiMatterPool* targetPool = params.target != nullptr ? params.target->GetIAntiMatterPoolPtr() : nullptr;
            if (targetPool != nullptr && ownerPool != nullptr) RestoreAntiMatter(ownerPool, targetPool->GetAntiMatter());
            return;
        }
        case BuffInstantActionType::RemoveAntiMatter:
            RemoveAntiMatter(ownerPool, antiMatter.GetValue(level));
            return;
        case BuffInstantActionType::RemoveAntiMatterPerc:
            if (ownerPool != nullptr) RemoveAntiMatter(ownerPool, ownerPool->GetAntiMatter() * antiMatter.GetValue(level));
            return;
        case BuffInstantActionType::RestoreAntiMatter:
            RestoreAntiMatter(ownerPool, antiMatter.GetValue(level));
            return;
        case BuffInstantActionType::RestoreAntiMatterPerc:
            if (ownerPool != nullptr) {
                RestoreAntiMatter(ownerPool, MaxAntiMatter(ownerPool, params.owner) * antiMatter.GetValue(level));
            }
            return;
        case BuffInstantActionType::StealAntiMatterForFirstSpawner: {
            if (params.firstSpawner == nullptr) return;
            IAntiMatterPool* spawnerPool = params.firstSpawner->GetIAntiMatterPoolPtr();
            ZV_ASSERT_MSG(ownerPool != nullptr, u"params.owner->GetIAntiMatterPoolPtr() != nullptr");
            ZV_ASSERT_MSG(spawnerPool != nullptr, u"params.firstSpawner->GetIAntiMatterPoolPtr() != nullptr");
            if (ownerPool == nullptr) return;
            const float amount = std::min(ownerPool->GetAntiMatter(), antiMatter.GetValue(level));
            RemoveAntiMatter(ownerPool, amount);
            RestoreAntiMatter(spawnerPool, amount);
            return;
        }
        case BuffInstantActionType::StealResources:
            PerformStealResources(*this, params);
            return;
        case BuffInstantActionType::ChangePlayerIndexToFirstSpawner:
            ChangePlayerIndex(*this, params, false);
            return;
        case BuffInstantActionType::ChangePlayerIndexToCreator:
            ChangePlayerIndex(*this, params, true);
            return;
        case BuffInstantActionType::GiveCreditsToPlayer: {
            IPlayer* player = GetOwnerPlayer(params.owner);
            ZV_ASSERT_MSG(player != nullptr, u"player != nullptr");
            if (player == nullptr) return;
            const float amount = credits.GetValue(level);
            player->AddResource(Resource::Credits, ResourceChangeContext::GainedFromBuff, amount);
            // The ability credit income that the economy rates count per minute.
            player->buffCreditsThisMinute += amount;
            return;
        }
        case BuffInstantActionType::GiveResourceToPlayer:
            PerformGiveResourceToPlayer(*this, params);
            return;
        case BuffInstantActionType::ChangePlayerIndexToNeutral:
            // No player, and no creator either.
            HandOverToPlayer(params.owner, -1, IPlayerOwned::kReasonBuffAction, true);
            return;
        case BuffInstantActionType::IncreaseOwnerAbilityLevel:
            IncreaseOwnerAbilityLevel(*this, params);
            return;
        case BuffInstantActionType::CreateSquad:
            PerformCreateSquad(params, *this);
            return;
        case BuffInstantActionType::CreatePlanetModule:
            PerformCreatePlanetModule(params, *this, entityTypeToCreate);
            return;
        case BuffInstantActionType::SpawnResourceExtractors:
            PerformSpawnResourceExtractors(params, *this);
            return;
        default:
            ZV_ASSERT_MSG(false, u"instant action kind is not built");
            return;
    }
}

}  // namespace Zorv

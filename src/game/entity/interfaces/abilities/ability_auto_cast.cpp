// Automatic casting: the choice of a target or point by the ability's targeting class, the
// tests of damage taken, exclusive buffs, the definition's use-time condition and the owner's
// current order. Every random choice draws from the simulation stream.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/ai/planets_to_explore.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/support/orders/order_type.h"
#include "game/ai/mission_management.h"
#include "game/galaxy/galaxy.h"
#include "game/player/fleet_info.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"

namespace Zorv {

namespace {

using EntityList = TargetFilter::EntityList;
// Passed to the target filter where range either does not matter, as for cannon and exploration
// targets, or is tested separately through the attacker part.
constexpr TargetRangeInfo kNoRange = {0.0f, TargetRangeType::None};

// Tolerates a null entity and one without a child part, giving null for both. Two entities outside
// any orbit body therefore compare as equal, so callers must rule out null before they compare
// results.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

const IPlayer* PlayerPart(const Entity* player) { return player != nullptr ? player->GetIPlayerPtr() : nullptr; }

// The buff definition the action applies; null without a name or such a definition.
const IBuffDef* AppliedBuffDef(const BuffInstantAction& action) {
    if (!action.buffType.IsValid()) return nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    const EntityDef* def = registry != nullptr ? registry->GetEntityDefByName(action.buffType) : nullptr;
    // The type test must come before the cast below: a name can resolve to a definition of another
    // entity type, and the static cast would not notice.
    if (def == nullptr || def->type != EntityType::Buff) return nullptr;
    return &static_cast<const BuffDef*>(def)->buffDef;
}

int Count(const EntityList& list) { return list.Size(); }

// Hands out the core's stream 0, or null while there is no core. Callers test the pointer before
// drawing, and those with a candidate list also return on an empty one first, so a search with
// nothing to choose from does not advance the shared stream.
RandomStream* SimulationStream() { return g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr; }

// The missing points of the targets, summed down from the threshold: met as soon as what
// remains is 0 or less.
bool MissingPointsReach(const EntityList& targets, float threshold, bool shields) {
    float remaining = threshold;
    // A threshold of 0 or less is met even by an empty target list.
    if (remaining <= 0.0f) return true;
    for (auto it = targets.ConstBegin(); it != targets.ConstEnd(); ++it) {
        const IDamage* damage = (*it)->GetIDamagePtr();
        if (damage == nullptr) continue;
        float max = shields ? damage->GetMaxShieldPoints() : damage->GetMaxHullPoints();
        const IBuildOverTime* build = (*it)->GetIBuildOverTimePtr();
        // An entity under construction is measured against the part built so far. With a maximum
        // of 1000, a construction share of 0.5 and 400 current points it misses 100, not 600.
        if (build != nullptr) max *= build->GetConstructionPerc();
        const float current = shields ? damage->shieldPoints : damage->hullPoints;
        // Clamped at 0 so that an entity holding more than its scaled maximum cannot cancel out
        // the damage of the others.
        remaining -= std::max(max - current, 0.0f);
        if (remaining <= 0.0f) return true;
    }
    return false;
}

}  // namespace

// Answers whether the buff this ability applies is already on the candidate in a way that should
// stop an automatic cast. Anything that cannot be resolved counts as no: a null candidate, an
// action without a buff type, an unknown definition or a candidate without a buff container.
bool IAbility::TargetHasExclusiveBuff(const Entity* candidate) const {
    if (candidate == nullptr || m_def == nullptr || !m_def->m_buffApplyAction.buffType.IsValid()) return false;
    const IBuffDef* buff = AppliedBuffDef(m_def->m_buffApplyAction);
    if (buff == nullptr) return false;
    const IBuffContainer* buffs = candidate->GetIBuffContainerPtr();
    if (buffs == nullptr) return false;
    const EntityDefName& buffType = m_def->m_buffApplyAction.buffType;
    switch (buff->buffExclusivityForAIType) {
        case BuffExclusivityForAIType::ExclusiveForAllPlayers:
            return buffs->FindBuff(buffType) != nullptr;
        // The same buff started for another player does not block the cast, so the held buffs must
        // be walked one by one instead of asking for the type alone.
        case BuffExclusivityForAIType::ExclusivePerPlayer: {
            // Only a buff of the definition that was started for the owner's own player.
            const Entity* player = TargetFilterSupport::GetOwnerPlayer(m_owner);
            for (const Entity* held : buffs->GetBuffs()) {
                const IBuff* part = held != nullptr ? held->GetIBuffPtr() : nullptr;
                if (part == nullptr || held->GetDef() == nullptr) continue;
                if (IsSameDefName(held->GetDef()->name, buffType) && part->firstSpawnerPlayerOwner == player) return true;
            }
            return false;
        }
        // Every other exclusivity kind lets the buff be applied again.
        default:
            return false;
    }
}

// Validates one given target and chooses nothing itself. The order is cheap refusals first (same
// orbit body, exclusive buff), then the range rule is picked from the owner's mobility, and the
// action's target filter gives the final answer.
bool IAbility::CanUseOnTarget(const Entity* targetEntity, bool useKnownOwnership, bool showMessages,
                              bool requireSameOrbitBody, bool skipTargetWithExclusiveBuff) const {
    if (m_def == nullptr || m_owner == nullptr) return false;
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    switch (action.GetTargetting()) {
        case BuffInstantActionTargetting::ArbitraryTarget:
            // The other flags do not reach this path; only the anchor and the message flag are
            // handed on.
            return CanUseOnArbitraryAnchor(targetEntity, showMessages);
        case BuffInstantActionTargetting::SingleTarget: {
            if (requireSameOrbitBody) {
                const Entity* body = OrbitBodyOf(targetEntity);
                // The null test on the body keeps two entities that are both outside any orbit
                // body from passing as being in the same one.
                if (targetEntity == nullptr || body == nullptr || body != OrbitBodyOf(m_owner)) return false;
            }
            if (skipTargetWithExclusiveBuff && TargetHasExclusiveBuff(targetEntity)) return false;
            TargetRangeInfo rangeInfo = kNoRange;
            if (action.HasRange()) {
                // The range comes from a table by ability level, so the same target can be refused
                // at one level and accepted at the next.
                rangeInfo.range = action.range.GetValue(GetLevel(UISimulationContext::Simulation));
                const bool canMove = m_owner->GetIMovePtr() != nullptr && IShipPhysics::CanEntityMove(m_owner);
                // An owner that can move may close the gap, so the filter is asked for
                // reachability instead of distance. Having a move part is not enough; the ship
                // physics must also agree that it can move at present.
                if (canMove) {
                    rangeInfo.rangeType = TargetRangeType::Reachable;
                    const IAttacker* attacker = m_owner->GetIAttackerPtr();
                    // When the caller insists on the same orbit body, even a mobile owner must
                    // already have the target in range. Without an attacker part this extra test
                    // is skipped and only the filter decides.
                    if (attacker != nullptr && requireSameOrbitBody &&
                        !attacker->IsTargetWithinRange(targetEntity, rangeInfo.range)) {
                        return false;
                    }
                } else {
                    // An owner that cannot move depends on the plain distance, as it has no way to
                    // bring the target into range.
                    rangeInfo.rangeType = TargetRangeType::Distance;
                }
            } else if (m_owner->GetIMovePtr() == nullptr &&
                       action.buffInstantActionType == BuffInstantActionType::SpawnShipsAtPlanetWithTarget) {
                // Only this action type gets a range rule without having a range of its own, and
                // only for an owner without a move part; other rangeless actions go to the filter
                // with no range limit.
                rangeInfo.rangeType = TargetRangeType::Reachable;
            }
            return action.targetFilter.IsValidTarget(m_owner, TargetFilterSupport::GetOwnerPlayer(m_owner), m_owner,
                                                     targetEntity, useKnownOwnership, showMessages, rangeInfo);
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return true;
    }
}

// Returns a code, not a flag: 1 to 6 mean a cast may go ahead, while 0 and 7 upwards are refusals,
// with the number telling which test failed. Callers must go by the code, since the target can
// still be set after a refusal; a self-targeted ability refused with 11, for example, leaves the
// owner in it.
int IAbility::FindAutoCastTarget(Entity*& target, Vector3& position, bool allowTargetWithExclusiveBuff) {
    target = nullptr;
    // Only the location search writes a point, so for the other targeting classes the position
    // keeps these extreme values.
    position = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    if (m_def == nullptr || m_owner == nullptr) return 0;
    int code = 0;
    // Stays null for radius and location abilities, even when the latter put an orbit body in the
    // target. The exclusive buff test then answers no, and the order test skips its distance
    // check.
    const Entity* candidate = nullptr;
    switch (m_def->m_buffApplyAction.GetTargetting()) {
        case BuffInstantActionTargetting::SelfTarget:
            target = m_owner;
            candidate = target;
            code = 1;
            break;
        case BuffInstantActionTargetting::SingleTarget:
            code = FindSingleAutoCastTarget(target);
            candidate = target;
            break;
        case BuffInstantActionTargetting::TargetsInRadius: {
            // With the default of 0 the count succeeds even when nothing is in range. Only the two
            // use times below set a real minimum here, and a table value of 3.7 is floored to 3.
            // The use time about targets lacking a buff applies its minimum later, in
            // CheckAIUseTime.
            int minimum = 0;
            if (m_def->m_aiUseTime == AIUseTime::OnlyWhenManyTargetsInRange ||
                m_def->m_aiUseTime == AIUseTime::OnlyWhenManyTargetsInRangeOfBank) {
                minimum = static_cast<int>(std::floor(
                    m_def->onlyAutoCastWhenTargetCountExceedsAmount.GetValue(GetLevel(UISimulationContext::Simulation))));
            }
            code = CountTargetsInRange(minimum);
            break;
        }
        case BuffInstantActionTargetting::ArbitraryTarget:
            code = FindAutoCastLocation(target, position);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0;
    }
    if (code < 1 || code > 6) return code;
    const IDamage* damage = m_owner->GetIDamagePtr();
    if (damage != nullptr) {
        const float max = damage->GetMaxHullPoints();
        // The share of hull lost, shields left out: 300 of 1000 points gives 0.7, which passes a
        // required 0.5 and fails 0.8 with code 11. A maximum of 0 or less counts as fully damaged,
        // which also avoids the division by zero.
        const float taken = max > 0.0f ? 1.0f - std::clamp(damage->hullPoints / max, 0.0f, 1.0f) : 1.0f;
        if (m_def->onlyAutoCastWhenDamageTakenExceedsPerc > taken) return 11;
    }
    // Matters for the owner itself, its orbit body, exploration planets and cannon targets. The
    // search for the nearest target has already left out holders of the buff, whatever this flag
    // says.
    if (!allowTargetWithExclusiveBuff && TargetHasExclusiveBuff(candidate)) return 12;
    // Either passes the code through, replaces it with a refusal, or, for the counting use times,
    // replaces it with the result of a new count. That is why the range of the code must be tested
    // again afterwards.
    code = CheckAIUseTime(code);
    if (code < 1 || code > 6) return code;
    if (!IsAllowedByCurrentOrder(candidate)) return 13;
    return code;
}

// Keeps automatic casts from disturbing an order in progress. Some orders permit the cast at once;
// under any other, or without an order part, the ability must be one that is cast without
// channelling, turning to face or moving closer.
bool IAbility::IsAllowedByCurrentOrder(const Entity* candidate) const {
    if (m_def == nullptr || m_owner == nullptr) return false;
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    if (const IOrder* orders = m_owner->GetIOrderPtr()) {
        switch (orders->GetCurrentOrderType()) {
            // An idle owner, or one acting on an automatic order, has no explicit order to
            // protect, so even a channelled ability is allowed.
            case OrderType::NONE:
            case OrderType::ATTACKAUTO:
            case OrderType::BOMBAUTO:
                return true;
            case OrderType::ATTACK: {
                // Casting on the ship's own attack target never distracts it.
                const IAttacker* attacker = m_owner->GetIAttackerPtr();
                // Both pointers must be set: without the candidate test, an attacker with no
                // target would match a radius ability, whose candidate is null. A mismatch is no
                // refusal yet; the tests after the switch still decide.
                if (attacker != nullptr && candidate != nullptr && attacker->GetCurrentTarget() == candidate) return true;
                break;
            }
            case OrderType::BOMB: {
                const IBombPlanet* bomber = m_owner->GetIBombPlanetPtr();
                if (bomber != nullptr && candidate != nullptr && bomber->target == candidate) return true;
                break;
            }
            // A plain move permits abilities aimed at a location outright, while those with other
            // targeting must pass the stricter tests below.
            case OrderType::MOVEARBITRARY:
                if (action.GetTargetting() == BuffInstantActionTargetting::ArbitraryTarget) return true;
                break;
            default:
                break;
        }
    }
    const IBuffDef* buff = AppliedBuffDef(action);
    if (buff != nullptr && buff->isChannelling) return false;
    if (m_def->needsToFaceTarget) return false;
    // The target must already be in range edge to edge, so that the cast does not pull the owner
    // away from its order. Without a candidate there is no distance to measure and the cast is
    // allowed.
    if (action.HasRange() && candidate != nullptr) {
        return GetRange() >= GetDistanceBetweenEntities(m_owner, candidate, true);
    }
    return true;
}

// Picks the search for a single target. Ranged actions look near the owner; rangeless ones are
// either exploration abilities or cannon modules, tried in that order. The definition and owner
// are used without a test here, so the caller must have checked both.
int IAbility::FindSingleAutoCastTarget(Entity*& target) {
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    int code = 0;
    if (action.HasRange()) {
        // A filter that lists planets anywhere among its objects limits the search to the owner's
        // own orbit body, even if it lists other kinds of object too.
        bool listsPlanet = false;
        for (int i = 0; i < action.targetFilter.objects.Size(); ++i) {
            if (action.targetFilter.objects[i] == TargetObject::Planet) listsPlanet = true;
        }
        target = listsPlanet ? FindOwnOrbitBodyTarget(code) : FindNearestTargetInRange(code);
        return code;
    }
    if (m_def->pickRandomPlanetToExploreForAutoCastTarget) {
        target = FindPlanetToExplore();
        return target != nullptr ? 4 : 0;
    }
    const IPlanetModule* module = m_owner->GetIPlanetModulePtr();
    if (module != nullptr && module->GetDefinition() != nullptr &&
        module->GetDefinition()->planetModuleRoleType == PlanetModuleRoleType::CANNON) {
        target = FindCannonTarget();
        return target != nullptr ? 5 : 0;
    }
    ZV_ASSERT_MSG(false, u"false");
    target = nullptr;
    return 0;
}

// Draws one target at random and validates only that one. If the filter refuses it, the result is
// null rather than a second draw, so a call can fail although another candidate would have passed.
Entity* IAbility::FindCannonTarget() const {
    Entity* playerEntity = TargetFilterSupport::GetOwnerPlayer(m_owner);
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return nullptr;
    // The targets of the player's attack-planet missions first.
    std::vector<Entity*> candidates;
    GalaxyEntityList missions;
    player->GetMissionManagement().GetMissionsOfType(missions, MissionType::AttackPlanet);
    for (Entity* entity : missions) {
        const IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        Entity* missionTarget = mission != nullptr ? mission->target : nullptr;
        ZV_ASSERT_MSG(missionTarget != nullptr, u"target != 0");
        // A planet targeted by two missions is entered twice and so has twice the chance of being
        // drawn.
        if (missionTarget != nullptr) candidates.push_back(missionTarget);
    }
    // Else the enemy planets the player has explored.
    const Galaxy* galaxy = m_owner->GetGalaxy();
    // Explored planets are a fallback only: a single attack mission with a target keeps the whole
    // galaxy out of the draw.
    if (candidates.empty() && galaxy != nullptr) {
        for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
            const IOrbitBody* body = planet->GetIOrbitBodyPtr();
            const PlayerOrbitBodyInfo* record =
                body != nullptr ? body->GetPlayerOrbitBodyInfos().Find(player->GetIndex()) : nullptr;
            if (record != nullptr && record->isExplored && player->GetAlliance().IsEnemy(planet)) {
                candidates.push_back(planet);
            }
        }
    }
    RandomStream* random = SimulationStream();
    if (candidates.empty() || random == nullptr) return nullptr;
    const int n = static_cast<int>(candidates.size());
    ZV_ASSERT_MSG(n > 0, u"rangeSize > 0");
    // Scales the draw to an index: with 3 candidates, 0.5 becomes 1.5 and selects index 1. The
    // upper bound of n - 1 covers a product that rounds up to n, which would read past the end.
    const int index = std::min(static_cast<int>(std::floor(random->GetRandomFloat() * static_cast<float>(n))), n - 1);
    Entity* chosen = candidates[static_cast<size_t>(index)];
    const TargetFilter& filter = m_def->m_buffApplyAction.targetFilter;
    // Known ownership is requested here, unlike in the search for nearby targets. The range was
    // not considered, so the filter is told to ignore it.
    return filter.IsValidTarget(m_owner, playerEntity, m_owner, chosen, true, false, kNoRange) ? chosen : nullptr;
}

Entity* IAbility::FindPlanetToExplore() const {
    // The wells the player's exploration has not claimed yet, else any it may explore next.
    GalaxyEntityList candidates;
    GetPlanetsToExplore(candidates, m_owner, false, false);
    // The wider second search runs only when the first finds nothing, so an unclaimed well takes
    // precedence over the others.
    if (candidates.IsEmpty()) GetPlanetsToExplore(candidates, m_owner, false, true);
    RandomStream* random = SimulationStream();
    if (candidates.IsEmpty() || random == nullptr) return nullptr;
    int index = random->GetRandomIndex(candidates.Size());
    Entity* chosen = nullptr;
    for (Entity* body : candidates) {
        // Counts down to the drawn position while walking the list: an index of 2 passes two
        // entries and takes the third.
        if (index-- == 0) {
            chosen = body;
            break;
        }
    }
    const Entity* player = TargetFilterSupport::GetOwnerPlayer(m_owner);
    const TargetFilter& filter = m_def->m_buffApplyAction.targetFilter;
    // As with the cannon, a refused draw ends the search with null, which the caller turns into
    // code 0.
    return filter.IsValidTarget(m_owner, player, m_owner, chosen, true, false, kNoRange) ? chosen : nullptr;
}

// The only candidate is the body the owner is at. The code is left as the caller set it, 0, when
// there is no such body; otherwise it becomes 7 for a filter refusal, 8 for out of range or 4 for
// success.
Entity* IAbility::FindOwnOrbitBodyTarget(int& code) const {
    Entity* body = OrbitBodyOf(m_owner);
    if (body == nullptr) return nullptr;
    const Entity* player = TargetFilterSupport::GetOwnerPlayer(m_owner);
    if (!m_def->m_buffApplyAction.targetFilter.IsValidTarget(m_owner, player, m_owner, body, true, false, kNoRange)) {
        code = 7;
        return nullptr;
    }
    const IAttacker* attacker = m_owner->GetIAttackerPtr();
    // An owner without an attacker part skips the range test, so being at the body is enough.
    if (attacker != nullptr && !attacker->IsTargetWithinRange(body, GetRange())) {
        code = 8;
        return nullptr;
    }
    code = 4;
    return body;
}

// Gathers valid targets in range, drops those unsuitable for automatic use, then takes the nearest
// without the exclusive buff. The three stages fail with different codes: 8 when nothing is in
// range, 29 when nothing is suitable and 12 when every suitable target already has the buff.
Entity* IAbility::FindNearestTargetInRange(int& code) const {
    const TargetFilter& filter = m_def->m_buffApplyAction.targetFilter;
    const Entity* player = TargetFilterSupport::GetOwnerPlayer(m_owner);
    const float range = GetRange();
    // Cargo ships at work and module constructors are no combat ships.
    auto isNonCombat = [&](const Entity* c) {
        return m_def->ignoreNonCombatShipsForAutoCastTarget && (IsCargoShipEntity(c) || CanConstructModules(c));
    };
    EntityList gathered;
    const IAttacker* attacker = m_owner->GetIAttackerPtr();
    if (attacker == nullptr) {
        // Without an attacker part there is no current target and no attacker range test, so the
        // filter gathers by radius on its own.
        filter.GetValidTargetsInRadius(&gathered, m_owner, player, m_owner, range, -1);
    } else {
        // The ship's own attack target, while it still qualifies, is the cheapest choice.
        Entity* current = attacker->GetCurrentTarget();
        // The current target must pass the use-time, non-combat and exclusive buff tests here,
        // because returning early bypasses the stages below. It is taken even if another valid
        // target is closer.
        if (current != nullptr && filter.IsValidTarget(m_owner, player, m_owner, current, false, false, kNoRange) &&
            attacker->IsTargetWithinRange(current, range) && MeetsAIUseTargetCondition(current) &&
            !isNonCombat(current) && !TargetHasExclusiveBuff(current)) {
            code = 3;
            return current;
        }
        // Otherwise the well itself and everything in it, in the well's order.
        Entity* body = OrbitBodyOf(m_owner);
        const IParent* parent = body != nullptr ? body->GetIParentPtr() : nullptr;
        EntityList candidates;
        // The body goes in ahead of its children, so it wins a tie in distance against any of
        // them.
        if (body != nullptr) candidates.PushBack(body);
        if (parent != nullptr) {
            for (auto it = parent->GetChildren().ConstBegin(); it != parent->GetChildren().ConstEnd(); ++it) {
                candidates.PushBack(*it);
            }
        }
        for (auto it = candidates.ConstBegin(); it != candidates.ConstEnd(); ++it) {
            Entity* c = *it;
            const IDamage* damage = c->GetIDamagePtr();
            // Children of the well may be dead yet still listed; they are skipped before the
            // filter and range tests. An entity without a damage part cannot be dead and stays in.
            if (damage != nullptr && damage->IsDead) continue;
            if (!filter.IsValidTarget(m_owner, player, nullptr, c, false, false, kNoRange)) continue;
            if (!attacker->IsTargetWithinRange(c, range)) continue;
            gathered.PushBack(c);
        }
    }
    if (gathered.IsEmpty()) {
        code = 8;
        return nullptr;
    }
    EntityList suitable;
    for (auto it = gathered.ConstBegin(); it != gathered.ConstEnd(); ++it) {
        Entity* c = *it;
        if (!MeetsAIUseTargetCondition(c) || isNonCombat(c)) continue;
        suitable.PushBack(c);
    }
    if (suitable.IsEmpty()) {
        code = 29;
        return nullptr;
    }
    // The nearest (edge to edge) without the exclusive buff; among equals the first gathered.
    Entity* best = nullptr;
    // Meaningful only once a best target exists, which is why the comparison tests that first. For
    // distances 300, 120 and 120 the second entry is kept, since a later equal one is not smaller.
    float bestDistance = 0.0f;
    for (auto it = suitable.ConstBegin(); it != suitable.ConstEnd(); ++it) {
        if (TargetHasExclusiveBuff(*it)) continue;
        const float d = GetDistanceBetweenEntities(m_owner, *it, true);
        if (best == nullptr || d < bestDistance) {
            best = *it;
            bestDistance = d;
        }
    }
    code = best != nullptr ? 3 : 12;
    return best;
}

// Returns 5 when at least the minimum number of targets is found and 10 when it is not, or when
// the action yields no range or no filter. It serves both the radius targeting and the counting
// use times, so one cast attempt may count twice.
int IAbility::CountTargetsInRange(int minimum) const {
    bool hasRange = false;
    BuffLevelFloatTable rangeTable;
    // Range and filter are looked up through the action by the definition's helpers rather than
    // read from its own fields.
    IAbilityDef::FindActionRange(hasRange, rangeTable, m_def->m_buffApplyAction, 0);
    ZV_ASSERT_MSG(hasRange, u"hasAnyRange");
    bool hasFilter = false;
    TargetFilter filter;
    IAbilityDef::FindActionTargetFilter(hasFilter, filter, m_def->m_buffApplyAction, 0);
    if (!hasRange || !hasFilter) return 10;
    const float range = rangeTable.GetValue(GetLevel(UISimulationContext::Simulation));
    const Entity* player = TargetFilterSupport::GetOwnerPlayer(m_owner);
    EntityList targets;
    // The bank variant counts only targets inside a cone set by the definition's bank; the others
    // take the full circle around the owner.
    if (m_def->m_aiUseTime == AIUseTime::OnlyWhenManyTargetsInRangeOfBank) {
        filter.GetValidTargetsInCone(&targets, m_owner, player, m_owner, 1.57f, range,
                                     m_def->onlyAutoCastWhenTargetsInBank, -1);
    } else {
        filter.GetValidTargetsInRadius(&targets, m_owner, player, m_owner, range, -1);
    }
    int code = 10;
    if (Count(targets) >= minimum) code = 5;
    if (m_def->m_aiUseTime == AIUseTime::OnlyWhenManyTargetsInCombatDoNotHaveBuff) {
        // Counted: targets with a buff container holding no buff of the use-time type.
        int without = 0;
        for (auto it = targets.ConstBegin(); it != targets.ConstEnd(); ++it) {
            const IBuffContainer* buffs = (*it)->GetIBuffContainerPtr();
            if (buffs != nullptr && buffs->FindBuff(m_def->useTimeBuffType) == nullptr) ++without;
        }
        // Overrides the plain count. With a minimum of 3 and five targets, of which two hold the
        // buff and one has no container, only two count and the result is 8. The buff is found
        // whoever started it.
        code = without >= minimum ? 5 : 8;
    }
    return code;
}

// Finds a point as an offset from the owner's orbit body and returns 6 on success. The offset may
// hold a rejected point after a failure, so it is valid only together with that code.
int IAbility::FindAutoCastLocation(Entity*& orbitBody, Vector3& offset) const {
    const EntitySystem* registry = GetGameEntitySystem();
    // The question is put about the owner, not about this ability: once the owner has one of the
    // listed mine abilities, the placement search below decides alone, before any range is
    // required.
    if (registry != nullptr &&
        AbilityDefNameEntitySystemHelper::FindEntityAbility(
            registry->GetAbilityDefNames().createSpaceMineAbilityDefNames, m_owner).IsValid()) {
        return FindMinePlacement(orbitBody, offset) ? 6 : 30;
    }
    const BuffInstantAction& action = m_def->m_buffApplyAction;
    if (!action.HasRange()) return 0;
    // Aiming at nine tenths of the range leaves a margin: a range of 1000 puts the point 900 from
    // the owner.
    const float radius = GetRange() * 0.9f;
    orbitBody = OrbitBodyOf(m_owner);
    if (orbitBody == nullptr) return 0;
    // The point must be relative to the body, while the radius is measured from the owner, so the
    // owner's own offset is the base for both ways of choosing below.
    const Vector3 rel = GetVectorBetweenEntities(orbitBody, m_owner);
    if (m_def->m_aiUseTime == AIUseTime::OnlyWhenMovingThresholdDistance) {
        const IMove* move = m_owner->GetIMovePtr();
        const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
        const ISpatial* spatial = m_owner->GetISpatialPtr();
        if (segment == nullptr || spatial == nullptr) return 0;
        // Reduced to unit length so that the point lies at the casting radius in the direction of
        // travel, however far the destination is.
        const Vector3 d = spatial->basis.Pos.GetVectorTo(segment->GetDestinationPosition(false)).GetNormalized();
        // With the owner at (100, 0, 0) from the body, moving along z, and a radius of 900, the
        // point is (100, 0, 900). It is not tested against the location rules here, unlike the
        // random points.
        offset = rel + d * radius;
        return 6;
    }
    RandomStream* random = SimulationStream();
    if (random == nullptr) return 0;
    // Up to ten points on a circle around the owner, at the owner's height, are tried and the
    // first usable one is taken. Each attempt draws once from the simulation stream, so the number
    // of draws depends on how many points are rejected.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const float angle = random->GetRandomFloat() * 6.28f;
        offset = Vector3(rel.x + Math::Cos(angle) * radius, rel.y, rel.z + Math::Sin(angle) * radius);
        if (CanUseAtLocation(orbitBody, offset, false, false, UISimulationContext::Simulation)) return 6;
    }
    return 0;
}

// Writes the body and offset only when every step succeeds, so a failure leaves the caller's
// values as they were.
bool IAbility::FindMinePlacement(Entity*& orbitBody, Vector3& offset) const {
    const Entity* playerEntity = TargetFilterSupport::GetOwnerPlayer(m_owner);
    const IPlayer* player = PlayerPart(playerEntity);
    Entity* body = OrbitBodyOf(m_owner);
    if (player == nullptr || body == nullptr) return false;
    // Mines are laid only in wells that are not hostile.
    if (player->GetAlliance().IsEnemy(body)) return false;
    const IOrbitBody* orbit = body->GetIOrbitBodyPtr();
    const ISpatial* bodySpatial = body->GetISpatialPtr();
    RandomStream* random = SimulationStream();
    // All parts are checked before the first draw, so a search that cannot succeed leaves the
    // stream untouched.
    if (orbit == nullptr || bodySpatial == nullptr || random == nullptr) return false;
    // Somewhere inside the hyperspace exit radius, never closer than the body itself.
    const float d = random->GetRandomFloat() * 5000.0f;
    const float bodyRadius = bodySpatial->radius;
    // For an exit radius of 20000, a body radius of 4000 and a draw of 3000, the distance is
    // 17000. With an exit radius of 6000 and a draw of 4500 the difference of 1500 would lie
    // inside the body, so 4000 is used.
    const float distance = std::max(bodyRadius, orbit->GetHyperspaceExitRadius() - d);
    const ISpatial* ownSpatial = m_owner->GetISpatialPtr();
    // The owner's own radius sets the spacing for the placement, which also receives twice and
    // four times that value. An owner without a spatial part places with a spacing of 0.
    const float spacing = ownSpatial != nullptr ? ownSpatial->radius : 0.0f;
    GalaxyPosition point;
    if (!PlaceByBuildAI(PlanetModuleRoleType::SPACEMINE, body, playerEntity, bodyRadius, distance, spacing,
                        2.0f * spacing, 4.0f * spacing, *random, point)) {
        return false;
    }
    // The placement answers with a galaxy position, but the location test and the caller work with
    // a vector from the body, hence the conversion.
    const Vector3 candidate = GetVectorFromEntityToPosition(body, point);
    if (!CanUseAtLocation(body, candidate, false, true, UISimulationContext::Simulation)) return false;
    orbitBody = body;
    offset = candidate;
    return true;
}

// Tests the definition's use-time condition. When it holds, the incoming code is returned
// unchanged; otherwise a refusal from 14 upwards takes its place. The counting conditions differ:
// they return the count's own code, so a 3 from the target search can become 5.
int IAbility::CheckAIUseTime(int code) const {
    if (m_def == nullptr || m_owner == nullptr) return code;
    const int level = GetLevel(UISimulationContext::Simulation);
    const Entity* body = OrbitBodyOf(m_owner);
    const Entity* playerEntity = TargetFilterSupport::GetOwnerPlayer(m_owner);
    const IPlayer* player = PlayerPart(playerEntity);
    const IWeaponOwner* weapons = m_owner->GetIWeaponOwnerPtr();
    // Covers the owner's own firing only. Being hit is tracked separately, and the conditions on
    // combat combine the two.
    const bool inCombat = weapons != nullptr && weapons->HasFiredRecently();
    const IDamage* ownDamage = m_owner->GetIDamagePtr();
    const bool recentlyDamaged = ownDamage != nullptr && ownDamage->WasRecentlyDamaged();
    const IBombPlanet* bomber = m_owner->GetIBombPlanetPtr();
    const bool bombing = bomber != nullptr && bomber->target != nullptr && bomber->IsBombingRecently() < 1.0f;
    const IOrder* orders = m_owner->GetIOrderPtr();
    // An owner without an order part reads as having no order, so it satisfies the no-order
    // conditions.
    const int order = orders != nullptr ? orders->GetCurrentOrderType() : OrderType::NONE;
    const IAttacker* attacker = m_owner->GetIAttackerPtr();
    const Entity* attackTarget = attacker != nullptr ? attacker->GetCurrentTarget() : nullptr;
    const bool targettingMine = attackTarget != nullptr && attackTarget->GetISpaceMinePtr() != nullptr;
    const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    // The owner's player's record of the well; none while the well keeps no records yet.
    const PlayerOrbitBodyInfo* bodyRecord =
        orbitBody != nullptr && player != nullptr && orbitBody->GetPlayerOrbitBodyInfos().IsIndexValid(player->GetIndex())
            ? orbitBody->GetPlayerOrbitBodyInfo(playerEntity)
            : nullptr;
    // Shared by the two damage conditions. A missing filter makes it fail, whereas a missing range
    // shrinks the radius to 0.
    auto targetsInRange = [&](EntityList& targets) {
        bool hasRange = false;
        BuffLevelFloatTable rangeTable;
        IAbilityDef::FindActionRange(hasRange, rangeTable, m_def->m_buffApplyAction, 0);
        ZV_ASSERT_MSG(hasRange, u"hasAnyRange");
        bool hasFilter = false;
        TargetFilter filter;
        IAbilityDef::FindActionTargetFilter(hasFilter, filter, m_def->m_buffApplyAction, 0);
        if (!hasFilter) return false;
        const float range = hasRange ? rangeTable.GetValue(level) : 0.0f;
        filter.GetValidTargetsInRadius(&targets, m_owner, playerEntity, m_owner, range, -1);
        return true;
    };
    // Entities hyperspacing towards the owner's well that the ability's filter accepts and the
    // owner's player detects, counted up to the limit.
    auto countDetectedIncoming = [&](int limit) {
        if (orbitBody == nullptr || player == nullptr) return 0;
        bool hasFilter = false;
        TargetFilter filter;
        IAbilityDef::FindActionTargetFilter(hasFilter, filter, m_def->m_buffApplyAction, 0);
        if (!hasFilter) return 0;
        int count = 0;
        const auto& incoming = const_cast<IOrbitBody*>(orbitBody)->GetIncomingHyperspacers();
        // Stops as soon as the limit is reached, so the result says "at least this many" and is no
        // full count.
        for (auto it = incoming.ConstBegin(); it != incoming.ConstEnd() && count < limit; ++it) {
            if (!filter.IsValidTarget(m_owner, playerEntity, m_owner, *it, false, false, TargetRangeInfo{})) continue;
            if (player->GetEntities().IsEntityDetected(*it, player->GetIndex())) ++count;
        }
        return count;
    };
    switch (m_def->m_aiUseTime) {
        case AIUseTime::Anytime:
            return code;
        case AIUseTime::NotInCombat:
            // Both signs of combat must be absent here, while either one is enough for the
            // opposite condition below.
            return !inCombat && !recentlyDamaged ? code : 14;
        case AIUseTime::OnlyInCombat:
            return inCombat || recentlyDamaged ? code : 15;
        case AIUseTime::OnlyWhenManyTargetsInCombatDoNotHaveBuff:
            // Combat is checked first, so an idle owner gets 15 without any gathering of targets.
            // The count then uses the real minimum, which was 0 when the target was chosen.
            if (!inCombat && !recentlyDamaged) return 15;
            return CountTargetsInRange(static_cast<int>(
                std::floor(m_def->onlyAutoCastWhenTargetCountExceedsAmount.GetValue(level))));
        case AIUseTime::OnlyWhenTakingDamage:
            return recentlyDamaged ? code : 20;
        case AIUseTime::HomingMineDeploymentTime: {
            const ISquad* squad = m_owner->GetISquadPtr();
            if (squad == nullptr) return 16;
            const int maximum = squad->GetMaxNumFighters();
            const float fill = maximum > 0 ? static_cast<float>(squad->fighters.Size()) / static_cast<float>(maximum) : 0.0f;
            // At least six tenths of the squad must be present: of 12 fighters, 7 give 0.583 and
            // are refused, while 8 give 0.667 and pass. A maximum of 0 counts as an empty squad.
            if (fill < 0.6f) return 16;
            const IChild* child = m_owner->GetIChildPtr();
            if (child == nullptr || child->GetParent() == nullptr) return 16;
            ZV_ASSERT_MSG(body != nullptr, u"ownerOrbitBody != 0");
            // The well must also hold an enemy the owner's player can attack, according to that
            // player's record; without a record the cast is refused.
            return bodyRecord != nullptr && !bodyRecord->attackableEnemyChildren.IsEmpty() ? code : 16;
        }
        case AIUseTime::OnlyWithNoOrder:
        case AIUseTime::OnlyWithNoOrderOrAutoAttack:
        case AIUseTime::OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine:
            // Without an order part the queue is empty: "NONE".
            if (m_def->m_aiUseTime == AIUseTime::OnlyWithNoOrder) return order == OrderType::NONE ? code : 17;
            // Only the two variants that tolerate an automatic attack get this far. An explicit
            // attack order is refused just like any other order.
            if (order != OrderType::NONE && order != OrderType::ATTACKAUTO) {
                return m_def->m_aiUseTime == AIUseTime::OnlyWithNoOrderOrAutoAttack ? 18 : 19;
            }
            if (m_def->m_aiUseTime == AIUseTime::OnlyWithNoOrderOrAutoAttack) return code;
            return targettingMine ? 19 : code;
        case AIUseTime::OnlyWhenHullDamageExceeds: {
            const IDamage* damage = m_owner->GetIDamagePtr();
            const float missing = damage != nullptr ? damage->GetMaxHullPoints() - damage->hullPoints : 0.0f;
            // The loss must exceed the amount: with 500 missing and a limit of 500 the answer is
            // 26. The condition on many targets is already met at equality, because it stops when
            // the remainder reaches 0.
            return missing > m_def->onlyAutoCastWhenTotalHullDamageExceedsAmount.GetValue(level) ? code : 26;
        }
        case AIUseTime::OnlyWhenBombing:
            return bombing ? code : 21;
        case AIUseTime::OnlyWhenAttackTargetIsInFiringSolutionAndHasAttackOrder: {
            // Needs an attack order, which only an order part gives.
            if (orders == nullptr || (order != OrderType::ATTACK && order != OrderType::ATTACKAUTO)) return 22;
            // Recent firing settles the question, so the arc test is needed only before the first
            // shots. It requires both a weapon part and a current target.
            if (inCombat) return code;
            return weapons != nullptr && attackTarget != nullptr && weapons->IsTargetInFiringArc(attackTarget) ? code
                                                                                                              : 22;
        }
        case AIUseTime::OnlyWhenOrbitingEnemyPlanet:
            return body != nullptr && player != nullptr &&
                           player->GetAlliance().IsHostileToPlayer(GetPlayerOwnerIndex(body))
                       ? code
                       : 23;
        case AIUseTime::OnlyWhenOrbitingEnemyOrAlliedPlanet: {
            if (body == nullptr || player == nullptr) return 24;
            const int bodyOwner = GetPlayerOwnerIndex(body);
            // The owner's own planet is ruled out before the alliance is asked, so its answer
            // about the player itself has no influence.
            if (bodyOwner == GetPlayerOwnerIndex(m_owner)) return 24;
            const bool relation = player->GetAlliance().IsHostileToPlayer(bodyOwner) ||
                                  player->GetAlliance().IsFriendlyToPlayer(bodyOwner);
            // A body whose owner is neither hostile nor friendly is refused.
            return relation ? code : 24;
        }
        case AIUseTime::OnlyWhenManyTargetsInRange:
        case AIUseTime::OnlyWhenManyTargetsInRangeOfBank:
            // For radius abilities this repeats the count made while choosing the target; for the
            // other targeting classes it is the first and only one.
            return CountTargetsInRange(static_cast<int>(
                std::floor(m_def->onlyAutoCastWhenTargetCountExceedsAmount.GetValue(level))));
        case AIUseTime::OnlyWhenManyTargetsHaveShieldDamage: {
            EntityList targets;
            // The shield threshold is fixed rather than read from the definition, and losses add
            // up over all targets: 400, 400 and 300 missing points make 1100 and pass.
            return targetsInRange(targets) && MissingPointsReach(targets, 1050.0f, true) ? code : 25;
        }
        case AIUseTime::OnlyWhenManyTargetsHaveHullDamage: {
            EntityList targets;
            return targetsInRange(targets) &&
                           MissingPointsReach(targets, m_def->onlyAutoCastWhenTotalHullDamageExceedsAmount.GetValue(level),
                                              false)
                       ? code
                       : 26;
        }
        case AIUseTime::OnlyWhenManyTargetsHyperspacingTowardsMyGravityWell:
            // Two detected arrivals are enough, so the limit is the same as the required number.
            return countDetectedIncoming(2) >= 2 ? code : 27;
        case AIUseTime::OnlyWhenMovingThresholdDistance: {
            const IMove* move = m_owner->GetIMovePtr();
            const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
            const ISpatial* spatial = m_owner->GetISpatialPtr();
            if (segment == nullptr || spatial == nullptr) return 28;
            // Measured to the end of the current move segment, so a long journey can still fail on
            // a short segment. A distance equal to the threshold passes.
            const float distance = spatial->basis.Pos.GetVectorTo(segment->GetDestinationPosition(false)).GetLength();
            return distance >= m_def->thresholdDistance ? code : 28;
        }
        case AIUseTime::OnlyWhenOrbitingHomeworld: {
            const IPlayer* bodyOwner = TargetFilterSupport::GetOwnerPlayerPart(body);
            // Compared with the home planet of the body's own owner, not of the ability's player,
            // so any player's homeworld satisfies it while it still belongs to that player.
            return body != nullptr && bodyOwner != nullptr && bodyOwner->GetEntities().homePlanet == body ? code : 31;
        }
        case AIUseTime::OnlyWhenEnemyFleetWillPrevail: {
            // Both fleets come from the player's last detected information, not from the ships now
            // present; without a record there is nothing to compare and the cast is refused.
            if (bodyRecord == nullptr) return 32;
            const FleetInfo own = bodyRecord->lastDetectedFleetInfoOfOwnedEntities;
            return bodyRecord->lastDetectedFleetInfoOfEnemyEntities.WillPrevailAgainst(own, 1.25f) ? code : 32;
        }
        case AIUseTime::OnlyWhenDisabled: {
            const IBuffContainer* buffs = m_owner->GetIBuffContainerPtr();
            // Any one of the four disabled states is enough.
            const bool disabled = buffs != nullptr && (buffs->AreLinearEnginesDisabled() || buffs->AreAbilitiesDisabled() ||
                                                       buffs->AreWeaponsDisabled() || buffs->IsPhaseJumpDisabled());
            return disabled ? code : 33;
        }
        case AIUseTime::OnlyWhenAboutToDie:
            return IDamage::IsAboutToDie(m_owner) ? code : 34;
        case AIUseTime::OnlyWhenDebrisWithinRange: {
            const IParent* parent = body != nullptr ? body->GetIParentPtr() : nullptr;
            if (parent == nullptr) return 35;
            for (auto it = parent->GetChildren().ConstBegin(); it != parent->GetChildren().ConstEnd(); ++it) {
                // The first piece of debris close enough settles it, with distance taken edge to
                // edge; the nearest one need not be found.
                if ((*it)->GetIDebrisPtr() != nullptr &&
                    GetDistanceBetweenEntities(m_owner, *it, true) <= m_def->onlyAutoCastWhenDebrisWithinRange) {
                    return code;
                }
            }
            return 35;
        }
        case AIUseTime::NoEnemyShipsInGravityWell:
            // Here a missing record allows the cast, the reverse of the fleet comparison above: no
            // known enemies count as none.
            if (bodyRecord == nullptr) return code;
            // Weak enemies are tolerated: a detected total of 19 passes and 20 refuses, with the
            // same code as the condition on not being in combat.
            return bodyRecord->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() >= 20.0f ? 14 : code;
        case AIUseTime::OnlyIfOwnTitan:
            // The condition binds only owners that belong to a player; without a player part the
            // cast is allowed.
            return player == nullptr || !player->GetEntities().ownedTitans.IsEmpty() ? code : 29;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return code;
    }
}

}  // namespace Zorv

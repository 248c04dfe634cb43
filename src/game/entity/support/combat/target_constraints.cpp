// The constraint step of the target test: the filter's constraints in listed order, the first
// one not met ending the step with its message.
#include "engine/string/string_system.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/support/entity_display_name.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv {

using TargetFilterSupport::GetOwnerPlayerPart;
using TargetFilterSupport::Raise;

namespace {

// What a constraint test needs besides the target.
struct ConstraintContext {
    // May be null. The tests that follow a link from the target back to it check for that first,
    // so that an empty link does not match a missing targetter.
    const Entity* targetter;
    const IPlayer* player;  // the targetter's player part; null without a targetterPlayer
    // Not null here: AreConstraintsMet turns a null target away before it builds the context, so
    // the tests use this pointer unchecked.
    const Entity* target;
    // Matters to two constraints: IsColonizable hands it on to CanColonize, and
    // NotIsMinorFactionOwned uses it to choose between the owner index known to the player and the
    // stored one.
    bool useKnownOwner;
};

// Null for a target without a buff container, so each caller tests the result before reading a
// modifier.
const BuffContainerModifiers* Buffs(const Entity* target) { return target->GetIBuffContainerPtr(); }

// The container's entry of a bool modifier; a target without a buff container has none set.
bool HasBoolModifier(const Entity* target, int modifier) {
    const BuffContainerModifiers* buffs = Buffs(target);
    return buffs != nullptr && buffs->boolModifiers[modifier];
}

// The share of its maximum points that a target can be expected to have so far. A target without a
// build part counts as complete, 1.0, which leaves the maximum unscaled in the damage and shortage
// tests.
float ConstructionFraction(const Entity* target) {
    const IBuildOverTime* build = target->GetIBuildOverTimePtr();
    return build != nullptr ? build->GetConstructionPerc() : 1.0f;
}

// Reads the research of the target's owner, not that of the acting player. A target without an
// owner part answers false, so a constraint that negates the result lets it pass.
bool HasResearchBool(const Entity* target, int modifier) {
    const IPlayer* owner = GetOwnerPlayerPart(target);
    return owner != nullptr && owner->GetResearch().GetModifiers(false).boolModifiers[modifier];
}

// Invalid stands for a missing owner or player definition. It equals neither race asked for below,
// so such a target fails IsPsi but passes NotIsTech.
int OwnerRace(const Entity* target) {
    const IPlayer* owner = GetOwnerPlayerPart(target);
    if (owner == nullptr || owner->GetPlayerDef() == nullptr) return PlayerRaceType::Invalid;
    return owner->GetPlayerDef()->playerRaceType;
}

// An entity that is itself an orbit body is its own answer. Null comes back for a null entity or
// one without a child part, so callers may pass the targetter unchecked.
const Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// A target without an owner is nobody's home planet, so the answer is false.
bool IsOwnersHomePlanet(const Entity* target) {
    const IPlayer* owner = GetOwnerPlayerPart(target);
    return owner != nullptr && owner->GetEntities().homePlanet == target;
}

// The abilities of the target's five slots, in slot order.
template <class Test>
bool AnyAbility(const Entity* target, Test test) {
    const IAbilityContainer* abilities = target->GetIAbilityContainerPtr();
    if (abilities == nullptr) return false;
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) {
        const Entity* entity = abilities->GetAbility(i);
        const IAbility* ability = entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
        // Empty slots and abilities without a definition are skipped before the test runs, which
        // is why the tests passed in can dereference GetAbilityDef() without a check of their own.
        if (ability != nullptr && ability->GetAbilityDef() != nullptr && test(*ability)) return true;
    }
    return false;
}

// Some weapon of the target's weapon owner has a definition that passes the test.
template <class Test>
bool HasWeaponOfKind(const Entity* target, Test test) {
    const IWeaponOwner* owner = target->GetIWeaponOwnerPtr();
    if (owner == nullptr) return false;
    for (Entity* entity : owner->GetWeapons()) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        // The definition has to be checked here because the test is handed a reference into it.
        // The first weapon that passes ends the search.
        if (weapon != nullptr && weapon->m_def != nullptr && test(weapon->m_def->damageEnums)) return true;
    }
    return false;
}

// The record of P's player in the target's orbit-body part; null without either, so that
// the exploration constraints are refused without a message.
const PlayerOrbitBodyInfo* ExplorationRecord(const ConstraintContext& c) {
    const IOrbitBody* body = c.target->GetIOrbitBodyPtr();
    if (body == nullptr || c.player == nullptr) return nullptr;
    return body->GetPlayerOrbitBodyInfos().Find(c.player->GetIndex());
}

bool IsMovingToLocalOrbitBody(const ConstraintContext& c) {
    const IMove* move = c.target->GetIMovePtr();
    if (move == nullptr) return false;
    const Entity* body = OrbitBodyOf(c.target);
    // Target and targetter must be at the same orbit body. The null check is needed because two
    // entities without a body would otherwise compare as equal.
    if (body == nullptr || body != OrbitBodyOf(c.targetter)) return false;
    const IMove::MoveSegment* segment = move->GetCurrentMoveSegment();
    if (segment == nullptr || !segment->IsTargetValid()) return false;
    // The segment has to aim at that shared body itself, as a move to a position with tolerance. A
    // move towards something else at the same body does not count.
    return segment->target == body && segment->m_goToPosition && segment->useTolerance;
}

// The planet's name as the message's one value.
// Whether the constraint holds; a refusal that raises its message does so here.
bool IsConstraintMet(int constraint, const ConstraintContext& c, bool show) {
    const Entity* t = c.target;
    // The flag show goes to the messages and has no part in the tests, so the answer is the same
    // with messages on or off. Some refusals are silent whatever the flag says. Apart from the two
    // exploration labels, which share a body, no case runs into the next, so a new case must
    // return on all its paths.
    switch (constraint) {
        case TargetConstraint::NotSelf:
            if (t != c.targetter) return true;
            Raise(show, u"UseAbilityUnmetConstraintNotSelf", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTSELF");
            return false;
        case TargetConstraint::LinkedSquad: {
            const IFighter* fighter = t->GetIFighterPtr();
            // Goes from the fighter to its squad entity and on to that entity's squad part; a
            // break anywhere in the chain leaves null, which is refused below.
            const ISquad* squad = fighter != nullptr && fighter->squad != nullptr ? fighter->squad->GetISquadPtr() : nullptr;
            // Without the check on the targetter, a squad that has no owner would match a null
            // targetter.
            if (squad != nullptr && c.targetter != nullptr && squad->m_owner == c.targetter) return true;
            Raise(show, u"UseAbilityUnmetConstraintLinkedSquad", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTLINKEDSQUAD");
            return false;
        }
        case TargetConstraint::LinkedCargoShip: {
            const ICargoShip* cargo = t->GetICargoShipPtr();
            // The cargo ship must be bound to this very targetter. As with the squad, the null
            // check keeps a ship without a drop-off module from matching a missing targetter.
            if (cargo != nullptr && c.targetter != nullptr && cargo->dropOffModule == c.targetter) return true;
            Raise(show, u"UseAbilityUnmetConstraintLinkedCargoShip",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTLINKEDCARGOSHIP");
            return false;
        }
        case TargetConstraint::CanBeCaptured:
            if (HasBoolModifier(t, BuffEntityBoolModifierType::CanBeCaptured)) return true;
            Raise(show, u"UseAbilityUnmetConstraintCanBeCaptured", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANBECAPTURED");
            return false;
        case TargetConstraint::CanBeJumpBlocked:
            // Refuses without a message. The target needs a hyperspace part, and immunity from
            // either source, a buff on the target or its owner's research, is enough to refuse it.
            return t->GetIHyperspacePtr() != nullptr && !HasBoolModifier(t, BuffEntityBoolModifierType::JumpBlockerImmune) &&
                   !HasResearchBool(t, ResearchBoolModifierType::JumpBlockerImmune);
        case TargetConstraint::CanPhaseDodge:
            if (HasBoolModifier(t, BuffEntityBoolModifierType::PhaseDodge)) return true;
            Raise(show, u"UseAbilityUnmetConstraintCanPhaseDodge", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANPHASEDODGE");
            return false;
        case TargetConstraint::CanHaveFighters:
            if (CanHaveFightersEntity(t)) return true;
            Raise(show, u"UseAbilityUnmetConstraintCanHaveFighters",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANHAVEFIGHTERS");
            return false;
        case TargetConstraint::CanHaveShields: {
            const IDamage* damage = t->GetIDamagePtr();
            // Judged by the maximum and not the current points, so a target whose shields are down
            // to 0 still passes.
            if (damage != nullptr && damage->GetMaxShieldPoints() > 0.0f) return true;
            Raise(show, u"UseAbilityUnmetConstraintCanHaveShields", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANHAVESHIELDS");
            return false;
        }
        case TargetConstraint::CanSpreadWeaponDamage: {
            const BuffContainerModifiers* buffs = Buffs(t);
            // The sum has to be above 0, so modifiers that cancel each other out do not pass.
            if (buffs != nullptr && buffs->GetFloatModifierSum(BuffEntityModifierType::PropagateWeaponDamagePerc) > 0.0f) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintCanSpreadWeaponDamage",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANSPREADWEAPONDAMAGE");
            return false;
        }
        case TargetConstraint::HasAbilityWithCooldown: {
            const bool met = AnyAbility(t, [](const IAbility& ability) {
                const IAbilityDef& def = *ability.GetAbilityDef();
                const int level = ability.GetLevel(UISimulationContext::Simulation);
                // The level is tested before the lookup so that a negative level never reaches
                // GetValue. What counts is the cooldown defined for the current level, not whether
                // one is running now, so an ability that is ready for use passes too.
                return def.useCostType != UseCostType::Passive && level >= 0 && def.cooldownTime.GetValue(level) > 0.0f;
            });
            if (met) return true;
            Raise(show, u"UseAbilityUnmetConstraintHasAbilityWithCooldown",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASABILITYWITHCOOLDOWN");
            return false;
        }
        case TargetConstraint::HasColonizeAbility: {
            const bool met = AnyAbility(t, [](const IAbility& ability) {
                // Level and cost type are not looked at here, unlike in the cooldown test above,
                // so an ability at a negative level counts as well.
                return ability.GetAbilityDef()->m_buffApplyAction.buffInstantActionType == BuffInstantActionType::ColonizePlanet;
            });
            if (met) return true;
            Raise(show, u"UseAbilityUnmetConstraintHasColonizeAbility",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASCOLONIZEABILITY");
            return false;
        }
        case TargetConstraint::HasAntiMatterPool: {
            const IAntiMatterPool* pool = t->GetIAntiMatterPoolPtr();
            // Asks whether there is a pool at all, by its base maximum. A pool that has been
            // drained to 0 still passes; the missing amount is the concern of
            // HasAntiMatterShortage.
            if (pool != nullptr && pool->GetBaseMaxAntiMatter() > 0.0f) return true;
            Raise(show, u"UseAbilityUnmetConstraintHasAntimatter", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASANTIMATTER");
            return false;
        }
        case TargetConstraint::HasPhaseMissiles:
            if (HasWeaponOfKind(t, [](const DamageInfoEnums& e) {
                    // Read straight from the field, so a weapon whose class is still Invalid
                    // merely fails to match; the accessor would assert.
                    return e.m_WeaponClassType == WeaponClassType::PHASEMISSILE;
                })) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintHasPhaseMissiles",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASPHASEMISSILES");
            return false;
        case TargetConstraint::HasPopulation: {
            const IPlanet* planet = t->GetIPlanetPtr();
            if (planet != nullptr && planet->resources.population > 0.0f) return true;
            Raise(show, u"UseAbilityUnmetConstraintHasPopulation", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASPOPULATION");
            return false;
        }
        case TargetConstraint::HasEnergyWeapons:
            // One energy weapon is enough, whatever the damage types of the others.
            if (HasWeaponOfKind(t, [](const DamageInfoEnums& e) { return e.m_DamageType == DamageType::ENERGY; })) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintHasEnergyWeapons",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASENERGYWEAPONS");
            return false;
        case TargetConstraint::HasHullDamage: {
            const IDamage* damage = t->GetIDamagePtr();
            // The maximum is scaled by construction progress so that points not yet built do not
            // count as damage. A half-built target with a maximum of 1000 is measured against 500:
            // at 480 hull points 20 are missing and it passes, at 499.5 only 0.5 is missing and it
            // is refused.
            if (damage != nullptr && damage->GetMaxHullPoints() * ConstructionFraction(t) - damage->hullPoints > 1.0f) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintHasHullDamage", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASHULLDAMAGE");
            return false;
        }
        case TargetConstraint::HasShieldDamage: {
            const IDamage* damage = t->GetIDamagePtr();
            // The same measure as for the hull, with more than one point missing. For a finished
            // target with a maximum of 300, 298 shield points pass, while 299 do not, because a
            // shortfall of exactly 1 is not enough.
            if (damage != nullptr &&
                damage->GetMaxShieldPoints() * ConstructionFraction(t) - damage->shieldPoints > 1.0f) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintHasShieldDamage",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASSHIELDDAMAGE");
            return false;
        }
        case TargetConstraint::HasAntiMatterShortage: {
            const IAntiMatterPool* pool = t->GetIAntiMatterPoolPtr();
            if (pool != nullptr) {
                const IPlayerResearchLookup* players = t->GetPlayers();
                // The full maximum can be worked out only with the player lookup; without one the
                // base maximum takes its place.
                const float max = players != nullptr ? pool->GetMaxAntiMatter(players) : pool->GetBaseMaxAntiMatter();
                // A nearly full pool drops through to the same refusal as a target without a pool.
                if (max * ConstructionFraction(t) - pool->GetAntiMatter() > 1.0f) return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintHasAntiMatterShortage",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASANTIMATTERSHORTAGE");
            return false;
        }
        case TargetConstraint::HasWeapons:
            if (t->HasWeaponOwnerWithWeapons()) return true;
            Raise(show, u"UseAbilityUnmetConstraintHasWeapons", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASWEAPONS");
            return false;
        case TargetConstraint::IsCargoShip:
            if (IsCargoShipEntity(t)) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsCargoShip", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISCARGOSHIP");
            return false;
        case TargetConstraint::IsColonizable: {
            // What is no planet, or a test without a player, is refused without a message.
            const IPlanet* planet = t->GetIPlanetPtr();
            if (planet == nullptr || c.player == nullptr) return false;
            // The answer is a status and not a yes or no, because the reason for a refusal decides
            // which message the player gets.
            const ColonizeStatus::Enum status = planet->CanColonize(c.player->GetIndex(), c.useKnownOwner);
            if (status == ColonizeStatus::Ok) return true;
            // The flag is tested here because RaiseColonizeRefusal takes none and tells Raise to
            // show its message in every case.
            if (show) TargetFilter::RaiseColonizeRefusal(t, c.player->GetEntity(), status);
            return false;
        }
        case TargetConstraint::IsRuinable: {
            const IPlanet* planet = t->GetIPlanetPtr();
            if (planet == nullptr) return false;  // no planet: nothing to speak of
            if (planet->IsRuinable()) return true;
            // The name is a temporary string that lives until the end of this statement, so the
            // pointer is good for the length of the call and no longer.
            Raise(show, u"RuinPlanetNotRuinable", u"IDS_GAMEMESSAGE_RUINPLANETNOTRUINABLE",
                  GetEntityDisplayName(t).c_str());
            return false;
        }
        case TargetConstraint::IsExplored:
        case TargetConstraint::NotIsExplored: {
            const PlayerOrbitBodyInfo* record = ExplorationRecord(c);
            if (record == nullptr) return false;  // nothing to judge: no message
            // One body serves both constraints, with wanted as the state asked for. For
            // NotIsExplored it is false, so a record that is not explored passes, and an explored
            // one is refused with the second message.
            const bool wanted = constraint == TargetConstraint::IsExplored;
            if (record->isExplored == wanted) return true;
            if (wanted) {
                Raise(show, u"UseAbilityUnmetConstraintIsExplored", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISEXPLORED");
            } else {
                Raise(show, u"UseAbilityUnmetConstraintNotIsExplored",
                      u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISEXPLORED");
            }
            return false;
        }
        case TargetConstraint::IsResourceExtractor: {
            const IPlanetModule* module = t->GetIPlanetModulePtr();
            // A module passes when its definition names a resource. One without a definition is
            // refused in the same way as one whose extraction type is Invalid.
            if (module != nullptr && module->GetDefinition() != nullptr &&
                module->GetDefinition()->resourceExtractionType != Resource::Invalid) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintIsResourceExtractor",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISRESOURCEEXTRACTOR");
            return false;
        }
        case TargetConstraint::IsMovingToLocalOrbitBody:
            if (IsMovingToLocalOrbitBody(c)) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsMovingToLocalOrbitBody",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISMOVINGTOLOCALORBITBODY");
            return false;
        case TargetConstraint::IsPsi:
            if (OwnerRace(t) == PlayerRaceType::Psi) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsPsi", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISPSI");
            return false;
        case TargetConstraint::NotIsTech:
            if (OwnerRace(t) != PlayerRaceType::Tech) return true;
            Raise(show, u"UseAbilityUnmetConstraintNotIsTech", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISTECH");
            return false;
        case TargetConstraint::WithinCurrentSolarSystem: {
            const IChild* own = c.targetter != nullptr ? c.targetter->GetIChildPtr() : nullptr;
            const IChild* other = t->GetIChildPtr();
            const Entity* ownStar = own != nullptr ? own->GetStar() : nullptr;
            const Entity* otherStar = other != nullptr ? other->GetStar() : nullptr;
            // The stars are compared as pointers, and a missing child part gives null. A star on
            // one side and none on the other is therefore refused, while two nulls compare as
            // equal.
            if (ownStar == otherStar) return true;
            Raise(show, u"UseAbilityUnmetConstraintWithinSolarSystem",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTWITHINSOLARSYSTEM");
            return false;
        }
        case TargetConstraint::ModuleUnderConstruction: {
            const IBuildOverTime* build = t->GetIBuildOverTimePtr();
            // All of these must hold: a planet module, with a build part, not finished, and able
            // to progress. A module whose construction cannot go on at the moment gets the same
            // refusal as a finished one.
            if (t->GetIPlanetModulePtr() != nullptr && build != nullptr && !build->IsConstructionFinished() &&
                build->CanProgressConstruction()) {
                return true;
            }
            Raise(show, u"UseAbilityUnmetConstraintModuleUnderConstruction",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULEUNDERCONSTRUCTION");
            return false;
        }
        case TargetConstraint::IsActivelyBeingConstructed:
            // Decided by a buff flag and not by the build part used in the case above. A target
            // without a buff container therefore fails here and passes the opposite constraint
            // that follows.
            if (HasBoolModifier(t, BuffEntityBoolModifierType::ActivelyBeingConstructed)) return true;
            Raise(show, u"UseAbilityUnmetConstraintModuleIsActivelyBeingConstructed",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULEISACTIVELYBEINGCONSTRUCTED");
            return false;
        case TargetConstraint::NotActivelyBeingConstructed:
            if (!HasBoolModifier(t, BuffEntityBoolModifierType::ActivelyBeingConstructed)) return true;
            Raise(show, u"UseAbilityUnmetConstraintModuleNotActivelyBeingConstructed",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULENOTACTIVELYBEINGCONSTRUCTED");
            return false;
        case TargetConstraint::IsHomeworld:
            if (t->GetIPlanetPtr() != nullptr && IsOwnersHomePlanet(t)) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsNotHomeworld",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISNOTHOMEWORLD");
            return false;
        case TargetConstraint::NotIsHomeworld:
            // Not the plain opposite of IsHomeworld, since a target that is no planet is refused
            // by both. A planet without an owner passes here.
            if (t->GetIPlanetPtr() != nullptr && !IsOwnersHomePlanet(t)) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsNotHomeworld", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISHOMEWORLD");
            return false;
        case TargetConstraint::NotIsOccupationPlanet: {
            const IPlanet* planet = t->GetIPlanetPtr();
            // Unlike the homeworld tests, this one lets a target that is no planet pass.
            if (planet == nullptr || !planet->isOccupationVictoryPlanet) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsNotHomeworld",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISOCCUPATIONPLANET");
            return false;
        }
        case TargetConstraint::NotInvulnerable: {
            const BuffContainerModifiers* buffs = Buffs(t);
            // Without a buff container there is nothing to grant immunity, so the target passes.
            if (buffs == nullptr || !buffs->IsImmuneToDamage()) return true;
            Raise(show, u"UseAbilityUnmetConstraintNotInvulnerable",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTINVULNERABLE");
            return false;
        }
        case TargetConstraint::IsInFriendlyGravityWell:
            // Friendly means that the target and the orbit body it is at have the same owner
            // index. A body held by a different player does not count, even if the two are allied.
            if (GetPlayerOwnerIndex(t) == GetPlayerOwnerIndex(OrbitBodyOf(t))) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsInFriendlyGravityWell",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISINFRIENDLYGRAVITYWELL");
            return false;
        case TargetConstraint::IsInNonFriendlyGravityWell:
            // The exact opposite of the case above, so one target meets one of the two and never
            // both.
            if (GetPlayerOwnerIndex(t) != GetPlayerOwnerIndex(OrbitBodyOf(t))) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISINNONFRIENDLYGRAVITYWELL");
            return false;
        case TargetConstraint::IsPetOfTargetter: {
            const IPlayerOwned* owned = t->GetIPlayerOwnedPtr();
            // The link to the creator is kept as an entity id, so ids are compared and not
            // pointers. A refusal is silent.
            return owned != nullptr && c.targetter != nullptr && owned->createrEntityId == c.targetter->GetEntityID();
        }
        case TargetConstraint::HasDestabilizationProtection:
            // This and its opposite below refuse without a message. The protection comes from the
            // owner's research, so a target without an owner fails here and passes there.
            return HasResearchBool(t, ResearchBoolModifierType::DestabilizationProtection);
        case TargetConstraint::DoesNotHaveDestabilizationProtection:
            return !HasResearchBool(t, ResearchBoolModifierType::DestabilizationProtection);
        case TargetConstraint::IsControllable:
            // What is no cargo ship passes at the first test. A cargo ship passes only if it also
            // has a capital ship, titan, star base or planet module part; otherwise it is refused
            // without a message.
            return !IsCargoShipEntity(t) || t->GetICapitalShipPtr() != nullptr || t->GetITitanPtr() != nullptr ||
                   t->GetIStarBasePtr() != nullptr || t->GetIPlanetModulePtr() != nullptr;
        case TargetConstraint::IsNotStarBaseConstructor:
            return !IsFrigateWithRole(t, FrigateRoleType::StarBaseConstructor);
        case TargetConstraint::OwnerPlayerHasTitan: {
            const IPlayer* owner = GetOwnerPlayerPart(t);
            // This is about what the target's owner has, so the target need not be a titan itself.
            // Without an owner it is refused.
            if (owner != nullptr && !owner->GetEntities().ownedTitans.IsEmpty()) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell", u"IDS_GAMEMESSAGE_OWNERPLAYERHASTITAN");
            return false;
        }
        case TargetConstraint::NotFlagship: {
            const IPlayer* owner = GetOwnerPlayerPart(t);
            // Refuses just the one entity recorded as its owner's flagship; a target without an
            // owner passes.
            if (owner == nullptr || owner->GetEntities().m_pFlagship != t) return true;
            Raise(show, u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell", u"IDS_GAMEMESSAGE_NOTFLAGSHIP");
            return false;
        }
        case TargetConstraint::IsBoarded:
            // Without a buff container the flag reads as false, so such a target fails here and
            // passes NotIsBoarded. Neither of the two raises a message.
            return HasBoolModifier(t, BuffEntityBoolModifierType::Boarded);
        case TargetConstraint::NotIsBoarded:
            return !HasBoolModifier(t, BuffEntityBoolModifierType::Boarded);
        case TargetConstraint::NotIsIllusionShip:
            // The flag counts on frigates alone: a target without a frigate part passes even if it
            // is set. A refusal is silent.
            return !(t->GetIFrigatePtr() != nullptr && HasBoolModifier(t, BuffEntityBoolModifierType::IsIllusionShip));
        case TargetConstraint::NotIsMinorFactionOwned: {
            const IMinorFactionOwned* minor = t->GetIMinorFactionOwnedPtr();
            // -1 means no minor faction owner, and it stays so for a target without the part,
            // which then passes.
            int index = -1;
            if (minor != nullptr) {
                // The known index needs a player to ask for. If useKnownOwner is set but there is
                // no player, the stored index is used instead.
                index = c.useKnownOwner && c.player != nullptr ? minor->GetMinorFactionOwnerIndexKnownTo(c.player->GetIndex())
                                                               : minor->minorFactionPlayerIndex;
            }
            if (index == -1) return true;
            Raise(show, u"UseAbilityUnmetConstraintNotIsMinorFactionOwned",
                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISMINORFACTIONOWNED");
            return false;
        }
        case TargetConstraint::NotIsOutlaw:
            if (!IsOutlaw(t)) return true;
            Raise(show, u"UseAbilityUnmetConstraintNotIsOutlaw", u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISOUTLAW");
            return false;
        default:
            // An unknown constraint is reported and then counts as met, so the rest of the list
            // still decides. A new enumerator has no effect until it gets a case here.
            ZV_ASSERT_MSG(false, u"false");
            return true;  // passed over
    }
}

}  // namespace

// Explains a refused colonization to the player. Missing research has a message of its own that
// names the research; the other refusals name the planet and take their text from a table. The
// status is expected to be a refusal, as IsColonizable returns before this call on Ok.
void TargetFilter::RaiseColonizeRefusal(const Entity* planet, const Entity* player, int status) {
    if (planet == nullptr) return;
    const IPlanet* part = planet->GetIPlanetPtr();
    if (status == ColonizeStatus::NeedPrerequisiteResearch) {
        // The message names the research the player still needs.
        const IPlayer* owner = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        // Looked up by the index of the player who wants to colonize, since what is still missing
        // depends on that player's research.
        const Entity* subject =
            part != nullptr && owner != nullptr ? part->FindColonizeResearchSubject(owner->GetIndex()) : nullptr;
        // After the report the code goes on: a null subject leaves def null below, and the
        // function returns without a message.
        ZV_ASSERT_MSG(subject != nullptr, u"researchSubject != NULL");
        const IResearchSubject* research = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = research != nullptr ? research->GetDefinition() : nullptr;
        if (def == nullptr) return;
        const Char* id = def->nameStringID.CStr();
        // Without a string system the string id itself stands in for the translated name.
        const Char* name = g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
        Raise(true, u"ColonizeNeedPrerequisiteResearch", u"IDS_GAMEMESSAGE_COLONIZENEEDPREREQUISITERESEARCH", name);
        return;
    }
    // Indexed by the status code, so the entries must stay in the order of ColonizeStatus: status
    // 2 picks the already-owned text. A new code needs its entry at its own position.
    static constexpr const Char* kStringIds[] = {
        nullptr,
        u"IDS_GAMEMESSAGE_COLONIZEPLANETNOTCOLONIZABLE",
        u"IDS_GAMEMESSAGE_COLONIZEPLANETALREADYOWNED",
        u"IDS_GAMEMESSAGE_COLONIZEPLANETALREADYBEINGCOLONIZED",
        nullptr,
        u"IDS_GAMEMESSAGE_COLONIZEPLANETHASTAKEOVERCULTURE",
        u"IDS_GAMEMESSAGE_COLONIZEPLANETHASDEBUFF",
        u"IDS_GAMEMESSAGE_COLONIZEPLANETBLOCKEDBYENEMYSTARBASE",
    };
    // The bounds also keep the lookup below inside the table. If a code is added after
    // BlockedByEnemyStarBase, this limit and the table have to grow together.
    if (status < 1 || status > ColonizeStatus::BlockedByEnemyStarBase) return;  // any other code raises nothing
    const Char* eventName = ColonizeStatus::GetGameEventName(static_cast<ColonizeStatus::Enum>(status));
    // Kept in a local so that the characters c_str() points to outlive the call to Raise.
    const std::u16string name = GetEntityDisplayName(planet);
    Raise(true, eventName, kStringIds[status], name.c_str());
}

// An empty list accepts any target that is not null. Since the first failure ends the loop, at
// most one message is raised and the list order decides which: with NotSelf before HasWeapons, an
// unarmed ship that targets itself hears only about NotSelf.
bool TargetFilter::AreConstraintsMet(const Entity* targetter, const Entity* targetterPlayer, const Entity* target,
                                     bool useKnownOwner, bool showMessages) const {
    if (target == nullptr) return false;
    // The values are matched to the members of ConstraintContext by position, so the two orders
    // must agree. The player part comes out null both for a missing player and for an entity
    // without that part.
    const ConstraintContext context{targetter, targetterPlayer != nullptr ? targetterPlayer->GetIPlayerPtr() : nullptr,
                                    target, useKnownOwner};
    for (int i = 0; i < constraints.Size(); ++i) {
        if (!IsConstraintMet(constraints[i], context, showMessages)) return false;
    }
    return true;
}

}  // namespace Zorv

// The two read-only queries of an instant action: its condition test and the values the
// ability info card shows for it.
#include <initializer_list>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/support/buffs/buff_instant_action.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;

// Tests an action's condition against live entities and picks the numbers shown for the action,
// changing neither the record nor the entities. IsConditionMet reads the threshold for the level
// and hands the entity to a small helper; the helpers answer false for a null entity or a missing
// interface, so the switch needs few checks of its own. GetDisplayValue goes the other way round:
// it starts from the number of a value and returns a member's amount if the record's kind gives
// that value, otherwise 0. Both depend on the level, since the amounts come from per-level tables.
bool HullFractionAtMost(const Entity* entity, float value) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->GetHullPointsFraction() <= value;
}

// Compares hull points, not a fraction, and strictly: with an amount of 500, a hull of exactly 500
// does not pass.
bool HullGreaterThan(const Entity* entity, float value) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->hullPoints > value;
}

// Strict as well, so an empty pool fails against an amount of 0, and an entity without a pool
// fails against any amount.
bool AntimatterGreaterThan(const Entity* entity, float value) {
    const IAntiMatterPool* pool = entity != nullptr ? entity->GetIAntiMatterPoolPtr() : nullptr;
    return pool != nullptr && pool->GetAntiMatter() > value;
}

// The entity's buff container holds a buff of the definition; false without a container.
bool HoldsBuff(const Entity* entity, const EntityDefName& buffType) {
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr && buffs->FindBuff(buffType) != nullptr;
}

// The first starbase at the owner's orbit body that belongs to the owner's player, in the
// body's order; null without an orbit body or such a starbase.
const Entity* FirstStarBaseOfOwnersPlayer(const Entity* owner) {
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    const Entity* body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const IParent* parent = body != nullptr ? body->GetIParentPtr() : nullptr;
    if (parent == nullptr) return nullptr;
    // Ownership is compared by player index, so the owner itself may be the starbase that is
    // found.
    const int player = GetPlayerOwnerIndex(owner);
    for (auto it = parent->GetStarBases().ConstBegin(); it != parent->GetStarBases().ConstEnd(); ++it) {
        // The first match in list order wins, which singles out one starbase among several of the
        // same player. Null entries are passed over.
        if (*it != nullptr && GetPlayerOwnerIndex(*it) == player) return *it;
    }
    return nullptr;
}

// Gates display values 28 and 29, so the spawn list is not read for a record of another kind.
bool IsSpawnShipsKind(int kind) {
    return kind == K::SpawnShipsAtPlanet || kind == K::SpawnShipsAtPlanetWithTarget ||
           kind == K::SpawnShipsAtPlanetWithRandomTarget || kind == K::SpawnShipsAtTitan;
}

}  // namespace

// Paired conditions are not always opposites: where the entity they ask about is missing, both
// halves can be false. Check the null case of each pair before adding or merging one.
bool BuffInstantAction::IsConditionMet(const Entity* owner, const Entity* firstSpawner, const Entity* target,
                                       int level) const {
    using C = InstantActionConditionType;
    const float amount = conditionAmount.GetValue(level);
    switch (instantActionConditionType) {
        case C::IfOwnerHasHullLessThanPerc:
            // Equality passes here, unlike in the greater-than tests: a fraction of 0.25 against
            // an amount of 0.25 is met.
            return HullFractionAtMost(owner, amount);
        case C::IfOwnerHasHullGreaterThan:
            return HullGreaterThan(owner, amount);
        case C::IfFirstSpawnerHasHullGreaterThan:
            ZV_ASSERT_MSG(firstSpawner != nullptr, u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL");
            // A null first spawner makes the helper answer false, so the condition is simply not
            // met.
            return HullGreaterThan(firstSpawner, amount);
        case C::IfOwnerHasAntimatterGreaterThan:
            return AntimatterGreaterThan(owner, amount);
        case C::IfFirstSpawnerHasAntimatterGreaterThan:
            ZV_ASSERT_MSG(firstSpawner != nullptr, u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL");
            return AntimatterGreaterThan(firstSpawner, amount);
        case C::IfTargetIsNotMinorFactionOwned: {
            if (target == nullptr) return false;
            const IMinorFactionOwned* minorFaction = target->GetIMinorFactionOwnedPtr();
            // A target that cannot be owned by a minor faction counts as not owned, as does an
            // index of -1. A missing target, by contrast, fails the condition above.
            return minorFaction == nullptr || minorFaction->minorFactionPlayerIndex == -1;
        }
        case C::IfOwnerHasBuff:
            return HoldsBuff(owner, conditionBuffType);
        case C::IfOwnerDoesNotHaveBuff:
            // An owner that is null or has no buff container holds nothing, so this condition is
            // met for it.
            return !HoldsBuff(owner, conditionBuffType);
        case C::IfFirstSpawnerHasBuff:
        case C::IfFirstSpawnerDoesNotHaveBuff:
            ZV_ASSERT_MSG(firstSpawner != nullptr, u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL");
            // Without this return a null first spawner would satisfy the does-not-have condition,
            // because HoldsBuff answers false for null.
            if (firstSpawner == nullptr) return false;
            // The comparison serves both conditions: if the buff is absent, false == false meets
            // the does-not-have case and false == true fails the has case.
            return HoldsBuff(firstSpawner, conditionBuffType) == (instantActionConditionType == C::IfFirstSpawnerHasBuff);
        case C::IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody:
        case C::IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody: {
            const Entity* first = FirstStarBaseOfOwnersPlayer(owner);
            // With no starbase to compare against, neither of the two conditions is met.
            if (first == nullptr) return false;
            // An owner that is not a starbase can still meet the negative condition, as long as
            // its player has a starbase at the same orbit body.
            return (first == owner) == (instantActionConditionType == C::IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody);
        }
        case C::IfOwnerHasDestabilizationProtection:
        case C::IfOwnerDoesNotHaveDestabilizationProtection: {
            // An owner of no player counts as protected.
            const Entity* playerEntity = GetPlayerOwner(owner);
            const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
            const bool wanted = instantActionConditionType == C::IfOwnerHasDestabilizationProtection;
            // Treating the missing player as protected means the answer equals wanted: true for
            // the has condition, false for the other.
            if (player == nullptr) return wanted;
            const bool isProtected =
                player->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::DestabilizationProtection];
            return isProtected == wanted;
        }
        case C::IfOwnerIsAboutToDie:
            return IDamage::IsAboutToDie(owner);
        // Catches Invalid too, the value a fresh record starts with, so a record without a
        // condition never passes.
        default:
            return false;
    }
}

float BuffInstantAction::GetDisplayValue(int valueKind, int level) const {
    const int kind = buffInstantActionType;
    // Tells whether the record's kind is in the list, which lets several kinds share one value
    // number.
    auto is = [kind](std::initializer_list<int> kinds) {
        for (int k : kinds) {
            if (k == kind) return true;
        }
        return false;
    };
    switch (valueKind) {
        // Values 0 to 5 read the same damage member and differ by kind alone. A DoDamage record
        // with 300 at the level gives 300 for value 1 and 0 for the other five.
        case 0: return is({K::DoAllegianceChangeToPlanet}) ? damage.GetValue(level) : 0.0f;
        case 1: return is({K::DoDamage, K::DoDamageToPlanet}) ? damage.GetValue(level) : 0.0f;
        case 2: return is({K::DoDamagePercOfCurrentHull}) ? damage.GetValue(level) : 0.0f;
        case 3: return is({K::DoDamagePerFirstSpawnerHull, K::DoDamagePerLastSpawnerHull}) ? damage.GetValue(level) : 0.0f;
        case 4: return is({K::DoDamagePerLastSpawnerPopulation}) ? damage.GetValue(level) : 0.0f;
        case 5: return is({K::DoDamagePerEntityInRadius}) ? damage.GetValue(level) : 0.0f;
        case 6: return is({K::RetaliateDamage}) ? damageRetaliationPerc.GetValue(level) : 0.0f;
        case 7:
            // DoDamageToPlanet gives two values, its damage as value 1 and its population loss
            // here, whatever the scalar type. RemovePlanetPopulation is split by scalar type: a
            // flat amount appears here, one per owner planet population as value 8.
            return is({K::DoDamageToPlanet}) ||
                           (is({K::RemovePlanetPopulation}) && populationAmountScalarType == BuffAmountScalarType::Flat)
                       ? populationAmount.GetValue(level)
                       : 0.0f;
        case 8:
            return is({K::RemovePlanetPopulation}) &&
                           populationAmountScalarType == BuffAmountScalarType::PerOwnerPlanetPopulation
                       ? populationAmount.GetValue(level)
                       : 0.0f;
        case 9: return is({K::RemoveAntiMatterPerc}) ? antiMatter.GetValue(level) : 0.0f;
        case 10: return is({K::RestoreAntiMatter}) ? antiMatter.GetValue(level) : 0.0f;
        case 11: return is({K::RestoreAntiMatterPerc}) ? antiMatter.GetValue(level) : 0.0f;
        case 12: return is({K::RemoveAntiMatter}) ? antiMatter.GetValue(level) : 0.0f;
        case 13: return is({K::StealAntiMatterForFirstSpawner}) ? antiMatter.GetValue(level) : 0.0f;
        case 14: return is({K::ConvertDamageToAntiMatter}) ? antiMatterFromDamagePerc.GetValue(level) : 0.0f;
        case 15: return is({K::RestoreHullPoints}) ? hull.GetValue(level) : 0.0f;
        case 16: return is({K::RestoreHullPointsPerc}) ? hull.GetValue(level) : 0.0f;
        case 17: return is({K::RestoreHullPointsPercOfFirstSpawnerMaxHull}) ? hull.GetValue(level) : 0.0f;
        case 18: return is({K::RestoreShieldPoints}) ? shields.GetValue(level) : 0.0f;
        case 19: return is({K::RestoreShieldPointsPerc}) ? shields.GetValue(level) : 0.0f;
        case 20: return is({K::RetaliateBounty}) ? resourceAmount.GetValue(level) : 0.0f;
        case 21: return is({K::SpawnResourceExtractors}) ? spawnCount.GetValue(level) : 0.0f;
        case 22:
            // Two kinds feed this value from different members: credits for the first,
            // resourceAmount for the second, and the second only with a flat amount of the credits
            // resource. An amount per ship slot goes to value 23 instead.
            if (is({K::GiveCreditsToPlayer})) return credits.GetValue(level);
            return is({K::GiveResourceToPlayer}) && resourceType == Resource::Credits &&
                           resourceAmountScalarType == BuffAmountScalarType::Flat
                       ? resourceAmount.GetValue(level)
                       : 0.0f;
        case 23:
            return is({K::GiveResourceToPlayer}) && resourceType == Resource::Credits &&
                           resourceAmountScalarType == BuffAmountScalarType::PerOwnerShipSlot
                       ? resourceAmount.GetValue(level)
                       : 0.0f;
        // Metal and crystal each have a single value that does not look at the scalar type, unlike
        // the credits above.
        case 24: return is({K::GiveResourceToPlayer}) && resourceType == Resource::Metal ? resourceAmount.GetValue(level) : 0.0f;
        case 25:
            return is({K::GiveResourceToPlayer}) && resourceType == Resource::Crystal ? resourceAmount.GetValue(level) : 0.0f;
        case 26: return is({K::DoScuttle}) ? scuttleRefundPercentage.GetValue(level) : 0.0f;
        case 27:
            return is({K::ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell}) ? relationshipIncrease.GetValue(level)
                                                                                            : 0.0f;
        case 28:
        case 29: {
            if (!IsSpawnShipsKind(kind)) return 0.0f;
            // The entry serving the level; a level without an entry shows nothing.
            if (level < 0 || level >= spawnShips.Size()) return 0.0f;
            // The entry index is the level itself, so three entries serve levels 0, 1 and 2.
            const SpawnShipsWithInternalFleetPoints& entry = spawnShips[level];
            if (valueKind == 28) {
                const int type = spawnShipsHyperspaceSpawnType;
                // The range test relies on the order of the enumerators: one added between these
                // two or moved out of the range changes which spawn types show their fleet points.
                return type >= HyperspaceSpawnType::MinorFactionAntiModuleRaid &&
                               type <= HyperspaceSpawnType::MinorFactionSiegeRaid
                           ? entry.maxFleetPoints
                           : 0.0f;
            }
            // The ship count is shown only when it is fixed; with any random ships in the entry
            // there is no single number to give.
            if (entry.randomShips.Size() > 0) return 0.0f;
            int ships = 0;
            for (int i = 0; i < entry.requiredShips.Size(); ++i) {
                const SpawnShipsRequiredEntity& required = entry.requiredShips[i];
                // One required ship type with a varying count voids the whole sum. Counts of 2 to
                // 2 and 3 to 3 give 5, but 2 to 2 and 1 to 3 give 0, not 2.
                if (required.minCount != required.maxCount) return 0.0f;
                ships += required.minCount;
            }
            return static_cast<float>(ships);
        }
        default:
            return 0.0f;
    }
}

}  // namespace Zorv

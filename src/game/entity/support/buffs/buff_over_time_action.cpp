/*
 * Moves an over-time action to or from an archive and picks the number shown for it at a given
 * level. The stored kind steers both: Transfer handles the kind first and then the keys that kind
 * uses, and GetDisplayValue returns a rate where the display kind fits the stored kind. Perform
 * and PerformPlanetKind use the same fields, so a new kind needs its keys here as well as a case
 * there.
 */
#include "game/entity/support/buffs/buff_over_time_action.h"

#include "engine/debug/assert.h"

namespace Zorv {

template <class Io>
void BuffOverTimeAction::Transfer(Io& io) {
    using K = BuffOverTimeActionType;
    // Has to come before the switch: when reading, the switch runs on the kind that was just read.
    // Fields the kind does not name are left untouched, so an object read a second time with
    // another kind keeps the old values in them.
    io.Enum(u"buffOverTimeActionType", buffOverTimeActionType, K::kNames);
    switch (buffOverTimeActionType) {
        // Both kinds use the same keys; they part in Perform, which hits the owner for DoDamage
        // and params.target for DoDamageToTarget.
        case K::DoDamage:
        case K::DoDamageToTarget:
            io.Object(u"damageRate", damageRate);
            io.Enum(u"damageAffectType", damageAffectType, DamageAffectType::kNames);
            io.Enum(u"damageType", damageType, DamageType::kNames);
            io.Bool(u"isDamageShared", isDamageShared);
            break;
        case K::DoDamageToPlanet:
        case K::DoPercOfMaxDamageToPlanet:
            // Plain points per second for the first kind. For the percent kind PerformPlanetKind
            // multiplies both rates by the planet's maximum, so they are fractions there.
            io.Object(u"damageRate", damageRate);
            io.Object(u"populationKillRate", populationKillRate);
            break;
        case K::DoModuleConstruction:
            io.Object(u"buildRate", buildRate);
            io.Object(u"moduleCostFraction", moduleCostFraction);
            break;
        case K::DrainAntiMatter:
            io.Object(u"drainAntiMatterRate", drainAntiMatterRate);
            break;
        case K::DrainAntiMatterAndDoDamage:
            // No damage types are stored for this kind, because Perform deals its damage with
            // fixed ones, AFFECTS_ONLY_HULL and ENERGY.
            io.Object(u"drainAntiMatterRate", drainAntiMatterRate);
            io.Object(u"damageRate", damageRate);
            io.Bool(u"isDamageShared", isDamageShared);
            break;
        case K::EarnCredits:
        case K::EarnResources:
            io.Object(u"earnRate", earnRate);
            break;
        case K::RestoreAntiMatter:
            io.Object(u"antiMatterRestoreRate", antiMatterRestoreRate);
            break;
        case K::RestoreShields:
            io.Object(u"shieldRestoreRate", shieldRestoreRate);
            break;
        case K::RestoreHull:
            io.Object(u"hullRestoreRate", hullRestoreRate);
            break;
        case K::Magnetize:
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxNumTargets", maxNumTargets);
            io.Object(u"damagePerImpact", damagePerImpact);
            // One number for all levels, unlike the tables above it.
            io.Float(u"pullForceMagnitude", pullForceMagnitude);
            break;
        case K::StealPlanetProduction:
            io.Object(u"stolenPlanetProductionPerc", stolenPlanetProductionPerc);
            break;
        case K::StealPopulationFromAdjacentPlanets:
            io.Object(u"populationPercStealRate", populationPercStealRate);
            break;
        case K::RestoreAllegiance:
            io.Object(u"allegianceRestoreRate", allegianceRestoreRate);
            break;
        case K::RestorePlanetHealth:
            io.Object(u"planetHealthRestoreRate", planetHealthRestoreRate);
            break;
        case K::DoDamageAndGiveResourceCostPerc:
            // earnRate holds a percentage here: DamageModuleForResources multiplies it by 0.01,
            // while the earning kinds use it as an amount per second.
            io.Object(u"resourceGainPerc", earnRate);
            io.Object(u"damageRate", damageRate);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// The template body stands in this .cpp, so each Io type that other files use it with needs an
// explicit instantiation here, or the link fails.
template void BuffOverTimeAction::Transfer(ArchiveReader&);
template void BuffOverTimeAction::Transfer(ArchiveWriter&);

float BuffOverTimeAction::GetDisplayValue(int displayKind, int level) const {
    using K = BuffOverTimeActionType;
    const K::Enum kind = buffOverTimeActionType;
    switch (displayKind) {
        case 0:
            return kind == K::EarnCredits ? earnRate.GetValue(level) : 0.0f;
        case 1:
            // For the combined kind this is the damage at full drain; Perform lowers it when the
            // pool cannot cover the step.
            return (kind == K::DoDamage || kind == K::DrainAntiMatterAndDoDamage) ? damageRate.GetValue(level) : 0.0f;
        case 2:
            return kind == K::DoDamageToPlanet ? damageRate.GetValue(level) : 0.0f;
        case 3:
            return kind == K::DoPercOfMaxDamageToPlanet ? damageRate.GetValue(level) : 0.0f;
        case 4:
            return kind == K::DoPercOfMaxDamageToPlanet ? populationKillRate.GetValue(level) : 0.0f;
        case 5:
            return kind == K::StealPopulationFromAdjacentPlanets ? populationPercStealRate.GetValue(level) : 0.0f;
        case 6:
            return kind == K::DoDamageToTarget ? damageRate.GetValue(level) : 0.0f;
        case 7:
            return kind == K::DrainAntiMatter ? drainAntiMatterRate.GetValue(level) : 0.0f;
        case 9:
            return kind == K::EarnResources ? earnRate.GetValue(level) : 0.0f;
        case 10:
            return kind == K::RestoreAntiMatter ? antiMatterRestoreRate.GetValue(level) : 0.0f;
        case 11:
            return kind == K::RestoreShields ? shieldRestoreRate.GetValue(level) : 0.0f;
        case 12:
            return kind == K::RestoreHull ? hullRestoreRate.GetValue(level) : 0.0f;
        case 13:
            return kind == K::RestoreAllegiance ? allegianceRestoreRate.GetValue(level) : 0.0f;
        case 14:
            return kind == K::RestorePlanetHealth ? planetHealthRestoreRate.GetValue(level) : 0.0f;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0.0f;
    }
}

}  // namespace Zorv

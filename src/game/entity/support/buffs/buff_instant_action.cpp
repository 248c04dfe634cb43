/*
 * Transfers one instant action of a buff to or from an archive and checks the settings once they
 * are read. A read enters at ReadContents, which fills the members through Transfer and then runs
 * CheckAfterReading. Transfer handles the action kind and the trigger kind, then lets the trigger
 * section and the action section pick the keys that belong to those kinds. The same calls serve
 * both directions, so reading and writing share one key order. Many members serve several action
 * kinds under different key names, so what a member means depends on buffInstantActionType.
 */
#include "game/entity/support/buffs/buff_instant_action.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// The archive version from which spawn-ship actions carry their three last keys.
constexpr int kSpawnShipsHullVersion = 193;

}  // namespace

// Both kinds are transferred before either section, because each section switches on one of them
// and on a read must see the value from the archive. The trigger's keys come before the action's
// keys, although the action kind is named first.
template <class Io>
void BuffInstantAction::Transfer(Io& io) {
    io.Enum(u"buffInstantActionType", buffInstantActionType, BuffInstantActionType::kNames);
    io.Enum(u"instantActionTriggerType", instantActionTriggerType, InstantActionTriggerType::kNames);
    TransferTriggerSection(io);
    TransferActionSection(io);
}

// Transfers the keys that belong to the trigger kind. Members of the other triggers are not
// touched, so after a read they keep the values they had before.
template <class Io>
void BuffInstantAction::TransferTriggerSection(Io& io) {
    using T = InstantActionTriggerType;
    switch (instantActionTriggerType) {
        case T::OnChance:
            io.Object(u"buffApplyChance", buffApplyChance);
            break;
        case T::OnDelay:
            // ColonizePlanet keeps its own delay in this same member, under the key
            // delayUntilColonization.
            io.Float(u"delayTime", delayTime);
            break;
        case T::OnCondition:
            // The condition kind has to be known before TransferConditionSection, which switches
            // on it.
            io.Enum(u"instantActionConditionType", instantActionConditionType, InstantActionConditionType::kNames);
            TransferConditionSection(io);
            break;
        case T::OnWeaponFired:
            // The list goes under two names, one for the number of classes and one for the
            // entries.
            TransferEnumList(io, u"numWeaponClasses", u"weaponClassForWeaponPassive", weaponClassesForWeaponPassive,
                             WeaponClassType::kNames);
            // The chance is kept in buffApplyChance, as for OnChance, but has its own key here. An
            // action has one trigger kind, so the two uses exclude each other.
            io.Object(u"passiveWeaponEffectChance", buffApplyChance);
            break;
        // These triggers need no settings. They are listed so that they do not reach the default,
        // which reports the value; a new trigger without keys must be added here too.
        case T::OnAbilityUsed:
        case T::OnColonizeAbilityUsed:
        case T::OnDamageTaken:
        case T::OnOwnerDeath:
        case T::OnBuffFinish:
        case T::OnHyperspaceEnter:
        case T::OnHyperspaceExit:
        case T::AlwaysPerform:
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// Transfers what an OnCondition trigger compares against: a buff for the has-buff kinds, or an
// amount for the hull and antimatter kinds.
template <class Io>
void BuffInstantAction::TransferConditionSection(Io& io) {
    using C = InstantActionConditionType;
    switch (instantActionConditionType) {
        case C::IfOwnerHasBuff:
        case C::IfOwnerDoesNotHaveBuff:
        case C::IfFirstSpawnerHasBuff:
        case C::IfFirstSpawnerDoesNotHaveBuff:
            // The buff is given by its type and by a separate short name; both keys belong to all
            // four kinds.
            io.SingleLine(u"conditionBuffType", conditionBuffType);
            io.String(u"conditionBuffShortName", conditionBuffShortName);
            break;
        case C::IfOwnerHasHullLessThanPerc:
            // conditionAmount serves three keys, hullPerc, hullAmount and antimatterAmount. Its
            // unit follows from the condition kind, so code that uses the amount must look at the
            // kind first.
            io.Object(u"hullPerc", conditionAmount);
            break;
        case C::IfOwnerHasHullGreaterThan:
        case C::IfFirstSpawnerHasHullGreaterThan:
            io.Object(u"hullAmount", conditionAmount);
            break;
        case C::IfOwnerHasAntimatterGreaterThan:
        case C::IfFirstSpawnerHasAntimatterGreaterThan:
            io.Object(u"antimatterAmount", conditionAmount);
            break;
        default:
            // The other conditions have no keys; an unknown one reads none and is not reported.
            break;
    }
}

// Transfers the optional weapon effect settings shared by the travelling kinds and the persistent
// beam. The flag comes first; the remaining keys exist only if it is true.
template <class Io>
void BuffInstantAction::TransferWeaponEffectBlock(Io& io) {
    io.Bool(u"hasWeaponEffects", hasWeaponEffects);
    // With the flag off nothing more is read or written, so after a read the other weapon effect
    // members hold what they held before. Code must test hasWeaponEffects before relying on them,
    // as CheckAfterReading does for weaponEffectsDef.
    if (!hasWeaponEffects) return;
    io.Enum(u"weaponEffectOriginType", weaponEffectOriginType, WeaponEffectOriginType::kNames);
    // The origin selects one of two placement members: an attach info for Targetter, or a spawn
    // info for Target. The other one stays untouched.
    switch (weaponEffectOriginType) {
        case WeaponEffectOriginType::Targetter:
            io.Object(u"weaponEffectAttachInfo", weaponEffectAttachInfo);
            break;
        case WeaponEffectOriginType::Target:
            io.Object(u"targetCentricEffectPointSpawnInfo", targetCentricEffectPointSpawnInfo);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    // From here on the keys are the same for both origins. CheckAfterReading compares this offset
    // type with the two hit flags that follow.
    io.Enum(u"weaponEffectImpactOffsetType", weaponEffectImpactOffsetType, ImpactOffsetType::kNames);
    io.Bool(u"canWeaponEffectHitHull", canWeaponEffectHitHull);
    io.Bool(u"canWeaponEffectHitShields", canWeaponEffectHitShields);
    io.Object(u"weaponEffectsDef", weaponEffectsDef);
}

// Transfers the ship list and arrival settings for the four SpawnShips kinds. The two kinds with a
// target transfer their filter before calling this.
template <class Io>
void BuffInstantAction::TransferSpawnShips(Io& io) {
    // A level entry holds at least its two floats and two counts.
    io.List(u"spawnShipsLevelCount", spawnShips, ElementEntry(u"spawnShips"), 16);
    io.Float(u"spawnShipsArrivalDelayTime", spawnShipsArrivalDelayTime);
    io.Enum(u"spawnShipsHyperspaceSpawnType", spawnShipsHyperspaceSpawnType, HyperspaceSpawnType::kNames);
    // Older archives lack the last three keys; the members then keep their defaults.
    if (Io::Writing || io.Version() >= kSpawnShipsHullVersion) {
        io.Bool(u"shouldAdoptFirstSpawnersMinorFactionState", shouldAdoptFirstSpawnersMinorFactionState);
        io.Float(u"spawnShipsMinStartingHullPerc", spawnShipsMinStartingHullPerc);
        io.Float(u"spawnShipsMaxStartingHullPerc", spawnShipsMaxStartingHullPerc);
    }
}

// Transfers the keys of the action kind, one case for each set of keys. Kinds share a case only if
// they have the same keys in the same order. To limit the number of members, a member is often
// reused under another key name, so changing the type or unit of one member affects each case that
// names it. A new kind needs a case here even if it has no keys, because the default reports it.
template <class Io>
void BuffInstantAction::TransferActionSection(Io& io) {
    using K = BuffInstantActionType;
    switch (buffInstantActionType) {
        case K::ApplyBuffToSelf:
        case K::ApplyBuffToSelfOnWeaponFired:
        case K::ApplyTargettedBuffToSelfNoFilterNoRange:
            // These kinds apply to self and take neither a filter nor a range, only the buff and
            // its effect.
            io.SingleLine(u"buffType", buffType);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToSelfWithFilter:
        case K::ApplyBuffToTargetOnWeaponFired:
            io.SingleLine(u"buffType", buffType);
            // This pair carries a filter but no effectInfo, unlike most of the filtered kinds
            // below.
            io.Object(u"targetFilter", targetFilter);
            break;
        case K::ApplyOrRemoveBuffToSelf:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"effectInfo", effectInfo);
            // The two string IDs exist for this kind alone, which can be toggled on and off.
            io.String(u"toggleStateOnNameStringID", toggleStateOnNameStringID);
            io.String(u"toggleStateOnDescStringID", toggleStateOnDescStringID);
            break;
        case K::ApplyArbitraryTargettedBuffToSelf:
            io.SingleLine(u"buffType", buffType);
            // A range without a filter: this is the one buff-applying case with that combination.
            io.Object(u"range", range);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyTargettedBuffToSelf:
        case K::ApplyBuffToTarget:
            io.SingleLine(u"buffType", buffType);
            // The full set for a single target: buff, filter, range, effect. The cases around it
            // drop one or more of these.
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyTargettedBuffToSelfNoRange:
        case K::ApplyBuffToTargetNoRange:
        case K::ApplyBuffToTargetsLinked:
        case K::ApplyBuffToLocalOrbitBody:
        case K::ApplyBuffToIncomingHyperspacers:
        case K::ApplyBuffToAllFirstSpawnerShipsAndStructures:
            io.SingleLine(u"buffType", buffType);
            // Same keys as the case above without range; the first two kinds say so in their
            // names, the others simply have none.
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetWithEntryVehicles:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            // entityTypeToCreate holds whichever entity the kind creates. Here it is the entry
            // vehicle; further down it is a mine, frigate, planet module, squad, star base or
            // cannon shell.
            io.SingleLine(u"entryVehicleType", entityTypeToCreate);
            io.Object(u"numEntryVehicles", spawnCount);
            io.Float(u"travelTime", travelTime);
            // effectInfo holds the launch info here, under a key of its own, so this case has no
            // separate effectInfo key.
            io.Object(u"entryVehicleLaunchInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetWithTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Float(u"travelSpeed", travelSpeed);
            // CheckAfterReading requires this block to be switched on for this kind, and its
            // weapon type must not be Beam.
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToTargetWithTravelNoFilterNoRange:
        case K::ApplyBuffToLastSpawnerWithTravelNoFilterNoRange:
            io.SingleLine(u"buffType", buffType);
            // The buff to the target must have weapon effects, which CheckAfterReading checks; the
            // one to the last spawner has the same keys but is not checked.
            io.Float(u"travelSpeed", travelSpeed);
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToTargetNoFilterNoRange:
        case K::ApplyBuffToFirstSpawnerNoFilterNoRange:
        case K::ApplyBuffToLastSpawnerNoFilterNoRange:
            io.SingleLine(u"buffType", buffType);
            break;
        case K::ApplyBuffToTargetsAtOrbitBody:
        case K::ApplyBuffToTargetsAtAdjacentOrbitBodies:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            // The two orbit body kinds limit the number of targets but carry no range key.
            io.Object(u"maxTargetCount", maxTargetCount);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetsInColumn:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            // range holds the column's radius here, not a distance to the target.
            io.Object(u"columnRadius", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetsInDirectionalCone:
        case K::ApplyBuffToTargetsInDirectionalConeWithTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            // The cone needs a weapon bank as well as a range and an angle, which the radius kinds
            // below do without.
            io.Enum(u"weaponBank", weaponBank, WeaponBank::kNames);
            io.Object(u"range", range);
            io.Object(u"coneAngle", coneAngle);
            io.Object(u"maxTargetCount", maxTargetCount);
            // The two cone kinds differ in this key alone. It sits between maxTargetCount and
            // effectInfo, so the case cannot simply append it at the end.
            if (buffInstantActionType == K::ApplyBuffToTargetsInDirectionalConeWithTravel) {
                io.Float(u"travelSpeed", travelSpeed);
            }
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetsInRadius:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyBuffToTargetsInRadiusWithTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            io.Object(u"effectInfo", effectInfo);
            // Here the speed follows effectInfo, while in the cone case above it comes before it.
            // Keep each case's order as it is, since it is also the order in which the keys are
            // written.
            io.Float(u"travelSpeed", travelSpeed);
            io.Float(u"effectStaggerDelay", effectStaggerDelay);
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToTargetsInRadiusWithChainTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            // The stagger member holds the delay of the chain, and there is no travelSpeed key for
            // this kind.
            io.Float(u"chainDelay", effectStaggerDelay);
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToTargetsInRadiusOfTargetWithTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            // Like the radius kind with travel, but without an effectInfo key; weapon effects are
            // mandatory here according to CheckAfterReading.
            io.Float(u"travelSpeed", travelSpeed);
            io.Float(u"effectStaggerDelay", effectStaggerDelay);
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToLocalOrbitBodyWithTravel:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            // Neither a range nor a target limit is transferred for this kind, only the filter and
            // the speed.
            io.Float(u"travelSpeed", travelSpeed);
            TransferWeaponEffectBlock(io);
            break;
        case K::ApplyBuffToLocalOrbitBodiesWithinDistance:
            io.SingleLine(u"buffType", buffType);
            io.Object(u"targetFilter", targetFilter);
            // The reach is a whole number of its own member, not the range used by the radius
            // kinds.
            io.Int(u"connectionDistance", connectionDistance);
            io.Object(u"maxTargetCount", maxTargetCount);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::ApplyImpulseFromSpawner:
        case K::ApplyImpulseInSpawnerDirection:
            // impulse is also used by the kinds that create frigates and mines, under the same
            // key.
            io.Float(u"impulse", impulse);
            break;
        case K::ApplyForceFromSpawner:
            io.Float(u"force", force);
            break;
        case K::AddPopulationToPlanet:
            io.Object(u"populationAdded", populationAmount);
            break;
        case K::AttractDebris:
            // range and travelSpeed are reused here without any buff or filter.
            io.Object(u"range", range);
            io.Float(u"travelSpeed", travelSpeed);
            break;
        case K::ChangePlayerIndexToFirstSpawner:
            io.Bool(u"isPermanent", isPermanent);
            io.Bool(u"failIfNotEnoughShipSlots", failIfNotEnoughShipSlots);
            // GiveExperience stores its amount in this member too, so the value is a percentage
            // only for this kind.
            io.Float(u"experiencePercentageToAward", experiencePercentageToAward);
            break;
        // These kinds take no settings. The list keeps them apart from unknown values, which end
        // in the default and are reported.
        case K::ChangePlayerIndexToCreator:
        case K::ChangePlayerIndexToPriorMinorFaction:
        case K::DoInterrupt:
        case K::DoInterruptUltimate:
        case K::ForceAttackFirstSpawner:
        case K::ForceAttackersToRepickAttackTarget:
        case K::GainHullEqualToTarget:
        case K::GainShieldEqualToTarget:
        case K::GainAntimatterEqualToTarget:
        case K::MakeDead:
        case K::RecordDamage:
        case K::ClearRecordedDamage:
        case K::MatchTargetVelocity:
        case K::ResetPhysicsState:
        case K::ResurrectCapitalShip:
        case K::SetTauntTargetToLastSpawner:
        case K::Explore:
        case K::TeleportTowardsArbitraryTarget:
        case K::ChangePlayerIndexToNeutral:
            break;
        case K::ColonizePlanet:
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            // Stored in delayTime, the member that the OnDelay trigger uses for its own key. The
            // trigger section has already run by this point.
            io.Float(u"delayUntilColonization", delayTime);
            io.SingleLine(u"entryVehicleType", entityTypeToCreate);
            io.Object(u"numEntryVehicles", spawnCount);
            io.Float(u"travelTime", travelTime);
            io.Object(u"entryVehicleLaunchInfo", effectInfo);
            // buffType holds the buff for after the colonization, so it comes last here instead of
            // first. The entry vehicle keys above match those of
            // ApplyBuffToTargetWithEntryVehicles.
            io.SingleLine(u"afterColonizeBuffType", buffType);
            break;
        case K::RuinPlanet:
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            // The same member again under another key, this time for the buff that follows the
            // ruin.
            io.SingleLine(u"afterRuinBuffType", buffType);
            break;
        case K::ConvertDamageToAntiMatter:
            // CheckAfterReading accepts this kind only together with the OnDamageTaken trigger.
            io.Enum(u"damageType", damageType, DamageType::kNames);
            io.Object(u"antiMatterFromDamagePerc", antiMatterFromDamagePerc);
            break;
        case K::ConvertNearbyDebrisToHull:
            io.Object(u"range", range);
            // hull is an amount per piece of debris here, whereas the RestoreHullPoints kinds use
            // it for the amount or percentage restored.
            io.Object(u"hullPerDebris", hull);
            io.Object(u"debrisCleanupSounds", debrisCleanupSounds);
            break;
        case K::ConvertSquadMembersToMines:
            io.SingleLine(u"spaceMineType", entityTypeToCreate);
            io.Object(u"expiryTime", expiryTime);
            break;
        case K::ConvertFrigateToResources:
            // resourceAmount holds a percentage of the cost here, but an amount of resources for
            // StealResources and GiveResourceToPlayer.
            io.Object(u"percentageOfCost", resourceAmount);
            break;
        case K::CreateClonedFrigate:
            // No entity type is transferred, in contrast to CreateFrigate, which names the frigate
            // to create.
            io.Object(u"numFrigates", spawnCount);
            io.Float(u"impulse", impulse);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnFrigateSoundID", spawnSoundID);
            break;
        case K::CreateFrigate:
            io.SingleLine(u"frigateType", entityTypeToCreate);
            io.Object(u"numFrigates", spawnCount);
            io.Bool(u"matchOwnerDamageState", matchOwnerDamageState);
            io.Float(u"impulse", impulse);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnFrigateSoundID", spawnSoundID);
            // buffType names a buff for after the spawn, and CreateFrigate is the only creating
            // kind that has this key.
            io.SingleLine(u"postSpawnBuff", buffType);
            break;
        case K::CreateFrigateAtTarget:
            io.SingleLine(u"frigateType", entityTypeToCreate);
            io.Object(u"numFrigates", spawnCount);
            io.Float(u"impulse", impulse);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnFrigateSoundID", spawnSoundID);
            // The filter and range come after the spawn keys here, whereas the buff kinds put them
            // right after the buff.
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            break;
        case K::CreateFrigateAtArbitraryTarget:
            io.SingleLine(u"frigateType", entityTypeToCreate);
            io.Object(u"numFrigates", spawnCount);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnFrigateSoundID", spawnSoundID);
            // The arbitrary target has a range but no filter, and this case has no impulse key.
            io.Object(u"range", range);
            break;
        case K::CreatePlanetModule:
            io.SingleLine(u"planetModuleType", entityTypeToCreate);
            // The sound member is shared by the creating kinds, but the key names what is spawned,
            // so each kind has to keep its own spelling.
            io.SingleLine(u"spawnPlanetModuleSoundID", spawnSoundID);
            break;
        case K::CreateSpaceMine:
            io.SingleLine(u"spaceMineType", entityTypeToCreate);
            io.Object(u"numMines", spawnCount);
            io.Float(u"impulse", impulse);
            // Transferred as a plain float. TiltUpVectorInTargetDirection uses the same member
            // through TransferAngleInDegrees, so the two calls must not be exchanged.
            io.Float(u"angleVariance", angleVariance);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnMineSoundID", spawnSoundID);
            break;
        case K::CreateSquad:
            io.SingleLine(u"squadType", entityTypeToCreate);
            io.Object(u"numSquads", spawnCount);
            io.Object(u"expiryTime", expiryTime);
            io.SingleLine(u"spawnSquadSoundID", spawnSoundID);
            break;
        case K::CreateStarBase:
            io.SingleLine(u"starBaseType", entityTypeToCreate);
            // range holds the placement radius here.
            io.Object(u"placementRadius", range);
            break;
        case K::CreateIllusionFighters:
            // The number of fighters has its own member and does not use spawnCount, which the
            // other creating kinds use for their numbers.
            io.Object(u"numFighters", numFighters);
            io.Object(u"expiryTime", expiryTime);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::CreateCannonShell:
            io.SingleLine(u"cannonShellType", entityTypeToCreate);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::DoDamage:
        case K::DoDamagePercOfCurrentHull:
        case K::DoDamagePerFirstSpawnerHull:
        case K::DoDamagePerLastSpawnerHull:
        case K::DoDamagePerLastSpawnerPopulation: {
            // The five kinds differ only in the name of the damage key, which is chosen here and
            // defaults to damage. For DoDamagePerLastSpawnerHull the second test matches, so the
            // value goes under damagePerHullPoint; the keys after it are the same for all five.
            const Char* damageKey = u"damage";
            if (buffInstantActionType == K::DoDamagePercOfCurrentHull) damageKey = u"hullDamagePerc";
            if (buffInstantActionType == K::DoDamagePerFirstSpawnerHull ||
                buffInstantActionType == K::DoDamagePerLastSpawnerHull) {
                damageKey = u"damagePerHullPoint";
            }
            if (buffInstantActionType == K::DoDamagePerLastSpawnerPopulation) damageKey = u"damagePerPopulationPoint";
            // The member is one and the same for all five keys, so whether it is a total, a
            // percentage or an amount per point must be taken from the action kind.
            io.Object(damageKey, damage);
            io.Enum(u"damageAffectType", damageAffectType, DamageAffectType::kNames);
            io.Enum(u"damageType", damageType, DamageType::kNames);
            io.Bool(u"isDamageShared", isDamageShared);
            break;
        }
        case K::DoDamagePerEntityInRadius:
            // Has the four damage keys of the case above under a different first name, followed by
            // the keys that select the entities in the radius.
            io.Object(u"damagePerEntity", damage);
            io.Enum(u"damageAffectType", damageAffectType, DamageAffectType::kNames);
            io.Enum(u"damageType", damageType, DamageType::kNames);
            io.Bool(u"isDamageShared", isDamageShared);
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            break;
        case K::DoDamageToPlanet:
            io.Object(u"damage", damage);
            // populationAmount is the population lost here, but the population gained for
            // AddPopulationToPlanet. The key carries the direction, not the member.
            io.Object(u"populationKilled", populationAmount);
            break;
        case K::DoAllegianceChangeToPlanet:
            // The change of allegiance is stored in damage.
            io.Object(u"allegianceChange", damage);
            break;
        case K::IncreaseOwnerAbilityLevel:
            // The index is transferred as a float, not as an integer, so code that uses it as an
            // index has to convert it.
            io.Float(u"abilityIndex", abilityIndex);
            io.Object(u"abilityLevel", abilityLevel);
            break;
        case K::InitializeRandomMotion:
            io.Float(u"minRandomAngularSpeed", minRandomAngularSpeed);
            io.Float(u"maxRandomAngularSpeed", maxRandomAngularSpeed);
            io.Float(u"minRandomLinearSpeed", minRandomLinearSpeed);
            io.Float(u"maxRandomLinearSpeed", maxRandomLinearSpeed);
            break;
        case K::InitializeMovementTowardLastSpawner:
            // Uses the members of InitializeRandomMotion under shorter keys; the angular speeds
            // are not transferred for this kind.
            io.Float(u"minLinearSpeed", minRandomLinearSpeed);
            io.Float(u"maxLinearSpeed", maxRandomLinearSpeed);
            break;
        case K::PropagateWeaponDamageReceivedToTargetsInRadius:
            io.Object(u"targetFilter", targetFilter);
            io.Object(u"range", range);
            io.Object(u"maxTargetCount", maxTargetCount);
            break;
        case K::RemoveBuffOfType:
            // buffType is the buff to take away here, not one to apply.
            io.SingleLine(u"buffTypeToRemove", buffType);
            break;
        case K::RemoveAntiMatter:
        case K::RestoreAntiMatter:
        case K::StealAntiMatterForFirstSpawner:
            io.Object(u"antiMatter", antiMatter);
            break;
        case K::RemoveAntiMatterPerc:
        case K::RestoreAntiMatterPerc:
            // The same member as in the case above, now a percentage instead of an amount.
            io.Object(u"antiMatterPerc", antiMatter);
            break;
        case K::RemovePlanetPopulation:
            io.Object(u"populationAmount", populationAmount);
            // The scalar type has a member of its own, apart from the resourceAmountScalarType
            // used by GiveResourceToPlayer.
            io.Enum(u"populationAmountScalarType", populationAmountScalarType, BuffAmountScalarType::kNames);
            break;
        case K::RestoreHullPoints:
            io.Object(u"hull", hull);
            break;
        case K::RestoreHullPointsPerc:
        case K::RestoreHullPointsPercOfFirstSpawnerMaxHull:
            // hull becomes a percentage for these two kinds; the kind tells which maximum it
            // refers to. The shield cases below follow the same pattern with shields.
            io.Object(u"hullPerc", hull);
            break;
        case K::RestoreShieldPoints:
            io.Object(u"shields", shields);
            break;
        case K::RestoreShieldPointsPerc:
            io.Object(u"shieldPerc", shields);
            break;
        case K::GiveExperience:
            // Holds an amount of experience here, although the member is named for the percentage
            // of ChangePlayerIndexToFirstSpawner.
            io.Float(u"experienceToGive", experiencePercentageToAward);
            break;
        case K::RetaliateBounty:
            // The bounty shares resourceAmount with the resource kinds.
            io.Object(u"bountyAmount", resourceAmount);
            break;
        case K::RetaliateDamage:
            // Like ConvertDamageToAntiMatter, this kind is accepted only with the OnDamageTaken
            // trigger.
            io.Object(u"damageRetaliationPerc", damageRetaliationPerc);
            break;
        case K::StealResources:
            // The resource to steal and the resource to give are separate members, resourceToSteal
            // and resourceType, while the amount is shared.
            io.Enum(u"resourceToSteal", resourceToSteal, Resource::kNames);
            io.Object(u"resourceAmount", resourceAmount);
            break;
        case K::PlayAttachedEffect:
        case K::PlayPersistantAttachedEffect:
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::PlayPersistantBeamEffect:
            // The block is the whole content of this kind. CheckAfterReading requires it to be
            // switched on with a weapon type of Beam.
            TransferWeaponEffectBlock(io);
            break;
        case K::PlayDetachedEffectsInRadius:
            io.Object(u"effectInfo", effectInfo);
            io.Object(u"range", range);
            io.Int(u"numEffects", numEffects);
            // The third key for the stagger member, after effectStaggerDelay and chainDelay.
            io.Float(u"delayBetweenEffects", effectStaggerDelay);
            break;
        case K::SpawnShipsAtPlanet:
        case K::SpawnShipsAtTitan:
            TransferSpawnShips(io);
            break;
        case K::SpawnShipsAtPlanetWithTarget:
        case K::SpawnShipsAtPlanetWithRandomTarget:
            // The filter goes ahead of the common ship keys, so the part that depends on the
            // version stays last.
            io.Object(u"targetFilter", targetFilter);
            TransferSpawnShips(io);
            break;
        case K::SpawnResourceExtractors:
            io.Object(u"numExtractors", spawnCount);
            break;
        case K::TeleportTowardsMoveTarget:
            io.Float(u"teleportDistance", teleportDistance);
            break;
        case K::TeleportTowardsTarget:
            // teleportDistance is the offset at which to stop here, and the distance to cover for
            // TeleportTowardsMoveTarget.
            io.Float(u"teleportStopOffset", teleportDistance);
            break;
        case K::TiltUpVectorInTargetDirection:
            // Goes through the angle helper for both directions, unlike the angleVariance of
            // mines, so the member need not be in the unit of the file.
            TransferAngleInDegrees(io, u"angleOffset", angleVariance);
            break;
        case K::ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell:
            io.Object(u"relationshipIncrease", relationshipIncrease);
            break;
        case K::GiveCreditsToPlayer:
            // Credits have their own member; the other resources go through GiveResourceToPlayer
            // with a type and a scalar.
            io.Object(u"credits", credits);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::GiveResourceToPlayer:
            io.Enum(u"resourceType", resourceType, Resource::kNames);
            io.Object(u"resourceAmount", resourceAmount);
            io.Enum(u"resourceAmountScalarType", resourceAmountScalarType, BuffAmountScalarType::kNames);
            io.Object(u"effectInfo", effectInfo);
            break;
        case K::DoScuttle:
            io.Object(u"scuttleRefundPercentage", scuttleRefundPercentage);
            break;
        default:
            // Reached by a value that has no case above. No keys are transferred for it.
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// The template bodies are in this .cpp, so other source files can link to Transfer only through
// these two instantiations. They also instantiate the section helpers for both directions.
template void BuffInstantAction::Transfer(ArchiveReader&);
template void BuffInstantAction::Transfer(ArchiveWriter&);

// The check must run after the transfer, because it compares members that the transfer fills.
// Writing does not pass through here, so a combination built in code is not checked when it is
// saved.
void BuffInstantAction::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    CheckAfterReading();
}

// Reports combinations of settings that do not fit together. It is const and corrects nothing: the
// members stay as they were read. It works in three steps: kind against filter or trigger, hit
// flags against impact offset, and kind against weapon effects.
void BuffInstantAction::CheckAfterReading() const {
    using K = BuffInstantActionType;
    switch (buffInstantActionType) {
        case K::ApplyBuffToTargetsLinked: {
            // The size is tested first, so index 0 is never read from an empty list. Exactly one
            // ownership is allowed: a list of two fails even if one of them is Player.
            const bool ownershipIsPlayer =
                targetFilter.ownerships.Size() == 1 && targetFilter.ownerships[0] == TargetOwnership::Player;
            // One of the two link constraints is enough, and further constraints beside it do no
            // harm to the check.
            const bool isFilterValid = ownershipIsPlayer && (targetFilter.constraints.Contains(TargetConstraint::LinkedSquad) ||
                                                             targetFilter.constraints.Contains(TargetConstraint::LinkedCargoShip));
            ZV_ASSERT_MSG(isFilterValid, u"isFilterValid");
            break;
        }
        case K::ConvertDamageToAntiMatter:
        case K::RetaliateDamage:
            // Both kinds work from damage received, so another trigger, such as OnDelay, is
            // reported.
            ZV_ASSERT_MSG(instantActionTriggerType == InstantActionTriggerType::OnDamageTaken,
                          u"instantActionTriggerType == InstantActionTriggerType::OnDamageTaken");
            break;
        default:
            break;
    }

    // Runs for every action kind. One hit flag is enough to require a fitting offset type, and two
    // types pass: CenterOffsetBySpatialRadius and RandomMesh. With both flags off, any offset type
    // is accepted.
    if ((canWeaponEffectHitHull || canWeaponEffectHitShields) &&
        weaponEffectImpactOffsetType != ImpactOffsetType::CenterOffsetBySpatialRadius &&
        weaponEffectImpactOffsetType != ImpactOffsetType::RandomMesh) {
        Error(u"'canWeaponEffectHitHull' and 'canWeaponEffectHitShields' only make sense whent then ImpactOffsetType "
              u"is 'RandomMesh'. If the impact isn't on the mesh then these values are ignored.");
    }

    // Covers the kinds that cannot do without weapon effects. Others that use the same block, such
    // as ApplyBuffToTargetsInRadiusWithTravel and ApplyBuffToLocalOrbitBodyWithTravel, may leave
    // it switched off.
    switch (buffInstantActionType) {
        case K::ApplyBuffToTargetWithTravel:
        case K::ApplyBuffToTargetWithTravelNoFilterNoRange:
            ZV_ASSERT_MSG(hasWeaponEffects, u"hasWeaponEffects");
            // weaponEffectsDef is transferred only when the flag is on, so its weapon type says
            // nothing about the archive otherwise.
            if (hasWeaponEffects) {
                ZV_ASSERT_MSG(weaponEffectsDef.weaponType != WeaponType::Beam,
                              u"weaponEffectsDef.weaponType != WeaponType::Beam");
            }
            break;
        case K::PlayPersistantBeamEffect:
            ZV_ASSERT_MSG(hasWeaponEffects, u"hasWeaponEffects");
            if (hasWeaponEffects) {
                // The reverse of the rule for the travelling kinds above: this effect must be a
                // beam, and they must not be.
                ZV_ASSERT_MSG(weaponEffectsDef.weaponType == WeaponType::Beam,
                              u"weaponEffectsDef.weaponType == WeaponType::Beam");
            }
            break;
        case K::ApplyBuffToTargetsInRadiusWithChainTravel:
        case K::ApplyBuffToTargetsInRadiusOfTargetWithTravel:
            // For these two only the presence of the effects is checked; the weapon type is left
            // open.
            ZV_ASSERT_MSG(hasWeaponEffects, u"hasWeaponEffects");
            break;
        default:
            break;
    }
}

}  // namespace Zorv

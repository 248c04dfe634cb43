/*
 * Ties the four target enumerations to their stored names and moves a filter's four lists between
 * memory and an archive. Each name table feeds a ToString, each ToString goes into an EnumNames,
 * and Transfer hands these to the archive's list calls, so reading and writing share one
 * description of the format. ReadContents runs that description first and only then marks the
 * filter as loaded and checks it.
 */
#include "game/entity/support/combat/target_filter.h"

#include "engine/datastructures/container_archive.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// The position in the table is the enumerator's value, so the order must follow the enumeration in
// the header: Enemy is 3 and finds the fourth name. A new enumerator needs its name at the same
// place.
const Char* const kTargetOwnershipNames[] = {
    u"Player", u"Allied", u"Friendly", u"Enemy", u"NoOwner", u"AlliedOrEnemy", u"UncontrolledMinorFaction",
};
// Stops the build when a name is missing or extra, here 7 names against a Count of 7. Two swapped
// names still compile and would give each value the other's text.
static_assert(sizeof(kTargetOwnershipNames) / sizeof(kTargetOwnershipNames[0]) == TargetOwnership::Count);

const Char* const kTargetObjectNames[] = {
    u"CapitalShip", u"Frigate", u"EnvoyFrigate", u"Fighter", u"Planet", u"PlanetModule",
    u"PlaceHolderPlanetModule", u"SpaceMine", u"PlaceHolderSpaceMine", u"Star", u"StarBase", u"Titan",
    u"Corvette",
};
static_assert(sizeof(kTargetObjectNames) / sizeof(kTargetObjectNames[0]) == TargetObject::Count);

const Char* const kTargetSpaceNames[] = {
    u"Normal", u"Phase",
};
static_assert(sizeof(kTargetSpaceNames) / sizeof(kTargetSpaceNames[0]) == TargetSpace::Count);

const Char* const kTargetConstraintNames[] = {
    u"NotSelf", u"LinkedSquad", u"LinkedCargoShip", u"CanBeCaptured", u"CanBeJumpBlocked", u"CanPhaseDodge",
    u"CanHaveFighters", u"CanHaveShields", u"CanSpreadWeaponDamage", u"HasAbilityWithCooldown",
    u"HasColonizeAbility", u"HasAntiMatterPool", u"HasPhaseMissiles", u"HasPopulation", u"HasEnergyWeapons",
    u"HasHullDamage", u"HasShieldDamage", u"HasAntiMatterShortage", u"HasWeapons", u"IsCargoShip",
    u"IsColonizable", u"IsRuinable", u"IsExplored", u"NotIsExplored", u"IsResourceExtractor",
    u"IsMovingToLocalOrbitBody", u"IsPsi", u"NotIsTech", u"WithinCurrentSolarSystem",
    u"ModuleUnderConstruction", u"IsActivelyBeingConstructed", u"NotActivelyBeingConstructed", u"IsHomeworld",
    u"NotIsHomeworld", u"NotIsOccupationPlanet", u"NotInvulnerable", u"IsInFriendlyGravityWell",
    u"IsInNonFriendlyGravityWell", u"IsPetOfTargetter", u"HasDestabilizationProtection",
    u"DoesNotHaveDestabilizationProtection", u"IsControllable", u"IsNotStarBaseConstructor",
    u"OwnerPlayerHasTitan", u"NotFlagship", u"IsBoarded", u"NotIsBoarded", u"NotIsIllusionShip",
    u"NotIsMinorFactionOwned", u"NotIsOutlaw",
};
static_assert(sizeof(kTargetConstraintNames) / sizeof(kTargetConstraintNames[0]) == TargetConstraint::Count);
}  // namespace

const Char* TargetOwnership::ToString(int value) { return ZV_ENUM_NAME(kTargetOwnershipNames, value); }
const EnumNames TargetOwnership::kNames = {&TargetOwnership::ToString, TargetOwnership::Count, "TargetOwnership"};

const Char* TargetObject::ToString(int value) { return ZV_ENUM_NAME(kTargetObjectNames, value); }
const EnumNames TargetObject::kNames = {&TargetObject::ToString, TargetObject::Count, "TargetObject"};

const Char* TargetSpace::ToString(int value) { return ZV_ENUM_NAME(kTargetSpaceNames, value); }
const EnumNames TargetSpace::kNames = {&TargetSpace::ToString, TargetSpace::Count, "TargetSpace"};

const Char* TargetConstraint::ToString(int value) { return ZV_ENUM_NAME(kTargetConstraintNames, value); }
const EnumNames TargetConstraint::kNames = {&TargetConstraint::ToString, TargetConstraint::Count, "TargetConstraint"};
// One body serves both directions, with Io being the reader or the writer. The order of the four
// calls is the order of the data, so moving a call changes the format of existing archives.
template <class Io>
void TargetFilter::Transfer(Io& io) {
    // Every entry is a stored name: at least its 4-byte length in a binary archive.
    io.FixedList(u"numOwnerships", ownerships, TargetOwnership::Count, EnumEntry(u"ownership", TargetOwnership::kNames), 4);
    // The capacity equals the number of kinds, so a list that names each of the 13 objects once
    // fits; only repeated entries can make it too long.
    io.FixedList(u"numObjects", objects, TargetObject::Count, EnumEntry(u"object", TargetObject::kNames), 4);
    io.FixedList(u"numSpaces", spaces, TargetSpace::Count, EnumEntry(u"space", TargetSpace::kNames), 4);
    io.FixedList(u"numConstraints", constraints, TargetConstraint::Count,
                 EnumEntry(u"constraint", TargetConstraint::kNames), 4);
}

// The template body is in this source file and not in the header, so the versions used elsewhere
// have to be instantiated here. A further Io type needs a line of its own.
template void TargetFilter::Transfer(ArchiveReader&);
template void TargetFilter::Transfer(ArchiveWriter&);

void TargetFilter::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    // Transfer does not carry this flag, so a filter filled in code and not read keeps the default
    // of false.
    m_IsLoaded = true;
    // With no object listed, IsValidObject has nothing that could admit a target and refuses each
    // one.
    ZV_ASSERT_MSG(objects.Size() > 0, u"objects.Size() > 0");
}

}  // namespace Zorv

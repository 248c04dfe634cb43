/*
 * Ties each game event value to its text name and offers that mapping to other code. The table is
 * indexed directly by value, so an entry's position is its identity: 0 is AllianceCeaseFireBroken,
 * 56 is Ping and 226 is MissionDiscovered. ToString reads the table, and kNames packs ToString
 * with the count and the type's name. A new event therefore needs its enumerator and its string at
 * the same position; inserting one in the middle shifts the value of each later name.
 */
#include "game/core/game_event_id.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// In value order; the spellings are those the data files carry.
const Char* const kGameEventIdNames[] = {
    // 0..9
    u"AllianceCeaseFireBroken", u"AllianceCeaseFireFormed", u"AllianceCeaseFireOffered", u"AllianceOtherBroken",
    u"AllianceOtherFormed", u"AllianceOtherOffered", u"AllyBackUpArrived", u"AllyBackUpEnRoute",
    u"AllyTitanQueued", u"AllyTitanCompleted",
    // 10..19
    u"EnemyTitanQueued", u"EnemyTitanCompleted", u"AllyTitanLost", u"AllyCapitalShipLost", u"AllyFleetArrived",
    u"AllyPlanetLost", u"AllyPlanetUnderAttack", u"AllyRequestAttackPlanet", u"AllyRequestDefendPlanet",
    u"AllyUnitUnderAttack",
    // 20..29
    u"BountyAllDepleted", u"BountyIncreasedOther", u"BountyIncreasedPlayer", u"BuyNoCommand", u"BuyNoCredits",
    u"BuyNoMetal", u"BuyNoCrystal", u"BuyNoFrigateFactory", u"BuyNoCapitalShipFactory", u"BuyNoTitanFactory",
    // 30..39
    u"BuyNoAvailableShipSlots", u"BuyNoAvailableCapitalShipSlots", u"BuyAlreadyHasTitan", u"CannonShellDetected",
    u"RandomEventDetected", u"CannonUnderConstruction", u"ColonizePlanetAlreadyOwned",
    u"ColonizePlanetNotColonizable", u"ColonizePlanetAlreadyBeingColonized", u"ColonizeNeedPrerequisiteResearch",
    // 40..49
    u"ColonizePlanetHasTakeoverCulture", u"ColonizePlanetHasDebuff", u"ColonizePlanetBlockedByEnemyStarBase",
    u"RuinPlanetNotRuinable", u"PirateFleetArrived", u"PirateRaidImminent", u"PirateRaidLaunched",
    u"HostileFleetArrived", u"HostileFleetEnRoute", u"HostilePlanetDestroyed",
    // 50..59
    u"ModuleComplete", u"MoveCannotTravelBetweenPlanets", u"NoValidPath", u"NoValidPathObserved",
    u"NoValidPathBetweenStars", u"NoValidPathDueToBuff", u"Ping", u"PlanetUpgradeAlreadyMaxLevel",
    u"PlanetUpgradeComplete", u"PlanetUpgradeMaxLevelQueued",
    // 60..69
    u"NewPlanetDiscovered", u"ArtifactDiscovered", u"ArtifactDiscoveredOther", u"BonusDiscovered",
    u"NothingDiscovered", u"LaunchSquadsDisabledByDebuff", u"PlayerBackUpArrived", u"PlayerTitanCreated",
    u"PlayerTitanLost", u"PlayerCapitalShipCreated",
    // 70..79
    u"PlayerCapitalShipLost", u"PlayerStarbaseLost", u"PlayerFleetArrived", u"PlayerFleetArrivedToFleetBeacon",
    u"PlayerFleetDeparted", u"PlayerFrigateCreated", u"PlayerPlanetColonized", u"PlayerCapitalPlanetChanged",
    u"PlayerCapitalPlanetLost", u"AllyCapitalPlanetLost",
    // 80..89
    u"EnemyCapitalPlanetLost", u"PlayerPlanetLost", u"PlayerPlanetLostToCulture", u"PlayerPlanetSoonLostToCulture",
    u"PlayerPlanetUnderAttack", u"PlayerReceivedResourcesFromAlly", u"PlayerUnitUnderAttack",
    u"PlayerFlagshipUnderAttack", u"PlayerFlagshipShieldsDown", u"PlayerFlagshipHullSeverelyDamaged",
    // 90..99
    u"PlayerFlagshipDestroyed", u"AllyFlagshipDestroyed", u"EnemyFlagshipDestroyed", u"PlayerTitanShieldsDown",
    u"PlayerTitanHullSeverelyDamaged", u"PlayerCapitalShipShieldsDown", u"PlayerCapitalShipHullSeverelyDamaged",
    u"AchievementCompleted", u"QuestAdded", u"QuestCompleted",
    // 100..109
    u"QuestFailed", u"QuestEnded", u"QuestRejected", u"PlayerQuestAdded", u"PlayerQuestCompleted",
    u"PlayerQuestFailed", u"DiplomaticVictoryHalfway", u"DiplomaticVictoryComplete",
    u"AllyDiplomaticVictoryHalfway", u"AllyDiplomaticVictoryComplete",
    // 110..119
    u"EnemyDiplomaticVictoryHalfway", u"EnemyDiplomaticVictoryComplete", u"OccupationVictoryStarted",
    u"OccupationVictoryHalfway", u"OccupationVictoryComplete", u"AllyOccupationVictoryStarted",
    u"AllyOccupationVictoryHalfway", u"AllyOccupationVictoryComplete", u"EnemyOccupationVictoryStarted",
    u"EnemyOccupationVictoryHalfway",
    // 120..129
    u"EnemyOccupationVictoryComplete", u"ResearchVictoryStarted", u"ResearchVictoryHalfway",
    u"ResearchVictoryComplete", u"ResearchComplete", u"AllyResearchVictoryStarted", u"AllyResearchVictoryHalfway",
    u"AllyResearchVictoryComplete", u"EnemyResearchVictoryStarted", u"EnemyResearchVictoryHalfway",
    // 130..139
    u"EnemyResearchVictoryComplete", u"ResearchAlreadyMaxLevel", u"ResearchMaxLevelQueued",
    u"ResearchNotEnoughPointsInTier", u"ResearchNeedMoreLabModules", u"ResearchNeedPrerequisite",
    u"MoreModuleSlotsNeeded", u"SpaceMineLimitReached", u"StarBaseUpgradeNotEnoughUpgradePoints",
    u"StarBaseUpgradeAlreadyMaxLevel",
    // 140..149
    u"StarBaseUpgradeMaxLevelQueued", u"TitanUpgradeNotEnoughUpgradePoints", u"TitanUpgradeAlreadyMaxLevel",
    u"InvalidModulePlacementPosition", u"AbilityUpgradeAlreadyMaxLevel", u"AbilityUpgradeRequiresHigherLevel",
    u"AbilityUpgradeNoUnspentPoints", u"ShipUpgradeAlreadyMaxLevel", u"ShipUpgradeAlreadyQueuedMaxLevel",
    u"UseAbilityCooldownNotExpired",
    // 150..159
    u"UseAbilityDisabledByDebuff", u"UseAbilityNoAntimatter", u"UseAbilityNoUndockedSquadMembers",
    u"UseAbilityNotEnoughRoomForStarBase", u"UseAbilityCannotUseAbitraryLocationOnEntity",
    u"UseAbilityTooManyStarBases", u"UseAbilityMineIsNotActivated", u"UseAbilityTargetNotInRange",
    u"UseAbilityNoValidObjectType", u"UseAbilityPhaseSpaceTarget",
    // 160..169
    u"UseAbilityNormalSpaceTarget", u"UseAbilityUnmetConstraintCanBeCaptured",
    u"UseAbilityUnmetConstraintCanHaveFighters", u"UseAbilityUnmetConstraintCanHaveShields",
    u"UseAbilityUnmetConstraintCanSpreadWeaponDamage", u"UseAbilityUnmetConstraintCanPhaseDodge",
    u"UseAbilityUnmetConstraintHasAbilityWithCooldown", u"UseAbilityUnmetConstraintHasColonizeAbility",
    u"UseAbilityUnmetConstraintHasAntimatter", u"UseAbilityUnmetConstraintHasPhaseMissiles",
    // 170..179
    u"UseAbilityUnmetConstraintHasPopulation", u"UseAbilityUnmetConstraintHasEnergyWeapons",
    u"UseAbilityUnmetConstraintHasHullDamage", u"UseAbilityUnmetConstraintHasShieldDamage",
    u"UseAbilityUnmetConstraintHasAntiMatterShortage", u"UseAbilityUnmetConstraintHasWeapons",
    u"UseAbilityUnmetConstraintIsCargoShip", u"UseAbilityUnmetConstraintIsExplored",
    u"UseAbilityUnmetConstraintNotIsExplored", u"UseAbilityUnmetConstraintIsResourceExtractor",
    // 180..189
    u"UseAbilityUnmetConstraintIsMovingToLocalOrbitBody", u"UseAbilityUnmetConstraintIsPsi",
    u"UseAbilityUnmetConstraintNotIsTech", u"UseAbilityUnmetConstraintLinkedCargoShip",
    u"UseAbilityUnmetConstraintLinkedSquad", u"UseAbilityUnmetConstraintNotSelf",
    u"UseAbilityUnmetConstraintWithinSolarSystem", u"UseAbilityUnmetConstraintModuleUnderConstruction",
    u"UseAbilityUnmetConstraintModuleIsActivelyBeingConstructed",
    u"UseAbilityUnmetConstraintModuleNotActivelyBeingConstructed",
    // 190..199
    u"UseAbilityUnmetConstraintIsNotHomeworld", u"UseAbilityUnmetConstraintNotInvulnerable",
    u"UseAbilityUnmetConstraintIsInFriendlyGravityWell", u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell",
    u"UseAbilityUnmetConstraintNotIsMinorFactionOwned", u"UseAbilityUnmetConstraintNotIsOutlaw",
    u"UseAbilityUnmetOwnerLinked", u"UseAbilityUnmetOwnerPlayer", u"UseAbilityUnmetOwnerFriendly",
    u"UseAbilityUnmetOwnerHostile",
    // 200..209
    u"UseAbilityUnmetOwnerNoOwner", u"UseAbilityUnmetOwnerAlliedOrEnemy",
    u"UseAbilityUnmetOwnerUncontrolledMinorFaction", u"GameStart", u"GameWin", u"AllyGameWin",
    u"CapitalShipLevelUp", u"AttackTargetInvalidWithNoReason", u"AttackTargetInvalidAsNotDamagableDueToBuffs",
    u"AttackTargetInvalidAsNotEnemy",
    // 210..219
    u"AttackTargetInvalidAsCantFireAtFighters", u"AttackTargetInvalidAsCantMoveAndTargetNotInRange",
    u"AttackTargetInvalidAsCantMoveToTarget", u"AttackTargetInvalidAsCanOnlyAttackStructures",
    u"AttackTargetInvalidAsMustBeInSameOrbitWell", u"AttackTargetInvalidAsNoWeaponsToBombPlanet",
    u"AttackTargetInvalidAsPlanetCantBeBombed", u"ScuttleShipStarted", u"ScuttleShipStopped",
    u"ScuttlePlanetStarted",
    // 220..226
    u"ScuttlePlanetStopped", u"MarketBoom", u"MarketCrash", u"PlayerCultureFlippedEnemyPlanet",
    u"EnvoyTargetPlanetIsNowInvalid", u"OffensiveMissionDiscovered", u"MissionDiscovered",
};
// The array's length comes from its initialisers, so this compares the number of strings written,
// 227, with the enum's Count. It stops the build when an event is added on one side only. It also
// catches a forgotten comma, because adjacent string literals merge into one and leave the table
// an entry short. Two swapped names keep the length and pass, so order has to be checked by hand
// against the enum; the range remarks in the table, one for each ten entries, help with that.
static_assert(sizeof(kGameEventIdNames) / sizeof(kGameEventIdNames[0]) == GameEventId::Count);
}  // namespace

// Looks the value up in the table above, so 203 gives GameStart and 204 gives GameWin. Valid
// values run from 0 to 226, one less than Count, as Count is the number of events and has no name
// of its own. The names are string literals that last as long as the program, so nothing has to be
// freed. Changing the spelling of an entry changes the text seen by each user of this function,
// including those that come through kNames.
const Char* GameEventId::ToString(int value) { return ZV_ENUM_NAME(kGameEventIdNames, value); }
// Describes the enum to code that handles enums in general: a function from value to name, the
// number of values and the type's name. With these, such code can go through 0 to Count - 1 and
// compare names without knowing this type. The initialisers are positional, so they must follow
// the order of the fields in EnumNames. The type's name is a narrow string, unlike the UTF-16
// event names, so the two cannot be exchanged or compared directly.
const EnumNames GameEventId::kNames = {&GameEventId::ToString, GameEventId::Count, "GameEventId"};

}  // namespace Zorv

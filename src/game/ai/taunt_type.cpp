/*
 * Gives each taunt kind its text name, linking the enum's numbers to code that handles kinds by
 * name. The name table is private to this file and is reached through ToString, which kNames
 * bundles with the number of kinds and the type's own name.
 */
#include "game/ai/taunt_type.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// The index is the enum value, so the order must match the enum's: AllianceOfferTrade is 10 there
// and its text is the eleventh here. An entry inserted or moved in one list only would shift the
// names after it.
const Char* const kTauntTypeNames[] = {
    u"AllianceAcceptCeaseFire",
    u"AllianceAcceptPeaceTreaty",
    u"AllianceAcceptTrade",
    u"AllianceAcceptInternalVision",
    u"AllianceAcceptExternalVision",
    u"AllianceAcceptResearchPact",
    u"AllianceAcceptCrystalPact",
    u"AllianceAcceptEfficiencyPact",
    u"AllianceOfferCeaseFire",
    u"AllianceOfferPeaceTreaty",
    u"AllianceOfferTrade",
    u"AllianceOfferInternalVision",
    u"AllianceOfferExternalVision",
    u"AllianceOfferResearchPact",
    u"AllianceOfferCrystalPact",
    u"AllianceOfferEfficiencyPact",
    u"AllianceRejectCeaseFire",
    u"AllianceRejectPeaceTreaty",
    u"AllianceRejectTrade",
    u"AllianceRejectInternalVision",
    u"AllianceRejectExternalVision",
    u"AllianceRejectResearchPact",
    u"AllianceRejectCrystalPact",
    u"AllianceRejectEfficiencyPact",
    u"AllianceBreakCeaseFire",
    u"AllianceBreakPeaceTreaty",
    u"AllianceBreakTrade",
    u"AllianceBreakInternalVision",
    u"AllianceBreakExternalVision",
    u"AllianceBreakResearchPact",
    u"AllianceBreakCrystalPact",
    u"AllianceBreakEfficiencyPact",
    u"AllianceBreakPact",
    u"AllianceOfferPact",
    u"AllianceRejectPact",
    u"AllianceAcceptPact",
    u"AlliancePlayerBrokenPact",
    u"AlliancePactNearBreaking",
    u"AllyBackUpArrived",
    u"AllyBackUpEnRoute",
    u"AllyCapitalShipLost",
    u"AllyPlanetLost",
    u"AllyPlanetUnderAttack",
    u"BountyIncreasedOther",
    u"AllyResourcesReceived",
    u"HostileFleetArrived",
    u"HostilePlanetDestroyed",
    u"PlayerDetectedEnroute",
    u"HostileFleetEnroute",
    u"HostileFleetEnrouteForAttack",
    u"RandomThreat",
    u"RandomFriendly",
    u"AllyDefenseRequest",
    u"AllyAttackRequest",
    u"AllyTradeportRequest",
    u"AllyRequestAccept",
    u"AllyRequestRejectionHasBetterOffer",
    u"AllyRequestRejectionNotHappyEnough",
    u"AllyRequestRejectionAttackingFriend",
    u"AllyRequestRejectionDefendingEnemy",
    u"AllyRequestRejectionNoPath",
    u"AllyRequestOverridden",
    u"AllyRequestFinished",
    u"RejectQuestLike",
    u"RejectQuestNeutral",
    u"RejectQuestHate",
    u"PirateRaidStart",
};
// Stops the build when a kind is added on one side only; both sides give 67. Two swapped names
// keep the count and still compile.
static_assert(sizeof(kTauntTypeNames) / sizeof(kTauntTypeNames[0]) == TauntType::Count);
}  // namespace

const Char* TauntType::ToString(int value) { return ZV_ENUM_NAME(kTauntTypeNames, value); }
// Count is one past the last kind, so the values that have a name end at 66.
const EnumNames TauntType::kNames = {&TauntType::ToString, TauntType::Count, "TauntType"};

}  // namespace Zorv

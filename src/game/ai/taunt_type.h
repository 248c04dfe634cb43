// The kinds of taunt that computer players send; a race's taunt texts are grouped by them.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// Values run without gaps from 0 to PirateRaidStart at 66, which makes Count 67 and lets a value
// index a table directly; Invalid lies outside such a table. The first 32 form four blocks of
// eight, accept, offer, reject and break, each with the treaties in the same order: trade is
// third, so AllianceOfferTrade is 8 + 2 = 10. The general pact kinds from 32 to 35 come in another
// order: break, offer, reject, accept. A new kind goes before Count and needs its text at the same
// place in the name table.
struct TauntType {
    enum Enum : int {
        Invalid = -1,
        AllianceAcceptCeaseFire = 0,
        AllianceAcceptPeaceTreaty,
        AllianceAcceptTrade,
        AllianceAcceptInternalVision,
        AllianceAcceptExternalVision,
        AllianceAcceptResearchPact,
        AllianceAcceptCrystalPact,
        AllianceAcceptEfficiencyPact,
        AllianceOfferCeaseFire,
        AllianceOfferPeaceTreaty,
        AllianceOfferTrade,
        AllianceOfferInternalVision,
        AllianceOfferExternalVision,
        AllianceOfferResearchPact,
        AllianceOfferCrystalPact,
        AllianceOfferEfficiencyPact,
        AllianceRejectCeaseFire,
        AllianceRejectPeaceTreaty,
        AllianceRejectTrade,
        AllianceRejectInternalVision,
        AllianceRejectExternalVision,
        AllianceRejectResearchPact,
        AllianceRejectCrystalPact,
        AllianceRejectEfficiencyPact,
        AllianceBreakCeaseFire,
        AllianceBreakPeaceTreaty,
        AllianceBreakTrade,
        AllianceBreakInternalVision,
        AllianceBreakExternalVision,
        AllianceBreakResearchPact,
        AllianceBreakCrystalPact,
        AllianceBreakEfficiencyPact,
        AllianceBreakPact,
        AllianceOfferPact,
        AllianceRejectPact,
        AllianceAcceptPact,
        AlliancePlayerBrokenPact,
        AlliancePactNearBreaking,
        AllyBackUpArrived,
        AllyBackUpEnRoute,
        AllyCapitalShipLost,
        AllyPlanetLost,
        AllyPlanetUnderAttack,
        BountyIncreasedOther,
        AllyResourcesReceived,
        HostileFleetArrived,
        HostilePlanetDestroyed,
        PlayerDetectedEnroute,
        HostileFleetEnroute,
        HostileFleetEnrouteForAttack,
        RandomThreat,
        RandomFriendly,
        AllyDefenseRequest,
        AllyAttackRequest,
        AllyTradeportRequest,
        AllyRequestAccept,
        AllyRequestRejectionHasBetterOffer,
        AllyRequestRejectionNotHappyEnough,
        AllyRequestRejectionAttackingFriend,
        AllyRequestRejectionDefendingEnemy,
        AllyRequestRejectionNoPath,
        AllyRequestOverridden,
        AllyRequestFinished,
        RejectQuestLike,
        RejectQuestNeutral,
        RejectQuestHate,
        PirateRaidStart,
        Count
    };
    // "Invalid" for -1, the name for 0..66, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    // Built from ToString, Count and the text "TauntType", so a kind added to both the enum and
    // the name table needs no change here.
    static const EnumNames kNames;
};

}  // namespace Zorv

// The rest of the vocabulary research is written in: the research fields, the bool modifier
// types and the lab module roles that gate each field's tiers. The float modifier and research
// planet types are in research_enums.h.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/research/research_enums.h"

namespace Zorv {

struct ResearchField {
    enum Enum : int {
        Invalid = -1,
        Combat = 0,
        Defense,
        NonCombat,
        Diplomacy,
        Artifact,
        Fleet,
        PactBonus,
        ResearchUnlock,
        Count
    };
    // "Invalid" for -1, the stored name for 0..7, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct ResearchBoolModifierType {
    enum Enum : int {
        Invalid = -1,
        AllowGalaxyTravel = 0,
        AllowWormHoleTravel,
        CultureSpreadIsAlwaysVisible,
        HyperspaceDetectionOneJump,
        HyperspaceDetectionTwoJumps,
        HyperspaceDetectionAnyJumps,
        PlanetIsColonizable,
        PlanetsDetectedByCulture,
        AllowNonFactionCommunication,
        AllowResourceDemandAndGifts,
        AllowMissionOffers,
        AllowTradeAlliances,
        AllowPacts,
        AllowAttackEnvoysWithShips,
        AllowAttackEnvoysWithDefenses,
        UnlockPact,
        SetFaction,
        UnlockResearch,
        AllowPirateMissions,
        RemoveRacialRelationPenalty,
        PirateRaidsOneLevelLower,
        SpawnCopyOfPirateRaidsAtRandomPlanet,
        FriendlyInsurgentShipsSpawnedAtHomePlanetWhenEnemyPlanetLiberated,
        FriendlyWithPiratesRebelNeutrals,
        ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls,
        ApplyBuffToPlanetAfterColonization,
        ApplyBuffToPlanetAfterPlayerDestroys,
        ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies,
        ApplyBuffToShipsAfterHyperspace,
        ApplyBuffToPlanetsAfterScuttle,
        DestabilizationProtection,
        CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss,
        StarBasesCanHyperspace,
        StarBasesCanHyperspaceOnlyToPhaseNodes,
        AllowAlliesToUsePhaseGates,
        ResearchVictory,
        StripPlanetsOnScuttle,
        JumpBlockerImmune,
        FriendlyWithPirates,
        FriendlyWithRebelNeutrals,
        Count
    };
    static constexpr int EnumSize = Count;
    // "Invalid" for -1, the stored name for 0..39, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The planet module role types whose built modules count as labs of a research field, in
// order; none for Artifact, PactBonus and ResearchUnlock. Another value reports "false" and
// gives no role.
FixedVector<int, 2> GetLabModuleTypesForResearchField(int field);

}  // namespace Zorv

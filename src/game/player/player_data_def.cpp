/*
 * Moves the presentation records of a race definition between memory and an archive, with one
 * Transfer template per record for both directions. The type given as Io decides whether a call
 * reads or writes, so the order of the calls is the entry order for both. Keys are literals,
 * entries of the name tables, or formats filled in by Key. A table and the array it labels share
 * one index, and static assertions hold the table to the array's count. Explicit instantiations at
 * the end let other source files use the templates.
 */
#include "game/player/player_data_def.h"

#include "game/entity/entity.h"

#include "engine/datastructures/container_archive.h"

namespace Zorv {

namespace {

// A key formed from a format and one text or number, for the records whose keys name their
// entry ("GameEventSound:%s", "capitalShipSlotLevelPicture-%d", ...).
class Key {
public:
    // The text replaces the format's %s, so "elevatorMeshName:%s" with "Bunker" becomes
    // "elevatorMeshName:Bunker".
    Key(const Char* format, const Char* text) { m_Text.Format(format, text); }
    // The number replaces %d, so "shipSlotLevelPicture-%d" with 3 becomes
    // "shipSlotLevelPicture-3".
    Key(const Char* format, int number) { m_Text.Format(format, number); }
    // Lets a temporary Key stand where a key string is expected. The temporary lives until the end
    // of the full expression, which covers the archive call; the pointer must not be kept beyond
    // that.
    operator const Char*() const { return m_Text.CStr(); }

private:
    // Fixed storage, so a formatted key including its inserted name has to fit in 128.
    FixedString<128> m_Text;
};

// A hyperspace set's ten keys, each the prefix followed by the part's own name.
template <class Io>
void TransferPrefixedEffects(Io& io, const Char* prefix, PlayerHyperspaceData::HyperspaceEffects& effects) {
    // With the prefix "titan" this entry is "titanChargeUpEffectName". The charge-up and travel
    // phases have four entries each, the exit phase two, as it has no variants for travel between
    // stars or for destabilized jumps.
    io.SingleLine(Key(u"%sChargeUpEffectName", prefix), effects.chargeUpEffectName);
    io.SingleLine(Key(u"%sChargeUpEffectNameBetweenStars", prefix), effects.chargeUpEffectNameBetweenStars);
    io.SingleLine(Key(u"%sChargeUpEffectNameDestabilized", prefix), effects.chargeUpEffectNameDestabilized);
    io.SingleLine(Key(u"%sChargeUpEffectSoundID", prefix), effects.chargeUpEffectSoundID);
    io.SingleLine(Key(u"%sTravelEffectName", prefix), effects.travelEffectName);
    io.SingleLine(Key(u"%sTravelEffectNameBetweenStars", prefix), effects.travelEffectNameBetweenStars);
    io.SingleLine(Key(u"%sTravelEffectNameDestabilized", prefix), effects.travelEffectNameDestabilized);
    io.SingleLine(Key(u"%sTravelEffectSoundID", prefix), effects.travelEffectSoundID);
    io.SingleLine(Key(u"%sExitEffectName", prefix), effects.exitEffectName);
    io.SingleLine(Key(u"%sExitEffectSoundID", prefix), effects.exitEffectSoundID);
}

// A stored name or brush takes at least its 4-byte length in a binary archive.
constexpr int kMinNameBytes = 4;

// In index order of elevatorMeshNames. The names are also part of the stored keys, so renaming one
// changes the key that a race file must contain.
const Char* const kElevatorTypeNames[] = {
    u"TaxCenter", u"CultureCenter", u"MetalExtractor", u"CrystalExtractor",
    u"Bunker",    u"GoodsFactory",  u"ProductionCenter",
};
// The table takes its size from its entries, so a new elevator type needs both a name here and a
// higher count in the header.
static_assert(sizeof(kElevatorTypeNames) / sizeof(kElevatorTypeNames[0]) ==
              PlayerPlanetElevatorData::kElevatorTypeCount);

// In identifier order; the spellings are the keys of the race files.
const Char* const kSkinBrushNames[] = {
    u"Bandbox",
    u"FogOfWar",
    u"ActionGridSlotBackdrop",
    u"BottomWindowBackdrop",
    u"BottomWindowOverlay",
    u"TopWindowBackdrop",
    u"TopWindowOverlay",
    u"InfoCardAttachedToBottomBackdrop",
    u"InfoCardAttachedToScreenEdgeBackdrop",
    u"TopWindowLeftCapLowRes",
    u"TopWindowLeftCapHighRes",
    u"TopWindowRightCapLowRes",
    u"TopWindowRightCapHighRes",
    u"EmpireWindowBackdrop",
    u"EmpireWindowHighResBackdrop",
    u"QuickMarketBackdrop",
    u"QuickMarketBackdropNoPirates",
    u"UnknownPlanetHUDIcon",
    u"UnknownPlanetHUDSmallIcon",
    u"UnknownPlanetInfoCardIcon",
    u"UnknownPlanetMainViewIcon",
    u"UnknownPlanetPicture",
    u"AutoAttackRangeStateMixed",
    u"AutoAttackRangeStateAllNone",
    u"AutoAttackRangeStateAllLocalArea",
    u"AutoAttackRangeStateAllGravityWell",
    u"CohesionRangeStateMixed",
    u"CohesionRangeStateAllNone",
    u"CohesionRangeStateAllNear",
    u"CohesionRangeStateAllFar",
    u"GroupMoveStateNone",
    u"GroupMoveStateSome",
    u"GroupMoveStateAll",
    u"ZoomInstantContextNear",
    u"ZoomInstantContextFar",
    u"GameEventCategoryPing",
    u"GameEventCategoryProduction",
    u"GameEventCategoryAlliance",
    u"GameEventCategoryThreat",
    u"HUDIconQuest",
    u"HUDIconHappiness",
    u"HUDIconOverlayNotEnoughCredits",
    u"HUDIconOverlayNotEnoughMetal",
    u"HUDIconOverlayNotEnoughCrystal",
    u"HUDIconOverlayNotResearched",
    u"HUDIconOverlayPlanetUpgradePathLastStageUpgraded",
    u"HUDIconOverlayPlanetModuleNoAvailableResourceAsteroids",
    u"HUDIconOverlayPlanetModuleNoTacticalSlotsAvailable",
    u"HUDIconOverlayPlanetModuleNoCivilianSlotsAvailable",
    u"HUDIconOverlayPlanetBuildShipNoFrigateFactories",
    u"HUDIconOverlayPlanetBuildShipNoCapitalShipFactories",
    u"HUDIconOverlayPlanetBuildShipNotEnoughShipSlots",
    u"HUDIconOverlayPlanetBuildShipNotEnoughCapitalShipSlots",
    u"HUDIconOverlayStarBaseUpgradeNotEnoughUpgradePoints",
    u"HUDIconOverlayStarBaseUpgradePathLastStageUpgraded",
    u"HUDIconOverlayInFleet",
    u"AllianceHUDIconTrade",
    u"AllianceHUDIconExternalVision",
    u"AllianceHUDIconInternalVision",
    u"AllianceHUDIconCeaseFire",
    u"AllianceHUDIconPeaceTreaty",
    u"AllianceHUDIconResearchPact",
    u"AllianceHUDIconEfficiencyPact",
    u"AllianceHUDIconAntimatterPact",
    u"AllianceHUDIconArmorPact",
    u"AllianceHUDIconBeamWeaponPact",
    u"AllianceHUDIconCulturePact",
    u"AllianceHUDIconMetalCrystlPact",
    u"AllianceHUDIconThrusterPact",
    u"AllianceHUDIconPhaseJumpPact",
    u"AllianceHUDIconPlanetBombingPact",
    u"AllianceHUDIconShieldPact",
    u"AllianceHUDIconMarketPact",
    u"AllianceHUDIconEnergyWeaponCooldownPact",
    u"AllianceHUDIconMassReductionPact",
    u"AllianceHUDIconSupplyPact",
    u"AllianceHUDIconTacticalSlotsPact",
    u"AllianceHUDIconWeaponCooldownPact",
    u"AllianceHUDIconTradeIncomePact",
    u"ResourceHUDIconCredits",
    u"ResourceHUDIconMetal",
    u"ResourceHUDIconCrystal",
    u"ResourceInfoCardIconCredits",
    u"ResourceInfoCardIconMetal",
    u"ResourceInfoCardIconCrystal",
    u"ResearchFieldButtonIconCombat",
    u"ResearchFieldButtonIconDefense",
    u"ResearchFieldButtonIconNonCombat",
    u"ResearchFieldButtonIconDiplomacy",
    u"ResearchFieldButtonIconFleet",
    u"ResearchFieldButtonIconArtifact",
    u"QuestStatusIconBombAnyPlanet",
    u"QuestStatusIconKillShips",
    u"QuestStatusIconKillCapitalShips",
    u"QuestStatusIconKillCivilianStructures",
    u"QuestStatusIconKillTacticalStructures",
    u"QuestStatusIconSendEnvoy",
    u"OrderInfoCardIconNone",
    u"OrderInfoCardIconAttack",
    u"OrderInfoCardIconMove",
    u"OrderInfoCardIconAbility",
    u"OrderInfoCardIconRetreat",
    u"InfoCardIconAutoCast",
    u"InfoCardIconCombinedPlanetIncome",
    u"InfoCardIconCombinedStarBaseIncome",
    u"InfoCardIconFleetUpkeep",
    u"InfoCardIconCapitalShip",
    u"InfoCardIconFrigate",
    u"InfoCardIconTradeShip",
    u"InfoCardIconRefineryShip",
    u"MainViewIconOverlayCapitalShipLevel0",
    u"MainViewIconOverlayCapitalShipLevel1",
    u"MainViewIconOverlayCapitalShipLevel2",
    u"MainViewIconOverlayCapitalShipLevel3",
    u"MainViewIconOverlayCapitalShipLevel4",
    u"MainViewIconOverlayCapitalShipLevel5",
    u"MainViewIconOverlayCapitalShipLevel6",
    u"MainViewIconOverlayCapitalShipLevel7",
    u"MainViewIconOverlayCapitalShipLevel8",
    u"MainViewIconOverlayCapitalShipLevel9",
    u"EmpireWindowFindIconOwnedColonyShips",
    u"EmpireWindowFindIconOwnedScoutShips",
    u"EmpireWindowFindIconOwnedCapitalShips",
    u"EmpireWindowFindIconOwnedStarbases",
    u"EmpireWindowFindIconOwnedEnvoys",
    u"EmpireWindowFindIconOwnedPlanetsWithResourceAsteroids",
    u"EmpireWindowFindIconOwnedPlanetsWithFactories",
    u"EmpireWindowFindIconOwnedPlanetsWithUpgrades",
    u"EmpireWindowFindIconOwnedPlanetsWithCivilianSlots",
    u"EmpireWindowFindIconPlanetsWithArtifacts",
    u"UserActionIconAttack",
    u"UserActionIconStop",
    u"UserActionIconCreateFleet",
    u"UserActionIconDisbandFleet",
    u"UserActionIconRetreat",
    u"UserActionIconSetRallyPoint",
    u"UserActionIconOpenModulePage0",
    u"UserActionIconOpenModulePage1",
    u"UserActionIconCloseModulePage0",
    u"UserActionIconCloseModulePage1",
    u"UserActionIconOpenPlanetTitanManagement",
    u"UserActionIconClosePlanetTitanManagement",
    u"UserActionIconOpenPlanetCapitalShipManagement",
    u"UserActionIconClosePlanetCapitalShipManagement",
    u"UserActionIconOpenPlanetFrigateManagement0",
    u"UserActionIconOpenPlanetFrigateManagement1",
    u"UserActionIconClosePlanetFrigateManagement0",
    u"UserActionIconClosePlanetFrigateManagement1",
    u"UserActionIconOpenSquadManagement",
    u"UserActionIconCloseSquadManagement",
    u"UserActionIconOpenShipAbilityManagement",
    u"UserActionIconCloseShipAbilityManagement",
    u"UserActionIconOpenShipTacticsManagement",
    u"UserActionIconCloseShipTacticsManagement",
    u"UserActionIconPurchaseCapitalShipLevel",
    u"UserActionIconOpenPlanetUpgradeManagement",
    u"UserActionIconClosePlanetUpgradeManagement",
    u"UserActionIconOpenStarBaseUpgradeManagement",
    u"UserActionIconCloseStarBaseUpgradeManagement",
    u"UserActionIconUpgradePlanetPopulation",
    u"UserActionIconUpdatePlanetInfrastructure",
    u"UserActionIconUpgradePlanetArtifactLevel",
    u"UserActionIconUpgradePlanetHome",
    u"UserActionIconUpgradePlanetCivilianModules",
    u"UserActionIconUpgradePlanetTacticalModules",
    u"UserActionIconUpgradePlanetSocial",
    u"UserActionIconUpgradePlanetIndustry",
    u"UserActionIconUpgradePlanetSmuggler",
    u"UserActionIconBuildResourceAsteroidExtractor",
    u"UserActionIconPing",
    u"UserActionIconPingAllyAttack",
    u"UserActionIconPingAllyDefend",
    u"UserActionIconPingAllyStop",
    u"UserActionIconToggleZoomToCursor",
    u"UserActionIconToggleScuttle",
    u"UserActionIconOpenRenameWindow",
    u"UserActionIconChangeAutoAttackRange",
    u"UserActionIconChangeCohesionRange",
    u"UserActionIconOpenEscapeMenuScreen",
    u"UserActionIconOpenNPCScreen",
    u"UserActionIconOpenRelationshipsScreen",
    u"UserActionIconOpenResearchScreen",
    u"UserActionIconOpenPlayerScreen",
    u"UserActionIconToggleEmpireWindowStacked",
    u"UserActionIconToggleIsAutoPlaceModuleActive",
    u"UserActionIconIncreaseGameSpeed",
    u"UserActionIconDecreaseGameSpeed",
};
// Only the number of names is checked. Two swapped names would still compile, but each brush would
// then be stored and loaded under the other's key.
static_assert(sizeof(kSkinBrushNames) / sizeof(kSkinBrushNames[0]) == PlayerHUDSkinData::kSkinBrushCount);

// In the order of VictoryKind. Each name is set into the middle of four keys, as in
// "hasWonResearchPhraseStringId".
const Char* const kVictoryKindNames[] = {u"Military", u"Flagship", u"Homeworld", u"Diplomatic", u"Research",
                                         u"Occupation"};
static_assert(sizeof(kVictoryKindNames) / sizeof(kVictoryKindNames[0]) ==
              PlayerGameOverWindowData::VictoryKindCount);

}  // namespace

// Both lists give their elements the same key, "randomMeshName"; the count entry before them tells
// the large list from the small one.
template <class Io>
void PlayerDebrisData::Transfer(Io& io) {
    // The limit passed is the capacity of the vector itself, so the two have to change together.
    io.FixedList(u"numRandomMeshNamesLarge", randomMeshNamesLarge, kMaxMeshNames, ElementEntry(u"randomMeshName"),
                 kMinNameBytes);
    io.FixedList(u"numRandomMeshNamesSmall", randomMeshNamesSmall, kMaxMeshNames, ElementEntry(u"randomMeshName"),
                 kMinNameBytes);
}

template <class Io>
void PlayerHyperspaceData::Transfer(Io& io) {
    // The sets go frigate, capital ship, titan, which is the reverse of their declaration in the
    // class. The stored order follows these calls, not the members.
    TransferPrefixedEffects(io, u"frigate", frigateEffects);
    TransferPrefixedEffects(io, u"capitalShip", capitalShipEffects);
    TransferPrefixedEffects(io, u"titan", titanEffects);
    io.Float(u"baseHyperspaceSpeed", baseHyperspaceSpeed);
    io.Float(u"hyperspaceSpeedBetweenStarsMultiplier", hyperspaceSpeedBetweenStarsMultiplier);
    io.Float(u"hyperspaceSpeedToFriendlyOrbitBodiesMultiplier", hyperspaceSpeedToFriendlyOrbitBodiesMultiplier);
    io.Float(u"baseHyperspaceAntiMatterCost", baseHyperspaceAntiMatterCost);
    io.Float(u"baseHyperspaceChargeUpTime", baseHyperspaceChargeUpTime);
}

// Transfer asks this for each event when it reads an old file. An id not listed, including one out
// of range, counts as an event that old files already have.
bool PlayerGameEventData::IsNewerEvent(int gameEventId) {
    switch (gameEventId) {
        case GameEventId::UseAbilityUnmetConstraintHasColonizeAbility:
        case GameEventId::UseAbilityUnmetConstraintNotIsExplored:
        case GameEventId::UseAbilityUnmetConstraintNotIsTech:
        case GameEventId::UseAbilityUnmetConstraintNotIsMinorFactionOwned:
        case GameEventId::UseAbilityUnmetConstraintNotIsOutlaw:
        case GameEventId::UseAbilityUnmetOwnerUncontrolledMinorFaction:
            return true;
        default:
            return false;
    }
}

template <class Io>
void PlayerGameEventData::Transfer(Io& io) {
    // A file without a version entry has version -1 and counts as old.
    bool isOldFile = false;
    // Only a reader asks for the version; when writing, the branch is discarded at compile time
    // and the flag stays false, so no event is left out. Version 192 counts as old and 193 does
    // not.
    if constexpr (Io::Reading) isOldFile = io.Version() < kNewEventsVersion;
    for (int id = 0; id < GameEventId::Count; ++id) {
        // Skipping the call keeps the reader from asking for an entry that an old file does not
        // have, and leaves that sound's slot as it was.
        if (isOldFile && IsNewerEvent(id)) continue;
        // The key carries the event's name rather than its number, so renaming an event changes
        // its key, while renumbering changes only the position of its entry.
        io.SingleLine(Key(u"GameEventSound:%s", GameEventId::ToString(id)), gameEventSounds[id]);
    }
}

// For callers with an unchecked type: 4 gives "Bunker", while 7 and -1 give null. Transfer indexes
// the table directly because its loop stays in range.
const Char* PlayerPlanetElevatorData::GetElevatorTypeName(int type) {
    return type >= 0 && type < kElevatorTypeCount ? kElevatorTypeNames[type] : nullptr;
}

template <class Io>
void PlayerPlanetElevatorData::Transfer(Io& io) {
    // No count is stored, because there is one entry for each type. Type 0 is stored under
    // "elevatorMeshName:TaxCenter".
    for (int type = 0; type < kElevatorTypeCount; ++type) {
        io.String(Key(u"elevatorMeshName:%s", kElevatorTypeNames[type]), elevatorMeshNames[type]);
    }
}

template <class Io>
void PlayerMusicThemeData::Transfer(Io& io) {
    // One element entry serves all four lists, so every sound is stored under "musicTheme", and
    // only the count keys tell the lists apart.
    const ElementEntry theme(u"musicTheme");
    // The cast yields a reference and not a copy, so a read fills the member itself. Unlike the
    // fixed lists of the other records, these are given no maximum count.
    io.List(u"startupMusicThemeCount", static_cast<DynamicVector<SoundID>&>(startupMusicThemes), theme, kMinNameBytes);
    io.List(u"neutralMusicThemeCount", static_cast<DynamicVector<SoundID>&>(neutralMusicThemes), theme, kMinNameBytes);
    io.List(u"scareThemeCount", static_cast<DynamicVector<SoundID>&>(scareThemes), theme, kMinNameBytes);
    io.List(u"announcementCount", static_cast<DynamicVector<SoundID>&>(announcements), theme, kMinNameBytes);
}

// Id 0 gives "Bandbox" and id 186 "UserActionIconDecreaseGameSpeed"; 187 is already past the end
// and gives null.
const Char* PlayerHUDSkinData::GetSkinBrushName(int id) {
    return id >= 0 && id < kSkinBrushCount ? kSkinBrushNames[id] : nullptr;
}

template <class Io>
void PlayerHUDSkinData::Transfer(Io& io) {
    io.SingleLine(u"loadScreenCharacterBrush", loadScreenCharacterBrush);
    // The fleet icons are the only part of the skin with a variable length, at most 10, and are
    // therefore stored with a count.
    io.FixedList(u"fleetIconCount", fleetIcons, kMaxFleetIcons, ElementEntry(u"fleetIcon"), kMinNameBytes);
    // The table entry is the whole key here, with no prefix or format. All 187 brushes go through
    // in id order, so inserting a name in the middle shifts every later brush and needs the same
    // change in the identifiers.
    for (int id = 0; id < kSkinBrushCount; ++id) io.SingleLine(kSkinBrushNames[id], skinBrushes[id]);
}

template <class Io>
void PlayerResearchScreenData::FieldInfo::Transfer(Io& io) {
    // Up to three blocks, each a nested record of its own. The minimum size for names is not
    // passed, since it describes a single name or brush and not a block.
    io.FixedList(u"blockCount", blocks, kMaxBlocks, ElementEntry(u"block"));
}

template <class Io>
void PlayerResearchScreenData::Transfer(Io& io) {
    // fieldInfos has a slot for every research field, but the loop ends after Fleet. The slots
    // behind it are neither written nor changed by a read.
    for (int field = 0; field < kStoredFieldCount; ++field) {
        io.Object(ResearchField::ToString(field), fieldInfos[field]);
    }
    // Levels run from 0 to 8, giving "capitalShipSlotLevelPicture-0" to
    // "capitalShipSlotLevelPicture-8". All nine capital ship pictures come before the first ship
    // picture, so the two loops cannot be merged without changing the stored order.
    for (int level = 0; level < kSlotLevelPictureCount; ++level) {
        io.SingleLine(Key(u"capitalShipSlotLevelPicture-%d", level), capitalShipSlotLevelPictures[level]);
    }
    for (int level = 0; level < kSlotLevelPictureCount; ++level) {
        io.SingleLine(Key(u"shipSlotLevelPicture-%d", level), shipSlotLevelPictures[level]);
    }
    // Set last, when the new layout is in place. Writing leaves the flag alone, so saving the
    // record does not ask for a rebuild of the screen.
    if constexpr (Io::Reading) shouldRefreshResearchScreen = true;
}

template <class Io>
void PlayerAINameData::Transfer(Io& io) {
    // The names live in a growing vector, so no maximum is passed here.
    io.List(u"nameCount", names, ElementEntry(u"name"), kMinNameBytes);
}

// Gives null for a negative kind and for VictoryKindCount, which is the number of kinds and not a
// kind itself.
const Char* PlayerGameOverWindowData::GetVictoryKindName(int kind) {
    return kind >= 0 && kind < VictoryKindCount ? kVictoryKindNames[kind] : nullptr;
}

template <class Io>
void PlayerGameOverWindowData::Transfer(Io& io) {
    io.SingleLine(u"hasWonPicture", hasWonPicture);
    io.SingleLine(u"hasLostPicture", hasLostPicture);
    io.SingleLine(u"themeBackdropBrush", themeBackdropBrush);
    // The first pass stores the status formats only, a won and a lost entry per kind. Kind 1 gives
    // "hasWonFlagshipStatusFormatStringId" and then "hasLostFlagshipStatusFormatStringId".
    for (int kind = 0; kind < VictoryKindCount; ++kind) {
        io.String(Key(u"hasWon%sStatusFormatStringId", kVictoryKindNames[kind]),
                  victoryTexts[kind].hasWonStatusFormatStringId);
        io.String(Key(u"hasLost%sStatusFormatStringId", kVictoryKindNames[kind]),
                  victoryTexts[kind].hasLostStatusFormatStringId);
    }
    // The phrases need a second pass because they follow the status formats of all six kinds. The
    // four texts of one kind lie together in memory but not in the archive.
    for (int kind = 0; kind < VictoryKindCount; ++kind) {
        io.String(Key(u"hasWon%sPhraseStringId", kVictoryKindNames[kind]), victoryTexts[kind].hasWonPhraseStringId);
        io.String(Key(u"hasLost%sPhraseStringId", kVictoryKindNames[kind]), victoryTexts[kind].hasLostPhraseStringId);
    }
}

// The header only declares these templates, while its inline ReadContents and WriteContents depend
// on them. Instantiating both directions here gives other source files something to link against
// and keeps the tables and Key private to this one.
#define ZV_PLAYER_DATA_TRANSFER(Record)              \
    template void Record::Transfer(ArchiveReader&); \
    template void Record::Transfer(ArchiveWriter&);
// A record whose Transfer is defined in this file needs a line here, nested ones such as FieldInfo
// included. PlayerShieldData, BlockInfo and PlayerDataDef have theirs in the header and need none.
ZV_PLAYER_DATA_TRANSFER(PlayerDebrisData)
ZV_PLAYER_DATA_TRANSFER(PlayerHyperspaceData)
ZV_PLAYER_DATA_TRANSFER(PlayerGameEventData)
ZV_PLAYER_DATA_TRANSFER(PlayerPlanetElevatorData)
ZV_PLAYER_DATA_TRANSFER(PlayerMusicThemeData)
ZV_PLAYER_DATA_TRANSFER(PlayerHUDSkinData)
ZV_PLAYER_DATA_TRANSFER(PlayerResearchScreenData::FieldInfo)
ZV_PLAYER_DATA_TRANSFER(PlayerResearchScreenData)
ZV_PLAYER_DATA_TRANSFER(PlayerAINameData)
ZV_PLAYER_DATA_TRANSFER(PlayerGameOverWindowData)
#undef ZV_PLAYER_DATA_TRANSFER

const PlayerHyperspaceData::HyperspaceEffects& PlayerHyperspaceData::GetHyperspaceEffects(const Entity* entity) const {
    // Tested before the capital ship, so an entity that offers both interfaces gets the titan set.
    // The result refers to a member of this record and is valid only as long as the record is.
    if (entity != nullptr && (entity->GetITitanPtr() != nullptr || entity->GetIStarBasePtr() != nullptr)) return titanEffects;
    if (entity != nullptr && entity->GetICapitalShipPtr() != nullptr) return capitalShipEffects;
    // A null entity fails both tests above and ends here as well, so the caller gets a usable set
    // in every case.
    return frigateEffects;
}

}  // namespace Zorv

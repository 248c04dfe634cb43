/*
 * Moves research modifiers between objects and archives, with one Transfer template per class
 * serving both reading and writing, so the two directions cannot drift apart. The modifier type
 * goes first because it decides which extra fields follow. Fields that do not belong to the type
 * are left untouched and keep the value they had.
 */
#include "game/research/research_modifier_tables.h"

#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_constants.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

template <class Io>
void ResearchFloatModifierTable::Transfer(Io& io) {
    using Type = ResearchFloatModifierType;
    io.Enum(u"modifierType", modifierType, Type::kNames);
    io.Float(u"baseValue", baseValue);
    io.Float(u"perLevelValue", perLevelValue);
    switch (modifierType) {
        case Type::PlanetPopulationCapAdjustment:
            io.Enum(u"linkedPlanetType", linkedPlanetType, ResearchPlanetType::kNames);
            break;
        case Type::PlanetUpgradeBuildRateAdjustment:
        case Type::PlanetUpgradeCostAdjustment:
            io.Enum(u"linkedPlanetUpgradeType", linkedPlanetUpgradeType, PlanetUpgradePathType::kNames);
            break;
        default:
            // This is a range test on enum order: a type placed between these two ends would also
            // carry a weapon class. WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases comes
            // after the range and has none.
            if (modifierType >= Type::WeaponDamageAdjustment &&
                modifierType <= Type::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed) {
                io.Enum(u"linkedWeaponClass", linkedWeaponClass, WeaponClassType::kNames);
            }
            break;
    }
}

template <class Io>
void ResearchBoolModifierTable::Transfer(Io& io) {
    using Type = ResearchBoolModifierType;
    io.Enum(u"modifierType", modifierType, Type::kNames);
    switch (modifierType) {
        case Type::PlanetIsColonizable:
            io.Enum(u"linkedPlanetType", linkedPlanetType, ResearchPlanetType::kNames);
            break;
        case Type::UnlockPact:
            io.Enum(u"allianceType", allianceType, AllianceType::kNames);
            io.SingleLine(u"pactUnlockEntityDefName", pactUnlockEntityDefName);
            break;
        case Type::SetFaction:
            io.String(u"factionNameID", factionNameID);
            break;
        case Type::UnlockResearch:
            io.SingleLine(u"researchUnlockDefName", researchUnlockDefName);
            break;
        default:
            // Also a range test, so the buff types must stay next to each other in the enum. An
            // unset type of -1 falls below it and moves no extra field.
            if (modifierType >= Type::ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls &&
                modifierType <= Type::ApplyBuffToPlanetsAfterScuttle) {
                io.SingleLine(u"buffToApply", buffToApply);
            }
            break;
    }
}

// The template bodies are visible only in this file, so both archive directions are instantiated
// here for callers elsewhere. Another archive class would need its own lines, or linking would
// fail.
template void ResearchFloatModifierTable::Transfer(ArchiveReader&);
template void ResearchFloatModifierTable::Transfer(ArchiveWriter&);
template void ResearchBoolModifierTable::Transfer(ArchiveReader&);
template void ResearchBoolModifierTable::Transfer(ArchiveWriter&);

}  // namespace Zorv

// What one research subject grants: a float modifier with its base and per-level value, or a
// bool modifier (a switch) with the one extra value its type needs.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"

namespace Zorv {

// "modifierType", "baseValue", "perLevelValue", then the linked value of the three linked
// groups only: "linkedPlanetType" (PlanetPopulationCapAdjustment), "linkedPlanetUpgradeType"
// (the two planet upgrade types) or "linkedWeaponClass" (the eight weapon types).
class ResearchFloatModifierTable : public Archivable {
public:
    ResearchFloatModifierTable() = default;
    virtual ~ResearchFloatModifierTable() = default;
    ResearchFloatModifierTable(const ResearchFloatModifierTable&) = default;
    ResearchFloatModifierTable& operator=(const ResearchFloatModifierTable&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The value at a research level: baseValue + level * perLevelValue.
    float GetValue(int level) const { return baseValue + static_cast<float>(level) * perLevelValue; }

    int modifierType = -1;
    float baseValue = -1.0f;
    float perLevelValue = -1.0f;
    int linkedPlanetUpgradeType = -1;
    int linkedPlanetType = -1;
    int linkedWeaponClass = -1;
};

// "modifierType", then by the type: "linkedPlanetType" (PlanetIsColonizable); "allianceType"
// and "pactUnlockEntityDefName" (UnlockPact); "factionNameID" (SetFaction);
// "researchUnlockDefName" (UnlockResearch); "buffToApply" (the six buff types).
class ResearchBoolModifierTable : public Archivable {
public:
    ResearchBoolModifierTable() = default;
    virtual ~ResearchBoolModifierTable() = default;
    ResearchBoolModifierTable(const ResearchBoolModifierTable&) = default;
    ResearchBoolModifierTable& operator=(const ResearchBoolModifierTable&) = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    int modifierType = -1;
    int linkedPlanetType = -1;
    // Set only by reading an UnlockPact modifier.
    int allianceType = -1;
    EntityDefName pactUnlockEntityDefName;
    FixedString<256> factionNameID;
    EntityDefName researchUnlockDefName;
    EntityDefName buffToApply;
};

}  // namespace Zorv

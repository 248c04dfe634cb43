// The definition of a playable race: its name and type, what it builds, its presentation
// records, its diplomacy words, research fields, player themes, relations towards other races
// and factions, and its default faction. A "Player" definition file holds exactly this.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/player/player_constants.h"
#include "game/player/player_data_def.h"
#include "game/player/player_def_entities.h"
#include "game/player/player_diplomacy_def.h"

namespace Zorv {

// How one faction regards another: a range the player state draws its value from.
class FactionRelationsModifier : public Archivable {
public:
    FactionRelationsModifier() = default;
    virtual ~FactionRelationsModifier() = default;
    FactionRelationsModifier(const FactionRelationsModifier&) = default;
    FactionRelationsModifier& operator=(const FactionRelationsModifier&) = default;

    // "factionNameID", "otherFactionNameID" (both registered faction names), "modifierMin",
    // "modifierMax".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    int factionNameIndex = -1;
    int otherFactionNameIndex = -1;
    float modifierMin = 0.0f;
    float modifierMax = 0.0f;
};

// How a race regards another race, refined per pair of factions.
class RaceRelationsModifier : public Archivable {
public:
    RaceRelationsModifier() = default;
    virtual ~RaceRelationsModifier() = default;
    RaceRelationsModifier(const RaceRelationsModifier&) = default;
    RaceRelationsModifier& operator=(const RaceRelationsModifier&) = default;

    // "raceNameID" (a registered race name), "modifierMin", "modifierMax",
    // "factionRelationsModCount" and one "factionRelationsModifier" per element.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    int raceNameIndex = -1;
    float modifierMin = 0.0f;
    float modifierMax = 0.0f;
    DynamicArray<FactionRelationsModifier> factionRelationsModifiers;
};

// The values one player drew from those ranges (kept in the player's saved state).
class RaceFactionRelationsModifier : public Archivable {
public:
    RaceFactionRelationsModifier() = default;
    virtual ~RaceFactionRelationsModifier() = default;
    RaceFactionRelationsModifier(const RaceFactionRelationsModifier&) = default;
    RaceFactionRelationsModifier& operator=(const RaceFactionRelationsModifier&) = default;

    // "raceMod", "factionModCount" and one "factionMod" per element.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    float raceMod = 0.0f;
    DynamicArray<float> factionMod;
};

class IPlayerDef : public PlayerDataDef, public PlayerDiplomacyDef {
public:
    static constexpr int kMaxResearchFields = 8;
    // Files before this version store the race type as the bool "isPsi".
    static constexpr int kRaceTypeByNameVersion = 193;

    IPlayerDef() = default;
    virtual ~IPlayerDef() = default;

    // Reading or writing through either base reads or writes the whole record.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedString<256> raceNameStringID;
    int raceNameIndex = -1;
    bool canColonize = false;
    int playerRaceType = PlayerRaceType::Invalid;
    bool isSelectable = false;
    int selectablePriorty = 0;
    FixedString<256> randomCapitalShipNamePrefix;
    FixedString<256> randomStarBaseNamePrefix;
    PlayerDefEntities entities;
    FixedVector<FixedString<256>, kMaxResearchFields> fields;
    FixedString<256> playerThemeGroupName;
    FixedString<256> playerPictureGroupName;
    DynamicArray<RaceRelationsModifier> raceRelationsModifiers;
    int defaultFactionNameIndex = -1;
};

}  // namespace Zorv

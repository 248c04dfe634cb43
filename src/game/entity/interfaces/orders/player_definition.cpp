#include "game/entity/interfaces/orders/player_definition.h"

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"
#include "game/player/name_registries.h"

namespace Zorv {

namespace {

// A stored name or nested record takes at least a 4-byte value in a binary archive.
constexpr int kMinElementBytes = 4;

// A race or faction named in the file by its text and held as its registry position: reading
// registers the text (an empty text gives -1), writing writes the registry's text back, or
// the empty text with the assertion when the position is outside the registry.
template <class Io>
void TransferRegisteredName(Io& io, const Char* key, NameRegistry& registry, int& index, const Char* assertText) {
    FixedString<256> name;
    if constexpr (Io::Writing) {
        const bool isInRegistry = index > -1 && index < registry.Size();
        ZV_ASSERT_MSG(isInRegistry, assertText);
        if (isInRegistry) name = registry.Get(index);
    }
    io.String(key, name);
    if constexpr (Io::Reading) index = registry.Register(name.CStr());
}

constexpr const Char* kRaceIndexAssert = u"raceNameIndex > -1 && raceNameIndex < races.Size()";
constexpr const Char* kFactionIndexAssert = u"factionNameIndex > -1 && factionNameIndex < factions.Size()";
// A relations list with a negative count is read as an empty one, after this report.
constexpr const Char* kNegativeSizeAssert = u"newSize >= 0";

}  // namespace

template <class Io>
void FactionRelationsModifier::Transfer(Io& io) {
    TransferRegisteredName(io, u"factionNameID", GetFactionNameRegistry(), factionNameIndex, kFactionIndexAssert);
    TransferRegisteredName(io, u"otherFactionNameID", GetFactionNameRegistry(), otherFactionNameIndex,
                           kFactionIndexAssert);
    io.Float(u"modifierMin", modifierMin);
    io.Float(u"modifierMax", modifierMax);
}

template <class Io>
void RaceRelationsModifier::Transfer(Io& io) {
    TransferRegisteredName(io, u"raceNameID", GetRaceNameRegistry(), raceNameIndex, kRaceIndexAssert);
    io.Float(u"modifierMin", modifierMin);
    io.Float(u"modifierMax", modifierMax);
    io.LenientDynamicArray(u"factionRelationsModCount", factionRelationsModifiers,
                           ElementEntry(u"factionRelationsModifier"), kMinElementBytes, kNegativeSizeAssert);
}

template <class Io>
void RaceFactionRelationsModifier::Transfer(Io& io) {
    io.Float(u"raceMod", raceMod);
    io.LenientDynamicArray(u"factionModCount", factionMod, ElementEntry(u"factionMod"), kMinElementBytes,
                           kNegativeSizeAssert);
}

template <class Io>
void IPlayerDef::Transfer(Io& io) {
    io.String(u"raceNameStringID", raceNameStringID);
    if constexpr (Io::Reading) raceNameIndex = GetRaceNameRegistry().Register(raceNameStringID.CStr());
    io.Bool(u"canColonize", canColonize);
    bool isOldRaceType = false;
    if constexpr (Io::Reading) isOldRaceType = io.Version() < kRaceTypeByNameVersion;
    if (isOldRaceType) {
        bool isPsi = false;
        io.Bool(u"isPsi", isPsi);
        playerRaceType = isPsi ? PlayerRaceType::Psi : PlayerRaceType::Other;
    } else {
        io.Enum(u"playerRaceType", playerRaceType, PlayerRaceType::kNames);
    }
    io.Bool(u"isSelectable", isSelectable);
    io.Int(u"selectablePriorty", selectablePriorty);
    io.String(u"randomCapitalShipNamePrefix", randomCapitalShipNamePrefix);
    io.String(u"randomStarBaseNamePrefix", randomStarBaseNamePrefix);
    io.Object(u"entities", entities);
    PlayerDataDef::Transfer(io);
    // The two prefixes; reading then builds the taunt table.
    PlayerDiplomacyDef::Transfer(io);
    io.LenientFixedList(u"numResearchFields", fields, kMaxResearchFields, ElementEntry(u"field"), kMinElementBytes);
    io.String(u"playerThemeGroupName", playerThemeGroupName);
    io.String(u"playerPictureGroupName", playerPictureGroupName);
    io.LenientDynamicArray(u"raceRelationsModCount", raceRelationsModifiers, ElementEntry(u"raceRelationsModifier"),
                           kMinElementBytes, kNegativeSizeAssert);
    TransferRegisteredName(io, u"defaultFactionNameID", GetFactionNameRegistry(), defaultFactionNameIndex,
                           kFactionIndexAssert);
}

template void FactionRelationsModifier::Transfer(ArchiveReader&);
template void FactionRelationsModifier::Transfer(ArchiveWriter&);
template void RaceRelationsModifier::Transfer(ArchiveReader&);
template void RaceRelationsModifier::Transfer(ArchiveWriter&);
template void RaceFactionRelationsModifier::Transfer(ArchiveReader&);
template void RaceFactionRelationsModifier::Transfer(ArchiveWriter&);
template void IPlayerDef::Transfer(ArchiveReader&);
template void IPlayerDef::Transfer(ArchiveWriter&);

}  // namespace Zorv

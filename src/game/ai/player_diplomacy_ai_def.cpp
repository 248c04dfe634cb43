/*
 * Supplies the enum names, the zero starting values and the faction-name exchange for the
 * diplomacy tuning record. The strings from the two name lookups also serve as archive keys in the
 * header's Transfer, so changing a spelling changes the data format. Faction names bypass the
 * record and pass between the archive and the shared registry.
 */
#include "game/ai/player_diplomacy_ai_def.h"

#include "engine/debug/assert.h"
#include "game/player/name_registries.h"

namespace Zorv {

const Char* RelationshipLevel::ToString(int value) {
    // Entries follow the enum's order. One left out would not stop the build: the last slot would
    // simply be null.
    static const Char* const kNames[Count] = {u"Hateful",  u"Abysmal",     u"Warming",    u"Neutral",   u"Friendly",
                                              u"Peaceful", u"Cooperative", u"Beneficial", u"Symbiotic", u"Devoted"};
    if (value >= 0 && value < Count) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const Char* MilitaryActionType::ToString(int value) {
    static const Char* const kNames[Count] = {u"KilledShip", u"KilledCivilianStructure", u"KilledTacticalStructure",
                                              u"KilledPlanet", u"KilledStarbase"};
    // Invalid is -1 and would fail the range check below, so it is answered first, without an
    // assert.
    if (value == Invalid) return u"Invalid";
    if (value >= 0 && value < Count) return kNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

PlayerDiplomacyAIDef::TreatyRelationshipChangeArray::TreatyRelationshipChangeArray() {
    for (int i = 0; i < kBasicAllianceCount; ++i) (*this)[i] = 0.0f;
}

namespace {
template <int N>
void Zero(FixedArray<float, N>& values) {
    for (int i = 0; i < N; ++i) values[i] = 0.0f;
}
}  // namespace

PlayerDiplomacyAIDef::PlayerDiplomacyAIDef() {
    // A float table added to the class needs its own line here; scalars and the treaty arrays zero
    // themselves.
    Zero(breakRelationshipThreshold);
    Zero(relationshipRequirement);
    Zero(breakRelationshipPenalty);
    Zero(diplomacyPointsForRelationship);
    Zero(diplomacyPointsForPactCount);
    Zero(diplomaticVictoryForPlayerCount);
    Zero(aiDiplomaticPointBonusScalar);
    Zero(flavorTextLevel);
    Zero(relationshipLevelMissionBonus);
}

void PlayerDiplomacyAIDef::ReadFactionNames(Archive& archive) {
    ArchiveReader io(archive);
    int count = 0;
    io.Count(u"FactionCount", count);
    NameRegistry& factions = GetFactionNameRegistry();
    // Testing HasFailed before each name ends the loop early when the archive breaks, however
    // large the count.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        FixedString<256> name;
        io.String(u"FactionName", name);
        // Register appends only a name that is not empty and not listed yet.
        factions.Register(name.CStr());
    }
}

void PlayerDiplomacyAIDef::WriteFactionNames(Archive& archive) {
    const NameRegistry& factions = GetFactionNameRegistry();
    archive.WriteInt(u"FactionCount", factions.Size());
    for (int i = 0; i < factions.Size(); ++i) archive.WriteString(u"FactionName", factions.Get(i), 256);
}

}  // namespace Zorv

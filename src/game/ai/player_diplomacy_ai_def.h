// Every tuning value of the diplomacy computer player ("playerDiplomacyAIDef" of the gameplay
// constants): relationship thresholds and penalties by alliance type, diplomatic points,
// military and trade terms, relationship levels, the quest definitions by type and level, and
// the faction names, which go to the faction-name registry rather than into the record.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"

namespace Zorv {

// Values run from 0 to 9 without gaps, so a level indexes flavorTextLevel and
// relationshipLevelMissionBonus directly. Its name is also part of those tables' archive keys, so
// a new level needs a name in ToString and adds a key to each table.
struct RelationshipLevel {
    enum Enum : int {
        Hateful = 0,
        Abysmal,
        Warming,
        Neutral,
        Friendly,
        Peaceful,
        Cooperative,
        Beneficial,
        Symbiotic,
        Devoted,
        Count
    };
    // The names; any other value is reported ("false") and gives null.
    static const Char* ToString(int value);
};

// Count is 5 because Invalid sits below zero and takes no slot. It sizes militaryActionChanges, so
// Invalid must never be used as an index there.
struct MilitaryActionType {
    enum Enum : int {
        Invalid = -1,
        KilledShip = 0,
        KilledCivilianStructure,
        KilledTacticalStructure,
        KilledPlanet,
        KilledStarbase,
        Count
    };
    // Invalid gives "Invalid" without a report; any other value outside 0 to Count - 1 asserts and
    // gives null. Transfer uses the result as an object key.
    static const Char* ToString(int value);
};

// Reading and writing share one Transfer template in this class and in each nested one. A field
// added there is handled in both directions under the same key, so the two cannot drift apart.
class PlayerDiplomacyAIDef : public Archivable {
public:
    // Tables of this size cover alliance types 0 to 4 only, while those sized by
    // AllianceType::Count cover the whole enum. Check the type against this bound before indexing
    // the shorter ones.
    static constexpr int kBasicAllianceCount = 5;
    // Slot 0 stands for one pact, so slot i is stored under the number i + 1, up to 12.
    static constexpr int kPactCountEntries = 12;
    // Slot 0 stands for two players, so the slots cover 2 to 10 players.
    static constexpr int kVictoryPlayerCounts = 9;

    class MilitaryActionTypeRelationshipChange : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"AllyKilled", AllyKilled);
            io.Float(u"EnemyKilled", EnemyKilled);
        }
        float AllyKilled = 0.0f;
        float EnemyKilled = 0.0f;
    };

    // Five floats by the basic alliance types' names.
    class TreatyRelationshipChangeArray : public FixedArray<float, kBasicAllianceCount>, public Archivable {
    public:
        TreatyRelationshipChangeArray();
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        // The keys are the bare alliance names with no prefix. The ally and enemy arrays therefore
        // use the same keys and are told apart only by the object that encloses them in the outer
        // Transfer.
        template <class Io>
        void Transfer(Io& io) {
            for (int i = 0; i < kBasicAllianceCount; ++i) io.Float(AllianceType::ToString(i), (*this)[i]);
        }
    };

    // The quest definition of each level, lowest first.
    class QuestLevelInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            // The lambda's first parameter is auto because the reader and the writer are different
            // types. A name's position in the list is its level, so reordering entries changes
            // which quest a level gets.
            io.List(u"QuestDefNameCount", questDefNames,
                    [](auto& each, EntityDefName& name) { each.SingleLine(u"QuestDefName", name); });
        }
        std::vector<EntityDefName> questDefNames;
    };

    PlayerDiplomacyAIDef();
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The body follows the class in this header because each Io type that is used needs the full
    // definition to instantiate it.
    template <class Io>
    void Transfer(Io& io);

    FixedArray<float, AllianceType::Count> breakRelationshipThreshold;
    FixedArray<float, AllianceType::Count> relationshipRequirement;
    FixedArray<float, AllianceType::Count> breakRelationshipPenalty;
    FixedArray<float, kBasicAllianceCount> diplomacyPointsForRelationship;
    FixedArray<float, kPactCountEntries> diplomacyPointsForPactCount;
    // Index with the player count minus 2: a game of four players uses slot 2.
    FixedArray<float, kVictoryPlayerCounts> diplomaticVictoryForPlayerCount;
    FixedArray<float, PlayerAIDifficulty::Count> aiDiplomaticPointBonusScalar;
    float timeBetweenTreatyOffers = 0.0f;
    float timeBetweenQuests = 0.0f;
    float maxRelationship = 0.0f;
    float rejectMissionsPenalty = 0.0f;
    float rejectMissionsMin = 0.0f;
    float militaryActionsMin = 0.0f;
    float militaryActionsMax = 0.0f;
    float militaryActionsDecayRate = 0.0f;
    FixedArray<MilitaryActionTypeRelationshipChange, MilitaryActionType::Count> militaryActionChanges;
    // The length comes from the data and the vector starts empty, so check its size before
    // indexing.
    std::vector<float> adjacentTerritoryModifiers;
    float aggressivenessModifierMax = 0.0f;
    float aggressivenessModifierMin = 0.0f;
    float aggressivenessModifierIncrement = 0.0f;
    float raceRelationsIncrement = 0.0f;
    float factionRelationsIncrement = 0.0f;
    float militaryPresenceMin = 0.0f;
    float militaryPresenceMax = 0.0f;
    TreatyRelationshipChangeArray allyTreatyRelationshipChanges;
    TreatyRelationshipChangeArray enemyTreatyRelationshipChanges;
    // Sized by the data like the other modifier list, and not tied to kPactCountEntries; the ally
    // and enemy lists may differ in length.
    std::vector<float> allyPactCountRelationshipChanges;
    std::vector<float> enemyPactCountRelationshipChanges;
    float creditsGivenRelationshipRatio = 0.0f;
    float metalGivenRelationshipRatio = 0.0f;
    float crystalGivenRelationshipRatio = 0.0f;
    float resourceGivenMax = 0.0f;
    float resourceGivenChangeRate = 0.0f;
    float tradeBonusRatePerTrip = 0.0f;
    float tradeBonusCap = 0.0f;
    float tradeBonusDecayRate = 0.0f;
    float planetaryEnvoyBonusDecayRate = 0.0f;
    float planetaryEnvoyBonusMax = 0.0f;
    float planetaryEnvoyBonusTimeout = 0.0f;
    float questTimeoutRatio = 0.0f;
    FixedArray<float, RelationshipLevel::Count> flavorTextLevel;
    FixedArray<float, RelationshipLevel::Count> relationshipLevelMissionBonus;
    float aiBonusMax = 0.0f;
    float aiBonusRate = 0.0f;
    // The outer index is the quest type and the inner list is ordered by level, so each type can
    // have its own number of levels.
    FixedArray<QuestLevelInfo, QuestType::Count> questLevelInfos;

private:
    // Each slot gets its own key, made by putting the name of its index into the format's single
    // %s. With flavorTextLevel, slot 3 becomes "flavorTextLevel:Neutral". N comes from the table,
    // not the enum, so nameOf must return a name for every index from 0 to N - 1, and the finished
    // key must fit the 96-character buffer.
    template <class Io, int N>
    static void TransferByName(Io& io, const Char* format, FixedArray<float, N>& values, const Char* (*nameOf)(int)) {
        for (int i = 0; i < N; ++i) {
            FixedString<96> key;
            key.Format(format, nameOf(i));
            io.Float(key.CStr(), values[i]);
        }
    }
    // Works like TransferByName with a number in the key: slot i is stored under first + i, which
    // lets a table start at the lowest count that has a meaning. The format needs one %d.
    template <class Io, int N>
    static void TransferByNumber(Io& io, const Char* format, FixedArray<float, N>& values, int first) {
        for (int i = 0; i < N; ++i) {
            FixedString<96> key;
            key.Format(format, first + i);
            io.Float(key.CStr(), values[i]);
        }
    }
    // countKey labels the list as a whole, while each element uses the same key, "modifier".
    // Elements are therefore told apart by position alone.
    template <class Io>
    static void TransferModifiers(Io& io, const Char* countKey, std::vector<float>& values) {
        io.List(countKey, values, [](auto& each, float& value) { each.Float(u"modifier", value); });
    }
    // "FactionCount" and "FactionName": read into the faction-name registry (new, non-empty
    // names appended), written from it.
    void ReadFactionNames(Archive& archive);
    void WriteFactionNames(Archive& archive);
};

// The order of these calls is the order in which fields are written and asked for. Keep a new
// field's place the same for existing data, and give it a default in the class or constructor.
template <class Io>
void PlayerDiplomacyAIDef::Transfer(Io& io) {
    TransferByName(io, u"breakRelationshipThreshold:%s", breakRelationshipThreshold, &AllianceType::ToString);
    TransferByName(io, u"relationshipRequirement:%s", relationshipRequirement, &AllianceType::ToString);
    TransferByName(io, u"breakRelationshipPenalty:%s", breakRelationshipPenalty, &AllianceType::ToString);
    // This table has five slots, so only the first five alliance names produce keys, unlike the
    // three tables above.
    TransferByName(io, u"diplomacyPointsForRelationship:%s", diplomacyPointsForRelationship, &AllianceType::ToString);
    // Starting at 1 gives the keys "diplomacyPointsForPactCount:1" to
    // "diplomacyPointsForPactCount:12".
    TransferByNumber(io, u"diplomacyPointsForPactCount:%d", diplomacyPointsForPactCount, 1);
    // Starting at 2 gives keys ending in 2 to 10; slot 8 is written as 2 + 8 = 10.
    TransferByNumber(io, u"diplomaticVictoryForPlayerCount:%d", diplomaticVictoryForPlayerCount, 2);
    TransferByName(io, u"aiDiplomaticPointBonusScalar:%s", aiDiplomaticPointBonusScalar, &PlayerAIDifficulty::ToString);
    io.Float(u"timeBetweenTreatyOffers", timeBetweenTreatyOffers);
    io.Float(u"timeBetweenQuests", timeBetweenQuests);
    io.Float(u"maxRelationship", maxRelationship);
    io.Float(u"rejectMissionsPenalty", rejectMissionsPenalty);
    io.Float(u"rejectMissionsMin", rejectMissionsMin);
    io.Float(u"militaryActionsMin", militaryActionsMin);
    io.Float(u"militaryActionsMax", militaryActionsMax);
    io.Float(u"militaryActionsDecayRate", militaryActionsDecayRate);
    // Each object's key is the plain action name, such as "KilledShip", with AllyKilled and
    // EnemyKilled inside it.
    for (int i = 0; i < MilitaryActionType::Count; ++i) io.Object(MilitaryActionType::ToString(i), militaryActionChanges[i]);
    TransferModifiers(io, u"adjacentTerritoryModifiers", adjacentTerritoryModifiers);
    io.Float(u"aggressivenessModifierMax", aggressivenessModifierMax);
    io.Float(u"aggressivenessModifierMin", aggressivenessModifierMin);
    io.Float(u"aggressivenessModifierIncrement", aggressivenessModifierIncrement);
    io.Float(u"raceRelationsIncrement", raceRelationsIncrement);
    io.Float(u"factionRelationsIncrement", factionRelationsIncrement);
    io.Float(u"militaryPresenceMin", militaryPresenceMin);
    io.Float(u"militaryPresenceMax", militaryPresenceMax);
    io.Object(u"allyTreatyRelationshipChanges", allyTreatyRelationshipChanges);
    io.Object(u"enemyTreatyRelationshipChanges", enemyTreatyRelationshipChanges);
    TransferModifiers(io, u"allyPactCountRelationshipChanges", allyPactCountRelationshipChanges);
    TransferModifiers(io, u"enemyPactCountRelationshipChanges", enemyPactCountRelationshipChanges);
    io.Float(u"creditsGivenRelationshipRatio", creditsGivenRelationshipRatio);
    io.Float(u"metalGivenRelationshipRatio", metalGivenRelationshipRatio);
    io.Float(u"crystalGivenRelationshipRatio", crystalGivenRelationshipRatio);
    io.Float(u"resourceGivenMax", resourceGivenMax);
    io.Float(u"resourceGivenChangeRate", resourceGivenChangeRate);
    io.Float(u"tradeBonusRatePerTrip", tradeBonusRatePerTrip);
    io.Float(u"tradeBonusCap", tradeBonusCap);
    io.Float(u"tradeBonusDecayRate", tradeBonusDecayRate);
    io.Float(u"planetaryEnvoyBonusDecayRate", planetaryEnvoyBonusDecayRate);
    io.Float(u"planetaryEnvoyBonusMax", planetaryEnvoyBonusMax);
    io.Float(u"planetaryEnvoyBonusTimeout", planetaryEnvoyBonusTimeout);
    io.Float(u"questTimeoutRatio", questTimeoutRatio);
    TransferByName(io, u"flavorTextLevel:%s", flavorTextLevel, &RelationshipLevel::ToString);
    TransferByName(io, u"relationshipLevelMissionBonus:%s", relationshipLevelMissionBonus, &RelationshipLevel::ToString);
    io.Float(u"aiBonusMax", aiBonusMax);
    io.Float(u"aiBonusRate", aiBonusRate);
    for (int i = 0; i < QuestType::Count; ++i) {
        FixedString<96> key;
        // The type's name goes in the middle of the key, between "QuestType" and "LevelInfos", and
        // the result names an object holding that type's list.
        key.Format(u"QuestType%sLevelInfos", QuestType::ToString(i));
        io.Object(key.CStr(), questLevelInfos[i]);
    }
    // The choice is made at compile time, so each Io type instantiates only its own branch.
    // Reading has an effect beyond this record, since it can add names to the shared registry;
    // writing stores whatever the registry holds at that moment, not just names this record read.
    if constexpr (Io::Reading) {
        ReadFactionNames(io.GetArchive());
    } else {
        WriteFactionNames(io.GetArchive());
    }
}

}  // namespace Zorv

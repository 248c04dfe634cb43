/*
 * Holds the out-of-line parts of the constants sections: constructors that fill fixed arrays, the
 * check after a visibility read, the transfer of the outlaw section, and the built-in counter
 * table. Reading the outlaw section first looks at the archive version and then follows an old or
 * a current key sequence, while writing produces the current one alone. Both directions go through
 * two private helper templates, one for the icon offsets and one for the plain values, so those
 * keys are listed once. The counter table is filled at construction and takes nothing from an
 * archive.
 */
#include "game/entity/support/gameplay_constants_sections.h"

#include <initializer_list>

#include "engine/debug/assert.h"

namespace Zorv {

// The array has no initializer in the class, unlike the floats around it, so its 11 entries get
// their starting zeros here.
PlanetData::PlanetData() {
    for (int i = 0; i < kAllegianceDistanceCount; ++i) planetBaseAllegianceAtDistance[i] = 0.0f;
}

// The check has to come after the transfer, because it compares the members and would otherwise
// judge the values from before the read.
void VisibilityDistanceData::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    CheckConsistency();
}

void VisibilityDistanceData::CheckConsistency() const {
    // Equal values pass, so a section still at its defaults is consistent: 0 >= 0.
    ZV_ASSERT_MSG(m_planetRadiusMultiplier >= m_mainViewIconChildrenPlanetRadiusMultiplier,
                  u"m_planetRadiusMultiplier >= m_mainViewIconChildrenPlanetRadiusMultiplier");
    ZV_ASSERT_MSG(m_asteroidRadiusMultiplier >= m_mainViewIconChildrenAsteroidRadiusMultiplier,
                  u"m_asteroidRadiusMultiplier >= m_mainViewIconChildrenAsteroidRadiusMultiplier");
    ZV_ASSERT_MSG(m_starRadiusMultiplier >= m_mainViewIconChildrenStarRadiusMultiplier,
                  u"m_starRadiusMultiplier >= m_mainViewIconChildrenStarRadiusMultiplier");
}

ResearchData::ResearchData() {
    for (int i = 0; i < kTierCount; ++i) tierLabCount[i] = 0;
}

// Gives null for an unknown value without a report, for example for Count, which is 2. ToString
// adds the report on top.
const Char* DriftmarchData::OutlawSpawnShipsType::NameOf(int value) {
    switch (value) {
        case Invalid: return u"Invalid";
        case MatchPlayerRace: return u"MatchPlayerRace";
        case Random: return u"Random";
        default: return nullptr;
    }
}

const Char* DriftmarchData::OutlawSpawnShipsType::ToString(int value) {
    const Char* name = NameOf(value);
    ZV_ASSERT_MSG(name != nullptr, u"false");
    return name;
}

const EnumNames DriftmarchData::OutlawSpawnShipsType::kNames = {&DriftmarchData::OutlawSpawnShipsType::NameOf,
                                                                 DriftmarchData::OutlawSpawnShipsType::Count,
                                                                 "DriftmarchData::OutlawSpawnShipsType"};

template <class Io>
void DriftmarchData::TransferIconOffsets(Io& io) {
    // One nested object per icon type in enum order, keyed by the type's name; a new icon type
    // therefore adds a key to the file.
    for (int t = 0; t < NPCIconType::Count; ++t) {
        FixedString<64> key;
        key.Format(u"npcIconOffset:%s", NPCIconType::ToString(t));
        io.Object(key.CStr(), npcIconOffsets[t]);
    }
}

template <class Io>
void DriftmarchData::TransferValues(Io& io) {
    // Both file forms end with these 15 floats, so a key added here is also asked of old files.
    io.Float(u"baseFleetCapacity", baseFleetCapacity);
    io.Float(u"maxFleetSupplyPerPlanetPopulation", maxFleetSupplyPerPlanetPopulation);
    io.Float(u"fleetSupplyMin", fleetSupplyMin);
    io.Float(u"fleetSupplyMax", fleetSupplyMax);
    io.Float(u"fleetSupplyScalarAtMinFleetSupply", fleetSupplyScalarAtMinFleetSupply);
    io.Float(u"fleetSupplyScalarAtMaxFleetSupply", fleetSupplyScalarAtMaxFleetSupply);
    io.Float(u"timeBetweenSpawnShipsAtMinFleetSupply", timeBetweenSpawnShipsAtMinFleetSupply);
    io.Float(u"timeBetweenSpawnShipsAtMaxFleetSupply", timeBetweenSpawnShipsAtMaxFleetSupply);
    io.Float(u"timeBetweenSpawnShipsVariancePercent", timeBetweenSpawnShipsVariancePercent);
    io.Float(u"planetsAtMinFleetSupplyScalar", planetsAtMinFleetSupplyScalar);
    io.Float(u"planetsAtMaxFleetSupplyScalar", planetsAtMaxFleetSupplyScalar);
    io.Float(u"minPlanetsFleetSupplyScalar", minPlanetsFleetSupplyScalar);
    io.Float(u"maxPlanetsFleetSupplyScalar", maxPlanetsFleetSupplyScalar);
    io.Float(u"pirateBountyBonusScalar", pirateBountyBonusScalar);
    io.Float(u"pirateRaidRaidTimeScalar", pirateRaidRaidTimeScalar);
}

void DriftmarchData::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    const int version = archive.GetVersion();
    if (version <= 192) {
        // The old form (a file without a version counts as old): the militia icon values are
        // no longer used.
        for (const Char* key : {u"militiaMainViewXOffsetScalar", u"militiaMainViewYOffsetScalar",
                                u"militiaMainViewIconSizeScalar", u"militiaMainViewIconXOffsetScalar",
                                u"militiaMainViewIconYOffsetScalar", u"militiaHUDIconSizeScalar",
                                u"militiaHUDIconXOffsetScalar", u"militiaHUDIconYOffsetScalar"}) {
            // Read into a throwaway so that the reader gets past the key; no member takes the
            // value.
            float discarded = 0.0f;
            io.Float(key, discarded);
        }
        // The old form has no key for this choice, so without the assignment the default or an
        // earlier read's value would stay.
        outlawSpawnShipsType = OutlawSpawnShipsType::Random;
        OutlawSpawnShipsOption option;
        io.Object(u"spawnShips", option.spawnShips);
        option.raceEntityName.SetName(u"PlayerTechRebel");
        // The list is not emptied first: a reload of an old file adds a second option.
        outlawSpawnShipsOptions.push_back(option);
        TransferValues(io);
        // The icon offsets are not part of the old form and keep the values they had.
        return;
    }
    TransferIconOffsets(io);
    io.Enum(u"outlawSpawnShipsType", outlawSpawnShipsType, OutlawSpawnShipsType::kNames);
    io.LenientList(u"numOutlawSpawnShipsOptionsCount", outlawSpawnShipsOptions,
            [](auto& each, OutlawSpawnShipsOption& option) { each.Object(u"outlawSpawnShipsOptions", option); });
    TransferValues(io);
}

void DriftmarchData::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    TransferIconOffsets(io);
    // An unnamed value, such as 2, is reported by ToString and comes back as null; the text
    // "Invalid" is then written in its place.
    const Char* name = OutlawSpawnShipsType::ToString(outlawSpawnShipsType);
    archive.WriteString(u"outlawSpawnShipsType", name != nullptr ? name : u"Invalid", 256);
    io.LenientList(u"numOutlawSpawnShipsOptionsCount", outlawSpawnShipsOptions,
            [](auto& each, OutlawSpawnShipsOption& option) { each.Object(u"outlawSpawnShipsOptions", option); });
    TransferValues(io);
}

TargetTypeCounterData::TargetTypeCounterData() {
    // The row number is the target kind and the entries are its roles. A row too many would not
    // compile; a missing one would be empty.
    static const std::initializer_list<int> kTable[PlayerAttackAI::kTargetTypeCount] = {
        {2, 6, 1}, {5, 2, 6}, {1, 2, 6}, {5, 6},    {3, 5, 5},  {3},       {1, 6},          {5, 6},
        {1, 6},    {6, 5},    {14},      {2, 5, 4}, {4, 4, 5}, {2, 5, 4}, {18, 18, 1, 3}, {},
    };
    for (int kind = 0; kind < PlayerAttackAI::kTargetTypeCount; ++kind) {
        // Roles are added in the listed order with repeats passed on: kind 4 adds 3, 5 and 5, and
        // kind 15 adds none.
        for (int role : kTable[kind]) counters[kind].Add(role);
    }
}

}  // namespace Zorv

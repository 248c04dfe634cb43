/*
 * Moves planet-items templates to and from archives, with one Transfer per record class serving
 * both directions. A template passes on its groups and a group its condition, so one call runs
 * through the whole nest, and the order of the io calls is the order of the stored fields. The
 * bodies stand here and not in the header, so a new record class needs its reader and writer
 * instantiated at the end as well, or its virtual reads and writes would not link.
 */
#include "game/galaxy/galaxy_scenario_templates.h"

#include "game/core/archive_helpers.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

namespace {
// The enum value is the index: PlanetOwnerIsMilitia is 2 and finds the third name. The assertion
// below compares only the counts, so a new type has to go in at the same place in both lists.
const Char* const kConditionNames[] = {u"PlanetOwnerIsRaceNormalStart",
                                       u"PlanetOwnerIsRaceQuickStart",
                                       u"PlanetOwnerIsMilitia",
                                       u"PlanetOwnerIsMilitiaWithChance",
                                       u"PlanetOwnerIsMinorFactionWithFactionName",
                                       u"PlanetHasAnyOwner",
                                       u"NoPlanetOwner",
                                       u"NoPlanetOwnerWithChance",
                                       u"Always"};
static_assert(sizeof(kConditionNames) / sizeof(kConditionNames[0]) == GalaxyScenarioItemSpawnConditionType::Count);
}  // namespace

const Char* GalaxyScenarioItemSpawnConditionType::ToString(int value) { return ZV_ENUM_NAME(kConditionNames, value); }
const EnumNames GalaxyScenarioItemSpawnConditionType::kNames = {
    &GalaxyScenarioItemSpawnConditionType::ToString, GalaxyScenarioItemSpawnConditionType::Count,
    "GalaxyScenarioItemSpawnConditionType"};

template <class Io>
void GalaxyScenarioItemSpawnCondition::Transfer(Io& io) {
    io.Enum(u"type", type, GalaxyScenarioItemSpawnConditionType::kNames);
    // Stored whatever the type, so every condition has the same two fields.
    io.String(u"param", param);
}

template <class Io>
void GalaxyScenarioPlanetItemsGroup::Transfer(Io& io) {
    io.Object(u"condition", condition);
    io.String(u"owner", owner);
    io.Float(u"colonizeChance", colonizeChance);
    ScenarioIo::Strings(io, u"items", u"item", items);
}

template <class Io>
void GalaxyScenarioPlanetItemsTemplate::Transfer(Io& io) {
    io.String(u"templateName", templateName);
    ScenarioIo::Strings(io, u"subTemplates", u"template", subTemplates);
    ScenarioIo::Records(io, u"groups", u"group", groups);
}

// The record classes are used outside this file only through their virtual reads and writes.
template void GalaxyScenarioItemSpawnCondition::Transfer(ArchiveReader&);
template void GalaxyScenarioItemSpawnCondition::Transfer(ArchiveWriter&);
template void GalaxyScenarioPlanetItemsGroup::Transfer(ArchiveReader&);
template void GalaxyScenarioPlanetItemsGroup::Transfer(ArchiveWriter&);
template void GalaxyScenarioPlanetItemsTemplate::Transfer(ArchiveReader&);
template void GalaxyScenarioPlanetItemsTemplate::Transfer(ArchiveWriter&);

}  // namespace Zorv

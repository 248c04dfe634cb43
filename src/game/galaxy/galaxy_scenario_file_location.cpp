/*
 * Keeps one table of location names, indexed by the enum value, for the bounds-checked lookup here
 * and for the record that publishes the names with their count.
 */
#include "game/galaxy/galaxy_scenario_file_location.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Entries follow the enum's order from 0, so location 3 gives "UserGenerated"; the static_assert
// checks how many names there are, not their order.
const Char* const kLocationNames[] = {u"BuiltInSmall", u"BuiltInMedium", u"BuiltInLarge", u"UserGenerated", u"Starloom"};
static_assert(sizeof(kLocationNames) / sizeof(kLocationNames[0]) == GalaxyScenarioFileLocation::Count);
}  // namespace

const Char* GalaxyScenarioFileLocation::ToString(int value) { return ZV_ENUM_NAME(kLocationNames, value); }
const Char* GalaxyScenarioFileLocation::GetName(int location) {
    if (location < BuiltInSmall || location >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kLocationNames[location];
}

const EnumNames GalaxyScenarioFileLocation::kNames = {&GalaxyScenarioFileLocation::ToString,
                                                      GalaxyScenarioFileLocation::Count,
                                                      "GalaxyScenarioFileLocation"};

}  // namespace Zorv

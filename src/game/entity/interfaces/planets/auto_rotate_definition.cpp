/*
 * Gives the facing rules of a turning structure the names under which archives hold them.
 */
#include "game/entity/interfaces/planets/auto_rotate_definition.h"

namespace Zorv {

namespace {

// Indexed by the enum value from None (0) on, so the order must follow the enum; the assertion
// compares only the counts.
const Char* const kFacingTypeNames[] = {u"None", u"TowardsOrbitBody", u"AwayFromOrbitBody"};
static_assert(sizeof(kFacingTypeNames) / sizeof(kFacingTypeNames[0]) == AutoRotateFacingType::Count);

}  // namespace

const Char* AutoRotateFacingType::ToString(int value) { return ZV_ENUM_NAME(kFacingTypeNames, value); }
const EnumNames AutoRotateFacingType::kNames = {&AutoRotateFacingType::ToString, AutoRotateFacingType::Count,
                                                "AutoRotateFacingType"};

}  // namespace Zorv

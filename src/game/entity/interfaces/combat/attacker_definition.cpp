/*
 * Supplies the names of the automatic attack ranges that the definition's Transfer hands to the
 * archive.
 */
#include "game/entity/interfaces/combat/attacker_definition.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// In enum order: None is 0, LocalArea 1, GravityWell 2.
const Char* const kAutoAttackRangeNames[] = {u"None", u"LocalArea", u"GravityWell"};
}

const Char* AutoAttackRange::ToString(int value) { return ZV_ENUM_NAME(kAutoAttackRangeNames, value); }
const EnumNames AutoAttackRange::kNames = {&AutoAttackRange::ToString, AutoAttackRange::Count,
                                           "AutoAttackRange"};

}  // namespace Zorv

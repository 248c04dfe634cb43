/*
 * Supplies the names that squad roles are archived with.
 */
#include "game/entity/interfaces/ships/squad_definition.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Indexed by role value, so the order must follow SquadRole::Enum.
const Char* const kSquadRoleNames[] = {u"Combat", u"Bomber", u"MineLayer"};
}

const Char* SquadRole::ToString(int value) { return ZV_ENUM_NAME(kSquadRoleNames, value); }
const EnumNames SquadRole::kNames = {&SquadRole::ToString, SquadRole::Count, "SquadRole"};

}  // namespace Zorv

/*
 * Ties each weapon effect origin to its text name, so that ToString and the kNames descriptor draw
 * on one table.
 */
#include "game/entity/support/combat/weapon_effects_def.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Indexed by enum value, so the order matters: 0 gives Targetter, 1 gives Target.
const Char* const kWeaponEffectOriginTypeNames[] = {u"Targetter", u"Target"};
static_assert(sizeof(kWeaponEffectOriginTypeNames) / sizeof(kWeaponEffectOriginTypeNames[0]) ==
              WeaponEffectOriginType::Count);
}  // namespace

const Char* WeaponEffectOriginType::ToString(int value) { return ZV_ENUM_NAME(kWeaponEffectOriginTypeNames, value); }
const EnumNames WeaponEffectOriginType::kNames = {&WeaponEffectOriginType::ToString, WeaponEffectOriginType::Count,
                                                  "WeaponEffectOriginType"};

}  // namespace Zorv

/*
 * Names the places where a buff effect can attach and checks that a type and its ability index
 * belong together: the Ability type needs an index, the others carry -1.
 */
#include "game/entity/support/buffs/buff_effect_attach_info.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Indexed by the enum's value, so the order must follow it: Above is 0, Ability is 3. The
// assertion below catches a missing name but not two swapped ones.
const Char* const kBuffEffectAttachTypeNames[] = {u"Above", u"Aura", u"Center", u"Ability"};
static_assert(sizeof(kBuffEffectAttachTypeNames) / sizeof(kBuffEffectAttachTypeNames[0]) ==
              BuffEffectAttachType::Count);
}  // namespace

const Char* BuffEffectAttachType::ToString(int value) { return ZV_ENUM_NAME(kBuffEffectAttachTypeNames, value); }
const EnumNames BuffEffectAttachType::kNames = {&BuffEffectAttachType::ToString, BuffEffectAttachType::Count,
                                                "BuffEffectAttachType"};

BuffEffectAttachInfo::BuffEffectAttachInfo(BuffEffectAttachType::Enum type) : attachType(type), abilityIndex(-1) {
    ZV_ASSERT_MSG(type != BuffEffectAttachType::Ability, u"attachType != BuffEffectAttachType::Ability");
}

BuffEffectAttachInfo::BuffEffectAttachInfo(BuffEffectAttachType::Enum type, int index)
    : attachType(type), abilityIndex(index) {
    ZV_ASSERT_MSG(type == BuffEffectAttachType::Ability, u"attachType == BuffEffectAttachType::Ability");
    ZV_ASSERT_MSG(index >= 0, u"abilityIndex >= 0");
    // With the check above, this admits the indices 0 to 4.
    ZV_ASSERT_MSG(index < kMaxAbilityIndex, u"abilityIndex < IAbilityContainerDef::MaxNumAbilities");
}

}  // namespace Zorv

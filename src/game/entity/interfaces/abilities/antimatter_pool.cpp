/*
 * Derives an entity's antimatter maximum and restore rate and changes the stored amount. Research
 * scalars come from the owning player and buff scalars from the entity's buff container; each
 * falls back to 1 when its source is missing, so the base value passes through. Maximum and rate
 * are computed anew on each call, so a change in research or buffs counts at once.
 */
#include "game/entity/interfaces/abilities/antimatter_pool.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

// The research scalar of the owner player's float modifier; 1 when the owner has no player or
// the player is not in the given player system.
float ResearchScalar(const IOwnerEntityParts* ownerParts, const IPlayerResearchLookup* players, int modifierType) {
    if (ownerParts == nullptr || players == nullptr) return 1.0f;
    const int playerIndex = ownerParts->GetPlayerOwnerIndex();
    if (playerIndex == -1) return 1.0f;
    float value = 0.0f;
    // A failed lookup leaves no usable value, so the scalar is neutral.
    if (!players->GetResearchFloatModifier(playerIndex, modifierType, value)) return 1.0f;
    return GetModifierScalar(value);
}

}  // namespace

float IAntiMatterPool::GetBuffScalar(int modifierType) const {
    IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

float IAntiMatterPool::GetMaxAntiMatter(const IPlayerResearchLookup* galaxy) const {
    ZV_ASSERT_MSG(galaxy != nullptr, u"galaxy != nullptr");
    const float scalar =
        ResearchScalar(ownerParts, galaxy, ResearchFloatModifierType::AntimatterCapacityAdjustment);
    return GetBaseMaxAntiMatter() * scalar;
}

float IAntiMatterPool::GetAntiMatterRestoreRate() const {
    const IPlayerResearchLookup* players = ownerParts != nullptr ? ownerParts->GetPlayers() : nullptr;
    const float researchScalar =
        ResearchScalar(ownerParts, players, ResearchFloatModifierType::AntimatterRegenAdjustment);
    const float buffScalar = GetBuffScalar(BuffEntityModifierType::AntimatterRestoreRate);
    // The scalars multiply: base 2 with buff scalar 1.5 and research scalar 1.2 gives 3.6.
    return GetBaseAntiMatterRestoreRate() * buffScalar * researchScalar;
}

void IAntiMatterPool::AddAntiMatter(float antiMatterAmount) {
    ZV_ASSERT_MSG(antiMatterAmount >= 0.0f, u"antiMatterAmount >= 0.0f");
    const float amount = antiMatterAmount * GetBuffScalar(BuffEntityModifierType::AntimatterRestoration);
    // Written as a negated comparison so that a NaN amount is dropped too, along with zero and
    // negative ones.
    if (!(amount > 0.0f)) return;
    const IPlayerResearchLookup* galaxy = ownerParts != nullptr ? ownerParts->GetGalaxyPlayers() : nullptr;
    // At 90 of 100, adding a scaled 20 stops at 100. Without a galaxy the cap is the unscaled base
    // maximum.
    antiMatter = std::min(antiMatter + amount, GetMaxAntiMatter(galaxy));
}

void IAntiMatterPool::RemoveAntiMatter(float antiMatterAmount) {
    ZV_ASSERT_MSG(antiMatterAmount >= 0.0f, u"antiMatterAmount >= 0.0f");
    if (!(antiMatterAmount > 0.0f)) return;
    // Removing 8 from 5 leaves 0, so a caller that needs the full cost must compare with the
    // stored amount first.
    antiMatter = std::max(0.0f, antiMatter - antiMatterAmount);
}

void IAntiMatterPool::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"AM Regen: %0.2f", double(GetAntiMatterRestoreRate()));
}

bool EntityHasAntiMatterCapacity(Entity* entity) {
    if (entity == nullptr) return false;
    const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    return pool != nullptr && pool->HasAntiMatterCapacity();
}

}  // namespace Zorv

/*
 * Puts a new mine into play: delay, owner, hull and shields, then abilities. The maxima are
 * refreshed before the points are filled, since the points are copied from them. Parts the entity
 * lacks are skipped.
 */
#include <cmath>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/unit_definitions.h"

namespace Zorv {

void ISpaceMine::OnSpawned(int ownerIndex) {
    if (owner == nullptr) return;
    // The definition given at construction wins over the one set later; with neither, the delay is
    // zero.
    const ISpaceMineDef* section = def != nullptr ? def : spaceMineDefinition;
    remainingActivationDelay = section != nullptr ? section->spawnActivationDelay : 0.0f;
    if (IPlayerOwned* owned = owner->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(ownerIndex, IPlayerOwned::kReasonOrdinary, true);
    }
    if (IDamage* damage = owner->GetIDamagePtr()) {
        damage->RefreshMaxima();
        damage->hullPoints = damage->GetMaxHullPoints();
        // The negated test also catches a NaN hull, which a plain "at or below zero" would let
        // through.
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        damage->shieldPoints = damage->GetMaxShieldPoints();
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (IAbilityContainer* abilities = owner->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
}

}  // namespace Zorv

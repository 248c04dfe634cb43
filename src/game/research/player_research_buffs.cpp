// The buffs research hands out on events of the game.
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/research/player_research.h"

namespace Zorv {

// Adds each buff in the current research set's list for this event to the planet's own buff
// container. The list index is the modifier type's offset from the first buff type. A null planet
// or one without a container is skipped, while a missing owner only leaves the player null.
void PlayerResearch::ApplyBuffsToPlanetClearedOfEnemies(Entity* planet) const {
    IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return;
    Entity* player = owner != nullptr ? owner->GetEntity() : nullptr;
    constexpr int list = ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies -
                         kFirstBuffBoolModifierType;
    for (const EntityDefName& name : current.buffsToApply[list]) {
        buffs->AddBuff(name, player, player, planet, nullptr, 0, 0.0f, 0.0f, Vector3());
    }
}

}  // namespace Zorv

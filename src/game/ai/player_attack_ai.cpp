#include "game/ai/player_attack_ai.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/planets/planet.h"

namespace Zorv {

float GetAttackPriority(int attackType, const Entity* player, const Entity* target, const Entity* starWithMostShips) {
    const IChild* child = target != nullptr ? target->GetIChildPtr() : nullptr;
    const bool atMainStar = starWithMostShips != nullptr && child != nullptr && child->GetStar() == starWithMostShips;
    const IPlanet* planet = target != nullptr ? target->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->isOccupationVictoryPlanet) return 22.0f;
    using T = AttackMissionType;
    switch (attackType) {
        case T::AttackQuest:
            return 20.0f;
        case T::AllyRequestAttackPlanet:
        case T::AllyRequestDefendPlanet:
            return 16.0f;
        case T::DefendPlanet:
            return 15.0f;
        case T::ClearOrbit: {
            const int owner = GetPlayerOwnerIndex(target);
            const int self = GetPlayerIndex(player);
            if (owner != -1 && owner == self) return 14.0f;
            return atMainStar ? 11.0f : 10.0f;
        }
        case T::ClearOrbitForCaptureResources:
        case T::ClearOrbitForColonize:
        case T::ClearOrbitForCaptureMinorFaction:
            return atMainStar ? 13.0f : 12.0f;
        case T::AttackPlanet:
            return atMainStar ? 11.0f : 10.0f;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return -1.0f;
    }
}

}  // namespace Zorv

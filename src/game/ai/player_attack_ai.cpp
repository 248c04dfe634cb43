#include "game/ai/player_attack_ai.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/player/player_orbit_body_info.h"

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

namespace {

// The target an attack entry stands for: an attack-planet mission's target, else the entry.
const Entity* AttackTargetOf(const Entity* entry) {
    if (entry == nullptr) return nullptr;
    Entity* entity = const_cast<Entity*>(entry);
    if (entity->GetIMissionAttackPlanetPtr() == nullptr) return entry;
    const IMission* mission = entity->GetIMissionPtr();
    return mission != nullptr ? mission->target : nullptr;
}

const PlayerOrbitBodyInfo* ViewOfPlayer(const Entity* planet, int playerIndex) {
    return FindPlayerView(planet, FindPlayerOfIndex(planet, playerIndex));
}

float KnownEnemyStrength(const Entity* planet, int playerIndex) {
    const PlayerOrbitBodyInfo* view = ViewOfPlayer(planet, playerIndex);
    return view != nullptr ? view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() : 0.0f;
}

bool IsHomeworld(const IPlanet* planet) {
    return planet->planetUpgrade != nullptr && planet->planetUpgrade->IsHomePlanet();
}

}  // namespace

bool PlayerAttackAI::CompareTargets(int playerIndex, int attackType, const Entity* a, const Entity* b) {
    a = AttackTargetOf(a);
    b = AttackTargetOf(b);
    if (a == b) return false;
    const Entity* ownerA = a != nullptr ? GetPlayerOwner(a) : nullptr;
    const IPlayer* ownerPlayer = ownerA != nullptr ? const_cast<Entity*>(ownerA)->GetIPlayerPtr() : nullptr;
    if (ownerPlayer != nullptr && ownerPlayer->GetNPCType() == NPCType::PirateRaider) return false;
    const IPlanet* planetA = a != nullptr ? const_cast<Entity*>(a)->GetIPlanetPtr() : nullptr;
    const IPlanet* planetB = b != nullptr ? const_cast<Entity*>(b)->GetIPlanetPtr() : nullptr;
    ZV_ASSERT_MSG(planetA != nullptr && planetB != nullptr, u"pPlanet1 != 0 && pPlanet2 != 0");
    if (planetA == nullptr || planetB == nullptr) return false;
    using T = AttackMissionType;
    switch (attackType) {
        case T::AttackPlanet:
        case T::ClearOrbit:
        case T::ClearOrbitForCaptureResources:
        case T::ClearOrbitForColonize:
        case T::ClearOrbitForCaptureMinorFaction:
            // The weakest defended target first.
            return KnownEnemyStrength(a, playerIndex) < KnownEnemyStrength(b, playerIndex);
        case T::DefendPlanet: {
            const bool homeA = IsHomeworld(planetA);
            const bool homeB = IsHomeworld(planetB);
            ZV_ASSERT_MSG(!(homeA && homeB), u"!(isPlanet1Homeworld && isPlanet2Homeworld)");
            if (homeA) return true;
            if (homeB) return false;
            const PlayerOrbitBodyInfo* viewA = ViewOfPlayer(a, playerIndex);
            const PlayerOrbitBodyInfo* viewB = ViewOfPlayer(b, playerIndex);
            const float populationA = viewA != nullptr ? viewA->lastDetectedMaxPopulation : 0.0f;
            const float populationB = viewB != nullptr ? viewB->lastDetectedMaxPopulation : 0.0f;
            return populationA > populationB;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

bool CompareAttackMissions(int playerIndex, int attackType, const Entity* a, const Entity* b) {
    return PlayerAttackAI::CompareTargets(playerIndex, attackType, a, b);
}

}  // namespace Zorv

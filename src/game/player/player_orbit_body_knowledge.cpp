/*
 * Answers questions about a player's view of a gravity well, and about players' relations, by
 * looking the answer up anew on each call. Questions about a well go through Record, which finds
 * the player's record in the body; questions about alliances, detection or faction kind go through
 * Player, which finds the player in the galaxy's player system. Both give null when a link of the
 * chain is absent, and each query turns that null into a neutral answer such as false, -1 or 0, so
 * callers need no checks of their own.
 */
#include "game/player/player_orbit_body_knowledge.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_constants.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

// Uses Find and not Get, so an index outside the body's records, such as -1 for no player, gives
// null without a report. A body without the orbit body part gives null as well.
const PlayerOrbitBodyInfo* PlayerOrbitBodyKnowledge::Record(const Entity* body, int playerIndex) const {
    const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    return orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfos().Find(playerIndex) : nullptr;
}

// The galaxy, its player system, the player entity and its player part are each tested, so a query
// asked without a galaxy still gets its neutral answer.
const IPlayer* PlayerOrbitBodyKnowledge::Player(int playerIndex) const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool PlayerOrbitBodyKnowledge::HasRecord(const Entity* body, int playerIndex) const {
    return Record(body, playerIndex) != nullptr;
}

bool PlayerOrbitBodyKnowledge::IsExplored(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->isExplored;
}

// -1 is also the value a record starts with, so it doesn't tell an absent record from a well that
// was never detected; HasRecord separates the two.
int PlayerOrbitBodyKnowledge::GetLastDetectedPlayerOwnerIndex(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr ? record->lastDetectedPlayerOwnerIndex : -1;
}

// Reads the current list, not the last sighting, so the answer may change while the player doesn't
// detect the well. HasArmedEnemiesLastDetected answers from the sighting.
bool PlayerOrbitBodyKnowledge::HasAttackableEnemyChildren(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->attackableEnemyChildren.Size() != 0;
}

bool PlayerOrbitBodyKnowledge::HasOwnedChildren(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->ownedChildren.Size() != 0;
}

bool PlayerOrbitBodyKnowledge::HasAttackableFriendlyChildren(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->attackableFriendlyChildren.Size() != 0;
}

bool PlayerOrbitBodyKnowledge::HasArmedEnemiesLastDetected(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
}

bool PlayerOrbitBodyKnowledge::HasMinesLastDetected(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    return record != nullptr && record->lastDetectedFleetInfoOfEnemyEntities.HasMines();
}

// The enemy summary is the one asked and the player's own forces are the argument; swapping them
// would turn the meaning of the ratio round. Both sides come from the last detection, so they
// belong to the same sighting.
float PlayerOrbitBodyKnowledge::GetLastDetectedFleetStrengthRatio(const Entity* body, int playerIndex) const {
    const PlayerOrbitBodyInfo* record = Record(body, playerIndex);
    if (record == nullptr) return 0.0f;
    return record->lastDetectedFleetInfoOfEnemyEntities.GetStrengthRatio(record->lastDetectedFleetInfoOfOwnedEntities);
}

// An entity without a player owner has owner -1 and is nobody's enemy here, so the alliance is not
// asked about index -1.
bool PlayerOrbitBodyKnowledge::IsEnemy(int playerIndex, const Entity* entity) const {
    const IPlayer* player = Player(playerIndex);
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    return player != nullptr && owner != -1 && player->GetAlliance().IsHostileToPlayer(owner);
}

bool PlayerOrbitBodyKnowledge::IsFriendlyToPlayer(int playerIndex, int otherPlayerIndex) const {
    const IPlayer* player = Player(playerIndex);
    return player != nullptr && otherPlayerIndex != -1 && player->GetAlliance().IsFriendlyToPlayer(otherPlayerIndex);
}

bool PlayerOrbitBodyKnowledge::HasMutualExternalVision(int playerIndex, int otherPlayerIndex) const {
    const IPlayer* player = Player(playerIndex);
    return player != nullptr && player->GetAlliance().HasAlliance(otherPlayerIndex, AllianceType::ExternalVision, false);
}

bool PlayerOrbitBodyKnowledge::IsEntityDetected(int playerIndex, const Entity* entity) const {
    const IPlayer* player = Player(playerIndex);
    if (player == nullptr || entity == nullptr) return false;
    return player->GetEntities().IsEntityDetected(entity, playerIndex);
}

int PlayerOrbitBodyKnowledge::GetLocalPlayerIndex() const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* part = local != nullptr ? local->GetIPlayerPtr() : nullptr;
    return part != nullptr ? part->GetIndex() : -1;
}

// On false npcType keeps whatever the caller had in it, so the result must be tested before the
// value is used.
bool PlayerOrbitBodyKnowledge::GetNPCType(int playerIndex, int& npcType) const {
    const IPlayer* player = Player(playerIndex);
    if (player == nullptr) return false;
    npcType = player->GetNPCType();
    return true;
}

}  // namespace Zorv

// What the players know of the orbit bodies and of each other, as a test sets it. By
// default players 0 to 2 exist, player 1 is player 0's enemy and player 2 its ally; nothing
// is explored, detected or armed.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/player_owned.h"

namespace Zorv::Testing {

// Answers the orbit body search's questions from public containers that a test fills directly, so
// a query is mostly a lookup by key. Facts about a body or entity are keyed by its pointer and
// then the player, relations by the asking player and then the other. The facts are independent:
// an entry in armedEnemiesAt does not imply one in enemiesAt, and playerCount limits just
// HasRecord and GetNPCType.
class FakeOrbitBodyKnowledge : public OrbitBodyKnowledge {
public:
    using BodyPlayer = std::pair<const Entity*, int>;
    using Players = std::pair<int, int>;

    bool HasRecord(const Entity*, int player) const override { return player >= 0 && player < playerCount; }
    bool IsExplored(const Entity* body, int player) const override { return explored.count({body, player}) != 0; }
    int GetLastDetectedPlayerOwnerIndex(const Entity* body, int player) const override {
        const auto found = lastOwner.find({body, player});
        return found != lastOwner.end() ? found->second : -1;
    }
    bool HasAttackableEnemyChildren(const Entity* body, int player) const override {
        return enemiesAt.count({body, player}) != 0;
    }
    bool IsEnemy(int player, const Entity* entity) const override {
        // The owner is looked up first, then the ordered pair. With the default {0, 1}, player 0
        // sees player 1's entities as enemies, but player 1 does not see player 0's until {1, 0}
        // is added.
        return enemies.count({player, IPlayerOwned::GetEntityPlayerOwnerIndex(entity)}) != 0;
    }
    bool IsFriendlyToPlayer(int player, int other) const override {
        // The -1 test comes first so that an unowned body is friendly to nobody, not even to a
        // player index of -1.
        return other != -1 && (other == player || friends.count({player, other}) != 0);
    }
    bool HasArmedEnemiesLastDetected(const Entity* body, int player) const override {
        return armedEnemiesAt.count({body, player}) != 0;
    }
    bool IsEntityDetected(int player, const Entity* entity) const override {
        return detected.count({entity, player}) != 0;
    }
    bool HasMutualExternalVision(int player, int other) const override {
        // Either order counts, so one entry gives vision both ways, unlike enemies and friends.
        return vision.count({player, other}) != 0 || vision.count({other, player}) != 0;
    }
    int GetLocalPlayerIndex() const override { return localPlayer; }
    bool HasOwnedChildren(const Entity* body, int player) const override { return ownedAt.count({body, player}) != 0; }
    bool HasAttackableFriendlyChildren(const Entity* body, int player) const override {
        return friendsAt.count({body, player}) != 0;
    }
    bool GetNPCType(int player, int& type) const override {
        // On failure type keeps the caller's value; an existing player without an entry succeeds
        // with -1.
        if (player < 0 || player >= playerCount) return false;
        const auto found = npcTypes.find(player);
        type = found != npcTypes.end() ? found->second : -1;
        return true;
    }

    int playerCount = 3;
    int localPlayer = 0;
    std::set<BodyPlayer> ownedAt;
    std::set<BodyPlayer> friendsAt;
    std::set<BodyPlayer> explored;
    std::map<BodyPlayer, int> lastOwner;
    std::set<BodyPlayer> enemiesAt;
    std::set<BodyPlayer> armedEnemiesAt;
    std::set<BodyPlayer> detected;
    std::set<Players> enemies{{0, 1}};
    std::set<Players> friends{{0, 2}};
    std::set<Players> vision;
    std::map<int, int> npcTypes;
};

}  // namespace Zorv::Testing

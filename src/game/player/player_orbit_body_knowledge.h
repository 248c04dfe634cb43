// The players' knowledge of the orbit bodies as the searches, predicates and movers ask for
// it, answered from the bodies' per-player records and the players' own state (alliances,
// detected lists, faction kind). It keeps nothing of its own.
#pragma once

#include "game/entity/interfaces/motion/orbit_body_search.h"

namespace Zorv {

class IPlayer;
class PlayerOrbitBodyInfo;

class PlayerOrbitBodyKnowledge : public OrbitBodyKnowledge {
public:
    explicit PlayerOrbitBodyKnowledge(const Galaxy* galaxy_) : galaxy(galaxy_) {}
    virtual ~PlayerOrbitBodyKnowledge() = default;

    bool HasRecord(const Entity* body, int playerIndex) const override;
    bool IsExplored(const Entity* body, int playerIndex) const override;
    int GetLastDetectedPlayerOwnerIndex(const Entity* body, int playerIndex) const override;
    bool HasAttackableEnemyChildren(const Entity* body, int playerIndex) const override;
    bool IsEnemy(int playerIndex, const Entity* entity) const override;
    bool IsFriendlyToPlayer(int playerIndex, int otherPlayerIndex) const override;
    bool HasArmedEnemiesLastDetected(const Entity* body, int playerIndex) const override;
    bool IsEntityDetected(int playerIndex, const Entity* entity) const override;
    bool HasMutualExternalVision(int playerIndex, int otherPlayerIndex) const override;
    int GetLocalPlayerIndex() const override;
    bool HasOwnedChildren(const Entity* body, int playerIndex) const override;
    bool HasAttackableFriendlyChildren(const Entity* body, int playerIndex) const override;
    bool GetNPCType(int playerIndex, int& npcType) const override;
    // How much stronger the enemies last seen there are than the player's own forces there.
    float GetLastDetectedFleetStrengthRatio(const Entity* body, int playerIndex) const override;
    bool HasMinesLastDetected(const Entity* body, int playerIndex) const override;
    // The player whose detection IsEntityDetected asks for the index (null for none).
    const IPlayer* GetDetectingPlayer(int playerIndex) const override { return Player(playerIndex); }

private:
    const PlayerOrbitBodyInfo* Record(const Entity* body, int playerIndex) const;
    const IPlayer* Player(int playerIndex) const;

    const Galaxy* galaxy;
};

}  // namespace Zorv

// Planet predicates and the searches over the connection graph of planets and stars. Each
// search sees the graph as one player knows it: a player learns the neighbours only of
// bodies it has explored, and the predicates judge a body by the player's record of it.
//
// What players know of the bodies, and how they stand to each other, is kept by the player
// subsystem; the galaxy hands it to these searches as an OrbitBodyKnowledge.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class IPlayer;

// A player's view of the orbit bodies and of the other players.
class OrbitBodyKnowledge {
public:
    // Whether the body keeps a record for the player index.
    virtual bool HasRecord(const Entity* body, int playerIndex) const = 0;
    virtual bool IsExplored(const Entity* body, int playerIndex) const = 0;
    // The owner the player last saw at the body; -1 for none.
    virtual int GetLastDetectedPlayerOwnerIndex(const Entity* body, int playerIndex) const = 0;
    // Whether the player's record lists enemy units there that it may attack.
    virtual bool HasAttackableEnemyChildren(const Entity* body, int playerIndex) const = 0;
    // Whether the player counts the entity (through its present owner) as an enemy.
    virtual bool IsEnemy(int playerIndex, const Entity* entity) const = 0;
    // Whether the player counts the other player as friendly (itself, a cease-fire or a
    // peace treaty); never for -1.
    virtual bool IsFriendlyToPlayer(int playerIndex, int otherPlayerIndex) const = 0;
    // Whether the forces the player last detected at the body include enemies that deal
    // damage (the record's enemy fleet information has damage per second).
    virtual bool HasArmedEnemiesLastDetected(const Entity* body, int playerIndex) const = 0;
    // Whether the player's sensors detect the entity now.
    virtual bool IsEntityDetected(int playerIndex, const Entity* entity) const = 0;
    // Whether each of the two players keeps the external-vision alliance with the other.
    virtual bool HasMutualExternalVision(int playerIndex, int otherPlayerIndex) const = 0;
    // The index of the player this machine plays (-1 for none).
    virtual int GetLocalPlayerIndex() const = 0;
    // Whether the player's record of the body lists entities there that the player owns, or
    // friendly entities that can be damaged.
    virtual bool HasOwnedChildren(const Entity* body, int playerIndex) const = 0;
    virtual bool HasAttackableFriendlyChildren(const Entity* body, int playerIndex) const = 0;
    // The kind of non-player faction of the player (-1 for a normal player); false when
    // there is no such player.
    virtual bool GetNPCType(int playerIndex, int& npcType) const = 0;
    // The strength of the forces the player last detected at the body against the player's
    // own strength there (the record's fleet information); 0 when it keeps none.
    virtual float GetLastDetectedFleetStrengthRatio(const Entity* body, int playerIndex) const {
        (void)body;
        (void)playerIndex;
        return 0.0f;
    }
    // The player whose detection stands for the index's (null when this knowledge keeps no
    // players of its own).
    virtual const IPlayer* GetDetectingPlayer(int playerIndex) const {
        (void)playerIndex;
        return nullptr;
    }
    // Whether the enemy forces the player last detected at the body include space mines.
    virtual bool HasMinesLastDetected(const Entity* body, int playerIndex) const {
        (void)body;
        (void)playerIndex;
        return false;
    }

protected:
    ~OrbitBodyKnowledge() = default;
};

// A test of a planet or star from a player's point of view.
class IsPlanetValid {
public:
    IsPlanetValid(int playerIndex_, bool ignoreExploration_)
        : playerIndex(playerIndex_), ignoreExploration(ignoreExploration_) {}
    virtual ~IsPlanetValid() = default;
    virtual bool operator()(const Entity* body) const = 0;

    int playerIndex;
    bool ignoreExploration;

protected:
    // The record lookups; an index the body keeps no record for is reported and answers as
    // for no record (unexplored, no owner seen, no enemies).
    bool Explored(const Entity* body) const;
    int LastDetectedOwner(const Entity* body) const;
    bool AttackableEnemies(const Entity* body) const;
};

struct IsPlanetAny : IsPlanetValid {
    explicit IsPlanetAny(int player) : IsPlanetValid(player, true) {}
    bool operator()(const Entity*) const override { return true; }
};
struct IsPlanetUnexplored : IsPlanetValid {
    explicit IsPlanetUnexplored(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override { return !Explored(body); }
};
struct IsPlanetAttackable : IsPlanetValid {
    explicit IsPlanetAttackable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Attackable, and not owned by the pirates (unowned, an owner that cannot be found, or one
// whose faction kind is not 0).
struct IsPlanetAttackableExcludePirates : IsPlanetValid {
    explicit IsPlanetAttackableExcludePirates(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Attackable and owned by the pirates (an owner found whose faction kind is 0).
struct IsPlanetAttackableOnlyPirates : IsPlanetValid {
    explicit IsPlanetAttackableOnlyPirates(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Explored, a planet, and the player could colonise it now as far as it knows.
struct IsPlanetColonizeable : IsPlanetValid {
    explicit IsPlanetColonizeable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Explored, a planet, and one of its resource asteroids' extractors the player could capture
// (the capture-resources mission's test).
struct IsPlanetResourceCaptureable : IsPlanetValid {
    explicit IsPlanetResourceCaptureable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Explored, a planet, and its minor faction one the player could capture (the
// capture-minor-faction mission's test).
struct IsPlanetMinorFactionCaptureable : IsPlanetValid {
    explicit IsPlanetMinorFactionCaptureable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Explored, a planet, and colonisable by its definition at all.
struct IsPlanetEverColonizable : IsPlanetValid {
    explicit IsPlanetEverColonizable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
struct IsPlanetClearable : IsPlanetValid {
    explicit IsPlanetClearable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
struct IsPlanetNeutral : IsPlanetValid {
    explicit IsPlanetNeutral(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
// Neutral as last seen, then ever colonisable (not asked for a planet that is not neutral).
struct IsPlanetNeutralAndEverColonizeable : IsPlanetValid {
    explicit IsPlanetNeutralAndEverColonizeable(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};
struct IsPlanetFriendly : IsPlanetValid {
    explicit IsPlanetFriendly(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override;
};

// The other ends of the body's connections: every one into all (when given), those the
// predicate holds for into matches; nothing for a body the predicate's player has not
// explored (unless it ignores exploration). Lists are appended to, never emptied.
void GetNeighbours(const Entity* body, Galaxy::EntityList& matches, Galaxy::EntityList* all,
                   const IsPlanetValid& predicate);
// The same over up to `jumps` connections, depth first, sharing the visited list.
void GetNeighboursWithinJumps(const Entity* body, Galaxy::EntityList& matches, Galaxy::EntityList& visited,
                              const IsPlanetValid& predicate, int jumps);
// Breadth first from the start body, one jump per wave, not through friendly planets: the
// attackable planets next to the first wave that has any. False when there are none, the
// player index is -1 or the player has not explored the start.
bool FindNearestThreats(Galaxy::EntityList& threats, const Entity* start, int playerIndex);
// Breadth first from the start body, one jump per wave, on only through planets friendly to
// the player: true at the first wave that meets planets the player may attack, which are
// appended to the list. False when there are none, the player index is -1 or the player has
// not explored the start.
bool CanReachAttackablePlanet(Galaxy::EntityList& planets, const Entity* start, int playerIndex);

// The entities of the input (in order) whose orbit body is the given one.
void GetEntitiesAtOrbitBody(Galaxy::EntityList& out, const Galaxy::EntityList& entities, const Entity* orbitBody);
// The orbit bodies of the entities, each once, in order of first appearance.
void GetOrbitBodiesOfEntities(Galaxy::EntityList& out, const Galaxy::EntityList& entities);

}  // namespace Zorv

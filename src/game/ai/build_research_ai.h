// The research part of a computer player's build planning that the build missions ask: which of
// the player's research subjects the starbase abilities require, and which the mine abilities.
#pragma once

#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class PlayerResearch;

class BuildResearchAI {
public:
    // Sorts the player's research subjects into the two lists: a subject goes into the starbase
    // list when a CreateStarBase ability of the registry names it as a prerequisite, into the
    // mine list when a CreateSpaceMine or ConvertSquadMembersToMines ability does. A player
    // holds its own race's subjects only, so the lists are its race's. Without a registry the
    // two ability lists stay empty. The starbase-jump list holds every subject whose bool
    // modifiers grant StarBasesCanHyperspace or StarBasesCanHyperspaceOnlyToPhaseNodes.
    void PrepareResearchLists(const PlayerResearch& research);
    // Some subject of the mine list is at its maximum level.
    bool IsAnyMineResearchComplete() const;
    // Every subject of the starbase list (empty entries skipped) is at its maximum level.
    bool IsStarBaseResearchComplete() const;
    // Some subject of the starbase-jump list is at its maximum level (a tier-gated one with
    // its tier reached): the player's starbases may jump.
    bool IsAnyStarBaseJumpResearchComplete() const;

    GalaxyEntityList starBaseResearch;
    GalaxyEntityList mineResearch;
    GalaxyEntityList starBaseJumpResearch;
};

}  // namespace Zorv

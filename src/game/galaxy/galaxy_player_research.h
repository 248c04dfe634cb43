// The research of a galaxy's players as the motion, buff and antimatter rules ask for it,
// answered from the players of the galaxy's player system: each player's current research
// modifiers and its race's hyperspace data. It keeps nothing of its own.
#pragma once

#include "game/entity/interfaces/owner_entity_parts.h"

namespace Zorv {

class Galaxy;
class IPlayer;

class GalaxyPlayerResearch : public IPlayerResearchLookup {
public:
    explicit GalaxyPlayerResearch(const Galaxy* galaxy_) : galaxy(galaxy_) {}
    virtual ~GalaxyPlayerResearch() = default;

    // The current set's float modifier; false for a player that does not exist or a type
    // outside the table.
    bool GetResearchFloatModifier(int playerIndex, int modifierType, float& value) const override;
    bool HasJumpBlockerImmunity(int playerIndex) const override;
    // The current set's bool modifier; false for a player that does not exist or a type
    // outside the table.
    bool HasResearchBoolModifier(int playerIndex, int modifierType) const override;
    // The hyperspace data of the player's race; null without the player or its race.
    const PlayerHyperspaceData* GetHyperspaceData(int playerIndex) const override;

private:
    const IPlayer* Player(int playerIndex) const;

    const Galaxy* galaxy;
};

}  // namespace Zorv

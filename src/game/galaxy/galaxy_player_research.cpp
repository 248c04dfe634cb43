/*
 * Answers research questions by following galaxy, player system, player entity and player part
 * anew on each call. A missing link ends the lookup with null, which the public queries turn into
 * false or null.
 */
#include "game/galaxy/galaxy_player_research.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

const IPlayer* GalaxyPlayerResearch::Player(int playerIndex) const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// On false, value is left untouched, so a caller that ignores the result must set its own default
// first.
bool GalaxyPlayerResearch::GetResearchFloatModifier(int playerIndex, int modifierType, float& value) const {
    const IPlayer* player = Player(playerIndex);
    if (player == nullptr || modifierType < 0 || modifierType >= ResearchFloatModifierType::Count) return false;
    value = player->GetResearch().GetModifiers(false).floatModifiers[modifierType];
    return true;
}

bool GalaxyPlayerResearch::HasResearchBoolModifier(int playerIndex, int modifierType) const {
    const IPlayer* player = Player(playerIndex);
    // The type indexes the table directly, so Count itself is refused; the last valid type is
    // Count - 1. False can thus mean either no such player or a modifier that is off.
    if (player == nullptr || modifierType < 0 || modifierType >= ResearchBoolModifierType::Count) return false;
    return player->GetResearch().GetModifiers(false).boolModifiers[modifierType];
}

bool GalaxyPlayerResearch::HasJumpBlockerImmunity(int playerIndex) const {
    return HasResearchBoolModifier(playerIndex, ResearchBoolModifierType::JumpBlockerImmune);
}

// The result points into the player's definition and is no copy, so it must not outlive that
// definition.
const PlayerHyperspaceData* GalaxyPlayerResearch::GetHyperspaceData(int playerIndex) const {
    const IPlayer* player = Player(playerIndex);
    const IPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
    return def != nullptr ? &def->hyperspaceData : nullptr;
}

}  // namespace Zorv

// How kills change the relationships: each observing player weighs a kill by what died and
// whose it was, and holds the sum within the definition's bounds.
#include <algorithm>

#include "engine/debug/assert.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/player/player_alliance.h"

namespace Zorv {
namespace {

// The slots a ship takes in its owner's fleet; 0 for anything that is no warship.
float ShipSlotCount(const Entity* entity) {
    // A null entity or one without a definition takes no slots, so its loss moves no relationship.
    const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
    if (def == nullptr) return 0.0f;
    // The type decides which definition class the cast may assume, so each case must name the
    // class that belongs to it.
    switch (def->type) {
        case EntityType::Frigate: return static_cast<float>(static_cast<const FrigateDef*>(def)->frigate.slotCount);
        case EntityType::CapitalShip:
            return static_cast<float>(static_cast<const CapitalShipDef*>(def)->shipSection.slotCount);
        case EntityType::Titan: return static_cast<float>(static_cast<const TitanDef*>(def)->shipSection.slotCount);
        default: return 0.0f;
    }
}

}  // namespace

void PlayerDiplomacyAI::AddMilitaryAction(int other, float amount) {
    PlayerInfo* info = GetPlayerInfo(other);
    const PlayerDiplomacyAIDef* def = GetDefinition();
    if (info == nullptr || def == nullptr) return;
    float& mod = info->relationshipMods[RelationshipModType::MilitaryActions];
    const float x = mod + amount;
    // The bounds hold the running sum and not the single change, and what goes beyond them is
    // lost. With a maximum of 2, a sum of 1.75 plus 0.5 stays at 2, and a later -0.5 leads to 1.5.
    mod = x < def->militaryActionsMin ? def->militaryActionsMin : std::min(def->militaryActionsMax, x);
}

// Only works out how the owner, as an observer, would judge the kill; storing the amount is left
// to AddMilitaryAction.
float PlayerDiplomacyAI::GetMilitaryActionChange(int militaryActionType, const Entity* killed, int attacker,
                                                 int victim) const {
    // A player does not judge its own kills.
    if (owner == nullptr || owner->GetIndex() == attacker) return 0.0f;
    // The victim counts as an ally when it is the owner itself or when the peace treaty stands
    // from both sides; any other victim counts as an enemy.
    const bool allyVictim = owner->GetIndex() == victim ||
                            (owner->GetAlliance().HasAlliance(victim, AllianceType::PeaceTreaty, false) &&
                             OtherPlayer(victim) != nullptr &&
                             OtherPlayer(victim)->GetAlliance().HasAlliance(owner->GetIndex(), AllianceType::PeaceTreaty, false));
    if (militaryActionType == MilitaryActionType::KilledShip) {
        // The value grows with fleet slots: a ship of 15 slots gives 0.15, as a loss when an ally
        // died and as a gain when an enemy did.
        const float value = ShipSlotCount(killed) / 100.0f;
        return allyVictim ? -value : value;
    }
    const PlayerDiplomacyAIDef* def = GetDefinition();
    // Ships have returned above without needing the definition; the other action types read their
    // amounts from its table, so the index is checked first.
    if (militaryActionType < 0 || militaryActionType >= MilitaryActionType::Count || def == nullptr) return 0.0f;
    const PlayerDiplomacyAIDef::MilitaryActionTypeRelationshipChange& change = def->militaryActionChanges[militaryActionType];
    return allyVictim ? change.AllyKilled : change.EnemyKilled;
}

}  // namespace Zorv

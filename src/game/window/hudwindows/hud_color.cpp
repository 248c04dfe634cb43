/*
 * Turns a player index or an entity's owner into a colour, taken from the player colours or, when
 * the team-colour setting is on, from the relationship ranges. Relationships are seen from the
 * active player, so the same index can change colour when the active player does. The table itself
 * is only read: results are copies whose alpha is adjusted, and a missing game or player leads to
 * a fallback colour.
 */
#include "game/window/hudwindows/hud_color.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/core/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"

namespace Zorv {

HUDColor* g_HUDColor = nullptr;

namespace {

Color WithAlphaScaled(Color c, float scale) {
    c.a *= scale;
    return c;
}

Color Lerp(const Color& a, const Color& b, float t) {
    // The factor is not clamped: 0 gives a, 1 gives b, 0.5 the midpoint, and values outside 0 to 1
    // run past the ends.
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

bool ShowTeamColors() { return g_Settings != nullptr && g_Settings->GetBool(HUDColor::kShowTeamColorsSetting); }

}  // namespace

Color HUDColor::GetPlayerColor(int playerIndex, float alphaScale) const {
    const PlayerSystem* players = Players();
    if (playerIndex >= 0 && playerIndex < kNumPlayerColors && players != nullptr &&
        players->GetPlayer(playerIndex) != nullptr) {
        // The player index selects a setup slot, and the slot selects the colour: player 3 with
        // colorIndex 7 gets playerColors[7], not playerColors[3].
        const int colorIndex = players->GetPlayerSetup().slots[playerIndex].colorIndex;
        const bool valid = colorIndex >= 0 && colorIndex < kNumPlayerColors;
        ZV_ASSERT_MSG(valid, u"colorIndex >= 0 && colorIndex < NUM_PLAYER_COLORS");
        if (valid) return WithAlphaScaled(playerColors[colorIndex], alphaScale);
    }
    // Reached for an index out of range, a missing game or player, and a slot whose colour index
    // failed the check above.
    return WithAlphaScaled(playerColorNPC, alphaScale);
}

Color HUDColor::GetRelationshipColor(int playerIndex, float alpha, float t) const {
    const PlayerSystem* players = Players();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // A missing player system has already made active -1, so the range test also guards the
    // players pointer.
    const Entity* activePlayer = active >= 0 && active < kNumPlayerColors ? players->GetPlayer(active) : nullptr;
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr) {
        Color c = unknown;
        c.a = alpha;
        return c;
    }
    const Color* low = &minAllianceEnemy;
    const Color* high = &maxAllianceEnemy;
    // No owner and the active player itself are settled first, so the alliance is asked only about
    // other indices; whatever it does not call friendly keeps the enemy range.
    if (playerIndex == -1) {
        low = &minAllianceNeutral;
        high = &maxAllianceNeutral;
    } else if (playerIndex == active) {
        low = &minAllianceActivePlayer;
        high = &maxAllianceActivePlayer;
    } else if (player->GetAlliance().IsFriendlyToPlayer(playerIndex)) {
        low = &minAllianceFriendly;
        high = &maxAllianceFriendly;
    }
    Color c = Lerp(*low, *high, t);
    // The requested alpha replaces the interpolated one, so the alphas stored in the range colours
    // have no effect.
    c.a = alpha;
    return c;
}

Color HUDColor::GetPlayerDisplayColor(int playerIndex, float alpha) const {
    if (ShowTeamColors()) return WithAlphaScaled(GetRelationshipColor(playerIndex, alpha, 1.0f), alpha);
    // Only -1 counts as having no owner here; another index without a player goes to
    // GetPlayerColor and gets the NPC colour.
    const Color c = playerIndex == -1 ? unknown : GetPlayerColor(playerIndex, 1.0f);
    return WithAlphaScaled(c, alpha);
}

Color HUDColor::GetEntityDisplayColor(const Entity* entity, float alpha) const {
    const int owner = GetPlayerOwnerIndex(entity);
    if (ShowTeamColors()) return WithAlphaScaled(GetRelationshipColor(owner, alpha, 1.0f), alpha);
    const Color c = owner == -1 ? unknown : GetPlayerColor(owner, 1.0f);
    return WithAlphaScaled(c, alpha);
}

}  // namespace Zorv

// The in-game interface's colour table, as far as the toolkit, the icons and the pips read it:
// the list selection backdrop and border, the highlight and normal text colours, the player
// colours, the relationship ranges that team colours use, and the pip highlight colours; with
// the display colours of players and entities. Every colour is transparent black until the
// colour file is read.
#pragma once

#include "engine/render/color.h"

namespace Zorv {

class Entity;

// The three pip highlight colours, "pipColor:%s".
struct PipColorType {
    enum Enum : int { Selected = 0, SubSelected, BandBoxed, Count };
};

class HUDColor {
public:
    static constexpr int kNumPlayerColors = 10;
    static constexpr int kShowTeamColorsSetting = 72;

    HUDColor() = default;
    virtual ~HUDColor() = default;

    // "playerColor:NPC", or the colour the player's setup slot chose, alpha scaled.
    Color GetPlayerColor(int playerIndex, float alphaScale) const;
    // The relationship colour seen from the active player at the end t of its range.
    Color GetRelationshipColor(int playerIndex, float alpha, float t) const;
    // Team colours ("ShowTeamColors") or player colours; "unknown" for no owner.
    Color GetPlayerDisplayColor(int playerIndex, float alpha) const;
    Color GetEntityDisplayColor(const Entity* entity, float alpha) const;

    Color highlight{0.0f, 0.0f, 0.0f, 0.0f};
    Color unknown{0.0f, 0.0f, 0.0f, 0.0f};
    Color normal{0.0f, 0.0f, 0.0f, 0.0f};
    Color playerColors[kNumPlayerColors] = {};
    Color playerColorNPC{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceActivePlayer{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceActivePlayer{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceNeutral{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceNeutral{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceFriendly{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceFriendly{0.0f, 0.0f, 0.0f, 0.0f};
    Color minAllianceEnemy{0.0f, 0.0f, 0.0f, 0.0f}, maxAllianceEnemy{0.0f, 0.0f, 0.0f, 0.0f};
    Color pipColors[PipColorType::Count] = {};
    Color textListSelectionBackdropColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color textListSelectionBorderColor{0.0f, 0.0f, 0.0f, 0.0f};
    // The loading screen's bar runs through these ("loadBarProgressColor:%d", 0 to 2).
    static constexpr int kNumLoadBarProgressColors = 3;
    Color loadBarProgressColors[kNumLoadBarProgressColors] = {};
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern HUDColor* g_HUDColor;

}  // namespace Zorv

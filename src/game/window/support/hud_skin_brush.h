// The brushes of the HUD's skin roles: each race's player definition holds one brush for each
// of the 187 roles, and the HUD draws the local player's (the first race's in the front end).
// Small mappings name the role shown for a user-input action, a group-move state, a resource
// and an order type.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Brush;

struct HUDSkinBrush {
    enum Enum : int {
        Invalid = -1,
        Bandbox = 0,
        FogOfWar = 1,
        InfoCardAttachedToBottomBackdrop = 7,
        InfoCardAttachedToScreenEdgeBackdrop = 8,
        GroupMoveStateNone = 30,
        HUDIconOverlayNotEnoughCredits = 41,
        HUDIconOverlayNotEnoughMetal = 42,
        HUDIconOverlayNotEnoughCrystal = 43,
        HUDIconOverlayNotResearched = 44,
        HUDIconOverlayPlanetUpgradePathLastStageUpgraded = 45,
        HUDIconOverlayPlanetBuildShipNoFrigateFactories = 49,
        HUDIconOverlayPlanetBuildShipNoCapitalShipFactories = 50,
        HUDIconOverlayPlanetBuildShipNotEnoughShipSlots = 51,
        HUDIconOverlayPlanetBuildShipNotEnoughCapitalShipSlots = 52,
        ResourceHUDIconCredits = 79,
        OrderInfoCardIconNone = 97,
        OrderInfoCardIconAttack = 98,
        OrderInfoCardIconMove = 99,
        OrderInfoCardIconAbility = 100,
        OrderInfoCardIconRetreat = 101,
        InfoCardIconAutoCast = 102,
        Count = 187
    };
};

// The role's name, also its key in a race's skin data; outside 0..186 reported ("false") and
// null.
const Char* GetHUDSkinBrushName(int index);
// The index of the named role; -1 for a name that is none.
int FindHUDSkinBrush(const Char* name);

// The local player's race's brush of the role; without a local player the first race's. -1
// gives none; a role whose brush is missing gives none.
Brush* GetHUDSkinBrush(int index);

// The role shown on a user-input action's button; any other action is reported ("false")
// and gives none.
Brush* GetUserInputIconBrush(const Char* mappingId);
// 0 none, 1 some, 2 all of the selection moving as a group; another state is reported.
Brush* GetGroupMoveStateBrush(int state);
// 0 credits, 1 metal, 2 crystal; any other value gives none without a report.
Brush* GetResourceHUDIconBrush(int resource);
// The info-card icon of an order type; a type without one is reported and gives none.
Brush* GetOrderTypeInfoCardIconBrush(int orderType);

// The role indices behind the mappings (-1 for none), for callers that resolve them later.
int GetUserInputIconRole(const Char* mappingId);
int GetOrderTypeInfoCardIconRole(int orderType);

}  // namespace Zorv

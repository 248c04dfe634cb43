// The card of one user action (a button of the action grid, a hot key or any other bindable
// input): its icon and name, the state lines of the action, its description and the keys bound
// to it. The action table gives every user-input id its icon, name and description and the
// label shown before its key mapping.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

class Brush;
class Entity;

// One row of the action table; the default row has nothing.
struct UserInputInfo {
    // An id whose keys show something.
    bool HasMapping() const;
    // The label in "normal"; a blank without one.
    InfoCardStringInfo GetMappingLabelInfo(float alpha) const;
    // The display text of the bound keys in "highlight".
    InfoCardStringInfo GetMappingInfo(float alpha) const;

    int userInputId = -1;
    Brush* icon = nullptr;
    const Char* nameStringId = nullptr;
    const Char* descriptionStringId = nullptr;
    const Char* mappingLabelStringId = nullptr;
};

// The row of an id; ids outside the actions the table lists give the default row.
UserInputInfo GetUserInputInfo(int userInputId);

// The launch-all and dock-all icons of a squad slot: the "launchIcon" or "dockIcon" of the
// squad type the selected squad owners hold there; null without squad owners in the selection
// or without that squad type.
Brush* GetLaunchAllSquadsIcon(int squadSlot);
Brush* GetDockAllSquadsIcon(int squadSlot);

class UserInputInfoCard {
public:
    // The whole card of userInputId; nothing for -1.
    void Paint();
    // The key-mapping lines of both ids and one gap, when the setting
    // "ShowUserInputOnInfoCards" is on.
    void PaintMappings();
    void PaintCameraZoomTips();

    // The state lines of the squad, attack and squad-building actions, read from the selection.
    void PaintSquadBuildStatus();
    // One line per squad of the slot of every selected squad owner, at most 24 and then the
    // overflow line; mode 0 docked or launched, 1 the squad's hull.
    void PaintSquadStatus(int slot, int mode);
    void PaintAutoAttackState();
    void PaintAutoSquadBuildState();

    // The capital ship's level, purchase progress, cost and time of the next level.
    void PaintCapitalShipLevel();
    // The stage of each of the planet's nine upgrade paths against its last, queued stages first.
    void PaintPlanetUpgradePaths();
    // The planet's most module slots of the orbit the action opens.
    void PaintPlanetModuleSlots();
    // The stage of each of the starbase's upgrades against its last.
    void PaintStarBaseUpgradeStages();
    // The active player's labs that count for the field (0 Combat, 1 NonCombat); no gap.
    void PaintResearchLabCount(int field);
    // The research queue of every field, the subject in research first with its progress.
    void PaintQueuedResearch();
    void PaintResearchSubjectStatus(Entity* subject, bool isCurrent);

    static constexpr int kMaxSquadLines = 24;

    InfoCardPaintContext* context = nullptr;
    float alpha = 1.0f;
    int userInputId = -1;
    int secondaryUserInputId = -1;

private:
    void PaintSettingToggle();
    // The range, cohesion and group-move states of the selection.
    void PaintSelectionStates();
    // The missing capital-ship or frigate factories of the selected planet.
    void PaintMissingFactories();
    void PaintRallyPoint();
};

}  // namespace Zorv

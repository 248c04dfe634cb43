// What the selection's refresh asks of the heads-up display: the bottom bar's action grid
// rebuilt for the new selection, the change-name window closed when it shows, the empire
// window's requests to rebuild its tree and bring the sub-selected entity into view, and
// whether the empire window shows an entity folded into a stacked row of its current build.
// The heads-up display installs its answers; without them none of this happens and no entity
// counts as folded.
#pragma once

namespace Zorv {

class Entity;

class ISelectionDisplay {
public:
    // The bottom bar's UserInputGrid::SetupSlots for the current selection.
    virtual void RebuildActionGrid() = 0;
    // Clears the change-name window's entity and closes it when it is showing; true when it
    // was showing.
    virtual bool CloseChangeNameWindow() = 0;
    // Sets the empire window's two request flags: rebuild the tree, and bring the sub-selected
    // entity into view on its next update.
    virtual void RequestEmpireWindowRebuild() = 0;
    // Either of the entity's two empire-window rows carries the window's current build number
    // and is stacked.
    virtual bool IsFoldedInStackedRow(const Entity* entity) const = 0;

protected:
    ~ISelectionDisplay() = default;
};

ISelectionDisplay* GetSelectionDisplay();
void SetSelectionDisplay(ISelectionDisplay* display);

}  // namespace Zorv

// What the simulation tells and asks the local user's selection, user interface and camera:
// an entity leaving the galaxy leaves them, the entity groups mark the selected entities, a
// fleet's new ship joins the hot-key group that holds the fleet, and the tutorial's states
// select, focus, set the action grid and watch the selection and the hot-key groups. The user
// interaction layer installs its answer at start-up; without one nothing is selected, there
// are no hot-key groups and nobody is told.
#pragma once

#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

class IUserSelectionFace {
public:
    using EntityList = List<Entity*>;
    static constexpr int kHotKeyGroupCount = 10;

    // The entity leaves the galaxy: the selection, the user interface (its cursor fields, band
    // box and hot-key groups) and the camera's focus let go of it.
    virtual void OnEntityReleased(Entity* entity) = 0;
    virtual bool IsSelected(const Entity* entity) const = 0;
    // Empties the selection, then selects the entity when it is not null.
    virtual void SelectOnly(Entity* entity) = 0;
    virtual const EntityList& GetSelectedEntities() const = 0;
    virtual Entity* GetSubSelectedEntity() const = 0;
    // The hot-key group (0 to 9); null while there is no user interface.
    virtual const EntityList* GetHotKeyGroup(int index) const = 0;
    virtual void AddEntityToHotKeyGroup(int index, Entity* entity) = 0;
    // Camera cameraIndex focuses on the entity, at once and at its present distance.
    virtual void FocusCameraOnEntity(int cameraIndex, Entity* entity) = 0;
    virtual bool IsActionGridStateValid(int state) const = 0;
    virtual void SetActionGridState(int state) = 0;

protected:
    ~IUserSelectionFace() = default;
};

void SetUserSelectionFace(IUserSelectionFace* face);
IUserSelectionFace* GetUserSelectionFace();

// The calls through the installed answer: nobody is told, nothing is selected, no group.
void NotifyUserSelectionOfRelease(Entity* entity);
bool IsEntitySelected(const Entity* entity);
const List<Entity*>* GetHotKeyGroupEntities(int index);

}  // namespace Zorv

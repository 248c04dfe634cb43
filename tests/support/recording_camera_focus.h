// The local user's selection face as far as moving the camera goes: it records every entity
// camera 0 is asked to focus on, in order, and answers the rest as an empty selection with no
// hot-key groups. Installed while it lives.
#pragma once

#include <vector>

#include "game/core/user_selection_face.h"

namespace Zorv::Testing {

class RecordingCameraFocus : public IUserSelectionFace {
public:
    RecordingCameraFocus() : previous(GetUserSelectionFace()) { SetUserSelectionFace(this); }
    ~RecordingCameraFocus() { SetUserSelectionFace(previous); }
    RecordingCameraFocus(const RecordingCameraFocus&) = delete;
    RecordingCameraFocus& operator=(const RecordingCameraFocus&) = delete;

    void OnEntityReleased(Entity*) override {}
    bool IsSelected(const Entity*) const override { return false; }
    void SelectOnly(Entity*) override {}
    const EntityList& GetSelectedEntities() const override { return none; }
    Entity* GetSubSelectedEntity() const override { return nullptr; }
    const EntityList* GetHotKeyGroup(int) const override { return nullptr; }
    void AddEntityToHotKeyGroup(int, Entity*) override {}
    void FocusCameraOnEntity(int cameraIndex, Entity* entity) override {
        if (cameraIndex == 0) focused.push_back(entity);
    }
    bool IsActionGridStateValid(int) const override { return false; }
    void SetActionGridState(int) override {}

    std::vector<Entity*> focused;

private:
    IUserSelectionFace* previous;
    EntityList none;
};

}  // namespace Zorv::Testing

/*
 * Forwards selection, hot-key, camera and action-grid calls to the globals that do the work. The
 * one adapter object holds no state of its own, so each call uses the live object of that moment.
 * Calls that need a user interface or action system instance do nothing, or return null, while
 * there is none.
 */
#include "game/userinput/user_selection_answer.h"

#include "game/core/user_selection_face.h"
#include "game/render/camera_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_interface.h"

namespace Zorv {

namespace {

// Group indices cross this interface unchanged, so both sides must agree on the count; a mismatch
// stops the build.
static_assert(IUserSelectionFace::kHotKeyGroupCount == UserInterface::kHotKeyGroupCount);

class UserSelectionAnswer : public IUserSelectionFace {
public:
    void OnEntityReleased(Entity* entity) override {
        g_Selection.OnEntityRemoved(entity);
        if (UserInterface* userInterface = GetUserInterface()) userInterface->OnEntityReleased(entity);
        g_CameraSystem.OnEntityRemoved(entity);
    }
    bool IsSelected(const Entity* entity) const override { return g_Selection.IsSelected(entity); }
    void SelectOnly(Entity* entity) override { g_Selection.SelectOnly(entity); }
    const EntityList& GetSelectedEntities() const override { return g_Selection.GetSelectedEntities(); }
    Entity* GetSubSelectedEntity() const override { return g_Selection.GetSubSelectedEntity(); }
    // Hands out the address of the user interface's own list; callers must handle null when there
    // is no user interface.
    const EntityList* GetHotKeyGroup(int index) const override {
        const UserInterface* userInterface = GetUserInterface();
        return userInterface != nullptr ? &userInterface->GetHotKeyGroup(index) : nullptr;
    }
    void AddEntityToHotKeyGroup(int index, Entity* entity) override {
        if (UserInterface* userInterface = GetUserInterface()) userInterface->AddEntityToHotKeyGroup(index, entity);
    }
    void FocusCameraOnEntity(int cameraIndex, Entity* entity) override {
        UserInterface::FocusCameraOnEntity(cameraIndex, entity);
    }
    bool IsActionGridStateValid(int state) const override { return UserActionSystem::IsActionGridStateValid(state); }
    void SetActionGridState(int state) override {
        if (g_UserActionSystem != nullptr) g_UserActionSystem->SetActionGridState(state);
    }
};

UserSelectionAnswer g_UserSelectionAnswer;

}  // namespace

// Taking it down sets a null face; the static object stays and can be installed again.
void InstallUserSelectionAnswer(bool install) { SetUserSelectionFace(install ? &g_UserSelectionAnswer : nullptr); }

}  // namespace Zorv

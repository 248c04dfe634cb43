/*
 * Passes selection queries and release notices on to the installed face; without one, nothing
 * counts as selected and notices are dropped.
 */
#include "game/core/user_selection_face.h"

namespace Zorv {

namespace {
IUserSelectionFace* g_UserSelectionFace = nullptr;
}  // namespace

void SetUserSelectionFace(IUserSelectionFace* face) { g_UserSelectionFace = face; }
IUserSelectionFace* GetUserSelectionFace() { return g_UserSelectionFace; }

void NotifyUserSelectionOfRelease(Entity* entity) {
    if (g_UserSelectionFace != nullptr) g_UserSelectionFace->OnEntityReleased(entity);
}

bool IsEntitySelected(const Entity* entity) {
    return g_UserSelectionFace != nullptr && g_UserSelectionFace->IsSelected(entity);
}

// Null without a face, so a caller has to test the result before walking the list.
const List<Entity*>* GetHotKeyGroupEntities(int index) {
    return g_UserSelectionFace != nullptr ? g_UserSelectionFace->GetHotKeyGroup(index) : nullptr;
}

}  // namespace Zorv

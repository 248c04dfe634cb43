/*
 * Keeps one non-owning pointer to the installed validator and forwards entity checks to it;
 * installing another replaces it, and installing null stops the forwarding.
 */
#include "game/core/action_grid_validation.h"

namespace Zorv {

namespace {
IActionGridValidation* g_ActionGridValidation = nullptr;
}  // namespace

void SetActionGridValidation(IActionGridValidation* validation) { g_ActionGridValidation = validation; }
IActionGridValidation* GetActionGridValidation() { return g_ActionGridValidation; }

void ValidateActionGridForEntity(const Entity* entity) {
    if (g_ActionGridValidation != nullptr) g_ActionGridValidation->ValidateActionGridForEntity(entity);
}

}  // namespace Zorv

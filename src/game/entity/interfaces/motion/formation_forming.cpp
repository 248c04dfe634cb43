/*
 * Sends a list of ships one of two ways: a single ship leaves its formation, while two or more are
 * formed anew by the installed g_Forming or, without one, by IFormation::ReformFormation.
 */
#include "game/entity/interfaces/motion/formation_forming.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/formation.h"

namespace Zorv {

namespace {
IFormationForming* g_Forming = nullptr;

void LeaveFormation(Entity* ship) {
    IFormationMember* member = ship != nullptr ? ship->GetIFormationMemberPtr() : nullptr;
    Entity* formation = member != nullptr ? member->GetFormation() : nullptr;
    // The formation's own RemoveShip is preferred, since it also hands over the lead; SetFormation
    // covers a member whose formation is null or lacks this part.
    IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    if (part != nullptr) {
        part->RemoveShip(ship, true);
    } else if (member != nullptr) {
        member->SetFormation(nullptr);
    }
}
}  // namespace

void SetFormationForming(IFormationForming* forming) { g_Forming = forming; }
IFormationForming* GetFormationForming() { return g_Forming; }

void FormNewFormation(const Galaxy::EntityList& ships) {
    if (ships.Size() == 1) {
        LeaveFormation(*ships.Begin());
        return;
    }
    if (ships.Size() <= 1) return;
    if (g_Forming != nullptr) {
        g_Forming->FormNewFormation(ships);
    } else {
        IFormation::ReformFormation(ships);
    }
}

}  // namespace Zorv

// The planet modules' periodic work (mesh changes, mine timers, scuttling) and their turning
// every 10 ticks (towards a target, along their planet, the constant spin).
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {
namespace {

// A module without a damage part can't be dead, but one without a build part counts as unfinished
// here. IsFunctional answers the other way for a missing build part, so the two tests can't stand
// in for each other.
bool IsAliveAndBuilt(const Entity* module) {
    const IDamage* damage = module->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return false;
    const IBuildOverTime* build = module->GetIBuildOverTimePtr();
    return build != nullptr && build->IsConstructionFinished();
}

// With no build part there is no functional state to fail, so the module counts as functional.
bool IsFunctional(const Entity* module) {
    const IBuildOverTime* build = module->GetIBuildOverTimePtr();
    return build == nullptr || build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional;
}

// The first target slot that is set: taunt, user, automatic.
const Entity* FirstTarget(const IAttacker& attacker) {
    // The order is the priority: with both a taunt and a user target set, the taunt target wins.
    // The automatic target comes last and may be null, which the caller checks.
    if (attacker.GetTauntTarget() != nullptr) return attacker.GetTauntTarget();
    if (attacker.GetUserTarget() != nullptr) return attacker.GetUserTarget();
    return attacker.GetAITarget();
}

// Does nothing when the target is null or has no spatial part, or when the module has no rotation
// definition, since the turning speed comes from there.
void TurnTowards(IAutoRotate& rotate, const Entity* target, float elapsed) {
    const ISpatial* spatial = target != nullptr ? target->GetISpatialPtr() : nullptr;
    const IAutoRotateDef* def = rotate.GetAutoRotateDef();
    if (spatial == nullptr || def == nullptr) return;
    rotate.RotateTowardsPosition(spatial->basis.Pos, elapsed, def->angularSpeed);
}

}  // namespace

void PlanetModuleSystem::Update(int tick) {
    // On a tick that is not due no module is touched, so mine delays and scuttling advance on due
    // ticks only.
    if (!IsDue(tick)) return;
    for (Entity* module : allModules) {
        if (IsAliveAndBuilt(module)) {
            if (IChangeMesh<10>* mesh = module->GetIPlanetModuleChangeMeshPtr()) mesh->UpdateMesh(module);
            if (IsFunctional(module)) {
                // Trade ports and refineries keep their cargo fleets flying from the module's
                // planet; cargo ships made here join the galaxy after the tick's steps.
                const IPlanetModule* planetModule = module->GetIPlanetModulePtr();
                // Stays null for a module without the planet part, and both UpdateCargoShips calls
                // then receive null.
                Entity* planet = planetModule != nullptr ? planetModule->m_pPlanet : nullptr;
                if (ITradePort* port = module->GetITradePortPtr()) port->UpdateCargoShips(planet);
                if (IRefinery* refinery = module->GetIRefineryPtr()) refinery->UpdateCargoShips(planet, true);
                if (ISpaceMine* mine = module->GetISpaceMinePtr()) {
                    // The test looks at the value before subtracting, so the delay can end below
                    // zero: 0.5 left with 1 second elapsed gives -0.5, and later passes leave it
                    // there. Readers must compare with "not above zero", not with equality.
                    if (mine->remainingActivationDelay > 0.0f) mine->remainingActivationDelay -= elapsed;
                }
            }
        }
        // Stands outside the alive-and-built test on purpose of order: a dead or unfinished module
        // still has its scuttling advanced, after any other work of the same pass.
        if (IScuttle* scuttle = module->GetIScuttlePtr()) scuttle->Update();
    }
}

void PlanetModuleSystem::UpdateModule(Entity* module, float elapsedSeconds) {
    // Only the functional state gates turning; unlike Update, this doesn't ask whether
    // construction has finished or the module is alive.
    if (module == nullptr || !IsFunctional(module)) return;
    IAutoRotate* rotate = module->GetIAutoRotatePtr();
    if (rotate == nullptr) return;
    if (IAttacker::HasUsableAttack(module)) {
        if (const IAttacker* attacker = module->GetIAttackerPtr()) {
            if (const Entity* target = FirstTarget(*attacker)) TurnTowards(*rotate, target, elapsedSeconds);
        }
    }
    // Only the first order segment counts, so an ability queued behind it doesn't turn the module
    // yet. Each step of the chain may be missing, and a null is passed along until the last test.
    const IOrder* order = module->GetIOrderPtr();
    const IAbilityContainer* abilities = module->GetIAbilityContainerPtr();
    if (order != nullptr && abilities != nullptr) {
        const IOrder::OrderSegment* segment = order->GetFirstOrderSegment();
        Entity* ability = segment != nullptr ? abilities->GetAbility(segment->abilityIndex) : nullptr;
        const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
        const IAbilityDef* def = part != nullptr ? part->GetAbilityDef() : nullptr;
        // Runs after the attack turn and does not replace it: with both targets present, the
        // module is turned twice in one call, the ability's target last.
        if (def != nullptr && def->needsToFaceTarget && part->target != nullptr) {
            TurnTowards(*rotate, part->target, elapsedSeconds);
        }
    }
    // Also follows the target turns instead of excluding them, so the order of these steps decides
    // the final orientation.
    const IPlanetModule* planetModule = module->GetIPlanetModulePtr();
    if (planetModule != nullptr && planetModule->m_pPlanet != nullptr) {
        rotate->UpdateFacing(module, planetModule->m_pPlanet, elapsedSeconds);
    }
    const IAutoRotateDef* def = rotate->GetAutoRotateDef();
    if (def != nullptr && def->rotateConstantly) rotate->SpinAboutForward(elapsedSeconds);
}

}  // namespace Zorv

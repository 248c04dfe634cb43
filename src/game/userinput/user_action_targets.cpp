// The checks of an order's target before the user action system sends it, and the attack
// order's acknowledgement.
#include "engine/debug/assert.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/entity_enums.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

namespace {

// The orbit body whose well the entity is in, the entity itself when it is one.
const Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The answers of a mover's check that count: the move is allowed (0, and 6, a target in another
// well while the mover is busy with an automatic order), or the target lies in a well the mover
// cannot jump to (1).
constexpr int kMoveAllowed = 0;
constexpr int kMoveCannotHyperspace = 1;
constexpr int kMoveAlreadyThere = 6;

}  // namespace

bool UserActionSystem::CanAttackTarget(const Entity* attacker, const Entity* target, bool requireSameGravityWell,
                                       bool report) {
    if (attacker == nullptr || target == nullptr) return false;
    if (requireSameGravityWell && GravityWellOf(attacker) != GravityWellOf(target)) {
        if (report) {
            PostGameEvent(u"AttackTargetInvalidAsMustBeInSameOrbitWell",
                          u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASMUSTBEINSAMEORBITWELL");
        }
        return false;
    }
    // A planet is attacked only by bombing it.
    if (target->GetIPlanetPtr() != nullptr) return IBombPlanet::CheckBombOrder(attacker, target, report);
    const int code = Zorv::CanAttackTarget(target, attacker, false);
    if (code == AttackTargetStatus::Allowed) return true;
    if (report) {
        const Char* event = AttackTargetStatus::GetEventName(code);
        if (event != nullptr) {
            PostGameEvent(event, AttackTargetStatus::GetMessage(code));
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
    }
    return false;
}

bool UserActionSystem::CanAnyAttackTarget(const List<Entity*>& attackers, const Entity* target,
                                          bool requireSameGravityWell, bool report) {
    for (const Entity* attacker : attackers) {
        if (CanAttackTarget(attacker, target, requireSameGravityWell, false)) return true;
    }
    if (!attackers.IsEmpty() && report) {
        const bool verifyCantAttack = !CanAttackTarget(*attackers.Begin(), target, requireSameGravityWell, true);
        ZV_ASSERT_MSG(verifyCantAttack, u"verifyCantAttack");
    }
    return false;
}

bool UserActionSystem::CheckMoversCanTravel(const List<Entity*>& movers, const Entity* target, bool report) {
    bool anyCanGo = false;
    bool anyFailed = false;
    bool allCannotHyperspace = true;
    for (const Entity* mover : movers) {
        const IMove* move = mover != nullptr ? mover->GetIMovePtr() : nullptr;
        const int code = move != nullptr ? move->CheckMoveToTarget(target, report && !anyFailed, true) : -1;
        if (code == kMoveAllowed || code == kMoveAlreadyThere) {
            anyCanGo = true;
            allCannotHyperspace = false;
            continue;
        }
        anyFailed = true;
        if (code != kMoveCannotHyperspace) allCannotHyperspace = false;
    }
    if (report) {
        if (movers.IsEmpty()) {
            PostGameEvent(u"MoveCannotTravelBetweenPlanets",
                          u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSNOCONTROLLABLEMOVERS");
        } else if (allCannotHyperspace) {
            PostGameEvent(u"MoveCannotTravelBetweenPlanets",
                          u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSCANNOTHYPERSPACE");
        }
    }
    return anyCanGo;
}

bool UserActionSystem::CanUseAbilityOnTarget(const Entity* entity, const Entity* target, int slot, bool report) {
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    const Entity* abilityEntity = container != nullptr ? container->GetAbility(slot) : nullptr;
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr) {
        ZV_ASSERT_MSG(false, u"ability");
        return false;
    }
    // Both are asked, so that with report both refusals are shown.
    const bool targetAccepted = ability->CanUseOnTarget(target, true, report, false, false);
    const bool usableNow = ability->CanUseAbility(false, report, UISimulationContext::UI);
    return targetAccepted && usableNow;
}

void UserActionSystem::PlayAttackAcknowledgement(const List<Entity*>& attackers) {
    if (attackers.IsEmpty()) return;
    Entity* speaker = g_Selection.GetActionEntity(UserActionType::Attack);
    if (speaker == nullptr) speaker = *attackers.Begin();
    if (IUnitSound* voice = speaker != nullptr ? speaker->GetIUnitSoundPtr() : nullptr) {
        voice->PlayUnitSound(UnitSoundType::ONATTACKORDERISSUED);
    }
}

}  // namespace Zorv

/*
 * Answers the questions and requests of the order code by finding the matching part of the entity
 * and passing the call on. No state is kept here, so each answer reflects the entity at the time
 * of the call. A null entity or an absent part is an ordinary case: queries give a neutral answer
 * and setters do nothing, so callers need not test for the part first.
 */
#include "game/entity/interfaces/orders/game_order_services.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {
// Two overloads keep constness: queries get a read-only attacker, while the setters need one they
// can change.
const IAttacker* AttackerOf(const Entity* owner) { return owner != nullptr ? owner->GetIAttackerPtr() : nullptr; }
IAttacker* AttackerOf(Entity* owner) { return owner != nullptr ? owner->GetIAttackerPtr() : nullptr; }
}  // namespace

bool GameOrderServices::HasAttacker(const Entity* owner) const { return AttackerOf(owner) != nullptr; }

// The definition is tested as well as the part, because an attacker may have none; either one
// being absent means false.
bool GameOrderServices::UsesFighterAttack(const Entity* owner) const {
    const IAttacker* attacker = AttackerOf(owner);
    return attacker != nullptr && attacker->GetDefinition() != nullptr && attacker->GetDefinition()->usesFighterAttack;
}

bool GameOrderServices::IsAutoAttackEnabled(const Entity* owner) const {
    const IAttacker* attacker = AttackerOf(owner);
    return attacker != nullptr && attacker->IsAutoAttackEnabled();
}

int GameOrderServices::GetInvalidTargetReason(const Entity* owner, const Entity* target) const {
    // Without this test CanAttackTarget would be asked about an owner that cannot attack at all.
    // Note the swapped order below: the target goes first there.
    if (AttackerOf(owner) == nullptr) return 1;
    return CanAttackTarget(target, owner);
}

void GameOrderServices::SetUserTarget(Entity* owner, Entity* target) {
    if (IAttacker* attacker = AttackerOf(owner)) attacker->SetUserTarget(target);
}

void GameOrderServices::SetAITarget(Entity* owner, Entity* target) {
    if (IAttacker* attacker = AttackerOf(owner)) attacker->SetAITarget(target);
}

int GameOrderServices::GetAutoAttackRange(const Entity* owner) const {
    const IAttacker* attacker = AttackerOf(owner);
    // -1 keeps an owner without the part distinct from one whose range is a real setting.
    return attacker != nullptr ? attacker->GetAutoAttackRange() : -1;
}

bool GameOrderServices::CanBombByDefinition(const Entity* owner) const { return IsBomber(owner); }

bool GameOrderServices::CanBomb(const Entity* owner, const Entity* planet, bool isAuto) const {
    return IBombPlanet::CanBomb(owner, planet, true, isAuto);
}

void GameOrderServices::SetBombTarget(Entity* owner, Entity* planet) {
    // The target is stored without a check, so a caller that needs a valid one asks CanBomb
    // beforehand; null is stored like any other value.
    if (IBombPlanet* bomber = owner != nullptr ? owner->GetIBombPlanetPtr() : nullptr) bomber->target = planet;
}

bool GameOrderServices::IsFollowingFleetLeader(const Entity* owner) const {
    const IFleetMember* member = owner != nullptr ? owner->GetIFleetMemberPtr() : nullptr;
    return member != nullptr && member->IsFollowingFleetLeader();
}

bool GameOrderServices::HasFormationMemberPart(const Entity* owner) const {
    return owner != nullptr && owner->GetIFormationMemberPtr() != nullptr;
}

Entity* GameOrderServices::GetFormationLeader(const Entity* owner) const {
    const IFormationMember* member = owner != nullptr ? owner->GetIFormationMemberPtr() : nullptr;
    return member != nullptr ? member->GetFormationLeader() : nullptr;
}

void GameOrderServices::RemoveFromFormation(Entity* owner) {
    // Leaving is done by setting a null formation; the entity keeps its formation member part and
    // can join another later.
    if (IFormationMember* member = owner != nullptr ? owner->GetIFormationMemberPtr() : nullptr) member->SetFormation(nullptr);
}

Vector3 GameOrderServices::GetFormationSlotOffset(const Entity* owner) const {
    const IFormationMember* member = owner != nullptr ? owner->GetIFormationMemberPtr() : nullptr;
    // Without the part the offset is a default-constructed vector, so the caller cannot tell this
    // case from the value alone; HasFormationMemberPart can.
    return member != nullptr ? member->GetFormationOffset() : Vector3();
}

void GameOrderServices::RebuildActionGrid() { SetupActionGridSlots(); }

void GameOrderServices::NotifyTutorial(int eventKind, const EntityDef* def, int playerIndex) {
    // The tutorial is reached through the running game, so this test must come before the galaxy
    // is touched.
    if (g_Game == nullptr) return;
    g_Game->GetGalaxy().GetTutorial().NotifyEvent(eventKind, def != nullptr ? def->name : EntityDefName(), playerIndex);
}

}  // namespace Zorv

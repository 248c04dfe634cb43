// The order services of a running game, answered by the owners' own parts: the attacker
// (targets, auto-attack, the target checks), the bombing part (IBombPlanet::CanBomb), the
// fleet and the formation member; the heads-up display's action grid through its installed
// window, and the running game's galaxy tutorial.
#pragma once

#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

class GameOrderServices : public OrderServices {
public:
    bool HasAttacker(const Entity* owner) const override;
    bool UsesFighterAttack(const Entity* owner) const override;
    bool IsAutoAttackEnabled(const Entity* owner) const override;
    // CanAttackTarget of the target and the owner; 1 (no attack) without an attacker part.
    int GetInvalidTargetReason(const Entity* owner, const Entity* target) const override;
    void SetUserTarget(Entity* owner, Entity* target) override;
    void SetAITarget(Entity* owner, Entity* target) override;
    // -1 (Invalid) without an attacker part.
    int GetAutoAttackRange(const Entity* owner) const override;
    bool CanBombByDefinition(const Entity* owner) const override;
    bool CanBomb(const Entity* owner, const Entity* planet, bool isAuto) const override;
    void SetBombTarget(Entity* owner, Entity* planet) override;
    bool IsFollowingFleetLeader(const Entity* owner) const override;
    bool HasFormationMemberPart(const Entity* owner) const override;
    Entity* GetFormationLeader(const Entity* owner) const override;
    void RemoveFromFormation(Entity* owner) override;
    Vector3 GetFormationSlotOffset(const Entity* owner) const override;
    // UserInputGrid::SetupSlots through the installed heads-up display; nothing without one.
    void RebuildActionGrid() override;
    // GalaxyTutorial::NotifyEvent of the running game's galaxy with the definition's name
    // (none for a null definition); nothing without a game.
    void NotifyTutorial(int eventKind, const EntityDef* def, int playerIndex) override;
};

}  // namespace Zorv

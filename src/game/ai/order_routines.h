// The seven routines that carry out an entity's orders, and the order AI that picks the one
// for the head order, starts it, finishes them all and steps the running one. Here the
// routines keep their saved state and checksum; what each does tick by tick comes with the
// computer player's ship and planet AI.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "game/ai/routine.h"

namespace Zorv {

class Entity;
class IOrder;

class OrderRoutine : public Routine {
public:
    // The routines in their member order.
    enum Kind : int {
        AttackTarget = 0,
        BombPlanet,
        Explore,
        MoveToTarget,
        UseTargetAbility,
        FighterAttack,
        EnvoyEspionage,
        KindCount
    };

    OrderRoutine(Entity* owner_, Kind kind_) : Routine(owner_), kind(kind_) {}

    // "isDone", then the kind's own keys: "State" and "lastRefreshTime" (bomb planet),
    // "usedAbility" (use target ability), "state" (fighter attack).
    void ReadState(Archive& archive) override;
    void WriteState(Archive& archive) override;
    // isDone plus the kind's own values.
    uint32_t GetCheckSum() const;

    // The envoy trip runs on the owner's envoy part; the other kinds' steps come with the
    // computer player's ship AI.
    void Update(float) override;
    void OnStart() override;
    void OnFinish() override;

    Kind kind;
    int bombState = -1;
    float lastRefreshTime = 0.0f;
    bool usedAbility = false;
    int fighterState = -1;
};

class OrderAI {
public:
    explicit OrderAI(Entity* owner_);
    OrderAI(const OrderAI&) = delete;
    OrderAI& operator=(const OrderAI&) = delete;

    // The routine of the order type (none for NONE, DOCK, AUTODOCK, LAUNCH; another value is
    // reported and has none). Attack orders take the fighter routine when the owner's attack
    // uses fighters.
    OrderRoutine* GetRoutineForOrderType(int orderType, bool usesFighterAttack);
    // Starts the routine of the current order type.
    void StartRoutineForCurrentOrder(int orderType, bool usesFighterAttack);
    void FinishAllRoutines();

    OrderRoutine& GetRoutine(int kind) { return routines[kind]; }
    const OrderRoutine& GetRoutine(int kind) const { return routines[kind]; }
    uint32_t GetCheckSum() const;
    void ReadState(Archive& archive);
    void WriteState(Archive& archive);

private:
    Entity* owner;
    OrderRoutine routines[OrderRoutine::KindCount];
};

}  // namespace Zorv

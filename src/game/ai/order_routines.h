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
        KindCount,
        // The other routines of a fighter's own set (the attack routine is FighterAttack).
        FighterDock = KindCount,
        FighterFormUp,
        FighterLaunch,
        FighterMove
    };

    OrderRoutine(Entity* owner_, Kind kind_) : Routine(owner_), kind(kind_) {}

    // "isDone", then the kind's own keys: "State" and "lastRefreshTime" (bomb planet),
    // "usedAbility" (use target ability), "state" (fighter attack and fighter dock).
    void ReadState(Archive& archive) override;
    void WriteState(Archive& archive) override;
    // isDone plus the kind's own values.
    uint32_t GetCheckSum() const;

    // The envoy trip runs on the owner's envoy part; a fighter's attack routine re-evaluates
    // the fighter's targets; its launch routine undocks it at its hangar point with the
    // carrier's velocity and sends it out to its launch offset; its dock routine ends at once
    // for a docked fighter or one without carrier. The other steps come with the computer
    // player's ship AI.
    void Update(float) override;
    void OnStart() override;
    void OnFinish() override;

    Kind kind;
    int bombState = -1;
    float lastRefreshTime = 0.0f;
    bool usedAbility = false;
    int fighterState = -1;
};

// The five routines of a fighter (attack, dock, form up, launch, move), the one its squad's
// order runs now, and their saved state between the fighter's "squad" and its other keys.
class FighterRoutines {
public:
    enum Kind : int { Attack = 0, Dock, FormUp, Launch, Move, KindCount };

    explicit FighterRoutines(Entity* owner_);
    FighterRoutines(const FighterRoutines&) = delete;
    FighterRoutines& operator=(const FighterRoutines&) = delete;

    // The routine that carries out the squad's order type: attack for the attack orders, dock
    // for the docking orders, launch for LAUNCH, move for the moves, jumps and retreats, form
    // up for an idle squad (NONE); null for the others.
    OrderRoutine* GetRoutineForOrderType(int squadOrderType);
    // Starts that routine and makes it the current one (none when there is none).
    void StartRoutineForOrderType(int squadOrderType);
    // Finishes the five routines; none is current afterwards.
    void FinishAll();
    OrderRoutine* GetCurrentRoutine() const { return current; }
    OrderRoutine& Get(int kind) { return routines[kind]; }
    const OrderRoutine& Get(int kind) const { return routines[kind]; }

    // Each routine's state in the order attack, dock, form up, launch, move. A loaded set has
    // no current routine.
    void ReadState(Archive& archive);
    void WriteState(Archive& archive);
    // The five done flags, 1 each.
    uint32_t GetCheckSum() const;

private:
    OrderRoutine routines[KindCount];
    OrderRoutine* current = nullptr;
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
    // Starts the routine of the current order type, then, for a squad, the routine of every
    // fighter of the squad that names its squad for that order type.
    void StartRoutineForCurrentOrder(int orderType, bool usesFighterAttack);
    // Finishes the seven routines, ends the owner's started channelling buffs, then, for a
    // squad, finishes the five routines of every fighter.
    void FinishAllRoutines();

    // Whether the order AI may act now: not under a started channelling buff, not jumping, and
    // for a structure built over time only while functional (or disabled by a buff, which
    // with the flag set still lets an ability order act).
    bool CanUpdate(bool requireAbilityOrderWhenDisabled) const;
    // Attackers that can hit strike craft and are anti-fighter frigates or hangar-defence
    // modules evaluate their targets on every fast update; all others on the slow update.
    bool UsesFastTargetEvaluation() const;
    // The attacker's share of the fast update: the fast evaluation where it applies, then
    // firing at the bank targets.
    void UpdateAttacker();
    // The attacker's share of the slow update: cargo ships with a cargo and owners whose
    // current order is AUTODOCK skip it; attackers not evaluated on the fast update evaluate
    // their targets here.
    void SlowUpdate();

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

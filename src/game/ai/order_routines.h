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
class IFighter;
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

    // The envoy trip runs on the owner's envoy part; a fighter's routines fly the fighter
    // (launch, form up, move, attack runs, dock in two stages). A ship's or structure's routine is done
    // when its order is carried out: the attack once the target is dead or gone, the moves
    // and the exploration on arrival, the ability once used (after moving into its range),
    // the bombing once the planet may no longer be bombed (a hit each bombing period while in
    // range).
    void Update(float) override;
    void OnStart() override;
    void OnFinish() override;

    Kind kind;
    int bombState = -1;
    float lastRefreshTime = 0.0f;
    bool usedAbility = false;
    int fighterState = -1;

private:
    void StartOwnRoutine();
    // A fighter's routine: its start (a launch, move or attack takes a docked fighter out of
    // the hangar at its hangar point with the carrier's velocity; a dock of a docked fighter
    // or one without carrier ends at once), its end and its step.
    void StartFighterRoutine(IFighter& part);
    void FinishFighterRoutine(IFighter& part);
    void UpdateFighterRoutine(IFighter& part);
};

// The routines by the orders they carry out: each is the order routine of its kind.
template <OrderRoutine::Kind K>
class OrderRoutineOfKind : public OrderRoutine {
public:
    explicit OrderRoutineOfKind(Entity* owner_) : OrderRoutine(owner_, K) {}
};
using Routine_CapitalShip_AttackTarget = OrderRoutineOfKind<OrderRoutine::AttackTarget>;
using Routine_CapitalShip_BombPlanet = OrderRoutineOfKind<OrderRoutine::BombPlanet>;
using Routine_CapitalShip_Explore = OrderRoutineOfKind<OrderRoutine::Explore>;
using Routine_MoveToTarget = OrderRoutineOfKind<OrderRoutine::MoveToTarget>;
using Routine_CapitalShip_UseTargetAbility = OrderRoutineOfKind<OrderRoutine::UseTargetAbility>;
using Routine_EnvoyEspionage = OrderRoutineOfKind<OrderRoutine::EnvoyEspionage>;
using FighterAttackRoutine = OrderRoutineOfKind<OrderRoutine::FighterAttack>;
using FighterDockRoutine = OrderRoutineOfKind<OrderRoutine::FighterDock>;
using FighterFormUpRoutine = OrderRoutineOfKind<OrderRoutine::FighterFormUp>;
using FighterLaunchRoutine = OrderRoutineOfKind<OrderRoutine::FighterLaunch>;
using FighterMoveRoutine = OrderRoutineOfKind<OrderRoutine::FighterMove>;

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
    // up for an idle squad (NONE) and for the orders fighters have no way of their own to
    // carry out (they stay with their squad).
    OrderRoutine* GetRoutineForOrderType(int squadOrderType);
    // Starts that routine and makes it the current one (none when there is none).
    void StartRoutineForOrderType(int squadOrderType);
    // Finishes the current routine when it is another, then starts this one; it is current
    // while it runs. Only one routine of a fighter runs at a time.
    void StartRoutine(int kind);
    // The fast fighter step of the routine set: a fighter out of the hangar without a running
    // routine takes up its squad's order's routine (a launch, a move or an attack also takes a
    // docked fighter out to join its squad when the squad is out or launching), then the
    // current routine takes its step.
    void Update(IFighter& part);
    // After a saved game's references are resolved: the running routine is current again,
    // and the fighter is in the hangar when its dock routine last ended inside or it never
    // left (a fighter out keeps its dock routine's state 0).
    void ResumeAfterLoad(IFighter& part);
    // Finishes the five routines; none is current afterwards.
    void FinishAll();
    OrderRoutine* GetCurrentRoutine() const { return current; }
    OrderRoutine& Get(int kind);
    const OrderRoutine& Get(int kind) const { return const_cast<FighterRoutines*>(this)->Get(kind); }

    // Each routine's state in the order attack, dock, form up, launch, move. A loaded set has
    // no current routine.
    void ReadState(Archive& archive);
    void WriteState(Archive& archive);
    // The five done flags, 1 each.
    uint32_t GetCheckSum() const;

private:
    // The set's kind of one of its routines.
    static int KindOf(const OrderRoutine& routine);

    FighterAttackRoutine attack;
    FighterDockRoutine dock;
    FighterFormUpRoutine formUp;
    FighterLaunchRoutine launch;
    FighterMoveRoutine move;
    OrderRoutine* current = nullptr;
};

// The fighter's AI step in the fighters' fast AI update: its routine set, then its weapons
// fire at the targets of its banks.
void UpdateFighterAI(Entity* fighter);

class OrderAI {
public:
    // The value an ability order carries when it aims at no point.
    static constexpr float kNoPosition = 3.4028235e38f;

    explicit OrderAI(Entity* owner_);
    OrderAI(const OrderAI&) = delete;
    OrderAI& operator=(const OrderAI&) = delete;

    // The routine of the order type (none for NONE, DOCK, AUTODOCK, LAUNCH; another value is
    // reported and has none). Attack orders take the fighter routine when the owner's attack
    // uses fighters.
    OrderRoutine* GetRoutineForOrderType(int orderType, bool usesFighterAttack);
    // The same, with the owner's own attack kind.
    OrderRoutine* GetRoutineForOrderType(int orderType);
    // The fighter attack for an owner whose attack uses fighters, else the attack on a target.
    OrderRoutine* GetAttackRoutine();
    // Starts the routine of the current order type, then, for a squad, the routine of every
    // fighter of the squad that names its squad for that order type.
    void StartRoutineForCurrentOrder(int orderType, bool usesFighterAttack);
    // The same for the owner's own head order.
    void StartCurrentRoutine();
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
    // The fast step once the owner's moves have advanced: nothing while the order AI may not
    // act; else the attacker's share, then the head order's routine: a done one completes its
    // order and begins the next, a running one takes its step.
    void FastUpdate(float elapsedTime);

    // The automatic decisions, in order: relaunching a carrier's docked squads, launching a
    // squad whose carrier is gone, spending points, evaluating targets, casting and switching
    // off abilities, automatic attacks, retreat, helping a followed unit, returning after an
    // automatic action, the mine's chase, wandering; then, for an idle owner, turning to the
    // formation's (or its own) direction in the well's plane. A cargo ship with a cargo type
    // only turns; an owner whose head order is AUTODOCK only does the squad steps and turns.
    void SlowUpdate();
    void AutoAttack();
    bool ShouldBombPlanet() const;
    void AssistFollowTarget();
    void ReturnAfterAutoAction();
    void WanderToNeighbourPlanet();
    // Capital ships of a computer-controlled player, at the home (or only) planet under
    // attack with 40 % hull or less, retreat and leave their mission.
    void RetreatIfBeaten();
    void FaceIdleDirection();

    // The titan's unspent upgrade points buy a random stage that may be bought; the capital
    // ship's ability point goes to an ultimate ability, else to the highest level (the lowest
    // slot of equal ones), else to a random slot. Only for computer-controlled and
    // non-player owners, outlaw or minor-faction units and units set to spend on their own.
    void AutoSpendPoints();
    // One of the abilities whose auto-cast is on and that may be used now, drawn at random.
    Entity* PickRandomAutoCastAbility();
    void UseRandomAutoCastAbility();
    // Toggled self-buffs whose auto-cast conditions no longer hold are used again (off).
    void SwitchOffToggleAbilities();
    // An armed mine goes for the first valid target within its start range and drops a
    // target beyond its follow range.
    void UpdateSpaceMine();

    OrderRoutine& GetRoutine(int kind);
    const OrderRoutine& GetRoutine(int kind) const { return const_cast<OrderAI*>(this)->GetRoutine(kind); }
    Entity* GetOwner() const { return owner; }
    uint32_t GetCheckSum() const;
    void ReadState(Archive& archive);
    void WriteState(Archive& archive);

private:
    void UpdateSquadsInSlowUpdate();

    Entity* owner;
    // The seven routines in their member order (OrderRoutine::Kind).
    Routine_CapitalShip_AttackTarget attackTarget;
    Routine_CapitalShip_BombPlanet bombPlanet;
    Routine_CapitalShip_Explore explore;
    Routine_MoveToTarget moveToTarget;
    Routine_CapitalShip_UseTargetAbility useTargetAbility;
    FighterAttackRoutine fighterAttack;
    Routine_EnvoyEspionage envoyEspionage;
};

}  // namespace Zorv

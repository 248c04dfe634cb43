// The attack-planet mission: a computer player's fleet that attacks, defends or clears the
// orbit of one planet. It recruits ships into its roster every 10 s, gathers them at staging
// planets on the way, launches them together once the assembled strength will do, attacks
// (siege frigates bomb; capital ships and titans bomb once the defence is gone) and retreats
// when the pirates hold the owner's planet it came to keep.
#pragma once

#include <string>

#include "game/entity/types/orders/missions.h"
#include "game/player/fleet_info.h"

namespace Zorv {

class Mission_AttackPlanetDef;
class PlayerOrbitBodyInfo;

class Mission_AttackPlanet : public MissionEntity, public IMissionAttackPlanet {
public:
    struct State {
        enum Enum : int { Invalid = -1, AssembleForLaunch = 0, Launching, Attack, Retreat, Count };
    };
    struct IsDoneAssemblyReason {
        enum Enum : int {
            Invalid = -1,
            HomePlanetBomb = 0,
            LastPlanetBomb,
            RosterReady,
            WillDefeat,
            WaitForShipTooLong,
            SiegeCanTakeOutPlanet,
            Count
        };
    };

    static constexpr float kRecruitInterval = 10.0f;
    static constexpr float kAssemblyThreshold = 1.25f;
    static constexpr float kAllyRequestGiveUpSeconds = 180.0f;
    // Enemy damage per second at the target above which the local ally is asked for help.
    static constexpr float kDefenseRequestDps = 5000.0f;
    static constexpr float kAttackRequestDps = 10000.0f;
    // A roster larger than this announces its attack on the local player.
    static constexpr int kTauntedRosterSize = 10;

    explicit Mission_AttackPlanet(const Mission_AttackPlanetDef* def);
    ZV_ENTITY_PART(MissionAttackPlanet, IMissionAttackPlanet)

    // "AssembleForLaunch", "Launching", "Attack", "Retreat"; any other state is reported
    // ("false") and gives null.
    const Char* GetStateName() const override;
    // "Invalid", "HomePlanetBomb" … "SiegeCanTakeOutPlanet"; another value is reported.
    const Char* GetIsDoneAssemblyReasonName() const override;
    bool IsTargetEnemy() const;
    bool WantsSiegeFrigates() const override;
    bool WantsScouts() const override;
    bool WantsAntiModuleFrigates() const override;
    bool WantsAntiMineFrigates() const override;
    bool HasEnoughOfRole(int frigateRole) const override;
    Entity* GetRosterScout() const;
    // The state is Launching or Attack.
    bool IsLaunchedOrAttacking() const override;
    // Launched, or attacking a target that fights back or belongs to an enemy: an attack that
    // holds a quiet planet nobody owns (waiting there for a colony ship, say) is no fight under
    // way, and what its roster may give up goes where it is needed.
    bool IsUnderWay() const override;
    bool IsRosterReady() const override { return isRosterComplete; }

    void UpdateMission(float elapsedSeconds) override;
    void OnMissionStart() override;
    void OnMissionFinish() override;

    // Recruiting: every 10 s of game time a pass that first clears isRosterComplete.
    void AssignAttackFleetIfDue();
    void AssignAttackFleet(bool allowNew);
    void CountShipTowardsRoster(FleetInfo& roster, bool count, const FleetInfo& enemy, Entity* ship);
    static bool IsFleetSupplyUsedUp(const IPlayer& player);
    void UpdateRosterMemberRelease(Entity* ship);
    bool ShouldRetreat() const;
    // An ally request whose target is no enemy, with no enemy damage known there, that has
    // attacked for more than 180 s: it is given up.
    bool IsAllyRequestOverdue() const;
    // For each of the nine armour types: "Armor %s HpD %.02f TkD %.02f HpA %.02f TkA %.02f", the
    // enemy's hit points of that armour at the target and the seconds the roster needs to
    // destroy them, then the roster's and the seconds the enemy needs (9999.0 when the hit
    // points or the damage are 0).
    void DrawStrengthDebug(DebugTextRender::StringInfoVector& lines) const override;
    // Those lines for a roster summary against an enemy summary.
    static void AddStrengthLines(DebugTextRender::StringInfoVector& lines, const FleetInfo& attackers, const FleetInfo& enemy);
    // Asks the local player, at peace with the owner and detected target or not, for help
    // with a taunt of the type naming the target, and pings the target when it was shown.
    void NotifyAllyOfAttack(int tauntType);
    // An ally request given up tells its requester when that is the local player.
    void TauntRequesterOnAbandon();
    std::u16string TargetName() const;

    // Staging and assault.
    // Sends the roster's ships to the staging planet of their well (when asked to move them),
    // lists the staging planets and the roster ships at a staging planet or the target, in
    // that order; answers how many of them are at a staging planet.
    int GatherAtStagingPlanets(Galaxy::EntityList& stagingPlanets, Galaxy::EntityList& stagedShips, bool move);
    bool IsAssemblyDone(const FleetInfo& staged, int count, float threshold);
    bool IsWaitingForShip() const;
    bool CanLaunch(const Galaxy::EntityList& stagingPlanets) const;
    bool ShouldAttack() const;
    bool CanSiegeTakeOutPlanet(const Galaxy::EntityList& extraShips, const FleetInfo& defenders, const Entity* planet) const;
    // Whether an attackable enemy child of the planet's well defends it against a siege: an
    // unarmed one always; an armed one while it is working and its weapon range plus the
    // planet's radius reaches the planet's position.
    static bool CountsAsSiegeDefence(const Entity* child, const Entity* planet);
    void HoldAtStagingPlanet(Entity* planet, const Galaxy::EntityList& group);
    Entity* SendScoutToTarget(const Galaxy::EntityList& group);
    void UpdateAttack();
    void DetachAntiMineFrigates();

    int state = State::Invalid;
    float attackStartTime = 0.0f;
    float nextTimeToAssignAttackFleet = 0.0f;
    int isDoneAssemblyReason = IsDoneAssemblyReason::Invalid;

protected:
    void ReadKind(Archive& archive) override;
    void WriteKind(Archive& archive) override;
    uint32_t GetKindCheckSum() const override;
    const Char* GetCheckSumFormat() const override { return u"Mission_AttackPlanet:%d\n"; }

private:
    // The four kinds of frigates the mission asks for (WantsSiegeFrigates, WantsScouts,
    // WantsAntiModuleFrigates, WantsAntiMineFrigates), asked once for a recruiting pass: they
    // read the target, the owner's view and knowledge of it and the mission's state, none of
    // which the pass changes.
    struct WantedRoles {
        bool siege = false;
        bool scouts = false;
        bool antiModule = false;
        bool antiMine = false;
    };
    WantedRoles GetWantedRoles() const;
    void CountShipTowardsRoster(FleetInfo& roster, bool count, const FleetInfo& enemy, Entity* ship,
                                const WantedRoles& wanted);
    void UpdateRosterMemberRelease(Entity* ship, const WantedRoles& wanted);

    Entity* Owner() const;
    const PlayerOrbitBodyInfo* View(const Entity* orbitBody) const;
    const FleetInfo* EnemyAtTarget() const;
};

}  // namespace Zorv

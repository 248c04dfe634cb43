// Sends one starbase constructor to a planet and has it use its CreateStarBase ability at a
// free spot of the planet's gravity well; and the build-mines mission, which sends one mine
// layer to a gravity well and keeps it there. Both give up when the owner's research does not
// allow the structure, the target is full, or no planet the owner may attack lies beyond it.
#pragma once

#include "game/entity/types/orders/support_missions.h"

namespace Zorv {

class Mission_BuildStarBaseDef;
class Mission_BuildMinesDef;

// What the two build missions share: the ship's role, the threat test of the way and of a
// well (enemy damage or enemy mines, never at the target or a star) and the finish.
class BuildStructureMission : public SupportShipMission {
public:
    explicit BuildStructureMission(const MissionDef* def) : SupportShipMission(def) {}

    // Whether the owner's view of the orbit body shows enemy damage or enemy mines; a star and
    // the mission's own target never do.
    bool IsOrbitBodyThreatening(const Entity* orbitBody) const;
    // Some body of the way threatens.
    bool IsBuildPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const;
    // The target's neighbourhood, walked through planets friendly to the owner, holds a planet
    // the owner may attack.
    bool CanReachAttackablePlanetFromTarget() const;

protected:
    int GetClearingAttackType() const override { return AttackMissionType::Invalid; }
    bool IsDangerAtWell(const Entity* ship, const Entity* well) const override;
};

class Mission_BuildStarBase : public BuildStructureMission, public IMissionBuildStarBase {
public:
    static constexpr float kDefaultBuildRange = 1000.0f;
    static constexpr float kMaxExitMargin = 5000.0f;

    explicit Mission_BuildStarBase(const Mission_BuildStarBaseDef* def);
    ZV_ENTITY_PART(MissionBuildStarBase, IMissionBuildStarBase)

    // An explored orbit body where the player holds fewer own starbases than the body allows.
    static bool IsValidTarget(const Entity* target, int playerIndex);
    bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const override {
        return IsBuildPathThreatened(ship, avoidEnemyPlanets);
    }
    bool HasSafePath(const Entity* ship) const override { return HasSafePathOf(ship); }
    void UpdateMission(float elapsedSeconds) override;

    // The range of the ship's CreateStarBase ability at the owner's level (0 below level 0);
    // 1000 for a ship without one (reported).
    float GetBuildAbilityRange(const Entity* ship) const;
    // The offset from the target at which the starbase goes: at the constructor itself when
    // the owner counts the target as an enemy; else a free spot of the well at a random
    // distance short of the exit radius. False when no free spot was found: then no order
    // goes out and the next step tries again.
    bool ChooseBuildPosition(Vector3& offset) const;

protected:
    const IMissionSupportShipKind& GetSupportKind() const override { return *this; }
    int GetFrigateRole() const override;
    const EntityDefNameList* GetNeededAbilities() const override;
    const Char* GetCheckSumFormat() const override { return u"Mission_BuildStarBase:%d\n"; }

private:
    // Keeps a running ability order only while the spot it aims at is still free.
    void CheckBuildSpot(Entity* ship);
};

class Mission_BuildMines : public BuildStructureMission, public IMissionBuildMines {
public:
    explicit Mission_BuildMines(const Mission_BuildMinesDef* def);
    ZV_ENTITY_PART(MissionBuildMines, IMissionBuildMines)

    // An explored orbit body whose mine count in the player's view is below the body's limit
    // divided by 3 for a Defensive computer player, else by 4; never for player -1.
    static bool IsValidTarget(const Entity* target, int playerIndex);
    bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const override {
        return IsBuildPathThreatened(ship, avoidEnemyPlanets);
    }
    bool HasSafePath(const Entity* ship) const override { return HasSafePathOf(ship); }
    void UpdateMission(float elapsedSeconds) override;

protected:
    const IMissionSupportShipKind& GetSupportKind() const override { return *this; }
    int GetFrigateRole() const override;
    const Char* GetCheckSumFormat() const override { return u"Mission_BuildMines:%d\n"; }
};

}  // namespace Zorv

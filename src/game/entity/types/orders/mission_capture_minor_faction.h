// Sends one minor-faction-capturer frigate to a planet held by an unfriendly minor faction; the
// capture itself is the ship's own work.
#pragma once

#include "game/entity/types/orders/support_missions.h"

namespace Zorv {

class Mission_CaptureMinorFactionDef;

class Mission_CaptureMinorFaction : public SupportShipMission, public IMissionCaptureMinorFaction {
public:
    explicit Mission_CaptureMinorFaction(const Mission_CaptureMinorFactionDef* def);
    ZV_ENTITY_PART(MissionCaptureMinorFaction, IMissionCaptureMinorFaction)

    // An explored planet of a minor faction whose owner the player does not count as friendly.
    static bool IsValidTarget(const Entity* target, int playerIndex);
    // The target known to be held by someone other than a minor faction, or another body of
    // the way, not a star, with enemy damage or mines.
    bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const override;
    bool HasSafePath(const Entity* ship) const override { return HasSafePathOf(ship); }
    // Once the target belongs to the mission's own player the step does nothing.
    void UpdateMission(float elapsedSeconds) override;

protected:
    const IMissionSupportShipKind& GetSupportKind() const override { return *this; }
    int GetFrigateRole() const override;
    int GetClearingAttackType() const override { return AttackMissionType::ClearOrbitForCaptureMinorFaction; }
    bool WaitsAtTargetWithoutSafePath() const override { return true; }
    // The minor faction's own planet is the goal, not an obstacle.
    bool TargetBlocksAsUnfriendly() const override { return false; }
    const Char* GetCheckSumFormat() const override { return u"Mission_CaptureMinorFaction:%d\n"; }
};

}  // namespace Zorv

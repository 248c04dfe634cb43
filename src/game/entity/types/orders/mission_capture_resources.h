// Sends one resource-capturer frigate to a planet whose resource extractors can be captured from
// an unfriendly owner; the capture itself is the ship's own work.
#pragma once

#include "game/entity/types/orders/support_missions.h"

namespace Zorv {

class Mission_CaptureResourcesDef;

class Mission_CaptureResources : public SupportShipMission, public IMissionCaptureResources {
public:
    explicit Mission_CaptureResources(const Mission_CaptureResourcesDef* def);
    ZV_ENTITY_PART(MissionCaptureResources, IMissionCaptureResources)

    // An explored planet with an extractor, in asteroid order, that can be captured and whose
    // owner the player does not count as friendly.
    static bool IsValidTarget(const Entity* target, int playerIndex);
    // Some body of the way (the target included), not a star, shows enemy damage or mines.
    bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const override;
    bool HasSafePath(const Entity* ship) const override { return HasSafePathOf(ship); }
    void UpdateMission(float elapsedSeconds) override;

protected:
    const IMissionSupportShipKind& GetSupportKind() const override { return *this; }
    int GetFrigateRole() const override;
    int GetClearingAttackType() const override { return AttackMissionType::ClearOrbitForCaptureResources; }
    const Char* GetCheckSumFormat() const override { return u"Mission_CaptureResources:%d\n"; }
};

// The player entity of the index in the entity's galaxy, or null.
const Entity* FindPlayerOfIndex(const Entity* entity, int playerIndex);
// The player's view of the orbit body, or null.
const PlayerOrbitBodyInfo* FindPlayerView(const Entity* orbitBody, const Entity* player);

}  // namespace Zorv

// Sends one colony ship (a Colony frigate, else a colonizing capital ship while its way is
// safe) to a planet and has it use its colonize ability there.
#pragma once

#include "game/entity/types/orders/support_missions.h"

namespace Zorv {

class Mission_ColonizeDef;

class Mission_Colonize : public SupportShipMission, public IMissionColonize {
public:
    explicit Mission_Colonize(const Mission_ColonizeDef* def);
    ZV_ENTITY_PART(MissionColonize, IMissionColonize)

    // An explored planet the player may colonize now (by what it knows); for a computer
    // player not where allied forces already outweigh its own by more than 1.25.
    static bool IsValidTarget(const Entity* target, int playerIndex);
    // Some body of the way, not a star, shows enemy damage to the owner.
    bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const override;
    bool HasSafePath(const Entity* ship) const override { return HasSafePathOf(ship); }
    void UpdateMission(float elapsedSeconds) override;

protected:
    const IMissionSupportShipKind& GetSupportKind() const override { return *this; }
    int GetFrigateRole() const override;
    int GetClearingAttackType() const override { return AttackMissionType::ClearOrbitForColonize; }
    void AddCapitalShipCandidates(Galaxy::EntityList& candidates) const override;
    bool ReleasesCapitalShipsWithoutSafePath() const override { return true; }
    const Char* GetCheckSumFormat() const override { return u"Mission_Colonize:%d\n"; }
};

// The name of the ability of the list the entity has, from the game's registry; empty
// without a registry.
EntityDefName FindRegistryAbility(const EntityDefNameList AbilityDefNameEntitySystemHelper::*list, const Entity* entity);

}  // namespace Zorv

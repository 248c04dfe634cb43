// An entity for the target tests: every part of a motion test entity (tree, position, kind
// markers, damage, buffs, owner) plus the construction, squad-owner, minor-faction, outlaw
// and name parts, each answered or not as the test sets it. The owner index is the owner
// part's, so the target tests and the galaxy tree read the same owner.
#pragma once

#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {

struct TargetParts {
    bool buildOverTime = false, squadOwner = false, minorFaction = false, outlaw = false, name = false;
};

class TargetTestEntity : public MotionTestEntity,
                         public IBuildOverTime,
                         public ISquadOwner,
                         public IMinorFactionOwned,
                         public IOutlaw,
                         public IName {
public:
    explicit TargetTestEntity(int id, const MotionParts& parts = WithOwner(), const TargetParts& more = {},
                              const IPlanetModuleDefinition* moduleDefinition = nullptr)
        : MotionTestEntity(id, parts, moduleDefinition), IName(this), targetParts(more) {}

    static MotionParts WithOwner() {
        MotionParts p;
        p.playerOwned = true;
        return p;
    }

    bool IsConstructionFinished() const override { return constructionFinished; }
    float GetConstructionPerc() const override { return constructionPerc; }
    bool CanProgressConstruction() const override { return canProgressConstruction; }
    bool CanHaveSquads() const override { return canHaveSquads; }

    using Entity::GetIBuildOverTimePtr;
    IBuildOverTime* GetIBuildOverTimePtr() override {
        return targetParts.buildOverTime ? static_cast<IBuildOverTime*>(this) : nullptr;
    }
    using Entity::GetISquadOwnerPtr;
    ISquadOwner* GetISquadOwnerPtr() override { return targetParts.squadOwner ? static_cast<ISquadOwner*>(this) : nullptr; }
    using Entity::GetIMinorFactionOwnedPtr;
    IMinorFactionOwned* GetIMinorFactionOwnedPtr() override {
        return targetParts.minorFaction ? static_cast<IMinorFactionOwned*>(this) : nullptr;
    }
    using Entity::GetIOutlawPtr;
    IOutlaw* GetIOutlawPtr() override { return targetParts.outlaw ? static_cast<IOutlaw*>(this) : nullptr; }
    using Entity::GetINamePtr;
    IName* GetINamePtr() override { return targetParts.name ? static_cast<IName*>(this) : nullptr; }

    int GetPlayerOwnerIndex() const override { return parts.playerOwned ? playerOwnerIndex : -1; }
    void SetOwner(int index) { playerOwnerIndex = index; }

    TargetParts targetParts;
    bool constructionFinished = true;
    float constructionPerc = 1.0f;
    bool canProgressConstruction = true;
    bool canHaveSquads = true;
};

}  // namespace Zorv::Testing

// The fleet entity: a player's group of ships under a leader, listed in the empire window
// with the race's fleet icon and holding the fleet's pip clouds.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"

namespace Zorv {

class FleetDef;

class Fleet : public Entity,
              public IArchive,
              public IEmpireWindow,
              public IFleet,
              public IMainViewIcon,
              public IMinorFactionOwned,
              public IPipCloudContainer,
              public IPlayerOwned {
public:
    explicit Fleet(const FleetDef* def);

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(Fleet, IFleet)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PipCloudContainer, IPipCloudContainer)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)

    PipCloudContainer& GetPipCloudContainer() override { return pipCloudContainer; }
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;

    // The members' rows use the second record.
    int GetChildInfoIndex() const override { return 1; }
    // The owner's fleet icon at the fleet's icon index; none without an owner or icons.
    Brush* GetIcon() const override;

    // The main view places a fleet's icon itself, beside its leader: it never asks whether
    // the icon shows.
    bool IsIconVisible(int camera) override;
    // The fleet icon at the leader's screen position moved by the overlay's leader offset,
    // for the local player's fleets (every fleet while all entities are visible) whose leader
    // the camera sees.
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    // A unit icon, drawn on top of the meshes like its members' icons.
    bool IsUnitIcon() const override { return true; }
    bool IsDrawnAfterMeshes() const override { return true; }
    // The primary kind only: the fleet icon on its layer in the HUD's normal colour.
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;

    // "areChildrenVisible", "ships", "leader", "pipCloudContainer", "iconIndex",
    // "cohesionRange", "hasUserInterface" (from 40), "minorFactionPlayerIndex" (from 193),
    // "playerIndex", "creatorPlayerIndex", "createrEntityId".
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;

    PipCloudContainer pipCloudContainer;
};

}  // namespace Zorv

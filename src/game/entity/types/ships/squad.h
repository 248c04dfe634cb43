// The squad entity: a group of fighters in the simulation and the user interface, carried by
// a squad owner, which a player may scuttle; far from the camera its fighters are drawn as the
// squad's icon. Built from the root and one part per interface in the type's order.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/outlaw.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/mesh_visibility_helper.h"

namespace Zorv {

class SquadDef;

class Squad : public Entity,
              public IAbilityContainer,
              public IArchive,
              public IAttacker,
              public IChild,
              public ICheckSum,
              public IEmpireWindow,
              public IHUD,
              public IMainViewIcon,
              public IOutlaw,
              public IMinorFactionOwned,
              public IMove,
              public IOrder,
              public IParent,
              public IPing,
              public IPlayerOwned,
              public IRender,
              public IScuttle,
              public ISpatial,
              public IStats,
              public ISquad,
              public IUnitSound,
              public IUserInterface {
public:
    // The saved-game version from which the outlaw and minor-faction keys are saved.
    static constexpr int kOutlawSaveVersion = 193;

    explicit Squad(const SquadDef* def);
    // Kills the fighters, leaves the owner.
    ~Squad() override;

    ZV_ENTITY_PART(AbilityContainer, IAbilityContainer)
    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Attacker, IAttacker)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(HUD, IHUD)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Move, IMove)
    ZV_ENTITY_PART(Order, IOrder)
    ZV_ENTITY_PART(Parent, IParent)
    ZV_ENTITY_PART(Ping, IPing)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Scuttle, IScuttle)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Stats, IStats)
    ZV_ENTITY_PART(Squad, ISquad)
    ZV_ENTITY_PART(UnitSound, IUnitSound)
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    // Always selectable.
    bool CanBeSelected(const Entity*) const override { return true; }

    // The squad part's names, which other parts share.
    using ISquad::fighters;
    using ISquad::m_owner;
    using ISquad::Update;

    const SquadDef* GetSquadDef() const { return m_pSquadDef; }

    // The dominant attack type of the squad's fighter type (its registry dummy).
    int GetAttackType() const override;
    // A squad's banks engage only its own target.
    bool UsesSecondaryTargets() const override { return false; }
    // The weapon range of the fighter type's weapons; 0 without a fighter type.
    float GetTargetingRange() const override;
    // Squads of one fighter type, player, outlaw flag and minor-faction ownership group.
    bool CanStackWith(const Entity* entity) const override;
    bool IsShown() const override { return !ISquad::fighters.IsEmpty(); }
    int GetEmpireWindowSortKey() const override { return 0; }
    // The display colour of the owner player.
    Color GetIconColor(float alpha) const override;
    // The icon shows for a squad with fighters whose camera distance is known, once its
    // fighters' meshes are too far to be seen ("maxFighterMeshDistanceToCamera").
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    bool IsUnitIcon() const override { return true; }
    bool IsDrawnAfterMeshes() const override { return true; }
    // The primary kind only: the definition's main-view icon on its layer in the display
    // colour.
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
    // The fighters follow the squad's player.
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    float GetRenderRadius() const override { return GetRadius(); }
    // The first fighter's zoom distance; the squad's radius without fighters.
    float GetMinZoomDistance() const override;
    const Brush* GetPicture() const override;
    // Scuttling: the squad's name from the string table, the definition's "scuttleTime".
    const Char* GetScuttleName() const override;
    float GetBaseScuttleTime() const override;

    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    // A saved "owner" that names no squad owner, and a saved target that can take no damage,
    // are dropped once references are resolved.
    void OnSavedReferencesResolved() override {
        IAttacker::CheckTargetsAfterLoad();
        ISquad::CheckReferencesAfterLoad();
    }
    uint32_t ComputeCheckSum() const override;
    // "Squad:%d\n", then the mover's line.
    void PrintCheckSum(File* file) const override;

private:
    const SquadDef* m_pSquadDef;
    MeshVisibilityHelper m_MeshVisibility;
};

}  // namespace Zorv

// An entity with the parts the scene reads (render, mesh, spatial, main-view icon, planet,
// user interface), each answerable or not, whose mesh, icon and zoom answers the test chooses.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"

namespace Zorv::Testing {

class RenderTestEntity : public Entity, public IRender, public IMesh, public ISpatial, public IMainViewIcon, public IPlanet,
                         public IUserInterface {
public:
    // Ties the render part to this entity's own spatial part. Bases are built in declaration
    // order, so ISpatial is not constructed yet when IRender receives the pointer.
    RenderTestEntity() : IRender(static_cast<const ISpatial*>(this)) {}

    IRender* GetIRenderPtr() override { return static_cast<IRender*>(this); }
    IMesh* GetIMeshPtr() override { return hasMesh ? static_cast<IMesh*>(this) : nullptr; }
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    IMainViewIcon* GetIMainViewIconPtr() override { return hasIcon ? static_cast<IMainViewIcon*>(this) : nullptr; }
    IPlanet* GetIPlanetPtr() override { return isPlanet ? static_cast<IPlanet*>(this) : nullptr; }
    IUserInterface* GetIUserInterfacePtr() override {
        return hasUserInterface ? static_cast<IUserInterface*>(this) : nullptr;
    }
    using Entity::GetIUserInterfacePtr;
    using Entity::GetIMainViewIconPtr;
    using Entity::GetIMeshPtr;
    using Entity::GetIPlanetPtr;
    using Entity::GetIRenderPtr;
    using Entity::GetISpatialPtr;

    // Ignores its argument and gives the same answer for every value. It is separate from hasMesh:
    // with hasMesh true and meshShown false the part is there but reports itself as not shown.
    bool IsMeshShown(int) const override { return meshShown; }
    float GetMeshBoundingRadius() const override { return meshRadius; }
    bool IsIconVisible(int) override { return iconWanted; }
    void AddIconToCamera(int, const Point& point, float) override {
        ++iconAdds;
        // Only the latest point is kept; it means something once iconAdds is above zero.
        lastIconPoint = point;
    }
    float GetMinZoomDistance() const override { return minZoomDistance; }
    void PaintIcon(WindowPainter::LayeredItem&, const Rectangle&, float, float, float, int) override {}

    // Places the entity (both its spatial and its interpolation bases) at a sector position.
    void PlaceAt(const Vector3& position) {
        // The position is written before ResetBases runs, so that the reset works from the new
        // place.
        ISpatial::basis.Pos.SetSectorPosition(position);
        ResetBases();
    }

    bool hasMesh = true;
    bool meshShown = false;
    float meshRadius = 0.0f;
    bool hasIcon = false;
    bool iconWanted = false;
    bool isPlanet = false;
    int iconAdds = 0;
    Point lastIconPoint;
    bool hasUserInterface = false;
    float minZoomDistance = 0.0f;
};

}  // namespace Zorv::Testing

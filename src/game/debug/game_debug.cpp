#include "game/debug/game_debug.h"

#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/camera_system.h"
#include "game/window/hudwindows/hud_color.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/entity/interfaces/orders/order.h"

namespace Zorv {

BoolDebugMenuItem& GetShowMovementStateToggle() {
    static BoolDebugMenuItem toggle(u"Show Movement State", false);
    return toggle;
}

BoolDebugMenuItem& GetShowFormationConnectionsToggle() {
    static BoolDebugMenuItem toggle(u"Show Formation Connections", false);
    return toggle;
}

BoolDebugMenuItem& GetShowFleetConnectionsToggle() {
    static BoolDebugMenuItem toggle(u"Show Fleet Connections", false);
    return toggle;
}

BoolDebugMenuItem& GetShowOrdersToggle() {
    static BoolDebugMenuItem toggle(u"Show Orders", false);
    return toggle;
}

BoolDebugMenuItem& GetShowSpatialGridToggle() {
    static BoolDebugMenuItem toggle(u"Show Spatial Grid", false);
    return toggle;
}

int GameDebug::DrawSpatialGrids(Galaxy& galaxy, const GalaxyPosition& cameraPosition) {
    if (!GetShowSpatialGridToggle().value) return 0;
    int drawn = 0;
    for (Entity* entity : galaxy.m_OrbitSystem.m_orbitBodies) {
        IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
        if (body == nullptr) continue;
        body->GetEntityGrid().DebugRender(cameraPosition);
        ++drawn;
    }
    return drawn;
}

void GameDebug::AddHyperspaceInternals(const Entity* entity, DebugTextRender::StringInfoVector& lines) {
    const IHyperspace* hyperspace = entity != nullptr ? entity->GetIHyperspacePtr() : nullptr;
    if (hyperspace != nullptr) hyperspace->AddDebugText(lines);
}

void GameDebug::DrawShipPhysics(const Entity* entity, const GalaxyPosition& cameraPosition) {
    DrawShipPhysicsDebugViews(entity, cameraPosition);
}

void GameDebug::DrawSelectedEntities(const Galaxy::EntityList& selected, const GalaxyPosition& cameraPosition) {
    const Entity* first = selected.Size() > 0 ? *selected.begin() : nullptr;
    for (const Entity* entity : selected) {
        if (entity == nullptr) continue;
        DrawSpatialSphere(entity);
        DrawBoundingBox(entity, first);
        DrawFarOrbitSphere(entity);
        if (GetShowMovementStateToggle().value) {
            if (const IMove* move = entity->GetIMovePtr()) move->DrawDebugText();
        }
        if (GetShowFormationConnectionsToggle().value) {
            if (const IFormationMember* member = entity->GetIFormationMemberPtr()) member->DrawDebugLineToLeader(cameraPosition);
        }
        if (GetShowFleetConnectionsToggle().value) {
            if (const IFleetMember* member = entity->GetIFleetMemberPtr()) member->DrawDebugLineToLeader(cameraPosition);
        }
        DrawShipPhysics(entity, cameraPosition);
        if (GetShowOrdersToggle().value) {
            if (const IOrder* order = entity->GetIOrderPtr()) order->DrawDebugText();
        }
        DrawWeaponRanges(entity);
    }
}

namespace {

// Written only by the bounding-box drawing; shared by every entity and frame.
bool g_KeptCollisionFlag = false;

constexpr int kNamedColorCount = 138;

Vector3 CameraRelative(const GalaxyPosition& position) {
    return g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(position);
}

void DrawTriad(const Vector3& centre, const Matrix33& orientation, float length) {
    if (g_Prim3D == nullptr) return;
    Matrix44 identity;
    identity.SetIdentity();
    g_Prim3D->StartPrimitives(Primative::LINE, identity, PipelineEffectID::Prim3D_Primative, nullptr);
    const Color colours[3] = {Color(NamedColor::Red, 1.0f), Color(50, 1.0f), Color(9, 1.0f)};
    for (int row = 0; row < 3; ++row) {
        const Vector3 end = centre + orientation.GetRow(row) * length;
        g_Prim3D->AddLine(centre, end, colours[row], colours[row]);
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace

Color GameDebug::GetSpatialSphereColor(const Entity* entity) {
    const int owner = GetPlayerOwnerIndex(entity);
    if (owner != -1 && g_HUDColor != nullptr) return g_HUDColor->GetPlayerColor(owner, 0.3f);
    const int id = entity != nullptr ? entity->GetEntityID() : 0;
    return Color(((id % kNamedColorCount) + kNamedColorCount) % kNamedColorCount, 1.0f);
}

void GameDebug::DrawEntitySphere(const Entity* entity, float radius, const Color& color) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr || g_Prim3D == nullptr) return;
    const Vector3 centre = CameraRelative(spatial->basis.Pos);
    g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), centre, Matrix33::Identity(), radius, radius, radius, color);
    DrawTriad(centre, spatial->basis.Rot, 2.0f * radius);
}

void GameDebug::DrawSpatialSphere(const Entity* entity) {
    if (!IsGameDebugToggleOn(u"Show Spatial Sphere")) return;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return;
    DrawEntitySphere(entity, spatial->radius, GetSpatialSphereColor(entity));
}

void GameDebug::DrawFarOrbitSphere(const Entity* entity) {
    if (!IsGameDebugToggleOn(u"Show Far Orbit Sphere")) return;
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return;
    DrawEntitySphere(entity, body->GetMoveAreaRadius(), Color(9, 1.0f));
}

void GameDebug::DrawWeaponRanges(const Entity* entity) {
    if (!IsGameDebugToggleOn(u"Show Weapon Ranges") || !IAttacker::HasUsableAttack(entity)) return;
    const IWeaponOwner* weapons = entity->GetIWeaponOwnerPtr();
    if (weapons == nullptr) return;
    DrawEntitySphere(entity, weapons->GetWeaponRange(), Color(NamedColor::Red, 1.0f));
}

bool GameDebug::GetKeptCollisionFlag() { return g_KeptCollisionFlag; }
void GameDebug::SetKeptCollisionFlag(bool flag) { g_KeptCollisionFlag = flag; }

void GameDebug::DrawBoundingBox(const Entity* entity, const Entity* firstSelected) {
    if (!IsGameDebugToggleOn(u"Show Bounding Box")) return;
    if (entity == nullptr || entity->GetICollidablePtr() == nullptr) return;
    Vector3 push;
    if (entity != firstSelected && firstSelected != nullptr && firstSelected->GetICollidablePtr() != nullptr) {
        float depth = 0.0f;
        g_KeptCollisionFlag = TestBoxOverlap(firstSelected, entity, push, depth, false);
    }
    const ISpatial* spatial = entity->GetISpatialPtr();
    if (spatial == nullptr || g_Prim3D == nullptr) return;
    // The box stands for the entity's extent: twice its spatial radius on each axis.
    const float size = 2.0f * spatial->radius;
    const Vector3 centre = CameraRelative(spatial->basis.Pos);
    const Color colour = g_KeptCollisionFlag ? Color(NamedColor::Red, 1.0f) : Color(9, 1.0f);
    g_Prim3D->DrawMesh(g_Prim3D->GetBoxMesh(), centre, spatial->basis.Rot, size, size, size, colour);
    if (g_KeptCollisionFlag && firstSelected != nullptr && firstSelected->GetISpatialPtr() != nullptr) {
        const GalaxyPosition from = firstSelected->GetISpatialPtr()->basis.Pos;
        Matrix44 identity;
        identity.SetIdentity();
        g_Prim3D->StartPrimitives(Primative::LINE, identity, PipelineEffectID::Prim3D_Primative, nullptr);
        g_Prim3D->AddLine(CameraRelative(from), CameraRelative(GalaxyPosition(from, push * 100.0f)), Color(19, 1.0f),
                          Color(19, 1.0f));
        g_Prim3D->StopPrimitives();
    }
}

}  // namespace Zorv

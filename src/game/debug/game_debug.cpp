/*
 * Draws the debug overlay's markers and text for the entities in the selection and for the gravity
 * wells' grids. DrawSelectedEntities walks the selection and runs one drawing step after another
 * on each entity; a step does nothing when its toggle is off or the entity lacks the part it
 * needs. Shapes go through g_Prim3D in coordinates relative to camera 0, while text is gathered
 * into line vectors and handed to DrawTextLines or placed over an entity. Nearly everything is
 * worked out afresh on each call; the exception is the collision flag, which outlives the call and
 * carries one box test's result on to later drawings.
 */
#include "game/debug/game_debug.h"

#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/collision_debug_view.h"
#include "game/entity/interfaces/motion/debug_text_block.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/camera_system.h"
#include "game/player/hud_color.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics_debug.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/render.h"
#include "engine/render/mesh/mesh.h"

namespace Zorv {

// This toggle and the four after it are read straight from their objects, so they work even with
// no debug menu set. The toggles read through IsGameDebugToggleOn need both a menu and an item
// with that label.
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

void GameDebug::DrawPointsOfApproach(const Entity* subSelected, const Galaxy::EntityList& selected,
                                     const GalaxyPosition& cameraPosition) {
    // The label is the lookup key: if it differs from the menu item's label, the lookup yields
    // false and the section stays off without any message.
    if (!IsGameDebugToggleOn(u"Show Point of Approach")) return;
    if (subSelected == nullptr || subSelected->GetICollidablePtr() == nullptr) return;
    DrawCollisionApproaches(subSelected, selected, cameraPosition);
}

bool GameDebug::DrawFleetComparison(const Galaxy::EntityList& selected) {
    if (!IsGameDebugToggleOn(u"Show Fleet Comparison")) return false;
    for (const Entity* entity : selected) {
        const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
        // Entities not drawn by camera 0 in this frame are passed over before their mission is
        // looked at. With three ships selected, the first off screen, the second without a mission
        // and the third attacking a planet, the third one's mission supplies the text.
        if (render == nullptr || !render->IsCameraStampCurrent(0)) continue;
        const IMissionRosterMember* member = entity->GetIMissionRosterMemberPtr();
        const Entity* mission = member != nullptr ? member->m_pMission : nullptr;
        const IMissionAttackPlanet* attack = mission != nullptr ? mission->GetIMissionAttackPlanetPtr() : nullptr;
        if (attack == nullptr) continue;
        // The strengths stand over the attacked target, while it is drawn in this frame.
        const IMission* part = mission->GetIMissionPtr();
        DebugTextRender::StringInfoVector lines;
        attack->DrawStrengthDebug(lines);
        if (part != nullptr) DrawDebugTextOverEntity(part->target, lines);
        // Reached even when the mission has no IMission part and so no text was placed: true means
        // an attack mission was found, and it ends the search.
        return true;
    }
    return false;
}

int GameDebug::DrawSpatialGrids(Galaxy& galaxy, const GalaxyPosition& cameraPosition) {
    // Zero is returned both when the toggle is off and when there is no orbit body to draw, so the
    // count alone does not tell the two apart.
    if (!GetShowSpatialGridToggle().value) return 0;
    int drawn = 0;
    for (Entity* entity : galaxy.m_OrbitSystem.m_orbitBodies) {
        IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
        // Null entries and entities without the orbit body part are not counted: a list of five
        // with one null entry gives 4.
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
    // Taken once before the loop, because DrawBoundingBox tests each other entity against this
    // same one. It is null for an empty selection or a null first entry, and DrawBoundingBox then
    // skips the test.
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
        if (IsGameDebugToggleOn(u"Show Target Lines") && IAttacker::HasUsableAttack(entity)) {
            entity->GetIAttackerPtr()->DebugDrawTargets(cameraPosition);
        }
        if (IsGameDebugToggleOn(u"Show Pre Auto Attack Positions")) {
            if (const IAttacker* attacker = entity->GetIAttackerPtr()) attacker->DebugDrawAutoAttackArea(cameraPosition);
        }
        if (IsGameDebugToggleOn(u"Show Weapon State")) {
            if (const IWeaponOwner* weapons = entity->GetIWeaponOwnerPtr()) {
                // A fresh vector for each entity keeps one entity's lines out of the next one's
                // block. With two columns off, the lines are drawn whole and the separator
                // argument has no effect.
                DebugTextRender::StringInfoVector lines;
                weapons->AddDebugText(lines);
                DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
            }
        }
        if (GetShowSpatialGridToggle().value) {
            // The cast is needed to obtain a non-const orbit body from the selection's const
            // pointer; the grid is reached through that body.
            if (IOrbitBody* body = const_cast<Entity*>(entity)->GetIOrbitBodyPtr()) body->GetEntityGrid().DebugRender(cameraPosition);
        }
        if (IsGameDebugToggleOn(u"Show Hangar Points")) {
            if (const ISquadOwner* owner = entity->GetISquadOwnerPtr()) {
                owner->DrawHangarPoints(cameraPosition);
                DebugTextRender::StringInfoVector lines;
                owner->ShowHangarPointCount(lines);
                DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
            }
        }
        DrawWeaponRanges(entity);
        DrawAsteroids(entity);
        if (IsGameDebugToggleOn(u"Show Dust Clouds")) {
            const IPlanet* planet = entity->GetIPlanetPtr();
            const IRender* render = entity->GetIRenderPtr();
            // The field is placed by the basis the planet has for camera 0, not by its spatial
            // basis, so the markers follow the planet as drawn.
            if (planet != nullptr && render != nullptr) planet->dustCloudField.DrawDebug(render->GetBasisForCamera(0));
        }
        DrawMeshPoints(entity);
        if (IsGameDebugToggleOn(u"Show IShipBuilder Info")) DrawShipBuilderInfo(entity);
    }
}

void GameDebug::DrawShipBuilderInfo(const Entity* entity) {
    // A factory shows the builder of the gravity well it stands in.
    const IShipBuilder* builder = entity != nullptr ? entity->GetIShipBuilderPtr() : nullptr;
    // The entity's own builder wins; the parent lookup runs only for a factory that has none. A
    // factory without a child part, or without such a parent, leaves the builder null and nothing
    // is drawn.
    if (builder == nullptr && entity != nullptr && entity->GetIShipBuilderFactoryPtr() != nullptr) {
        const IChild* child = entity->GetIChildPtr();
        const Entity* well = child != nullptr ? child->GetParentOfKind(2, true) : nullptr;
        builder = well != nullptr ? well->GetIShipBuilderPtr() : nullptr;
    }
    if (builder == nullptr) return;
    std::vector<std::u16string> texts;
    builder->GetDebugText(texts);
    DebugTextRender::StringInfoVector lines;
    // The text is passed as an argument to a fixed format, so a percent sign inside it is not read
    // as a format specifier.
    for (const std::u16string& text : texts) AddTextLine(lines, u"%s", text.c_str());
    DrawTextLines(lines, TopLeft, 5, 5, false, u' ');
}

namespace {

// Written only by the bounding-box drawing; shared by every entity and frame.
bool g_KeptCollisionFlag = false;

// Bounds the colour index that GetSpatialSphereColor derives from an identifier, giving 0 to 137.
constexpr int kNamedColorCount = 138;

// Turns a galaxy position into the Vector3 that the drawing calls here take. It reads camera 0
// itself, so these shapes do not depend on the cameraPosition argument handed to other drawings.
Vector3 CameraRelative(const GalaxyPosition& position) {
    return g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(position);
}

void DrawTriad(const Vector3& centre, const Matrix33& orientation, float length) {
    if (g_Prim3D == nullptr) return;
    Matrix44 identity;
    identity.SetIdentity();
    g_Prim3D->StartPrimitives(Primative::LINE, identity, PipelineEffectID::Prim3D_Primative, nullptr);
    const Color colours[3] = {Color(NamedColor::Red, 1.0f), Color(50, 1.0f), Color(9, 1.0f)};
    // The rows of the orientation are its axes: 0 cross, 1 up, 2 forward. Each pairs with the
    // colour at the same index, so reordering the colours changes what they mean on screen.
    for (int row = 0; row < 3; ++row) {
        const Vector3 end = centre + orientation.GetRow(row) * length;
        g_Prim3D->AddLine(centre, end, colours[row], colours[row]);
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace

Color GameDebug::GetSpatialSphereColor(const Entity* entity) {
    const int owner = GetPlayerOwnerIndex(entity);
    // Without an owner, or before the HUD colours exist, the colour falls back to the identifier.
    if (owner != -1 && g_HUDColor != nullptr) return g_HUDColor->GetPlayerColor(owner, 0.3f);
    const int id = entity != nullptr ? entity->GetEntityID() : 0;
    // The remainder is taken twice because in C++ the remainder of a negative number is not
    // positive. For -5 the first gives -5, adding 138 gives 133 and the second leaves 133; for 300
    // the steps give 24, 162 and 24.
    return Color(((id % kNamedColorCount) + kNamedColorCount) % kNamedColorCount, 1.0f);
}

void GameDebug::DrawEntitySphere(const Entity* entity, float radius, const Color& color) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr || g_Prim3D == nullptr) return;
    const Vector3 centre = CameraRelative(spatial->basis.Pos);
    g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), centre, Matrix33::Identity(), radius, radius, radius, color);
    // The axes run to twice the radius so that they stick out of the sphere: at radius 200 they
    // are 400 long, half of it outside.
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
    // The toggle is tested first, so the attack check is not run while the section is off.
    if (!IsGameDebugToggleOn(u"Show Weapon Ranges") || !IAttacker::HasUsableAttack(entity)) return;
    // The attacker's own range: a squad's is its fighters' weapons'.
    const IAttacker* attacker = entity->GetIAttackerPtr();
    if (attacker == nullptr) return;
    DrawEntitySphere(entity, attacker->GetTargetingRange(), Color(NamedColor::Red, 1.0f));
}

bool GameDebug::GetKeptCollisionFlag() { return g_KeptCollisionFlag; }
// A value set here decides the colour of the next box drawn without a test, such as that of a lone
// selected entity, and lasts until DrawBoundingBox tests another pair.
void GameDebug::SetKeptCollisionFlag(bool flag) { g_KeptCollisionFlag = flag; }

void GameDebug::DrawCollisionBox(const Entity* entity, const Color& color) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    const ICollidable* collidable = entity != nullptr ? entity->GetICollidablePtr() : nullptr;
    if (spatial == nullptr || collidable == nullptr || g_Prim3D == nullptr) return;
    const OrientedBox& box = collidable->m_currentBox;
    const Vector3 centre = CameraRelative(spatial->basis.Pos) + box.Center;
    // The mesh is scaled by full extents, so the stored half extents are doubled: a half extent of
    // 30 gives a scale of 60. The entity's own rotation is used here, whereas DrawOffsetBox uses
    // the box's axes.
    g_Prim3D->DrawMesh(g_Prim3D->GetBoxMesh(), centre, spatial->basis.Rot, 2.0f * box.HalfExtents.x,
                       2.0f * box.HalfExtents.y, 2.0f * box.HalfExtents.z, color);
}

namespace {

// A box of the collidable kept as an offset from the owner, in its own orientation.
void DrawOffsetBox(const GalaxyPosition& owner, const OrientedBox& box, const Color& color) {
    // g_Prim3D is used without a null check, so callers must have made one, as DrawBoundingBox
    // does. The same holds for DrawLine below.
    g_Prim3D->DrawMesh(g_Prim3D->GetBoxMesh(), CameraRelative(owner) + box.Center, box.Axes, 2.0f * box.HalfExtents.x,
                       2.0f * box.HalfExtents.y, 2.0f * box.HalfExtents.z, color);
}

// One line of a batch of its own, between two galaxy positions.
void DrawLine(const GalaxyPosition& from, const GalaxyPosition& to, const Color& color) {
    Matrix44 identity;
    identity.SetIdentity();
    // The identity transform suits vertices that are already camera-relative. The batch is opened
    // and closed within this function, so it must not be called while another batch is open.
    g_Prim3D->StartPrimitives(Primative::LINE, identity, PipelineEffectID::Prim3D_Primative, nullptr);
    g_Prim3D->AddLine(CameraRelative(from), CameraRelative(to), color, color);
    g_Prim3D->StopPrimitives();
}

}  // namespace

void GameDebug::DrawBoundingBox(const Entity* entity, const Entity* firstSelected) {
    if (!IsGameDebugToggleOn(u"Show Bounding Box")) return;
    const ICollidable* collidable = entity != nullptr ? entity->GetICollidablePtr() : nullptr;
    if (collidable == nullptr) return;
    Vector3 push;
    // The first selected entity is not tested against itself. Its box is therefore coloured by the
    // flag as it stands, and each later entity overwrites the flag with its own result.
    if (entity != firstSelected && firstSelected != nullptr && firstSelected->GetICollidablePtr() != nullptr) {
        float depth = 0.0f;
        // The test runs before the checks for a spatial part and for g_Prim3D, so the kept flag is
        // updated even when nothing can be drawn.
        g_KeptCollisionFlag = TestBoxOverlap(firstSelected, entity, push, depth, false);
    }
    const ISpatial* spatial = entity->GetISpatialPtr();
    if (spatial == nullptr || g_Prim3D == nullptr) return;
    if (g_KeptCollisionFlag) {
        DrawCollisionBox(entity, Color(NamedColor::Red, 1.0f));
        if (firstSelected != nullptr && firstSelected->GetISpatialPtr() != nullptr) {
            const GalaxyPosition from = firstSelected->GetISpatialPtr()->basis.Pos;
            // The push is lengthened a hundredfold to make it visible: a push of length 2 becomes
            // a line of 200.
            DrawLine(from, GalaxyPosition(from, push * 100.0f), Color(19, 1.0f));
        }
    } else {
        DrawCollisionBox(entity, Color(9, 1.0f));
    }
    // The path shapes of a mover drawn in this frame (camera 0's record).
    const IRender* render = entity->GetIRenderPtr();
    if (render != nullptr && render->IsCameraStampCurrent(0) && entity->GetIMovePtr() != nullptr) {
        // Must come before the reads below, so that path shapes still pending are built before the
        // boxes, capsule and path sphere are drawn.
        collidable->BuildPendingPathShapes();
        const GalaxyPosition& position = spatial->basis.Pos;
        const Color pathColour(50, 0.5f);
        DrawOffsetBox(position, collidable->m_destinationBox, pathColour);
        DrawOffsetBox(position, collidable->m_lookAheadBox, pathColour);
        // The move sphere: the far end of the capsule round the way to the destination.
        const Capsule& capsule = collidable->m_pathCapsule;
        // A negative radius means there is no capsule to show, and the move sphere is left out.
        if (capsule.Radius >= 0.0f) {
            g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), CameraRelative(position) + capsule.End, Matrix33::Identity(),
                               capsule.Radius, capsule.Radius, capsule.Radius, pathColour);
        }
        const float radius = collidable->m_pathSphereRadius;
        // This centre is a galaxy position and is converted directly, while the boxes and the
        // capsule's end are offsets added to the owner's position.
        g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), CameraRelative(collidable->m_pathSphereCenter),
                           Matrix33::Identity(), radius, radius, radius, Color(50, 1.0f));
    }
    // Drawn for any collidable entity that gets this far, with or without a mover. A unit
    // direction gives a line of 500, a zero direction one without length.
    DrawLine(spatial->basis.Pos, GalaxyPosition(spatial->basis.Pos, collidable->m_avoidanceDirection * 500.0f),
             Color(NamedColor::Red, 1.0f));
}

void GameDebug::DrawAsteroids(const Entity* entity) {
    if (!IsGameDebugToggleOn(u"Show Asteroids")) return;
    const IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (planet == nullptr || spatial == nullptr || g_Prim3D == nullptr) return;
    const Vector3 centre = CameraRelative(spatial->basis.Pos);
    const AsteroidField& field = planet->asteroidField;
    for (int i = 0; i < field.GetCount(); ++i) {
        // Asteroid positions are offsets from the planet's centre, added without applying the
        // planet's rotation.
        g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), centre + field.GetAsteroid(i).position, Matrix33::Identity(),
                           50.0f, 50.0f, 50.0f, Color(NamedColor::Red, 1.0f));
    }
}

void GameDebug::DrawMeshPoints(const Entity* entity) {
    if (!IsGameDebugToggleOn(u"Show Mesh Points")) return;
    const IMesh* meshPart = entity != nullptr ? entity->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr || g_Prim3D == nullptr) return;
    // The points are in the mesh's own frame: the batch is placed where the entity is drawn.
    const IRender* render = entity->GetIRenderPtr();
    // The basis camera 0 draws with is preferred; the simulation's spatial basis serves only an
    // entity without a render part.
    GalaxyBasis basis;
    if (render != nullptr) {
        basis = render->GetBasisForCamera(0);
    } else if (const ISpatial* spatial = entity->GetISpatialPtr()) {
        basis = spatial->basis;
    }
    // Here the transform carries the placement, so the vertices stay in mesh space. Passing them
    // through CameraRelative as well would apply the camera offset twice.
    const Matrix44 transform = g_CameraSystem.GetCamera(0).GetCameraRelativeTransform(basis);
    g_Prim3D->StartPrimitives(Primative::LINE, transform, PipelineEffectID::Prim3D_Primative, nullptr);
    const Color colours[3] = {Color(NamedColor::Red, 1.0f), Color(50, 1.0f), Color(9, 1.0f)};
    // All points share one batch, which is why the axes are added here directly: DrawTriad would
    // open a batch of its own for each point.
    for (const Mesh::Point& point : mesh->GetData().GetPoints()) {
        for (int row = 0; row < 3; ++row) {
            g_Prim3D->AddLine(point.Position, point.Position + point.Orientation.GetRow(row) * 50.0f, colours[row],
                              colours[row]);
        }
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace Zorv

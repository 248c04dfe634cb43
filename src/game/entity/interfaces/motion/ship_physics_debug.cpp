// What ship physics shows in the debug overlay. The views only read the state.
#include "game/entity/interfaces/motion/ship_physics_debug.h"

#include <algorithm>

#include "engine/debug/debug_text.h"
#include "engine/math/matrix.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/debug_text_block.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

const Char* TrueFalse(bool value) { return value ? u"True" : u"False"; }

// Spells out the conversion for the %f fields of the format strings, which read a double.
double D(float value) { return static_cast<double>(value); }

const IRender* RenderOf(const Entity* entity) { return entity != nullptr ? entity->GetIRenderPtr() : nullptr; }

// The render record of the main camera was refreshed in its present frame.
bool IsDrawnThisFrame(const Entity* entity) {
    const IRender* render = RenderOf(entity);
    // The global renderer is part of the test, so a true result promises both a non-null entity
    // and a usable g_Prim3D. The views below rely on that and use both without a further check.
    return render != nullptr && render->IsCameraStampCurrent(0) && g_Prim3D != nullptr;
}

// An entity without a spatial part yields a default position instead of failing, so the text lines
// can still be built for it.
GalaxyPosition PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

// Draws a sphere of the given radius, placed relative to the camera. It uses g_Prim3D unchecked,
// so call it only once IsDrawnThisFrame has returned true.
void DrawMarker(const GalaxyPosition& camera, const GalaxyPosition& centre, float radius, const Color& color) {
    Matrix33 identity;
    identity.SetIdentity();
    g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), camera.GetVectorTo(centre), identity, radius, radius, radius, color);
}

}  // namespace

// The item is built on the first call and lives until the program ends, so it does not depend on
// the initialisation order of other globals. Every caller gets the same object, and a change made
// through the reference is what DrawShipPhysicsDebugViews reads.
BoolDebugMenuItem& GetShowPhysicsVelocityToggle() {
    static BoolDebugMenuItem toggle(u"Show Physics - Velocity", false);
    return toggle;
}

BoolDebugMenuItem& GetShowPhysicsDestinationToggle() {
    static BoolDebugMenuItem toggle(u"Show Physics - Destination", false);
    return toggle;
}

BoolDebugMenuItem& GetShowPhysicsOtherToggle() {
    static BoolDebugMenuItem toggle(u"Show Physics - Other", false);
    return toggle;
}

// Runs the views whose toggles are on and returns how many it called, not how many put something
// on screen. With two toggles on and a ship the main camera did not refresh this frame, both views
// return early and the result is still 2.
int DrawShipPhysicsDebugViews(const Entity* entity, const GalaxyPosition& cameraPosition) {
    const IShipPhysics* physics = entity != nullptr ? entity->GetIShipPhysicsPtr() : nullptr;
    if (physics == nullptr) return 0;
    int drawn = 0;
    if (GetShowPhysicsVelocityToggle().value) {
        physics->DrawDebugVelocity(cameraPosition);
        ++drawn;
    }
    if (GetShowPhysicsDestinationToggle().value) {
        physics->DrawDebugDestination(cameraPosition);
        ++drawn;
    }
    if (GetShowPhysicsOtherToggle().value) {
        physics->DrawDebugOther(cameraPosition);
        ++drawn;
    }
    return drawn;
}

void IShipPhysics::AddDebugVelocityText(DebugTextRender::StringInfoVector& lines) const {
    const Entity* owner = state.GetOwner();
    const IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    // Without a rigid body both velocities read as zero, so the lines still appear.
    const Vector3 linear = body != nullptr ? body->linearVelocity : Vector3();
    const Vector3 angular = body != nullptr ? body->angularVelocity : Vector3();
    const float distance = PositionOf(owner).GetVectorTo(state.m_DestinationState.position).GetLength();
    const Color white = DebugColors::White();
    const Color shadow = DebugColors::Clear();
    AddColoredTextLine(lines, white, shadow, u"Net = %.2f Dist = %.2f Stopping = %.2f Desired = %.2f Done:%s",
                       D(linear.GetLength()), D(distance), D(state.m_StoppingDistance), D(state.m_DesiredSpeed),
                       TrueFalse(state.m_DoneLinear));
    // "Dist" on this line is the angle left to the target, unlike the line above, where it is the
    // distance to the destination position.
    AddColoredTextLine(lines, white, shadow, u"AngVel = %.2f Dist = %.2f DotToDest = %.2f Roll = %.4f Done:%s",
                       D(angular.GetLength()), D(state.m_AngleToTarget), D(state.m_DotToDestination), D(state.m_Roll),
                       TrueFalse(state.m_DoneAngular));
    AddColoredTextLine(lines, white, shadow,
                       u"ID = %d RestrictedSpeed:%s %.2f CanReachTargetAtCurrentSpeed:%s TimeToStop:%s",
                       owner != nullptr ? owner->GetEntityID() : -1, TrueFalse(state.m_RestrictMaxSpeedLinear),
                       D(state.m_MaxSpeedLinearRestriction), TrueFalse(state.m_CanReachTargetAtCurrentSpeed),
                       TrueFalse(state.m_IsTimeToStop));
    AddColoredTextLine(lines, white, shadow, u"TimeForRotation:%.1f TimeInCycle:%.1f TurnRadius:%.2f",
                       D(state.m_TimeForRotation), D(state.m_TimeInCycle), D(state.m_TurnRadius));
}

void IShipPhysics::DrawDebugVelocity(const GalaxyPosition& cameraPosition) const {
    const Entity* owner = state.GetOwner();
    const IRender* render = RenderOf(owner);
    // The text needs only a current camera stamp. The lines further down also need g_Prim3D, hence
    // the second, stricter test.
    if (render != nullptr && render->IsCameraStampCurrent(0)) {
        DebugTextRender::StringInfoVector lines;
        AddDebugVelocityText(lines);
        DrawDebugTextOverEntity(owner, lines);
    }
    if (!IsDrawnThisFrame(owner)) return;
    const IRigidBody* body = owner->GetIRigidBodyPtr();
    const Vector3 linear = body != nullptr ? body->linearVelocity : Vector3();
    const float mass = body != nullptr ? body->GetEffectiveMass() : 0.0f;
    // Divides the mass out of the stored accelerations and enlarges them tenfold, so ships of
    // different mass give comparable lines. With a mass of 200 the scale is 0.05, and a stored
    // 4000 becomes a line of 200 units. A mass of zero, or no body, gives scale 0, which shrinks
    // both lines to a point instead of dividing by zero.
    const float scale = mass > 0.0f ? 10.0f / mass : 0.0f;
    const Vector3 p = cameraPosition.GetVectorTo(PositionOf(owner));
    struct Line {
        Vector3 to;
        Color color;
    };
    // Each entry is the far end of a line that starts at the ship. Velocities are unscaled, so
    // their lines span what the ship would cover in one second. The destination is a place of its
    // own, so it is converted from its galaxy position and not added to p.
    const Line lines[] = {
        {p + linear, Color(9, 1.0f)},
        {p + state.m_LinearAcceleration * scale, Color(137, 1.0f)},
        {p + state.m_LateralVelocity, Color(111, 1.0f)},
        {p + state.m_ForwardVelocity, Color(26, 1.0f)},
        {cameraPosition.GetVectorTo(state.m_DestinationState.position), Color(50, 1.0f)},
        {p + state.m_DestinationState.forward * 10.0f, Color(135, 1.0f)},
        {p + state.m_AngularAcceleration * scale, Color(98, 1.0f)},
    };
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), 5, nullptr);
    for (const Line& line : lines) g_Prim3D->AddLine(p, line.to, line.color, line.color);
    g_Prim3D->StopPrimitives();
}

void IShipPhysics::DrawDebugDestination(const GalaxyPosition& cameraPosition) const {
    const Entity* owner = state.GetOwner();
    if (!IsDrawnThisFrame(owner)) return;
    const Color red(112, 1.0f);
    const GalaxyPosition here = PositionOf(owner);
    const Vector3 p = cameraPosition.GetVectorTo(here);
    // A face-direction goal asks for a heading, not a place, so the line follows the wanted
    // forward axis and no arrival sphere is drawn.
    const bool facing = state.m_DestinationState.goal == Goal::FaceDirection;
    // The line is at least 50 units long so that it stays visible on small ships: a radius of 30
    // gives 50, a radius of 120 gives 120.
    const Vector3 to = facing ? p + state.m_DestinationState.forward * std::max(RadiusOf(owner), 50.0f)
                              : cameraPosition.GetVectorTo(state.m_DestinationState.position);
    g_Prim3D->StartPrimitives(Primative::LINE, Matrix44::Identity(), 5, nullptr);
    g_Prim3D->AddLine(p, to, red, red);
    g_Prim3D->StopPrimitives();
    // The sphere has the arrival distance of the ship's own class as its radius, so it shows how
    // near the ship has to come.
    if (!facing) DrawMarker(cameraPosition, state.m_DestinationState.position, GetArrivalDistance(), red);
}

void IShipPhysics::DrawDebugOther(const GalaxyPosition& cameraPosition) const {
    const Entity* owner = state.GetOwner();
    if (!IsDrawnThisFrame(owner)) return;
    const GalaxyPosition here = PositionOf(owner);
    // The present turning circle, centred by adding the stored offset to the ship's position.
    DrawMarker(cameraPosition, GalaxyPosition(here, state.m_TurnCenterOffset), state.m_TurnRadius, Color(2, 1.0f));
    Vector3 towards = state.m_TurnCenterOffset;
    // A zero offset has no direction to normalise. It stays zero, and the next sphere is then
    // centred on the ship.
    towards = towards.GetLengthSquared() > 0.0f ? towards.GetNormalized() : Vector3();
    // The required circle lies on the same side as the present one, with its centre exactly one
    // radius away, so its surface passes through the ship. A required radius of 300 puts the
    // centre 300 units off.
    DrawMarker(cameraPosition, GalaxyPosition(here, towards * state.m_RequiredTurnRadius), state.m_RequiredTurnRadius,
               Color(137, 1.0f));
    // The arrival distance again, this time around the ship: the destination is near enough once
    // it lies inside this sphere.
    DrawMarker(cameraPosition, here, GetArrivalDistance(), Color(9, 1.0f));
    // Marks the turn centre that the state stores as a galaxy position, separate from the offset
    // used above. The size is the ship's radius but at most 50, so a ship of radius 120 gets a
    // marker of 50.
    DrawMarker(cameraPosition, state.m_TurnCenter, std::min(50.0f, RadiusOf(owner)), Color(98, 1.0f));
}

}  // namespace Zorv

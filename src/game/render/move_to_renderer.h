// The tactical lines of the main galaxy view: travel lines of queued orders, previews of a
// pending cursor action, gravity-well rings and the tactical grid, range circles, the planet
// connections and the longest path. Everything is drawn immediately through the 2D line
// primitive; nothing is kept between frames except the one pulse timer of animated lines.
//
// Two kinds of line exist. A world strip is a list of offsets from an origin position, each
// segment first cut to the part beyond camera 0's near plane, drawn with the camera-relative
// transform of the origin. A screen line is projected by camera 0 first and drawn between
// two pixel points. Long lines (250000 units and more) go to the screen, shorter ones stay
// in the world.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/userinput/cursor_target.h"

namespace Zorv {

class Entity;
class EntityDefName;
class GalaxyCamera;
class IPlanetModuleDefinition;

enum class MoveToLineSpace : int { World = 0, Screen = 1 };

// The two passes of the galaxy view in which the renderer draws: the early one right after
// the starscape, the late one right after the lens flare.
struct MoveToRenderPass {
    enum Enum : int { Early = 0, Late = 1 };
};

// The points of one world strip being gathered, as offsets from its origin.
class LineSegmentClosePartVector : public FixedVector<Vector3, 150> {
public:
    static constexpr int MaxSizeT = 150;
};

// What the renderer asks of the layers that decide what the view shows: the pending action's
// cursor target and the gravity-well overlay rules of the user interaction, and whether a
// star's system is seen from afar in camera 0. The game installs its answers; without them
// no cursor target exists, no ring or grid is shown and no system is seen from afar.
class IMoveToViewQueries {
public:
    // The cursor target for the pending state; false when nothing would carry it out.
    virtual bool GetCursorActionInfo(int pendingState, CursorTarget& out) const = 0;
    virtual bool IsGravityWellRingShown(const Entity* orbitBody, int pendingState) const = 0;
    virtual bool IsTacticalGridShown(const Entity* orbitBody, int pendingState) const = 0;
    virtual float GetTargetPlaneHeight(const Entity* orbitBody, int pendingState) const = 0;
    virtual void GetTacticalGridRadii(const Entity* orbitBody, float& holeRadius, float& halfExtent) const = 0;
    virtual bool IsSeenFromAfar(const Entity* star) const = 0;

protected:
    ~IMoveToViewQueries() = default;
};

namespace MoveToRenderer {

// Installs the view queries (null for none); returns the ones before.
const IMoveToViewQueries* SetViewQueries(const IMoveToViewQueries* queries);
const IMoveToViewQueries* GetViewQueries();
// The user interface's pending cursor action state (None without a user interface).
int GetPendingActionState();

// Lines at least this long are drawn on the screen.
constexpr float kScreenLineLength = 250000.0f;
// Samples of a segment cut at the near plane: sections and loops, and the tactical grid.
constexpr int kSectionSamples = 15;
constexpr int kGridSamples = 1;
constexpr int kTrianglePoints = 3;
constexpr int kCirclePoints = 70;
// The angle steps of the two loops as they are stored.
constexpr float kTriangleStep = 2.0943952f;
constexpr float kCircleStep = 0.08975979f;

// The one timer of all pulsing lines (real time); started on first use.
Timer<0>& GetLinePulseTimer();

// The pulse's four section ends a <= b <= c for e seconds into the pulse's second.
struct PulseSections {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};
PulseSections GetPulseSections(float elapsed);

// Camera 0, whose near plane and projection every line uses.
GalaxyCamera& GetMainCamera();

MoveToLineSpace GetLineSpace(const GalaxyPosition& from, const GalaxyPosition& to);
// The camera-relative transform of an unrotated basis at the position.
Matrix44 GetLineTransform(const GalaxyPosition& position);
// Appends the part of the segment (offsets from origin) beyond the near plane, sampled at
// numSamples + 1 evenly spaced points; false, with nothing appended, when fewer than two
// samples lie beyond it.
bool AddSegmentClosePart(LineSegmentClosePartVector& closeParts, int numSamples, const GalaxyPosition& origin,
                         const Vector3& start, const Vector3& end, bool addStart);
void DrawLineSection(const GalaxyPosition& origin, const Vector3& direction, float length, const Matrix44& transform,
                     float t0, float t1, int numSegments, const Color& colour);
void DrawScreenLineTowardsHiddenEnd(const GalaxyPosition& visibleEnd, const GalaxyPosition& hiddenEnd,
                                    const Color& colour);
void DrawLine(MoveToLineSpace space, const GalaxyPosition& from, const GalaxyPosition& to, float startInset,
              float endInset, const Color& colour, const Color& pulseColour, bool pulse, float width);
void DrawClosedLoop(int numPoints, const GalaxyBasis& basis, float radius, const Color& colour);
void DrawCircle(const GalaxyBasis& basis, float radius, const Color& colour);
void DrawMarker(const GalaxyPosition& position, const Vector3& forward, const Vector3& up, const Color& colour,
                bool isCircle, float radius);

// ---- Shapes built on the lines ----
// The direction from to back towards from, flattened into the plane perpendicular to up.
Vector3 GetFlattenedDirection(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up);
void DrawArrowHead(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up, const Color& colour,
                   float size);
void DrawLineWithEndMarker(const GalaxyPosition& from, const GalaxyPosition& to, const Vector3& up,
                           const Color& colour, const Color& pulseColour, bool pulse, bool isCircle, float size,
                           float startInset);
// The grid's line count and cell size for a half extent; count 0 when nothing is drawn.
struct TacticalGridLayout {
    int n = 0;
    float cell = 0.0f;
    float shift = 0.0f;
};
TacticalGridLayout GetTacticalGridLayout(float halfExtent, float lineSpacing);
void DrawTacticalGrid(const GalaxyBasis& basis, float halfExtent, float holeRadius, float factor, const Color& colour);
void DrawAttackRangeCircle(Entity* attacker, Entity* renderEntity, const GalaxyBasis& basis, const Color& colour);
void DrawAbilityRangeCircles(Entity* ability, Entity* owner, bool showNextLevel, const Color& colour);
// The spacing of the mines a squad's members become, which sizes the preview of that
// ability: the formation offset of the squad's fighter definition; fallback for an entity
// that is no squad or whose fighter type is unknown.
float GetSquadMineSpacing(const Entity* squad, float fallback);
// The range of the module's first ability, when the module has the role.
void DrawModuleAbilityRangeCircle(Entity* module, Entity* renderEntity, const GalaxyBasis& basis,
                                  const Color& colour, int roleType);


// ---- Planet connections ----
// The share of the lane one end's culture covers, moving smoothly between two culture
// updates 50 ticks apart.
float GetCultureProgress(const IPlanetConnection::PlayerCultureInfo& info, int gameTimeTick);
// The body's hyperspace exit radius for the active player of its galaxy.
float GetEffectiveHyperspaceExitRadius(const Entity* orbitBody);
void TrimConnectionEndAtPlanet(const Entity* planet, float& progress, GalaxyPosition& endPosition,
                               float& otherProgress, const Vector3& direction, float length);
// The culture sections from each end and the uncovered middle, on screen.
void DrawConnectionSections(const GalaxyPosition& posA, const GalaxyPosition& posB, float pA, float pB,
                            const Color& colourA, const Color& colourB, const Color& middleColour, float width);
void DrawPlanetConnection(Entity* connection, float alpha);

// ---- The passes ----
// The driver of one pass (a MoveToRenderPass).
void Render(int pass);
void RenderEntity(Entity* entity, int pass);
void RenderPlanetConnections(int pass);
void RenderLongestPath();
// The active player owns the entity, or shares external vision with its owner both ways;
// never an outlaw's or a minor faction's.
bool IsOrderVisibleToLocalPlayer(const Entity* entity);
void RenderOrderLines(Entity* entity, float alpha);
void RenderPath(Entity* source, Entity* destination, const GalaxyPosition& start, int playerIndex,
                const Color& baseColour, const Color& pulseColour);
void RenderActionPreview(const CursorTarget& info);
void RenderRallyPointPreview(const CursorTarget& info);
// The radius of the circle where a plane at the height cuts a sphere of the radius.
float GetCrossSectionRadius(float radius, float height);
void RenderOrbitBodyOverlay(Entity* orbitBody, int pass, float alpha);
// The band around the planet in which the module may be built, its footprint and ranges at
// the cursor, the ranges of the planet's modules of its role and, for an extractor, the
// planet's resource asteroids.
void RenderModulePlacement(int pass, Entity* planet, const EntityDefName& moduleDefName,
                           const GalaxyPosition& cursorPosition);
// The band of the module definition around the planet.
float GetPlacementBandInner(const Entity* planet, const IPlanetModuleDefinition& module);
float GetPlacementBandOuter(const Entity* planet, const IPlanetModuleDefinition& module);

}  // namespace MoveToRenderer

}  // namespace Zorv

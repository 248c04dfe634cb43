// The drawing library of entity icons: each operation appends a fixed number of entries for one
// icon area to a layered paint item the caller has started (the caller draws the picture
// itself). Underlays mark the selection and a busy entity, bars and the owner badge sit under
// the picture, numbers in its corners and status overlays over it. Nothing is kept between
// calls except the one busy pulse that every busy underlay shares.
#pragma once

#include "engine/datastructures/list.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "engine/window/window_painter.h"
#include "game/window/hudwindows/hud_icon_def.h"

namespace Zorv {

class Brush;
class Entity;
class EntityDefName;
class HUDIconOverlayDef;

struct HUDIconNumberPlacement {
    enum Enum : int { BottomRight = 0, BottomLeft, TopLeft, TopRight, Center };
};

// The bottom window's answer to which entity the game-event category button under the pointer
// focuses on (null for none). A busy underlay pulses for that entity, whoever owns it.
class IHoveredGameEventEntity {
public:
    virtual const Entity* GetHoveredGameEventEntity() const = 0;

protected:
    ~IHoveredGameEventEntity() = default;
};
// Installed by the window that shows the game-event buttons; null detaches.
void SetHoveredGameEventEntitySource(const IHoveredGameEventEntity* source);
// The entity the hovered game-event button focuses on, null without one (or without a source).
const Entity* GetHoveredGameEventFocus();

// Whether an entity's header and icon show its owner: not for research subjects, abilities and
// entities outside a galaxy; a planet only while its owner is known to the local player.
bool GetEntityShowsOwnerName(const Entity* entity);

namespace HUDIcon {

constexpr int kUnderlayEntries = 2;
constexpr int kOverlayEntries = 2;
// Seconds of game time a rally target pulses.
constexpr float kRalliedToSeconds = 4.0f;
constexpr int kCountSize = 256;

// The frame, then the fill: two entries.
void RenderUnderlays(WindowPainter::LayeredItem& item, Entity* entity, const Rectangle& area, bool isHUDIcon,
                     bool usePlanetShape, float alpha);
// The busy brush (null for none) and its pulsing colour.
Brush* GetIsBusyUnderlay(Color& outColour, const Entity* entity, bool isHUDIcon, bool usePlanetShape, float alpha);
// The selection fill of the definition for the entity and the icon kind.
Brush* GetFillBrush(const HUDIconDef::FillDef& fill, const Entity* entity, bool isHUDIcon);
// The pair's colour at the shared pulse, which this call advances.
Color GetIsBusyColor(int minType, int maxType, float alpha);
bool IsUnderAttack(const Entity* entity);

// The entity's bar list painted upward from the point: the bars' own six entries.
void RenderBars(WindowPainter::LayeredItem& item, const Entity* entity, const Point& bottomCentre, int width,
                float alpha);
// The bars, then one entry for the owner badge (empty without one).
void RenderBarsAndOwnerBadge(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity,
                             bool showOwnerBadge, float alpha);
bool ShouldShowOwnerBadge(const Entity* entity);

// Two entries: the first status overlay that applies, then the artifact of a home planet.
void RenderOverlay(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* entity, bool showOwnStatus,
                   int stackLevel, const HUDIconOverlayDef& overlay, float alpha);
bool HasKnownArtifact(const Entity* entity);
// One entry: the skin brush of a refused ship request, empty when the request may go.
void RenderCanRequestShipStatusOverlay(WindowPainter::LayeredItem& item, const Rectangle& area, int status,
                                       float alpha);

// One text entry at the placement's corner, inset by the definition's number offsets.
void RenderNumber(WindowPainter::LayeredItem& item, const Char* text, const Rectangle& area, const Color& colour,
                  int placement);
// Empty for 0, otherwise "IDS_HUDICON_NUMENTITIES_FORMAT" filled with the count.
FixedString<kCountSize> FormatCount(int count);

// Action-grid progress bars: each paints one bar list (with at most one bar) at the point and
// width; with nothing to show the empty list is still painted.
// The ability's cooldown still to run, in the deconstruction range.
void RenderAbilityCooldownBar(WindowPainter::LayeredItem& item, const Entity* ability, const Point& bottomCentre,
                              int width, float alpha);
// The local player's first request of the ship type at the builder, while one is requested both
// in the simulation and in the user interface, in the construction range.
void RenderTitanBuildBar(WindowPainter::LayeredItem& item, const Entity* builder, const EntityDefName& shipType,
                         const Point& bottomCentre, int width, float alpha);
void RenderCapitalShipBuildBar(WindowPainter::LayeredItem& item, const Entity* builder,
                               const EntityDefName& shipType, const Point& bottomCentre, int width, float alpha);
void RenderFrigateBuildBar(WindowPainter::LayeredItem& item, const Entity* builder, const EntityDefName& shipType,
                           const Point& bottomCentre, int width, float alpha);
// The furthest built of the planet's unfinished modules of the definition.
void RenderPlanetModuleBuildBar(WindowPainter::LayeredItem& item, const Entity* planet,
                                const EntityDefName& moduleType, const Point& bottomCentre, int width, float alpha);
// The fighter being built for the first squad of the slot (0..3), over the owners in order,
// that is not yet full.
void RenderSquadBuildBar(WindowPainter::LayeredItem& item, const List<Entity*>& squadOwners, int squadTypeIndex,
                         const Point& bottomCentre, int width, float alpha);

// One bar list (always painted, with at most one bar): the queued progress of the planet's
// upgrade path (0..8) or of the starbase upgrade, in the construction range.
void RenderPlanetUpgradePathBar(WindowPainter::LayeredItem& item, const Entity* planet, int pathType,
                                const Point& bottomCentre, int width, float alpha);
void RenderStarBaseUpgradeBar(WindowPainter::LayeredItem& item, const Entity* upgrade, const Point& bottomCentre,
                              int width, float alpha);
// Two entries: the path's queued stages at the bottom right and its current stage at the top
// right, in white; a null planet gives two empty entries.
void RenderPlanetUpgradePathCounts(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* planet,
                                   int pathType, float alpha);

// Two entries, in white: the planet's modules of the definition under construction at the
// bottom right, the finished ones (a mine-laying module's mines counted) at the top right;
// each empty below 1.
void RenderPlanetModuleCounts(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* planet,
                              const EntityDefName& moduleType, float alpha);
// One entry: the planet's unfinished modules of the orbit page (0 or 1), "%d" at the bottom
// right in "normal"; empty with none.
void RenderModuleOrbitConstructionCount(WindowPainter::LayeredItem& item, const Rectangle& area,
                                        const Entity* planet, int page, float alpha);
// Two entries, in "normal": the queued levels at the bottom right and the level held at the
// top right (none once the subject is at its maximum), when the subject may show them.
void RenderResearchSubjectLevels(WindowPainter::LayeredItem& item, const Rectangle& area, const Entity* subject,
                                 float alpha);

}  // namespace HUDIcon

}  // namespace Zorv

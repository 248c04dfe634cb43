// The debug overlay: diagnostic text and markers drawn on top of the finished frame, every
// section behind a toggle of the game debug menu (found by its label) except the sync-error
// banner, which shows whenever the game has recorded a desynchronisation. One pass, Render,
// draws the sections in a fixed order; the per-entity drawings of motion and orders, the
// network, command and system blocks, the entity texts and the player and AI texts are its
// steps. Text blocks go to the screen through the draw target in the "Debugger" font, on a
// dark box, at a corner given by an anchor and a point.
#pragma once

#include "engine/debug/debug_menu.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class BuildAI;
class Entity;
class GameDebug;
class PlayerDiplomacyAI;
class PlayerEconomy;
class GameDebugMenu;
class IPlayer;

// The game debug menu whose toggles the overlay reads; null: every section is off.
void SetGameDebugMenu(GameDebugMenu* menu);
GameDebugMenu* GetGameDebugMenu();
// The toggle of that label on the game debug menu; false without a menu or toggle.
bool IsGameDebugToggleOn(const Char* label);

// "Show Movement State", "Show Formation Connections", "Show Fleet Connections",
// "Show Orders"; off at start.
BoolDebugMenuItem& GetShowMovementStateToggle();
BoolDebugMenuItem& GetShowFormationConnectionsToggle();
BoolDebugMenuItem& GetShowFleetConnectionsToggle();
BoolDebugMenuItem& GetShowOrdersToggle();
// "Show Spatial Grid": the entity grid of every gravity well; off at start.
BoolDebugMenuItem& GetShowSpatialGridToggle();

class GameDebug {
public:
    // Where a text block goes: anchor 0 puts its top-left corner at the point; anchor 1 its
    // top edge at the point's y and its right edge the point's x left of the screen's right
    // edge; anchor 3 its left edge at the point's x and its bottom edge the point's y above
    // the screen's bottom.
    enum Anchor : int { TopLeft = 0, TopRight = 1, BottomLeft = 3 };

    // The overlay reads the toggles of this menu while it lives; when it goes, the menu read
    // before it is read again.
    explicit GameDebug(GameDebugMenu* menu = nullptr);
    ~GameDebug();
    GameDebug(const GameDebug&) = delete;
    GameDebug& operator=(const GameDebug&) = delete;

    // Every enabled section, in the overlay's fixed order; once per frame after the window
    // tree has been painted.
    void Render();

    // Draws the lines as one block: in two columns cut at each line's first separator (which
    // is dropped), or each line whole.
    static void DrawTextLines(const DebugTextRender::StringInfoVector& lines, int anchor, int x, int y,
                              bool twoColumns, Char separator = u':');
    // Dims the whole screen (black at 0.2) and writes the text centred on its mid-line.
    static void DrawCentredMessage(const Char* text, const Color& color);

    // The lobby client, the game server and client, the migration, then the player table
    // (or "Simulation not started...") and the pacing counters.
    static void DrawNetworkStatus();
    // The last multiplayer updates as a strip of pixels, oldest at the left: 1 red, 2 yellow,
    // 3 green, any other black.
    static void DrawClientUpdateStatus();
    // The byte totals and one row per command id with its In and Out counts.
    static void DrawCommandTraffic();
    // "Sync Error detected between %s:%d and %s:%d at tick:%d" in red over the dimmed screen.
    static void DrawSyncError();
    // Sounds, music, market, effects, gamepad, front end, Direct3D, textures, shaders.
    static void DrawSystemStatus();
    // The graphics device's settings in two columns at the top right.
    static void DrawDirect3DSetup();

    // "%-50s %d" for every definition of the registry with entities created from it, the
    // largest count first and equal counts in registry order, at (20, 20).
    static void DrawEntityCreateCounts();
    // Every definition's count of created entities back to 0.
    static void ResetEntityCreateCounts();
    // The identifier of each selected entity visible in camera 0 at its screen point.
    static void DrawEntityIDs(const Galaxy::EntityList& selected);
    // The internal values of an entity, gathered from its parts, at the bottom left.
    static void DrawEntityInternals(const Entity* entity);
    // The AI text blocks of a regular player (index 0..9), each behind its toggle: mission
    // queue, spending, savings, combat state, economy, diplomacy.
    static void DrawPlayerAIInfo(const Entity* player);
    // The build AI's credits spent per category ("%s %.0f %.02f": name, credits, share of
    // all the categories' credits) at the top left, three quarters across the screen.
    static constexpr int kSpendingCategoryCount = 8;
    static void DrawDebugSpending(const BuildAI& buildAI);
    // "%s: %.1f" per resource, then "Value: %.1f Combined: %.1f" (the credits value of the
    // income rates after loss, alone and with every friendly normal player's), a third across
    // and down the screen.
    static void DrawEconomyDebugText(const IPlayer& player);
    // The diplomacy's own lines (relationships, quests sent and each quest) at (0, 10).
    static void DrawDiplomacyDebugText(const PlayerDiplomacyAI& diplomacy);
    // "StarBaseUpgrade Count: %d" and "Bounty: BidCount: %d", three quarters across the screen.
    static void DrawDebugBuildLists(const BuildAI& buildAI);
    // "TitanSavings: Credits:%f Metal:%f Crystal:%f" (the build AI's titan reserve), half
    // across the screen.
    static void DrawDebugSavings(const BuildAI& buildAI);
    // With the sub-selected orbit body owned by a player: the names of the planets that
    // player's AI would colonise next (green), attack next (red), or its threatened frontier
    // planets (green) and the planets threatening them (red), each visible one centred on its
    // screen point.
    static void DrawAdjacentColonizeablePlanets();
    static void DrawAdjacentAttackablePlanets();
    static void DrawThreatenedFrontierPlanets();

    // The engine debug menu's one-shot requests: apply the chosen buff to the selection, move
    // the selection along its forward, cross and up axes, toggle the selected planets' rings;
    // each request is cleared once carried out. Once per game update.
    static void UpdateDebugActions();
    // Moves every selected entity by "TranslateDist" along row axis (0 cross, 1 up, 2
    // forward) of its orientation.
    static void TranslateSelection(int axis);

    DebugTextRender::StringInfoVector m_BrushesRenderedLines;
    DebugTextRender::StringInfoVector m_BrushesUnderCursorLines;
    DebugTextRender::StringInfoVector m_EntityTypeCountLines;

    // The colour of an entity's spatial sphere: its owner's player colour at alpha 0.3, or,
    // without an owner, the named colour of its identifier modulo 138.
    static Color GetSpatialSphereColor(const Entity* entity);
    // A sphere of the radius at the entity's position relative to camera 0, then its axis
    // triad (red, green, blue) twice the radius long.
    static void DrawEntitySphere(const Entity* entity, float radius, const Color& color);
    // "Show Spatial Sphere", "Show Far Orbit Sphere" (blue, the move area), "Show Weapon
    // Ranges" (red, for an entity with a usable attack).
    static void DrawSpatialSphere(const Entity* entity);
    static void DrawFarOrbitSphere(const Entity* entity);
    static void DrawWeaponRanges(const Entity* entity);
    // The entity's first collision box: at its camera-relative position plus the box's centre
    // offset (not turned), oriented by its basis, twice the half extents on each axis.
    static void DrawCollisionBox(const Entity* entity, const Color& color);
    // "Show Bounding Box": the box test of the first selected entity against this one (only
    // for another entity, when the first can collide) keeps its result; overlapping boxes
    // draw red with a cyan line of 100 x the push from the first entity, else blue. Then, for
    // an entity with a mover drawn in this frame, its two path boxes and its move sphere (green
    // at 0.5) and its path sphere (green); last a red line 500 long along its avoidance
    // direction.
    static void DrawBoundingBox(const Entity* entity, const Entity* firstSelected);
    // "Show Asteroids": a red sphere of radius 50 at each asteroid of a planet's field.
    static void DrawAsteroids(const Entity* entity);
    // "Show Mesh Points": in one line batch placed at the entity, an axis triad 50 long at
    // each point of its mesh along the point's orientation.
    static void DrawMeshPoints(const Entity* entity);
    // The result the last box test kept (false at start).
    static bool GetKeptCollisionFlag();
    static void SetKeptCollisionFlag(bool flag);

    // The ship-physics views of an entity with ship physics whose toggles are on, in the
    // order velocity, destination, other; relative to the main camera's position.
    static void DrawShipPhysics(const Entity* entity, const GalaxyPosition& cameraPosition);
    // For each selected entity in list order: spatial sphere, bounding box, far orbit sphere,
    // movement state, formation connections, fleet connections, ship physics, orders, target
    // lines (of an entity with a usable attack), pre-auto-attack positions, weapon state,
    // the spatial grid of a selected orbit body, hangar points (their count at the top left
    // and their triads), weapon ranges, asteroids, mesh points, ship builder; an entity
    // without the part skips the item.
    static void DrawSelectedEntities(const Galaxy::EntityList& selected, const GalaxyPosition& cameraPosition);
    // "Show IShipBuilder Info": the build requests and factories of the entity's ship builder
    // (for a factory, that of its gravity well) at the top left; nothing without one.
    static void DrawShipBuilderInfo(const Entity* entity);
    // "Show Point of Approach": the sub-selected entity (with a collidable part) against every
    // other selected entity, their closest-approach points and path capsules.
    static void DrawPointsOfApproach(const Entity* subSelected, const Galaxy::EntityList& selected,
                                     const GalaxyPosition& cameraPosition);
    // "Show Fleet Comparison": the first selected entity drawn in this frame whose mission
    // attacks a planet shows that attack's strength lines over its target; true when one did
    // (later entities are not looked at).
    static bool DrawFleetComparison(const Galaxy::EntityList& selected);
    // With "Show Spatial Grid" on, every orbit body of the galaxy draws its entity grid;
    // gives the number of grids drawn.
    static int DrawSpatialGrids(Galaxy& galaxy, const GalaxyPosition& cameraPosition);
    // The player of the player screen's open tab while the screen shows; -1 otherwise.
    static int GetPlayerScreenTabPlayerIndex();
    // "Show Profiler": the core's profiler card joins the main window (shown, from the root
    // when it lists no node) while the toggle is on and leaves it when the toggle goes off.
    static void UpdateProfilerCard();
    // The phase-jump lines of an entity's internal values: its hyperspace part's state,
    // progress and charged lines; nothing for an entity without the part.
    static void AddHyperspaceInternals(const Entity* entity, DebugTextRender::StringInfoVector& lines);

private:
    GameDebugMenu* m_pMenu = nullptr;
    GameDebugMenu* m_pPreviousMenu = nullptr;
};

}  // namespace Zorv

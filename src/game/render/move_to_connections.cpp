// The planet connections of the move-to renderer: each lane between its two ends, pulled out
// of the circles shown around them, with the culture that spreads along it from each end.
#include <algorithm>

#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/render/move_to_renderer.h"
#include "game/userinput/selection.h"
#include "game/player/hud_color.h"

namespace Zorv::MoveToRenderer {

namespace {

// Draws one lane between the two planets of a connection, as a single plain line or as up to three
// coloured sections. DrawPlanetConnection runs the whole path: it works out how far the culture of
// each end's leader has spread, trims both ends, then picks what the active player may see. The
// two progress values and end positions are locals handed by reference through the trims, and each
// trim rescales both progresses. That is why trimming comes before any drawing. The lines
// themselves go out through DrawLine.
const Galaxy* GalaxyOf(const Entity* entity) { return entity != nullptr ? entity->GetGalaxy() : nullptr; }

const IPlayer* ActivePlayer(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Gives -1 when there is no galaxy, player system or active player, so callers test for a negative
// index before using it.
int ActivePlayerIndex(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr && players->GetActivePlayer() != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The alpha scales the colour's own alpha rather than replacing it. Without HUD colours the line
// falls back to white.
Color PlainConnectionColour(bool isWormhole, float alpha) {
    Color colour = Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (g_HUDColor != nullptr) colour = isWormhole ? g_HUDColor->wormholeConnectionColor : g_HUDColor->connectionColor;
    colour.a *= alpha;
    return colour;
}

}  // namespace

// Culture points change in steps of 50 ticks, so the value glides from the previous points to the
// current ones. At tick 26 the factor is 25 / 50 = 0.5, and points going from 20 to 40 give 30 /
// 100 = 0.3 of the lane. At tick 51 the factor is back at 0. The result is not clamped.
float GetCultureProgress(const IPlanetConnection::PlayerCultureInfo& info, int gameTimeTick) {
    // The remainder of a signed division: -1 at tick 0.
    const float f = static_cast<float>((gameTimeTick - 1) % 50) / 50.0f;
    return (info.prevCulturePoints + (info.culturePoints - info.prevCulturePoints) * f) / 100.0f;
}

// Without a galaxy the radius is asked for with a null research lookup and player index -1.
float GetEffectiveHyperspaceExitRadius(const Entity* orbitBody) {
    const Galaxy* galaxy = GalaxyOf(orbitBody);
    return IHyperspace::GetHyperspaceExitRadiusForPlayer(galaxy != nullptr ? galaxy->GetPlayerResearchLookup() : nullptr,
                                                         ActivePlayerIndex(galaxy), orbitBody);
}

// Moves one end of the lane out to the circle shown around its planet and rescales both progresses
// to the shorter lane. The direction must point from this planet into the lane, and length is the
// distance before trimming. Nothing changes when the planet's mesh or its gravity well ring is not
// shown.
void TrimConnectionEndAtPlanet(const Entity* planet, float& progress, GalaxyPosition& endPosition,
                               float& otherProgress, const Vector3& direction, float length) {
    // Written as a negation so that NaN is turned away along with 0; length is a divisor below.
    if (!(length > 0.0f) || planet == nullptr) return;
    const IMesh* mesh = planet->GetIMeshPtr();
    if (mesh == nullptr || !mesh->IsMeshShown(0)) return;
    const IMoveToViewQueries* queries = GetViewQueries();
    const int state = GetPendingActionState();
    if (queries == nullptr || !queries->IsGravityWellRingShown(planet, state)) return;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    float r = 0.0f;
    // The trim follows the circle on screen: the move area with the tactical grid, otherwise the
    // hyperspace exit radius.
    if (queries->IsTacticalGridShown(planet, state)) {
        r = body != nullptr ? body->GetMoveAreaRadius() : 0.0f;
    } else {
        r = GetEffectiveHyperspaceExitRadius(planet);
    }
    const IRender* render = planet->GetIRenderPtr();
    const Vector3 up = render != nullptr ? render->GetRenderBasis().Rot.GetUp() : Vector3{0.0f, 1.0f, 0.0f};
    // The end moves within the planet's own plane, where its circles lie, so the lane direction
    // first loses its part along the up axis.
    const Vector3 w = Vector3::GetRejectionFrom(direction, up).GetNormalized();
    endPosition += w * r;
    // The share of progress hidden inside the circle. With length 1000, r 100, progress 0.4 and
    // otherProgress 0.2, m is 0.1 and the results are 0.3 / 0.9 = 0.33 and 0.2 / 0.9 = 0.22: still
    // 300 and 200 units, now of 900. A progress smaller than r / length ends at 0.
    const float m = std::min(progress, r / length);
    // At m = 1 the division would be by zero, so both values stay as they are.
    if (m < 1.0f) {
        progress = (progress - m) / (1.0f - m);
        otherProgress = otherProgress / (1.0f - m);
    }
}

// pA is measured from posA and pB from posB, and each section is the full line cut back by insets.
// With length 100, pA 0.3 and pB 0.2, A's colour covers 0 to 30, the middle 30 to 80 and B's
// colour 80 to 100.
void DrawConnectionSections(const GalaxyPosition& posA, const GalaxyPosition& posB, float pA, float pB,
                            const Color& colourA, const Color& colourB, const Color& middleColour, float width) {
    const float length = posA.GetVectorTo(posB).GetLength();
    if (pA > 0.0f) {
        DrawLine(MoveToLineSpace::Screen, posA, posB, 0.0f, (1.0f - pA) * length, colourA, colourA, false, width);
    }
    if (pB > 0.0f) {
        DrawLine(MoveToLineSpace::Screen, posA, posB, (1.0f - pB) * length, 0.0f, colourB, colourB, false, width);
    }
    // When the two cultures meet, as with 0.6 and 0.4, no middle is left; the tolerance of 0.01
    // absorbs rounding.
    if (Math::Abs(1.0f - pA - pB) >= 0.01f) {
        DrawLine(MoveToLineSpace::Screen, posA, posB, pA * length, pB * length, middleColour, middleColour, false,
                 width);
    }
}

void DrawPlanetConnection(Entity* connection, float alpha) {
    const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
    if (lane == nullptr || lane->endA == nullptr || lane->endB == nullptr) return;
    const Entity* a = lane->endA;
    const Entity* b = lane->endB;
    const IPlanetConnection::PlayerCultureInfo recA = IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromA);
    const IPlanetConnection::PlayerCultureInfo recB = IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromB);
    const ISpatial* spatialA = a->GetISpatialPtr();
    const ISpatial* spatialB = b->GetISpatialPtr();
    if (spatialA == nullptr || spatialB == nullptr) return;
    GalaxyPosition posA = spatialA->basis.Pos;
    GalaxyPosition posB = spatialB->basis.Pos;
    // Direction and length are taken before either end moves, so both trims work from the same
    // centre-to-centre values.
    const Vector3 ab = posA.GetVectorTo(posB);
    const Vector3 u = ab.GetNormalized();
    const float length = ab.GetLength();
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    float pA = GetCultureProgress(recA, tick);
    float pB = GetCultureProgress(recB, tick);
    TrimConnectionEndAtPlanet(a, pA, posA, pB, u, length);
    // The direction is reversed because this end looks back along the lane towards a.
    TrimConnectionEndAtPlanet(b, pB, posB, pA, -u, length);

    if (a->GetIStarPtr() != nullptr && b->GetIStarPtr() != nullptr) return;
    const Galaxy* galaxy = GalaxyOf(connection);
    const int active = ActivePlayerIndex(galaxy);
    const float thin = g_GameplayConstants != nullptr ? g_GameplayConstants->unexploredPhaseLaneWidth : 1.0f;
    // Captures the end positions by reference, so it draws between the trimmed ends, and the line
    // space is chosen from their distance.
    auto plainLine = [&](float width) {
        const Color colour = PlainConnectionColour(lane->type == PlanetConnectionType::Wormhole, alpha);
        DrawLine(GetLineSpace(posA, posB), posA, posB, 0.0f, 0.0f, colour, colour, false, width);
    };

    if (lane->type == PlanetConnectionType::Wormhole) {
        // A wormhole shows only while one of its two ends is selected.
        if (!g_Selection.IsSelected(a) && !g_Selection.IsSelected(b)) return;
        if (active < 0) return;
        // The active player's travelled wormholes, or all of them in a view of everything.
        const IPlayer* player = ActivePlayer(galaxy);
        const bool isTravelled = player != nullptr && player->GetEntities().HasTravelledWormHoleConnection(connection);
        if (!isTravelled && (galaxy == nullptr || !galaxy->m_SensorSystem.IsEverythingVisible())) return;
        plainLine(thin);
        return;
    }

    const IOrbitBody* bodyA = a->GetIOrbitBodyPtr();
    const IOrbitBody* bodyB = b->GetIOrbitBodyPtr();
    // An end without an orbit body counts as unexplored.
    const bool exploredA = bodyA != nullptr && bodyA->IsExploredByLocalPlayer();
    const bool exploredB = bodyB != nullptr && bodyB->IsExploredByLocalPlayer();
    const bool visible =
        galaxy != nullptr && (galaxy->m_SensorSystem.IsVisibleToLocalPlayer(a) || galaxy->m_SensorSystem.IsVisibleToLocalPlayer(b));
    // The test on active keeps -1 from matching a record whose playerIndex is also -1.
    const bool leads = active >= 0 && (recA.playerIndex == active || recB.playerIndex == active);
    const IPlayerResearchLookup* research = galaxy != nullptr ? galaxy->GetPlayerResearchLookup() : nullptr;
    const bool alwaysVisible =
        active >= 0 && research != nullptr &&
        research->HasResearchBoolModifier(active, ResearchBoolModifierType::CultureSpreadIsAlwaysVisible);
    // Full width needs both ends explored; one unexplored end makes the lane thin.
    const float width = exploredA && exploredB
                            ? (g_GameplayConstants != nullptr ? g_GameplayConstants->phaseLaneWidth : 1.0f)
                            : thin;
    if (!exploredA && !exploredB) return;
    // The culture colours need sight of either end, the lead at either end or the research
    // modifier. Otherwise the lane is drawn plain, without showing how far culture has spread.
    if (!(visible || leads || alwaysVisible)) {
        plainLine(width);
        return;
    }
    const float cultureAlpha = (g_HUDColor != nullptr ? g_HUDColor->cultureConnectionColor.a : 1.0f) * alpha;
    auto playerColour = [&](int playerIndex) {
        Color colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerIndex, 1.0f)
                                             : Color{1.0f, 1.0f, 1.0f, 1.0f};
        colour.a *= cultureAlpha;
        return colour;
    };
    // Wormholes have returned by now, so the middle takes the ordinary connection colour.
    DrawConnectionSections(posA, posB, pA, pB, playerColour(recA.playerIndex), playerColour(recB.playerIndex),
                           PlainConnectionColour(false, alpha), width);
}

}  // namespace Zorv::MoveToRenderer

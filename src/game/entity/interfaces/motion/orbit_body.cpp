/*
 * Keeps what one body knows about its connections, its players and how it is shown.
 * SetUpPlayerOrbitBodyInfo sizes and fills the per-player records, and the exploration test and
 * the route caches then look them up by player index. AddConnection feeds the lists from which the
 * wormhole lookups read. The display side works from the camera distance of the body's render
 * part: each distance test also updates a stored near-or-far state, which later calls read back.
 * The well's colour is computed on demand from two stored colours and a timer.
 */
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/render/render_scene.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "engine/window/window.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"

namespace Zorv {

// Without a definition both radii are -1. The grid is handed this while the body is still being
// built: playerOrbitBodyInfo is declared after entityGrid and does not exist yet at that point.
IOrbitBody::IOrbitBody(Entity* owner_, const IOrbitBodyDefinition* definition_)
    : definition(definition_),
      owner(owner_),
      moveAreaRadius(definition_ != nullptr ? definition_->moveAreaRadius : -1.0f),
      hyperspaceExitRadius(definition_ != nullptr ? definition_->hyperspaceExitRadius : -1.0f),
      gravityWellStartColor(GetDefaultGravityWellColor()),
      gravityWellTargetColor(GetDefaultGravityWellColor()),
      entityGrid(owner_, this),
      playerOrbitBodyInfo(owner_) {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    gravityWellColorTimer.StartAt(g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f);
    pathNode.owner = owner_;
}

// The scratch cache is one static object for all bodies and is emptied on every such call, so a
// reference to it must not be held across another call that finds no record.
OrbitBodyFindPathCache& IOrbitBody::GetFindPathCache(int playerIndex) {
    if (PlayerOrbitBodyInfo* record = playerOrbitBodyInfo.Find(playerIndex)) return record->findPathCache;
    static OrbitBodyFindPathCache scratch;
    scratch.Clear();
    return scratch;
}

void IOrbitBody::ClearFindPathCaches() {
    // The ten normal-player slots; a smaller array has no more records to clear.
    const int count = std::min(10, playerOrbitBodyInfo.GetCount());
    // The index stays below GetCount(), which is why the result of Find is used without a null
    // check.
    for (int i = 0; i < count; ++i) playerOrbitBodyInfo.Find(i)->findPathCache.Clear();
}

// The pip clouds are created before the player system is looked up, so a galaxy without one still
// gets them but no records.
void IOrbitBody::SetUpPlayerOrbitBodyInfo() {
    Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    // The body's pip clouds, each knowing the body as its orbit body.
    if (IPipCloudContainer* clouds = owner->GetIPipCloudContainerPtr()) {
        clouds->GetPipCloudContainer().CreatePipClouds(*galaxy, owner);
    }
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    if (players == nullptr) return;
    // Resizing comes first so that Find has a record for each player in the loop. Records are
    // filled by position in allPlayers but looked up by the player's GetIndex(), so the two
    // numberings must agree or a player would get another's record.
    playerOrbitBodyInfo.Resize(players->allPlayers.Size());
    int i = 0;
    for (Entity* player : players->allPlayers) {
        PlayerOrbitBodyInfo* record = playerOrbitBodyInfo.Find(i++);
        record->orbitBody = owner;
        record->player = player;
    }
}

PlayerOrbitBodyInfo* IOrbitBody::GetPlayerOrbitBodyInfo(const Entity* player) {
    // A null entity and one without a player part both end up as index -1.
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return playerOrbitBodyInfo.Get(part != nullptr ? part->GetIndex() : -1);
}

const PlayerOrbitBodyInfo* IOrbitBody::GetPlayerOrbitBodyInfo(const Entity* player) const {
    return const_cast<IOrbitBody*>(this)->GetPlayerOrbitBodyInfo(player);
}

const PlayerOrbitBodyInfo* IOrbitBody::GetLocalPlayerOrbitBodyInfo() const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
    // Checked here so that having no local player gives a quiet null instead of a lookup with
    // index -1.
    return local != nullptr ? GetPlayerOrbitBodyInfo(local) : nullptr;
}

bool IOrbitBody::IsExploredByLocalPlayer() const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    if (galaxy == nullptr || galaxy->m_SensorSystem.IsEverythingVisible()) return true;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    if (players == nullptr || players->GetActivePlayer() == nullptr) return true;
    const PlayerOrbitBodyInfo* record = GetLocalPlayerOrbitBodyInfo();
    // Past the early exits the answer turns strict: a missing record counts as unexplored.
    return record != nullptr && record->isExplored;
}

float IOrbitBody::GetGridZOffset() const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    // Without a galaxy there is no setup to forbid a height, so the stored one may be used.
    // Permission for either moves or modules is enough.
    const bool allowed = galaxy == nullptr || galaxy->GetGalaxySetup().IsGridHeightAllowedForMoves() ||
                         galaxy->GetGalaxySetup().IsGridHeightAllowedForModules();
    return isGridZOffsetActive && allowed ? gridZOffset : 0.0f;
}

namespace {
// One value for all bodies. The constructor copies it into both fade colours, while
// GetGravityWellColor reads it afresh, so a later change reaches existing bodies only through the
// allegiance weighting.
Color g_DefaultGravityWellColor;

// Linear per component, alpha included: 0.2 to 0.6 at t = 0.5 gives 0.4. t is not clamped here, so
// a value outside 0 to 1 overshoots.
Color Mix(const Color& from, const Color& to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}
}  // namespace

void IOrbitBody::SetDefaultGravityWellColor(const Color& color) { g_DefaultGravityWellColor = color; }
Color IOrbitBody::GetDefaultGravityWellColor() { return g_DefaultGravityWellColor; }

// Two mixes in a row: first by time between start and target, then by allegiance between the
// default and that result. After 0.75 s t is 0.5; with an allegiance of 0.5 the result is half
// default and half the faded colour. A body that is no planet has weight 1 and shows the fade
// alone.
void IOrbitBody::GetGravityWellColor(Color& out) const {
    float t = gravityWellColorTimer.GetElapsedTime() / 1.5f;
    if (t < 0.0f) t = 0.0f;
    // Holds the target colour once the fade is over: 3 s would give t = 2 and carry Mix past the
    // target.
    if (t > 1.0f) t = 1.0f;
    const Color faded = Mix(gravityWellStartColor, gravityWellTargetColor, t);
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    const float weight = planet != nullptr ? planet->allegiance : 1.0f;
    out = Mix(g_DefaultGravityWellColor, faded, weight);
}

void IOrbitBody::StartGravityWellColorChange(const Color& target) {
    // Must come before the target and the timer change, since the present colour is computed from
    // both. Passing the start colour as the output works because it is written only after it has
    // been read.
    GetGravityWellColor(gravityWellStartColor);
    gravityWellTargetColor = target;
    gravityWellColorTimer.Start();
}

bool IOrbitBody::AreChildIconsFolded(int camera) const {
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return false;
    const float threshold = GetChildIconsCameraDistance();
    // Written as a negated comparison so that a NaN threshold is also answered with false.
    if (!(threshold > 0.0f)) return false;
    // This query is const but moves the stored band state, hence the mutable helper. It is kept
    // apart from meshVisibility so that the two thresholds do not disturb each other's state.
    return !childIconsVisibility.UpdateIsMeshShown(camera, render->GetDistanceToCamera(camera), threshold);
}

bool IOrbitBody::ShouldShowPipClouds(int camera) {
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    // Leaving here skips the update, so IsCameraNear keeps its answer from the last valid
    // distance.
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return false;
    const float distance = render->GetDistanceToCamera(camera);
    return !meshVisibility.UpdateIsMeshShown(camera, distance, GetPipCloudCameraDistance());
}

void IOrbitBody::AddPipCloudIcons(int camera, const Rectangle& iconArea, float depth) {
    // The distance test stands first, so the band state is updated even when there is no render
    // scene.
    if (!ShouldShowPipClouds(camera) || g_RenderScene == nullptr) return;
    // The owner needs no null check: ShouldShowPipClouds returns true only after reaching its
    // render part.
    IPipCloudContainer* holder = owner->GetIPipCloudContainerPtr();
    if (holder == nullptr) return;
    const PipCloudContainer& clouds = holder->GetPipCloudContainer();
    IMainViewIcon* ownIcon = owner->GetIMainViewIconPtr();
    // The clouds take the fade value of the body's own icon, or 0 if it has none.
    const float iconValue = ownIcon != nullptr ? ownIcon->GetVisibility(camera).fade.value : 0.0f;
    // Left 100 and right 140 give a centre of 120.
    const int centreX = iconArea.left + (iconArea.right - iconArea.left) / 2;
    const int centreY = iconArea.top + (iconArea.bottom - iconArea.top) / 2;
    for (int type : {PipCloudType::Modules, PipCloudType::FriendlyShips, PipCloudType::EnemyShips}) {
        Entity* cloud = clouds.GetPipCloud(type);
        const IPipCloud* part = clouds.GetIPipCloud(type);
        if (cloud == nullptr || part == nullptr || part->entities.Size() <= 0 || part->def == nullptr) continue;
        // The area is an offset from the centre, so it is scaled before the centre is added; the
        // other way round the screen position would be scaled too. A scaled left of -20 around
        // centre 120 lands at 100.
        Rectangle area = ScaleAreaByUIScale(part->def->mainViewIconAreaOffsetFromCenter);
        area.left += centreX;
        area.right += centreX;
        area.top += centreY;
        area.bottom += centreY;
        g_RenderScene->AddMainViewIcon(camera, cloud, area, depth, 0.0f, iconValue, 0);
    }
}

void IOrbitBody::InvalidateTravelPaths() {
    // The players' routes from here are searched again.
    ClearFindPathCaches();
    const IParent* parent = owner != nullptr ? owner->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
        IMove* move = ship->GetIMovePtr();
        // Ships without an exit segment keep their whole route.
        if (move != nullptr && move->GetExitGravityWellMoveSegment() != nullptr) move->KeepOnlyLastSegment();
    }
}

IOrbitBody::~IOrbitBody() {
    // Ships still heading here must be taken off the list before the body is destroyed.
    ZV_ASSERT_MSG(incomingHyperspacers.Size() == 0, u"incomingHyperspacers.Size() == 0");
}

// Null and entities without a connection part are ignored. Duplicates are not filtered: a
// connection added twice is listed twice.
void IOrbitBody::AddConnection(Entity* connection) {
    const IPlanetConnection* link = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
    if (link == nullptr) return;
    allConnections.PushBack(connection);
    if (link->type == PlanetConnectionType::PhaseLane) phaseLaneConnections.PushBack(connection);
}

// With several wormholes the one added earliest wins. Entries are used without a null check, which
// AddConnection upholds by refusing null.
Entity* IOrbitBody::GetWormholeConnection() const {
    for (Entity* connection : allConnections) {
        const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
        if (link != nullptr && link->type == PlanetConnectionType::Wormhole) return connection;
    }
    return nullptr;
}

Entity* IOrbitBody::GetWormholeDestination() const {
    if (definition == nullptr || !definition->isWormhole) return nullptr;
    const Entity* connection = GetWormholeConnection();
    // The connection part can be used directly because GetWormholeConnection returns only entities
    // that have one.
    return connection != nullptr ? connection->GetIPlanetConnectionPtr()->GetOtherEnd(owner) : nullptr;
}

void IOrbitBody::AddCultureDebugText(DebugTextRender::StringInfoVector& lines) const {
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsVisibleInCamera(0)) return;
    const OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(owner);
    // Guards the fixed-size per-player arrays. The -1 used for a missing culture record or owner
    // fails the test, so the printed value falls back to 0.
    const auto isNormalPlayer = [](int index) { return index >= 0 && index < OrbitBodyCultureInfo::kPlayerCount; };
    if (owner->GetIPlanetPtr() != nullptr) {
        const int leader = culture != nullptr ? culture->highestCultureRatePlayerIndex : -1;
        const float rate = isNormalPlayer(leader) ? culture->cultureRatePerConnectionPerPlayer[leader] : 0.0f;
        AddTextLine(lines, u"ID: %d OutputPerConnection: %.2f, %d", owner->GetEntityID(), static_cast<double>(rate),
                    leader);
    }
    const IPlayerOwned* owned = owner->GetIPlayerOwnedPtr();
    const int ownerIndex = owned != nullptr ? owned->GetPlayerIndex() : -1;
    const float average =
        culture != nullptr && isNormalPlayer(ownerIndex) ? culture->averageCulturePercFromAllConnectionsPerPlayer[ownerIndex] : 0.0f;
    AddTextLine(lines, u"AvgCulturePerc: %.2f", static_cast<double>(average));
}

}  // namespace Zorv

#include "game/entity/interfaces/motion/orbit_body.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/render.h"

namespace Zorv {

IOrbitBody::IOrbitBody(Entity* owner_, const IOrbitBodyDefinition* definition_)
    : definition(definition_),
      owner(owner_),
      moveAreaRadius(definition_ != nullptr ? definition_->moveAreaRadius : -1.0f),
      hyperspaceExitRadius(definition_ != nullptr ? definition_->hyperspaceExitRadius : -1.0f),
      gravityWellStartColor(GetDefaultGravityWellColor()),
      gravityWellTargetColor(GetDefaultGravityWellColor()),
      entityGrid(owner_, this) {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    gravityWellColorTimer.StartAt(g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f);
    pathNode.owner = owner_;
}

OrbitBodyFindPathCache& IOrbitBody::GetFindPathCache(int playerIndex) {
    if (playerIndex < 0) {
        static OrbitBodyFindPathCache scratch;
        scratch.Clear();
        return scratch;
    }
    if (static_cast<size_t>(playerIndex) >= findPathCaches.size()) findPathCaches.resize(static_cast<size_t>(playerIndex) + 1);
    std::unique_ptr<OrbitBodyFindPathCache>& cache = findPathCaches[static_cast<size_t>(playerIndex)];
    if (!cache) cache = std::make_unique<OrbitBodyFindPathCache>();
    return *cache;
}

void IOrbitBody::ClearFindPathCaches() {
    for (std::unique_ptr<OrbitBodyFindPathCache>& cache : findPathCaches) {
        if (cache) cache->Clear();
    }
}

namespace {
Color g_DefaultGravityWellColor;

Color Mix(const Color& from, const Color& to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}
}  // namespace

void IOrbitBody::SetDefaultGravityWellColor(const Color& color) { g_DefaultGravityWellColor = color; }
Color IOrbitBody::GetDefaultGravityWellColor() { return g_DefaultGravityWellColor; }

void IOrbitBody::GetGravityWellColor(Color& out) const {
    float t = gravityWellColorTimer.GetElapsedTime() / 1.5f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const Color faded = Mix(gravityWellStartColor, gravityWellTargetColor, t);
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    const float weight = planet != nullptr ? planet->allegiance : 1.0f;
    out = Mix(g_DefaultGravityWellColor, faded, weight);
}

void IOrbitBody::StartGravityWellColorChange(const Color& target) {
    GetGravityWellColor(gravityWellStartColor);
    gravityWellTargetColor = target;
    gravityWellColorTimer.Start();
}

bool IOrbitBody::ShouldShowPipClouds(int camera) {
    const IRender* render = owner != nullptr ? owner->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return false;
    const float distance = render->GetDistanceToCamera(camera);
    return !meshVisibility.UpdateIsClose(camera, distance, GetPipCloudCameraDistance());
}

void IOrbitBody::InvalidateTravelPaths() {
    // The players' routes from here are searched again.
    ClearFindPathCaches();
    const IParent* parent = owner != nullptr ? owner->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
        IMove* move = ship->GetIMovePtr();
        if (move != nullptr && move->GetExitGravityWellMoveSegment() != nullptr) move->KeepOnlyLastSegment();
    }
}

IOrbitBody::~IOrbitBody() {
    ZV_ASSERT_MSG(incomingHyperspacers.Size() == 0, u"incomingHyperspacers.Size() == 0");
}

void IOrbitBody::AddConnection(Entity* connection) {
    const IPlanetConnection* link = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
    if (link == nullptr) return;
    allConnections.PushBack(connection);
    if (link->type == PlanetConnectionType::PhaseLane) phaseLaneConnections.PushBack(connection);
}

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
    return connection != nullptr ? connection->GetIPlanetConnectionPtr()->GetOtherEnd(owner) : nullptr;
}

}  // namespace Zorv

#include "game/core/game_event_focus_target.h"
#include "game/entity/support/entity_queries.h"
#include "game/entity/interfaces/motion/move.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_vocabulary.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/reference_watch.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

namespace {

uint32_t IdOf(const Entity* entity) { return entity != nullptr ? static_cast<uint32_t>(entity->GetEntityID()) : 0u; }
uint32_t Flag(bool value) { return value ? 1u : 0u; }
uint32_t Words(const Vector3& v) { return CheckSum::Fletcher32(&v, 3); }

// The position of an entity: where it is drawn with display set, else where it is.
GalaxyPosition PositionOf(const Entity* entity, bool display) {
    if (entity == nullptr) return GalaxyPosition();
    if (display) {
        if (const IRender* render = entity->GetIRenderPtr()) return render->GetRenderPosition();
    }
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

IShipPhysics::State* PhysicsStateOf(Entity* entity) {
    IShipPhysics* physics = entity != nullptr ? entity->GetIShipPhysicsPtr() : nullptr;
    return physics != nullptr ? &physics->state : nullptr;
}

// A hint only (nothing is decided on what it reads): the lines that a formation member's top
// speed reads (the steering state's end, the parent link, the owner and the speed modifier of
// its buffs), once its entity is near.
void PrefetchTopSpeedReads(const Entity* ship) {
    if (const IShipPhysics* physics = ship->GetIShipPhysicsPtr()) {
        __builtin_prefetch(reinterpret_cast<const char*>(&physics->state) + sizeof(IShipPhysics::State) - 1);
    }
    if (const IChild* child = ship->GetIChildPtr()) __builtin_prefetch(child);
    if (const IPlayerOwned* owned = ship->GetIPlayerOwnedPtr()) __builtin_prefetch(owned);
    if (const IBuffContainer* buffs = ship->GetIBuffContainerPtr()) {
        __builtin_prefetch(&buffs->floatModifiers[BuffEntityModifierType::LinearMaxSpeed]);
    }
}

// The slowest positive top speed of the ships, in list order (the largest float when none
// has one). A formation's ships lie apart in memory: their entities are asked for while the
// list is walked, and each member's parts a few members ahead of its read.
float SlowestTopSpeed(const GalaxyEntityList& ships) {
    float slowest = std::numeric_limits<float>::max();
    IShipPhysics::State::SafetyMemo safety;
    const auto consider = [&](const Entity* ship) {
        const IShipPhysics* physics = ship->GetIShipPhysicsPtr();
        if (physics == nullptr) return;
        const float top = physics->state.GetMaxSpeedLinear(safety);
        if (top > 0.0f && top < slowest) slowest = top;
    };
    constexpr int kMost = 256;
    constexpr int kAhead = 4;
    if (ships.Size() > kMost) {
        for (const Entity* ship : ships) consider(ship);
        return slowest;
    }
    const Entity* members[kMost];
    int count = 0;
    for (const Entity* ship : ships) {
        __builtin_prefetch(ship);
        members[count++] = ship;
    }
    for (int i = 0; i < count && i < kAhead; ++i) PrefetchTopSpeedReads(members[i]);
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count) PrefetchTopSpeedReads(members[i + kAhead]);
        consider(members[i]);
    }
    return slowest;
}

void ReadReference(Archive& archive, const Char* key, Entity*& target) {
    target = nullptr;
    ArchivableEntityPtr reference(u"entityID", &target);
    archive.ReadObject(key, reference);
}

void WriteReference(Archive& archive, const Char* key, const Entity* source) {
    ArchivableEntityPtr reference(u"entityID", &source);
    archive.WriteObject(key, reference);
}

Entity* OrbitBodyOf(const Entity* entity) {
    if (entity == nullptr) return nullptr;
    const IChild* child = entity->GetIChildPtr();
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

const OrbitBodyKnowledge* KnowledgeOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
}

bool IsGoTo(const IMove::MoveSegment& s) { return s.m_goToPosition; }
bool IsGoThrough(const IMove::MoveSegment& s) { return !s.m_goToPosition && (s.m_goThruPosition || s.m_goToMovingPosition); }
bool IsExit(const IMove::MoveSegment& s) { return !s.m_goToPosition && !s.m_goThruPosition && !s.m_goToMovingPosition && s.m_exitGravityWell; }
bool IsJump(const IMove::MoveSegment& s) {
    return !s.m_goToPosition && !s.m_goThruPosition && !s.m_goToMovingPosition && !s.m_exitGravityWell &&
           s.m_hyperspaceToPosition;
}
bool IsFacing(const IMove::MoveSegment& s) {
    return !s.m_goToPosition && !s.m_goThruPosition && !s.m_goToMovingPosition && !s.m_exitGravityWell &&
           !s.m_hyperspaceToPosition && (s.m_faceDirection || s.m_rotateToCharge);
}
bool IsAvoid(const IMove::MoveSegment& s) {
    return !s.m_goToPosition && !s.m_goThruPosition && !s.m_goToMovingPosition && !s.m_exitGravityWell &&
           !s.m_hyperspaceToPosition && !s.m_faceDirection && !s.m_rotateToCharge && s.m_avoidCollision;
}

}  // namespace

// ---- Move segments ----

void IMove::MoveSegment::ReadContents(Archive& archive) {
    ReadReference(archive, u"owner", owner);
    archive.ReadBool(u"done", done);
    archive.ReadBool(u"goToPosition", m_goToPosition);
    archive.ReadBool(u"goThruPosition", m_goThruPosition);
    archive.ReadBool(u"goToMovingPosition", m_goToMovingPosition);
    archive.ReadBool(u"exitGravityWell", m_exitGravityWell);
    archive.ReadBool(u"rotateToCharge", m_rotateToCharge);
    archive.ReadBool(u"hyperspaceToPosition", m_hyperspaceToPosition);
    archive.ReadBool(u"travelThroughWormhole", travelThroughWormhole);
    archive.ReadBool(u"faceDirection", m_faceDirection);
    archive.ReadBool(u"avoidCollision", m_avoidCollision);
    ReadReference(archive, u"target", target);
    ReadReference(archive, u"hyperspaceTarget", hyperspaceTarget);
    ReadReference(archive, u"hyperspaceSource", hyperspaceSource);
    ReadReference(archive, u"collisionTarget", collisionTarget);
    archive.ReadVector3(u"offset", offset);
    archive.ReadVector3(u"offsetFromOrbitBodyWhenHyperspaceEntered", offsetFromOrbitBodyWhenHyperspaceEntered);
    archive.ReadBool(u"acceptCloser", acceptCloser);
    archive.ReadBool(u"useTolerance", useTolerance);
    archive.ReadFloat(u"tolerance", tolerance);
    archive.ReadVector3(u"direction", direction);
    archive.ReadBool(u"follow", follow);
}

void IMove::MoveSegment::WriteContents(Archive& archive) {
    WriteReference(archive, u"owner", owner);
    archive.WriteBool(u"done", done);
    archive.WriteBool(u"goToPosition", m_goToPosition);
    archive.WriteBool(u"goThruPosition", m_goThruPosition);
    archive.WriteBool(u"goToMovingPosition", m_goToMovingPosition);
    archive.WriteBool(u"exitGravityWell", m_exitGravityWell);
    archive.WriteBool(u"rotateToCharge", m_rotateToCharge);
    archive.WriteBool(u"hyperspaceToPosition", m_hyperspaceToPosition);
    archive.WriteBool(u"travelThroughWormhole", travelThroughWormhole);
    archive.WriteBool(u"faceDirection", m_faceDirection);
    archive.WriteBool(u"avoidCollision", m_avoidCollision);
    WriteReference(archive, u"target", target);
    WriteReference(archive, u"hyperspaceTarget", hyperspaceTarget);
    WriteReference(archive, u"hyperspaceSource", hyperspaceSource);
    WriteReference(archive, u"collisionTarget", collisionTarget);
    archive.WriteVector3(u"offset", offset);
    archive.WriteVector3(u"offsetFromOrbitBodyWhenHyperspaceEntered", offsetFromOrbitBodyWhenHyperspaceEntered);
    archive.WriteBool(u"acceptCloser", acceptCloser);
    archive.WriteBool(u"useTolerance", useTolerance);
    archive.WriteFloat(u"tolerance", tolerance);
    archive.WriteVector3(u"direction", direction);
    archive.WriteBool(u"follow", follow);
}

uint32_t IMove::MoveSegment::GetCheckSum() const {
    uint32_t sum = IdOf(owner) + IdOf(target) + IdOf(hyperspaceTarget) + IdOf(hyperspaceSource) + IdOf(collisionTarget);
    sum += Flag(done) + Flag(m_goToPosition) + Flag(m_goThruPosition) + Flag(m_goToMovingPosition) +
           Flag(m_exitGravityWell) + Flag(m_rotateToCharge) + Flag(m_hyperspaceToPosition) + Flag(m_faceDirection) +
           Flag(m_avoidCollision) + Flag(travelThroughWormhole);
    sum += Flag(acceptCloser) + Flag(useTolerance) + Flag(follow);
    sum += Words(offset) + Words(offsetFromOrbitBodyWhenHyperspaceEntered) + Words(direction) +
           CheckSum::Fletcher32(tolerance);
    return sum;
}

void IMove::MoveSegment::PrintCheckSum(File* file) const {
    const auto id = [](const Entity* e) { return static_cast<int>(IdOf(e)); };
    File::WriteText(file,
                    u"MoveSegment O=%d D=%d GTP=%d GThP=%d GTM=%d FD=%d EX=%d RC=%d HP=%d WH=%d AC=%d T=%d HT=%d "
                    u"HS=%d CT=%d O=%d EH=%d AC=%d UT=%d T=%d D=%d F=%d\n",
                    id(owner), int(done), int(m_goToPosition), int(m_goThruPosition), int(m_goToMovingPosition),
                    int(m_faceDirection), int(m_exitGravityWell), int(m_rotateToCharge), int(m_hyperspaceToPosition),
                    int(travelThroughWormhole), int(m_avoidCollision), id(target), id(hyperspaceTarget),
                    id(hyperspaceSource), id(collisionTarget), static_cast<int>(Words(offset)),
                    static_cast<int>(Words(offsetFromOrbitBodyWhenHyperspaceEntered)), int(acceptCloser),
                    int(useTolerance), static_cast<int>(CheckSum::Fletcher32(tolerance)),
                    static_cast<int>(Words(direction)), int(follow));
}

GalaxyPosition IMove::MoveSegment::GetTargetPosition(bool display, const Vector3& positionOffset) const {
    GalaxyPosition position = PositionOf(target != nullptr ? target : owner, display);
    if (target != nullptr) {
        GalaxyPosition replaced;
        if (IHyperspace::GetJumpArrivalPosition(replaced, owner, target, display)) {
            position = replaced;
        } else if (IHyperspace::GetOrderedTargetPosition(replaced, owner, target, display)) {
            return replaced;
        }
    }
    position += positionOffset;
    return position;
}

Vector3 IMove::MoveSegment::GetExitOffsetFromPosition(const GalaxyPosition& position, const Entity* orbitBody) const {
    const GalaxyPosition centre = PositionOf(orbitBody, false);
    if (orbitBody != nullptr && orbitBody->GetIOrbitBodyPtr() != nullptr &&
        IHyperspace::IsPositionBeyondExitRadius(owner, position, orbitBody) &&
        IHyperspace::GetAngleAtOrbitBody(position, orbitBody, hyperspaceTarget) < IHyperspace::GetJumpAngle()) {
        return centre.GetVectorTo(position);
    }
    return centre.GetVectorTo(GetExitPoint(position, orbitBody));
}

GalaxyPosition IMove::MoveSegment::GetExitPoint(const GalaxyPosition& from, const Entity* orbitBody) const {
    if (owner == nullptr || owner->GetIHyperspacePtr() == nullptr || orbitBody == nullptr ||
        orbitBody->GetIOrbitBodyPtr() == nullptr) {
        return PositionOf(orbitBody, false);
    }
    // A formation member leaves from its place beside a leader that jumps too, so that the
    // formation leaves the well together.
    const IFormationMember* member = owner->GetIFormationMemberPtr();
    const Entity* leader = member != nullptr ? member->GetFormationLeader() : nullptr;
    if (leader != nullptr && leader != owner && leader->GetIHyperspacePtr() != nullptr &&
        IHyperspace::HasNotDeparted(owner)) {
        GalaxyPosition place = PositionOf(leader, false);
        place += member->GetFormationOffset();
        return IHyperspace::ComputeExitPosition(owner, orbitBody, hyperspaceTarget, place, false);
    }
    return IHyperspace::ComputeExitPosition(owner, orbitBody, hyperspaceTarget, from, false);
}

Vector3 IMove::MoveSegment::GetExitOffset(const Entity* orbitBody) const {
    const GalaxyPosition centre = PositionOf(orbitBody, false);
    return centre.GetVectorTo(GetExitPoint(PositionOf(owner, false), orbitBody));
}

GalaxyPosition IMove::MoveSegment::GetJumpArrivalPoint(bool throughWormhole) const {
    const IHyperspace* hyperspace = owner != nullptr ? owner->GetIHyperspacePtr() : nullptr;
    if (hyperspace == nullptr || hyperspaceTarget == nullptr) return PositionOf(hyperspaceTarget, false);
    GalaxyPosition arrival = hyperspace->ComputeArrivalPosition(hyperspaceSource, hyperspaceTarget, throughWormhole,
                                                                offsetFromOrbitBodyWhenHyperspaceEntered);
    // A formation member arrives at its place in the formation.
    const IFormationMember* member = owner->GetIFormationMemberPtr();
    if (member != nullptr && member->GetFormation() != nullptr) arrival += member->GetFormationOffset();
    return arrival;
}

GalaxyPosition IMove::MoveSegment::GetDestinationPosition(bool display) const {
    if (IsGoTo(*this)) {
        if (!useTolerance) return GetTargetPosition(display, offset);
        const GalaxyPosition centre = GetTargetPosition(display, Vector3());
        Vector3 towardsOwner = centre.GetVectorTo(PositionOf(owner, display));
        towardsOwner.Normalize();
        return GetTargetPosition(display, towardsOwner * tolerance);
    }
    if (IsGoThrough(*this)) return GetTargetPosition(display, offset);
    if (IsExit(*this)) return GetTargetPosition(display, display ? offset : GetExitOffset(hyperspaceSource));
    if (IsJump(*this)) {
        if (display) {
            const int player = GetPlayerOwnerIndex(owner);
            const OrbitBodyKnowledge* knowledge = KnowledgeOf(owner);
            if (knowledge != nullptr && knowledge->HasRecord(hyperspaceTarget, player) &&
                !knowledge->IsExplored(hyperspaceTarget, player)) {
                return PositionOf(hyperspaceTarget, display);
            }
        }
        return GetJumpArrivalPoint(travelThroughWormhole);
    }
    if (IsFacing(*this)) return PositionOf(owner, display);
    if (IsAvoid(*this)) return GetTargetPosition(display, offset);
    ZV_ASSERT_MSG(false, u"false");
    return PositionOf(owner, display);
}

bool IMove::MoveSegment::IsTargetValid() const {
    if ((m_faceDirection || m_rotateToCharge) && target == nullptr) return true;
    const IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    return move != nullptr && move->CheckMoveToTarget(target, false, true) == 0;
}

bool IMove::MoveSegment::CheckFailSafe(const GalaxyPosition& point) const {
    IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    if (move == nullptr) return false;
    const float gap = PositionOf(owner, false).GetVectorTo(point).GetLength() - RadiusOf(owner);
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    if (!move->failSafeTimerStarted && gap < 3000.0f) {
        move->failSafeTimerStarted = true;
        move->failSafeHyperspaceTimerStartTime = now;
    }
    return move->failSafeTimerStarted && now - move->failSafeHyperspaceTimerStartTime > 30.0f;
}

const Entity* IMove::MoveSegment::Refresh() {
    if (done) return nullptr;
    if (IsFacing(*this) && m_rotateToCharge) {
        direction = PositionOf(owner, false).GetVectorTo(GetJumpArrivalPoint(false)).GetNormalized();
    } else if (IsExit(*this)) {
        const Entity* body = OrbitBodyOf(owner);
        offset = GetExitOffset(body);
        return body;
    }
    return nullptr;
}

bool IMove::MoveSegment::TargetInOtherGravityWell(const Entity* destination) const {
    const IHyperspace* hyperspace = owner != nullptr ? owner->GetIHyperspacePtr() : nullptr;
    if (hyperspace != nullptr) return hyperspace->IsTargetInOtherGravityWell(destination);
    const Entity* seen = IHyperspace::GetOrbitBodyForViewer(destination, owner, false);
    return seen != nullptr && seen != OrbitBodyOf(owner);
}

bool IMove::MoveSegment::IsFreeToJump(const Entity* orbitBody, const Entity* destination) const {
    if (orbitBody == nullptr || orbitBody->GetIOrbitBodyPtr() == nullptr) return false;
    const GalaxyPosition here = PositionOf(owner, false);
    return IHyperspace::IsPositionBeyondExitRadius(owner, here, orbitBody) &&
           IHyperspace::GetAngleAtOrbitBody(here, orbitBody, destination) < IHyperspace::GetJumpAngle();
}

void IMove::MoveSegment::Cancel() {
    done = true;
    if (IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr) move->StopShip();
    IHyperspace* hyperspace = owner != nullptr ? owner->GetIHyperspacePtr() : nullptr;
    if (!IsJump(*this) || hyperspace == nullptr) return;
    switch (hyperspace->m_state) {
        case HyperspaceState::Charging:
            hyperspace->StopEffects();
            hyperspace->chargeUpTimeProgress = 0.0f;
            RefreshSelectionIfSelected(owner);
            hyperspace->m_state = HyperspaceState::None;
            break;
        case HyperspaceState::Hyperspace:
        case HyperspaceState::Wormhole:
            if (hyperspace->m_state == HyperspaceState::Hyperspace) hyperspace->RaiseEnRouteMessages(target);
            hyperspace->ExitHyperspace(hyperspace->m_state, target);
            hyperspace->m_state = HyperspaceState::None;
            hyperspace->OnJumpFinished();
            break;
        case HyperspaceState::EnteringWormhole:
            // Nothing has departed yet: the crossing simply does not happen.
            hyperspace->m_state = HyperspaceState::None;
            break;
        default:
            break;
    }
}

void IMove::MoveSegment::SetShipPhysicsDestination(const GalaxyPosition& destination, const MoveSegment* next) const {
    IShipPhysics::State* state = PhysicsStateOf(owner);
    if (state == nullptr) return;
    SetGoal(*state, destination, next);
    // A formation led by a titan, capital ship or frigate moves at its slowest member's pace.
    const IFormationMember* member = owner->GetIFormationMemberPtr();
    const Entity* formation = member != nullptr ? member->GetFormation() : nullptr;
    const IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    const Entity* leader = part != nullptr ? part->GetLeader() : nullptr;
    if (leader != nullptr &&
        (leader->GetITitanPtr() != nullptr || leader->GetICapitalShipPtr() != nullptr || leader->GetIFrigatePtr() != nullptr)) {
        state->m_RestrictMaxSpeedLinear = true;
        state->m_MaxSpeedLinearRestriction = SlowestTopSpeed(part->GetShips());
    }
}

void IMove::MoveSegment::SetGoal(IShipPhysics::State& stateRef, const GalaxyPosition& destination,
                                 const MoveSegment* next) const {
    IShipPhysics::State* state = &stateRef;
    if (IsAvoid(*this) && next != nullptr) {
        const IRigidBody* body = owner->GetIRigidBodyPtr();
        const float v = body != nullptr ? body->linearVelocity.GetLength() : 0.0f;
        const float a = state->GetMaxAccelerationLinear();
        const float t = v / a;
        const float s = 0.5f * a * t * t + t * v;
        const float d = destination.GetVectorTo(next->GetDestinationPosition(false)).GetLength();
        if (s < d) {
            state->SetDestinationGoal2(destination);
        } else {
            state->SetDestinationGoal1(destination);
        }
        return;
    }
    if (IsGoTo(*this) || IsExit(*this)) {
        state->SetDestinationGoal1(destination);
    } else if (m_goThruPosition && !m_goToPosition) {
        state->SetDestinationGoal2(destination);
    } else if (IsGoThrough(*this)) {
        const ILinearVelocity* velocity = target != nullptr ? target->GetILinearVelocityPtr() : nullptr;
        state->SetDestinationArriveWithSpeed(destination, velocity != nullptr ? velocity->GetVelocity().GetLength() : 0.0f);
    } else if (IsJump(*this)) {
        // The jump travel steers the ship itself.
    } else if (IsFacing(*this)) {
        state->Stop();
        state->SetDesiredUp(direction, 0.017453292f);
    } else if (IsAvoid(*this)) {
        state->SetDestinationGoal2(destination);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

void IMove::MoveSegment::Update(const MoveSegment* next, bool start, const Entity* refreshedExitBody) {
    (void)start;
    if (done) return;
    IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    if (move == nullptr) return;
    if (!((m_rotateToCharge || m_faceDirection) && target == nullptr) &&
        move->CheckMoveToTarget(target, false, true) != 0) {
        done = true;
        // A jump that has begun is brought to an end as well, or the ship would be left
        // charging or in hyperspace without its jump segment.
        if (owner->GetIStarBasePtr() != nullptr || (IsJump(*this) && IHyperspace::IsInLockedHyperspaceState(owner))) {
            Cancel();
        }
        return;
    }
    // An exit offset just set from the well the destination measures from is the one it would
    // work out (nothing has moved since).
    const bool exitOffsetKnown = refreshedExitBody != nullptr && IsExit(*this) && refreshedExitBody == hyperspaceSource;
    // A jump steers itself and a turn reads its direction: of those only a squad's asks where
    // the segment leads.
    // (The owner's parts are its own for its life: each is asked once here.)
    const bool isSquad = owner->GetISquadPtr() != nullptr;
    IHyperspace* ownerHyperspace = owner->GetIHyperspacePtr();
    const bool needsDestination = isSquad || !(IsJump(*this) || IsFacing(*this));
    const GalaxyPosition destination = !needsDestination ? GalaxyPosition()
                                       : exitOffsetKnown ? GetTargetPosition(false, offset)
                                                         : GetDestinationPosition(false);
#ifndef NDEBUG
    if (exitOffsetKnown) {
        const GalaxyPosition fresh = GetDestinationPosition(false);
        ZV_ASSERT_MSG(fresh == destination || !fresh.IsFinite(), u"a refreshed exit destination is the one worked out afresh");
    }
#endif
    const IShipPhysics::State* state = PhysicsStateOf(owner);
    const bool reached = state != nullptr && state->IsDestinationDone();
    if (isSquad) {
        if (!follow) done = PositionOf(owner, false).GetVectorTo(destination).GetLength() <= RadiusOf(owner);
    } else if (ownerHyperspace != nullptr && !m_rotateToCharge && !IsJump(*this) &&
               ownerHyperspace->IsTargetInOtherGravityWell(target)) {
        PlanHyperspaceRoute();
    } else if (IsGoTo(*this)) {
        if (follow) {
            done = false;
        } else if (!useTolerance) {
            done = reached;
        } else {
            const float distance = GetDistanceBetweenEntities(target, owner, false);
            if ((acceptCloser && tolerance > distance) || reached) {
                done = true;
                move->StopShip();
            }
            // At a wormhole the move goes on through it to the other end.
            const IHyperspace* hyperspace = ownerHyperspace;
            if (hyperspace != nullptr && hyperspace->CanEnterWormhole(target)) {
                const IOrbitBody* wormhole = target->GetIOrbitBodyPtr();
                move->AddHyperspaceSegment(wormhole->GetWormholeDestination(), target, true, true);
                done = true;
            }
        }
    } else if (IsGoThrough(*this)) {
        done = reached;
    } else if (IsExit(*this)) {
        if (!TargetInOtherGravityWell(hyperspaceTarget)) {
            done = true;
        } else {
            const Entity* body = OrbitBodyOf(owner);
            ZV_ASSERT_MSG(body != nullptr, u"orbitBody != NULL");
            const IShipPhysics* physics = owner->GetIShipPhysicsPtr();
            const float arrival = physics != nullptr ? physics->GetArrivalDistance() : 0.0f;
            done = IsFreeToJump(body, hyperspaceTarget) ||
                   PositionOf(owner, false).GetVectorTo(destination).GetLength() <= arrival ||
                   CheckFailSafe(destination);
        }
    } else if (IsJump(*this)) {
        IHyperspace* hyperspace = ownerHyperspace;
        if (hyperspace == nullptr) {
            // Without a phase-jump part there is no jump to wait for.
            done = true;
        } else {
            if (IHyperspace::HasNotDeparted(owner)) {
                const IChild* child = owner->GetIChildPtr();
                const Entity* body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
                if (body != nullptr) offsetFromOrbitBodyWhenHyperspaceEntered = GetVectorBetweenEntities(body, owner);
            }
            if (start) {
                ZV_ASSERT_MSG(hyperspace->m_state == HyperspaceState::None, u"m_state == HyperspaceState::None");
                if (travelThroughWormhole) {
                    hyperspace->m_state = HyperspaceState::EnteringWormhole;
                } else if (!hyperspace->ShouldCancelCharge()) {
                    hyperspace->m_state = HyperspaceState::Charging;
                    hyperspace->randomJumpTimeOffset =
                        g_Core != nullptr ? 2.0f * g_Core->GetRandomStream(0).GetRandomFloat() - 1.0f : 0.0f;
                    hyperspace->StartCharging(target);
                }
            }
            // The segment ends when the jump has come back to None (and is not to be given up).
            done = hyperspace->m_state == HyperspaceState::None && !hyperspace->ShouldCancelCharge();
        }
    } else if (IsFacing(*this) && m_rotateToCharge) {
        if (!TargetInOtherGravityWell(hyperspaceTarget)) {
            done = true;
        } else {
            const Entity* body = OrbitBodyOf(owner);
            if (body != nullptr) offsetFromOrbitBodyWhenHyperspaceEntered = GetVectorBetweenEntities(body, owner);
            done = reached || (move->GetCurrentMoveSegment() == this && move->IsFacingChargeDirection());
            if (done) {
                const IFormationMember* member = owner->GetIFormationMemberPtr();
                const Entity* formation = member != nullptr ? member->GetFormation() : nullptr;
                const IFormation* part = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
                if (part != nullptr) done = part->IsReadyToJump(owner);
            }
            // Under an automatic move a fleet's follower waits until its leader jumps.
            if (done && GetCurrentOrderTypeOfEntity(owner) == OrderType::MOVEARBITRARYAUTO) {
                const IFleetMember* fleetMember = owner->GetIFleetMemberPtr();
                const Entity* leader = fleetMember != nullptr ? fleetMember->GetFleetLeader() : nullptr;
                if (leader != nullptr && leader != owner && OrbitBodyOf(leader) == OrbitBodyOf(owner) &&
                    IHyperspace::GetState(leader) == HyperspaceState::None) {
                    done = false;
                }
            }
            if (done) move->StopShip();
        }
    } else if (IsFacing(*this)) {
        done = reached;
    } else if (IsAvoid(*this)) {
        if (reached) {
            done = true;
            return;
        }
        if (const MoveSegment* exit = move->GetExitGravityWellMoveSegment()) {
            const Entity* body = OrbitBodyOf(owner);
            ZV_ASSERT_MSG(body != nullptr, u"orbitBody != NULL");
            if (IsFreeToJump(body, exit->hyperspaceTarget) || CheckFailSafe(exit->GetDestinationPosition(false))) {
                done = true;
                move->StopShip();
            }
        }
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    if (!done) SetShipPhysicsDestination(destination, next);
}

// ---- The mover ----

bool IMove::IsInLockedHyperspaceState() const { return IHyperspace::IsInLockedHyperspaceState(m_owner); }

void IMove::StopShip() const {
    if (IShipPhysics::State* state = PhysicsStateOf(m_owner)) state->Stop();
}

void IMove::AddMoveSegment(const MoveSegment& segment, bool clearFirst, bool startNow) {
    if (IsInLockedHyperspaceState()) return;
    ZV_ASSERT_MSG(!(segment.m_goThruPosition && segment.m_goToMovingPosition),
                  u"!(segment.m_goThruPosition && segment.m_goToMovingPosition)");
    if (segment.m_hyperspaceToPosition && !m_moveSegments.IsEmpty()) {
        ZV_ASSERT_MSG(!(*m_moveSegments.Begin()).m_hyperspaceToPosition,
                      u"!segment.m_hyperspaceToPosition || !(*m_moveSegments.Begin()).m_hyperspaceToPosition");
    }
    const MoveSegment copy(segment);
    ReferenceWatch::NoteReference(copy.target, ReferenceWatch::MoverReference, m_owner);
    ReferenceWatch::NoteReference(copy.collisionTarget, ReferenceWatch::MoverReference, m_owner);
    if (clearFirst) m_moveSegments.Clear();
    if (IsAvoid(copy) && !m_moveSegments.IsEmpty() && IsAvoid(*m_moveSegments.Begin())) {
        const GalaxyPosition here = PositionOf(m_owner, false);
        const MoveSegment& current = *m_moveSegments.Begin();
        const float currentDistance = here.GetVectorTo(current.GetTargetPosition(false, current.offset)).GetLength();
        const float newDistance = here.GetVectorTo(copy.GetTargetPosition(false, copy.offset)).GetLength();
        if (currentDistance > newDistance) {
            m_moveSegments.Erase(m_moveSegments.Begin());
            m_moveSegments.PushFront(copy);
            StartCurrentMoveSegment();
        }
        return;
    }
    m_moveSegments.PushFront(copy);
    if (startNow) StartCurrentMoveSegment();
}

void IMove::RemoveMoveSegment(MoveSegmentList::Iterator position) {
    if (position == m_moveSegments.End()) return;
    ZV_ASSERT_MSG(!(*position).m_hyperspaceToPosition || !IsInLockedHyperspaceState(),
                  u"!(*segment).m_hyperspaceToPosition || !IHyperspace::IsInLockedHyperspaceState(m_owner)");
    const bool wasCurrent = position == m_moveSegments.Begin();
    m_moveSegments.Erase(position);
    if (wasCurrent) StartCurrentMoveSegment();
}

void IMove::ClearMoveSegments() {
    if (IsInLockedHyperspaceState()) return;
    m_moveSegments.Clear();
    StopShip();
}

void IMove::StartCurrentMoveSegment() {
    if (m_moveSegments.IsEmpty()) return;
    MoveSegment& current = *m_moveSegments.Begin();
    const MoveSegment* next = GetNextMoveSegment();
    current.SetShipPhysicsDestination(current.GetDestinationPosition(false), next);
    current.Update(next, true);
    current.Refresh();
}

void IMove::Update() {
    while (!m_moveSegments.IsEmpty()) {
        // The step may put a segment in front of this one (the jump through a wormhole, which
        // it starts), so the finished segment is removed where it is.
        const MoveSegmentList::Iterator current = m_moveSegments.Begin();
        const Entity* refreshedExitBody = (*current).Refresh();
        (*current).Update(GetNextMoveSegment(), false, refreshedExitBody);
        if (!(*current).done) break;
        RemoveMoveSegment(current);
    }
}

void IMove::KeepOnlyLastSegment() {
    while (m_moveSegments.Size() > 1) m_moveSegments.Erase(m_moveSegments.Begin());
}

void IMove::MoveToTarget(Entity* target, bool acceptCloser, bool follow, float tolerance) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_goToPosition = true;
    segment.useTolerance = true;
    segment.target = target;
    segment.acceptCloser = acceptCloser;
    segment.follow = follow;
    segment.tolerance = tolerance;
    AddMoveSegment(segment, true, true);
}

void IMove::MoveToTargetWithOffset(Entity* target, const Vector3& offset) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_goToPosition = true;
    segment.target = target;
    segment.offset = offset;
    AddMoveSegment(segment, true, true);
}

void IMove::MoveThroughTarget(Entity* target, const Vector3& offset) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_goThruPosition = true;
    segment.target = target;
    segment.offset = offset;
    AddMoveSegment(segment, true, true);
}

void IMove::MoveToMovingTarget(Entity* target, const Vector3& offset) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_goToMovingPosition = true;
    segment.target = target;
    segment.offset = offset;
    AddMoveSegment(segment, true, true);
}

void IMove::AddExitGravityWellSegment(Entity* orbitBodyLeft, Entity* destination) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_exitGravityWell = true;
    segment.target = orbitBodyLeft;
    segment.hyperspaceSource = orbitBodyLeft;
    segment.hyperspaceTarget = destination;
    failSafeTimerStarted = false;
    AddMoveSegment(segment, false, false);
}

void IMove::AddHyperspaceSegment(Entity* destination, Entity* source, bool throughWormhole, bool startNow) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_hyperspaceToPosition = true;
    segment.target = destination;
    segment.hyperspaceTarget = destination;
    segment.hyperspaceSource = source;
    segment.travelThroughWormhole = throughWormhole;
    if (source != nullptr) {
        segment.direction = GetVectorBetweenEntities(source, m_owner);
    } else if (const ISpatial* spatial = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr) {
        segment.direction = spatial->basis.Rot.GetForward();
    }
    AddMoveSegment(segment, false, startNow);
}

void IMove::FaceDirection(const Vector3& direction) {
    MoveSegment segment;
    segment.owner = m_owner;
    segment.m_faceDirection = true;
    segment.direction = direction;
    segment.direction.Normalize();
    AddMoveSegment(segment, true, true);
}

void IMove::FacePosition(const GalaxyPosition& position) {
    if (IHyperspace::GetState(m_owner) != HyperspaceState::None) return;
    FaceDirection(PositionOf(m_owner, false).GetVectorTo(position));
}

const IMove::MoveSegment* IMove::GetCurrentMoveSegment() const {
    return m_moveSegments.IsEmpty() ? nullptr : &*m_moveSegments.Begin();
}

const IMove::MoveSegment* IMove::GetNextMoveSegment() const {
    if (m_moveSegments.Size() < 2) return nullptr;
    auto it = m_moveSegments.Begin();
    ++it;
    return &*it;
}

const IMove::MoveSegment* IMove::GetHyperspaceMoveSegment() const {
    for (const MoveSegment& segment : m_moveSegments) {
        if (segment.m_hyperspaceToPosition) return &segment;
    }
    return nullptr;
}

const IMove::MoveSegment* IMove::GetExitGravityWellMoveSegment() const {
    for (const MoveSegment& segment : m_moveSegments) {
        if (segment.m_exitGravityWell) return &segment;
    }
    return nullptr;
}

Entity* IMove::GetFinalTarget() const {
    Entity* last = nullptr;
    for (const MoveSegment& segment : m_moveSegments) {
        if (segment.target != nullptr) last = segment.target;
    }
    return last;
}

GalaxyPosition IMove::GetHeadingPosition() const {
    for (const MoveSegment& segment : m_moveSegments) {
        if (IsGoTo(segment) || IsGoThrough(segment) || IsExit(segment)) return segment.GetDestinationPosition(false);
    }
    return PositionOf(m_owner, false);
}

const Entity* IMove::GetHeadingTarget() const {
    for (const MoveSegment& segment : m_moveSegments) {
        if (IsGoTo(segment) || IsGoThrough(segment) || IsExit(segment)) return segment.target;
    }
    return nullptr;
}

void IMove::GetHeadingOrientation(Matrix33& out) const {
    const ISpatial* spatial = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr;
    out = spatial != nullptr ? spatial->basis.Rot : Matrix33::Identity();
    for (const MoveSegment& segment : m_moveSegments) {
        if (IsAvoid(segment)) continue;
        Vector3 forward;
        if (IsFacing(segment)) {
            forward = segment.direction;
        } else {
            const Vector3 way = PositionOf(m_owner, false).GetVectorTo(segment.GetDestinationPosition(false));
            if (way.GetLengthSquared() > 0.01f) forward = way.GetNormalized();
        }
        const Vector3 up = out.GetUp();
        out.SetOrientation(forward, up);
        return;
    }
}

bool IMove::IsFacingChargeDirection() const {
    const MoveSegment* current = GetCurrentMoveSegment();
    if (current == nullptr || !IsFacing(*current) || !current->m_rotateToCharge) return false;
    const float tolerance = 0.17453292f;
    if (Math::Abs(current->direction.GetLengthSquared() - 1.0f) >= 0.2f) {
        return IsWithinAngleOfForward(m_owner, current->hyperspaceTarget, tolerance);
    }
    const ISpatial* spatial = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return false;
    return Math::ArcCosClamped(Vector3::Dot(spatial->basis.Rot.GetForward(), current->direction)) <= tolerance;
}

bool IMove::IsOnCollisionSegment() const {
    const MoveSegment* current = GetCurrentMoveSegment();
    return current != nullptr && IsAvoid(*current);
}

void IMove::EndCollisionSegment() {
    ZV_ASSERT_MSG(IsOnCollisionSegment(), u"IsOnCollisionSegment()");
    if (!m_moveSegments.IsEmpty()) RemoveMoveSegment(m_moveSegments.Begin());
}

void IMove::MoveSegment::PlanHyperspaceRoute() {
    IMove* move = owner->GetIMovePtr();
    Entity* local = OrbitBodyOf(owner);
    Entity* jumpTarget = GetCurrentOrderTypeOfEntity(owner) == OrderType::MOVEARBITRARYAUTO
                             ? IHyperspace::GetOrbitBodyOfTargetForViewer(target, owner)
                             : IHyperspace::GetOrbitBodyForViewer(target, owner, false);
    ZV_ASSERT_MSG(jumpTarget != nullptr, u"hyperspaceTarget != NULL");
    ZV_ASSERT_MSG(local != jumpTarget, u"localOrbitBody != hyperspaceTarget");
    if (move == nullptr || local == nullptr || jumpTarget == nullptr || local == jumpTarget) return;
    if (move->CheckMoveToTarget(jumpTarget, false, true) != 0) return;
    auto goTo = [&](Entity* body) {
        MoveSegment leg;
        leg.owner = owner;
        leg.m_goToPosition = true;
        leg.target = body;
        leg.useTolerance = true;
        leg.acceptCloser = true;
        leg.follow = false;
        return leg;
    };
    // Through the wormhole here when it leads there and the owner's player may travel it.
    const IOrbitBody* localBody = local->GetIOrbitBodyPtr();
    if (localBody != nullptr && localBody->GetWormholeDestination() == jumpTarget) {
        const IPlayerResearchLookup* players = owner->GetPlayers();
        const int player = GetPlayerOwnerIndex(owner);
        if (players != nullptr && players->HasResearchBoolModifier(player, ResearchBoolModifierType::AllowWormHoleTravel)) {
            MoveSegment leg = goTo(local);
            leg.tolerance = 0.0f;
            move->AddMoveSegment(leg, false, false);
            return;
        }
    }
    Galaxy* galaxy = owner->GetGalaxy();
    if (galaxy == nullptr) return;
    PathFinder::Params params(owner, jumpTarget);
    params.retryWithoutEnemyPlanetTest = true;
    params.failIfEnemyPlanetFound = !IsFreeToMove(owner);
    GalaxyEntityList path;
    if (galaxy->GetPathFinder().FindPath(&path, params) != PathFinderResult::Found || path.IsEmpty()) return;
    if (path.Size() > 1) {
        // From the destination back: the legs end up in travel order in front of this one.
        std::vector<Entity*> bodies(path.begin(), path.end());
        for (size_t i = bodies.size() - 1; i-- > 0;) {
            MoveSegment leg = goTo(bodies[i]);
            leg.tolerance = move->GetArrivalDistance(bodies[i]);
            move->AddMoveSegment(leg, false, false);
        }
        return;
    }
    move->AddHyperspaceSegment(jumpTarget, local, false, false);
    MoveSegment turn;
    turn.owner = owner;
    turn.m_rotateToCharge = true;
    turn.target = jumpTarget;
    turn.hyperspaceTarget = jumpTarget;
    turn.hyperspaceSource = local;
    const ISpatial* spatial = owner->GetISpatialPtr();
    turn.direction = GetVectorBetweenEntities(local, owner);
    if (spatial != nullptr && turn.direction.GetLengthSquared() <= 0.0f) turn.direction = spatial->basis.Rot.GetForward();
    move->AddMoveSegment(turn, false, false);
    move->AddExitGravityWellSegment(local, jumpTarget);
}

bool IsFreeToMove(const Entity* entity) {
    if (entity == nullptr || entity->GetIMovePtr() == nullptr) return true;
    // A computer player's mission holds the members of its roster as its kind requires.
    if (!IsFreeToMoveForMission(entity)) return false;
    const ICargoShip* cargo = entity->GetICargoShipPtr();
    return cargo == nullptr || cargo->cargoType == -1;
}

int IMove::CheckMoveToTarget(const Entity* target, bool report, bool allowEnemyPlanets) const {
    if (target == nullptr) return 3;
    const Entity* ownerBody = OrbitBodyOf(m_owner);
    const Entity* targetBody = OrbitBodyOf(target);
    if (ownerBody != targetBody && !IHyperspace::CanEntityHyperspace(m_owner)) return 1;
    const int targetPlayer = IPlayerOwned::GetEntityPlayerOwnerIndex(target);
    // The knowledge is only asked about an owned target of an owned owner.
    const OrbitBodyKnowledge* knowledge =
        targetPlayer != -1 && m_owner->GetIPlayerOwnedPtr() != nullptr ? KnowledgeOf(m_owner) : nullptr;
    if (knowledge != nullptr && knowledge->IsEnemy(targetPlayer, m_owner)) {
        const bool unseenJump =
            !IHyperspace::HasNotDeparted(target) && IHyperspace::GetOrbitBodyForViewer(target, m_owner, false) == nullptr;
        if (target->GetIPlanetPtr() == nullptr && target->GetIStarPtr() == nullptr &&
            !knowledge->IsEntityDetected(GetPlayerOwnerIndex(m_owner), target)) {
            if (!IsSpaceMineEntity(m_owner) || ownerBody != targetBody) return 5;
        }
        if (unseenJump) return 4;
    }
    if (const ISpaceMine* mine = m_owner->GetISpaceMinePtr()) {
        const float gap = GetDistanceBetweenEntities(m_owner, target, true);
        const float range = mine->spaceMineDefinition != nullptr ? mine->spaceMineDefinition->targetStartFollowRange : 0.0f;
        if (range < gap) return 7;
    }
    const IHyperspace* hyperspace = m_owner->GetIHyperspacePtr();
    // A target in another gravity well needs a route there, unless the owner's wormhole
    // leads straight to it. Between wells, in the middle of a jump, there is no well to search
    // a route from: the route was found when the jump was planned and is searched again on
    // arrival. (The target's well is only asked when a route could be needed.)
    Entity* targetAt = nullptr;
    bool needsRoute = false;
    if (hyperspace != nullptr && ownerBody != nullptr) {
        const IChild* targetChild = target->GetIChildPtr();
        targetAt = targetChild != nullptr ? targetChild->GetOrbitBody() : nullptr;
        needsRoute = targetAt != nullptr && targetAt->GetIOrbitBodyPtr() != nullptr;
    }
    if (needsRoute) {
        const IOrbitBody* body = const_cast<Entity*>(ownerBody)->GetIOrbitBodyPtr();
        const Entity* beyondWormhole = body != nullptr ? body->GetWormholeDestination() : nullptr;
        if (beyondWormhole == targetAt || ownerBody == targetAt) needsRoute = false;
    }
    Galaxy* galaxy = needsRoute ? m_owner->GetGalaxy() : nullptr;
    if (needsRoute && galaxy != nullptr) {
        PathFinder::Params params(m_owner, targetAt);
        params.failIfEnemyPlanetFound = !allowEnemyPlanets;
        params.reportFailure = report;
        if (galaxy->GetPathFinder().FindPath(nullptr, params) != PathFinderResult::Found) return 8;
    }
    // The order is the cheaper question: the well is only asked under an automatic order.
    if (hyperspace != nullptr) {
        switch (GetCurrentOrderTypeOfEntity(m_owner)) {
            case OrderType::ATTACKAUTO:
            case OrderType::BOMBAUTO:
            case OrderType::USETARGETABILITYAUTO:
            case OrderType::AUTODOCK:
            case OrderType::LAUNCH:
                if (hyperspace->IsTargetInOtherGravityWell(target)) return 6;
                break;
            default:
                break;
        }
    }
    return 0;
}

IMove::TargetCheck::TargetCheck(const IMove& move)
    : m_owner(move.m_owner),
      m_ownerBody(OrbitBodyOf(move.m_owner)),
      m_knowledge(KnowledgeOf(move.m_owner)),
      m_ownerIndex(GetPlayerOwnerIndex(move.m_owner)),
      m_ownerOwned(move.m_owner->GetIPlayerOwnedPtr() != nullptr),
      m_mine(move.m_owner->GetISpaceMinePtr()),
      m_hyperspace(move.m_owner->GetIHyperspacePtr()),
      m_beyondWormhole(nullptr),
      m_orderType(OrderType::NONE) {
    if (m_ownerBody != nullptr) {
        const IOrbitBody* body = m_ownerBody->GetIOrbitBodyPtr();
        m_beyondWormhole = body != nullptr ? body->GetWormholeDestination() : nullptr;
    }
    if (m_hyperspace != nullptr) m_orderType = GetCurrentOrderTypeOfEntity(m_owner);
    std::fill(std::begin(m_enemyOf), std::end(m_enemyOf), static_cast<int8_t>(-1));
}

bool IMove::TargetCheck::DetectsAs(const IPlayer* player, int index) const {
    return m_knowledge != nullptr && player != nullptr && index == m_ownerIndex &&
           m_knowledge->GetDetectingPlayer(m_ownerIndex) == player;
}

// CheckMoveToTarget's tests in its order, with report false and enemy planets allowed.
int IMove::TargetCheck::Check(const Entity* target, bool ownerDetects) const {
    if (target == nullptr) return 3;
    Entity* targetBody = OrbitBodyOf(target);
    if (m_ownerBody != targetBody) {
        // Asked once unless the asking reports (then asked each time, as it always was).
        if (m_canHyperspace < 0) {
            const ReportHold hold;
            const bool can = IHyperspace::CanEntityHyperspace(m_owner);
            m_canHyperspace = hold.HeldCount() > 0 ? 2 : (can ? 1 : 0);
        }
        const bool can = m_canHyperspace == 2 ? IHyperspace::CanEntityHyperspace(m_owner) : m_canHyperspace == 1;
        if (!can) return 1;
    }
    const int targetPlayer = IPlayerOwned::GetEntityPlayerOwnerIndex(target);
    if (targetPlayer != -1 && m_ownerOwned && m_knowledge != nullptr) {
        bool enemy = false;
        if (targetPlayer >= 0 && targetPlayer < static_cast<int>(std::size(m_enemyOf))) {
            int8_t& known = m_enemyOf[targetPlayer];
            if (known < 0) known = m_knowledge->IsEnemy(targetPlayer, m_owner) ? 1 : 0;
            enemy = known != 0;
        } else {
            enemy = m_knowledge->IsEnemy(targetPlayer, m_owner);
        }
        if (enemy) {
            const bool unseenJump = !IHyperspace::HasNotDeparted(target) &&
                                    IHyperspace::GetOrbitBodyForViewer(target, m_owner, false) == nullptr;
            if (target->GetIPlanetPtr() == nullptr && target->GetIStarPtr() == nullptr && !ownerDetects &&
                !m_knowledge->IsEntityDetected(m_ownerIndex, target)) {
                if (!IsSpaceMineEntity(m_owner) || m_ownerBody != targetBody) return 5;
            }
            if (unseenJump) return 4;
        }
    }
    if (m_mine != nullptr) {
        const float gap = GetDistanceBetweenEntities(m_owner, target, true);
        const float range = m_mine->spaceMineDefinition != nullptr ? m_mine->spaceMineDefinition->targetStartFollowRange : 0.0f;
        if (range < gap) return 7;
    }
    // The target's well, as its child part tells it: the one a jump or an order to jump away
    // takes it to, and a docked squad's carrier's (asked only when a route could be needed).
    Entity* targetAt = nullptr;
    bool needsRoute = false;
    if (m_hyperspace != nullptr && m_ownerBody != nullptr) {
        const IChild* targetChild = target->GetIChildPtr();
        targetAt = targetChild != nullptr ? targetChild->GetOrbitBody() : nullptr;
        needsRoute = targetAt != nullptr && targetAt->GetIOrbitBodyPtr() != nullptr;
    }
    if (needsRoute && (m_beyondWormhole == targetAt || m_ownerBody == targetAt)) needsRoute = false;
    Galaxy* galaxy = m_owner->GetGalaxy();
    if (needsRoute && galaxy != nullptr) {
        PathFinder::Params params(m_owner, targetAt);
        params.failIfEnemyPlanetFound = false;
        params.reportFailure = false;
        if (galaxy->GetPathFinder().FindPath(nullptr, params) != PathFinderResult::Found) return 8;
    }
    if (m_hyperspace != nullptr) {
        switch (m_orderType) {
            case OrderType::ATTACKAUTO:
            case OrderType::BOMBAUTO:
            case OrderType::USETARGETABILITYAUTO:
            case OrderType::AUTODOCK:
            case OrderType::LAUNCH:
                if (m_hyperspace->IsTargetInOtherGravityWell(target)) return 6;
                break;
            default:
                break;
        }
    }
    return 0;
}

float IMove::GetArrivalDistance(const Entity* target) const {
    const float ownerRadius = RadiusOf(m_owner);
    const IOrbitBody* body = target != nullptr ? target->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return ownerRadius + RadiusOf(target);
    const IChild* ownerChild = m_owner != nullptr ? m_owner->GetIChildPtr() : nullptr;
    const Entity* ownerBody =
        ownerChild != nullptr ? ownerChild->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    if (ownerBody != target) return body->GetMoveAreaRadius();
    // At its own body the owner comes as near as the body's surface when the body is drawn
    // with a mesh or is a wormhole; an invisible body is only a point to reach.
    const IMesh* mesh = target->GetIMeshPtr();
    const bool hasMesh = mesh != nullptr && mesh->GetMesh() != nullptr;
    const IOrbitBodyDefinition* definition = body->GetDefinition();
    const bool isWormhole = definition != nullptr && definition->isWormhole;
    return hasMesh || isWormhole ? ownerRadius + RadiusOf(target) : ownerRadius;
}

void IMove::OnOwnerRemoved(Entity* entity) {
    ZV_ASSERT_MSG(entity == m_owner, u"pEntity == m_owner");
    m_moveSegments.Clear();
    if (IHyperspace* hyperspace = m_owner != nullptr ? m_owner->GetIHyperspacePtr() : nullptr) {
        hyperspace->m_state = HyperspaceState::None;
    }
}

void IMove::OnEntityRemoved(Entity* entity) {
    if (entity == nullptr) return;
    bool currentErased = false;
    auto it = m_moveSegments.Begin();
    while (it != m_moveSegments.End()) {
        if ((*it).target == entity || (*it).collisionTarget == entity) {
            if (it == m_moveSegments.Begin()) {
                (*it).Cancel();
                currentErased = true;
            }
            it = m_moveSegments.Erase(it);
        } else {
            ++it;
        }
    }
    if (currentErased) StartCurrentMoveSegment();
}

bool IMove::RefersToEntity(const Entity* entity) const {
    if (entity == nullptr) return false;
    for (const MoveSegment& segment : m_moveSegments) {
        if (segment.target == entity || segment.collisionTarget == entity) return true;
    }
    return false;
}

void IMove::ReadContents(Archive& archive) {
    // A count beyond the bytes left is reported and reads no segment.
    const int count = ReadReferenceCount(archive, u"moveSegmentCount");
    m_moveSegments.Clear();
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        MoveSegment* segment = m_moveSegments.PushBack(MoveSegment());
        archive.ReadObject(u"moveSegment", *segment);
    }
    archive.ReadBool(u"failSafeTimerStarted", failSafeTimerStarted);
    archive.ReadFloat(u"failSafeHyperspaceTimerStartTime", failSafeHyperspaceTimerStartTime);
}

void IMove::WriteContents(Archive& archive) const {
    archive.WriteInt(u"moveSegmentCount", m_moveSegments.Size());
    for (const MoveSegment& segment : m_moveSegments) archive.WriteObject(u"moveSegment", const_cast<MoveSegment&>(segment));
    archive.WriteBool(u"failSafeTimerStarted", failSafeTimerStarted);
    archive.WriteFloat(u"failSafeHyperspaceTimerStartTime", failSafeHyperspaceTimerStartTime);
}

uint32_t IMove::GetCheckSum() const {
    uint32_t sum = 0;
    for (const MoveSegment& segment : m_moveSegments) sum += segment.GetCheckSum();
    return sum + CheckSum::Fletcher32(failSafeHyperspaceTimerStartTime) + Flag(failSafeTimerStarted);
}

void IMove::PrintCheckSum(File* file) const {
    for (const MoveSegment& segment : m_moveSegments) segment.PrintCheckSum(file);
    File::WriteText(file, u"FailSafe (%d) (%f)\n", static_cast<int>(failSafeTimerStarted),
                    static_cast<double>(failSafeHyperspaceTimerStartTime));
}

}  // namespace Zorv

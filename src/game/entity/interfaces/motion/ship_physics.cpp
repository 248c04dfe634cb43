/*
 * Sets a ship's steering goal and works out how fast it may move, accelerate, brake, turn and
 * jump. The setters record a goal and mark its linear and angular parts done or open. Each limit
 * starts from a value of the definition, or of the player's race for jumps, and is multiplied by
 * scalars from buffs, research, the game speed and the safety of the gravity well. One scalar
 * source serves all ships. While a HyperspaceSpeedPass is open for a ship's galaxy, each thread
 * remembers safety answers and jump speeds under the pass's stamp; at other times they are worked
 * out at each call. The rest archives the state and prints its checksums.
 */
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/fighter.h"

#include <atomic>
#include <limits>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_data_def.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {
// A plain pointer shared by all ships and read without a lock, so it has to be set while no other
// thread asks for limits. While it is null, ScalarsFor gives a default-constructed SpeedScalars.
IShipPhysics::SpeedScalarSource g_SpeedScalarSource = nullptr;

// The second argument counts floats, so a vector is summed as its three components and a matrix as
// its nine elements.
uint32_t Words(const Vector3& v) { return CheckSum::Fletcher32(&v, 3); }
uint32_t Words(const Matrix33& m) { return CheckSum::Fletcher32(m.m, 9); }
uint32_t Flag(bool value) { return value ? 1u : 0u; }
}  // namespace

// The six terms are added with unsigned wraparound, so their order does not matter. A sector index
// goes in as it is: an index of -1 becomes 0xFFFFFFFF and lowers the sum by one.
uint32_t PositionCheckSum(const GalaxyPosition& position) {
    return CheckSum::Fletcher32(position.SectorPosition.x) + CheckSum::Fletcher32(position.SectorPosition.y) +
           CheckSum::Fletcher32(position.SectorPosition.z) + static_cast<uint32_t>(position.SectorIndexX) +
           static_cast<uint32_t>(position.SectorIndexY) + static_cast<uint32_t>(position.SectorIndexZ);
}

void IShipPhysics::SetSpeedScalarSource(SpeedScalarSource source) { g_SpeedScalarSource = source; }

// Turns a signed adjustment into a factor that stays positive for finite input. 0.5 gives 1.5 and
// -0.5 gives 1 / 1.5, about 0.667, so equal adjustments up and down cancel out; 0 gives 1. A plain
// 1 + scalar would reach zero at -1 and turn a speed negative below that.
float IShipPhysics::ScaleOf(float scalar) { return scalar >= 0.0f ? 1.0f + scalar : 1.0f / (1.0f - scalar); }

// A squad counts as able to move before any physics part is looked at. Other entities need a
// positive linear or strafe acceleration in their definition; being able to turn is not enough.
// The definition is read without scalars, so buffs and research do not change the answer.
bool IShipPhysics::CanEntityMove(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetISquadPtr() != nullptr) return true;
    const IShipPhysics* physics = entity->GetIShipPhysicsPtr();
    if (physics == nullptr) return false;
    const IShipPhysicsDefinition* definition = physics->state.GetDefinition();
    return definition != nullptr && (definition->maxAccelerationLinear > 0.0f || definition->maxAccelerationStrafe > 0.0f);
}

void IShipPhysics::State::DestinationState::ReadContents(Archive& archive) {
    // The local starts at -1, so that is the goal the state takes if the read leaves it untouched.
    int readGoal = -1;
    archive.ReadInt(u"goal", readGoal);
    goal = readGoal;
    archive.ReadObject(u"position", position);
    archive.ReadVector3(u"forward", forward);
    archive.ReadFloat(u"speed", speed);
    archive.ReadFloat(u"angleTolerance", angleTolerance);
}

// The names and their order mirror ReadContents, so a field added to one has to be added to the
// other.
void IShipPhysics::State::DestinationState::WriteContents(Archive& archive) {
    archive.WriteInt(u"goal", goal);
    archive.WriteObject(u"position", position);
    archive.WriteVector3(u"forward", forward);
    archive.WriteFloat(u"speed", speed);
    archive.WriteFloat(u"angleTolerance", angleTolerance);
}

uint32_t IShipPhysics::State::DestinationState::GetCheckSum() const {
    return Words(forward) + CheckSum::Fletcher32(angleTolerance) + CheckSum::Fletcher32(speed) +
           PositionCheckSum(position) + static_cast<uint32_t>(goal);
}

// Just the goal, the done flags, the speed restriction and the roll are archived. The working
// values that PrintStateCheckSum lists on its GEN line are not, so after a load they hold whatever
// they held before.
void IShipPhysics::State::ReadContents(Archive& archive) {
    archive.ReadObject(u"DestinationState", m_DestinationState);
    archive.ReadBool(u"DoneLinear", m_DoneLinear);
    archive.ReadBool(u"DoneAngular", m_DoneAngular);
    archive.ReadBool(u"RestrictMaxSpeedLinear", m_RestrictMaxSpeedLinear);
    archive.ReadFloat(u"MaxSpeedLinearRestriction", m_MaxSpeedLinearRestriction);
    archive.ReadFloat(u"Roll", m_Roll);
}

void IShipPhysics::State::WriteContents(Archive& archive) {
    archive.WriteObject(u"DestinationState", m_DestinationState);
    archive.WriteBool(u"DoneLinear", m_DoneLinear);
    archive.WriteBool(u"DoneAngular", m_DoneAngular);
    archive.WriteBool(u"RestrictMaxSpeedLinear", m_RestrictMaxSpeedLinear);
    archive.WriteFloat(u"MaxSpeedLinearRestriction", m_MaxSpeedLinearRestriction);
    archive.WriteFloat(u"Roll", m_Roll);
}

// The roll is archived but takes no part in this sum, so two states that differ in roll alone
// compare equal here.
uint32_t IShipPhysics::State::GetCheckSum() const {
    return m_DestinationState.GetCheckSum() + CheckSum::Fletcher32(m_MaxSpeedLinearRestriction) +
           Flag(m_RestrictMaxSpeedLinear) + Flag(m_DoneAngular) + Flag(m_DoneLinear);
}

void IShipPhysics::State::PrintStateCheckSum(File* file) const {
    File::WriteText(file, u"SP: DS=%d DL=%d DA=%d RM=%d MS=%f\n", static_cast<int>(m_DestinationState.GetCheckSum()),
                    static_cast<int>(m_DoneLinear), static_cast<int>(m_DoneAngular),
                    static_cast<int>(m_RestrictMaxSpeedLinear), static_cast<double>(m_MaxSpeedLinearRestriction));
    // Splits the DS sum of the line before into its parts to show which one differs. The angle
    // tolerance has no column: if DS differs while these four agree, the tolerance is the part
    // left.
    File::WriteText(file, u"DS: G=%d P=%d F=%d S=%d\n", m_DestinationState.goal,
                    static_cast<int>(PositionCheckSum(m_DestinationState.position)),
                    static_cast<int>(Words(m_DestinationState.forward)),
                    static_cast<int>(CheckSum::Fletcher32(m_DestinationState.speed)));
    // Prints a float as its checksum rather than as a decimal, so a difference too small for the
    // six decimals of %f still shows.
    const auto word = [](float value) { return static_cast<int>(CheckSum::Fletcher32(value)); };
    // These working values are not part of GetCheckSum, so this line can differ between two states
    // whose first lines agree.
    File::WriteText(file, u"GEN: t%d t%d a%d p%d u%d t%d d%d d%d m%d d%d f%d n%d t%d t%d d%d i%d f%d\n",
                    static_cast<int>(Words(m_LinearAcceleration)), static_cast<int>(Words(m_AngularAcceleration)),
                    word(m_AngleToTarget), static_cast<int>(PositionCheckSum(m_TurnCenter)),
                    static_cast<int>(Words(m_TurnCenterOffset)), word(m_TurnRadius), word(m_RequiredTurnRadius),
                    word(m_DesiredSpeed), static_cast<int>(m_CanReachTargetAtCurrentSpeed),
                    static_cast<int>(Words(m_DesiredOrientation)), static_cast<int>(Words(m_ForwardVelocity)),
                    static_cast<int>(Words(m_LateralVelocity)), word(m_TimeForRotation), word(m_TimeInCycle),
                    word(m_StoppingDistance), static_cast<int>(m_IsTimeToStop), word(m_DotToDestination));
}

// The base of the three position goals. Reopening both parts makes an order count as unfinished
// even if the last one was done, and clearing the restriction keeps an old speed limit from
// carrying over, so a caller who wants a limit has to set it after this call. The forward,
// tolerance and speed of the previous goal stay in place.
void IShipPhysics::State::SetDestinationGoal1(const GalaxyPosition& position) {
    m_DestinationState.goal = Goal::StopAt;
    m_DestinationState.position = position;
    m_DoneLinear = false;
    m_DoneAngular = false;
    m_RestrictMaxSpeedLinear = false;
}

void IShipPhysics::State::SetDestinationGoal2(const GalaxyPosition& position) {
    SetDestinationGoal1(position);
    // Has to follow the call above, which sets the goal to StopAt.
    m_DestinationState.goal = Goal::PassThrough;
}

void IShipPhysics::State::SetDestinationArriveWithSpeed(const GalaxyPosition& position, float speed) {
    SetDestinationGoal1(position);
    m_DestinationState.goal = Goal::ArriveWithSpeed;
    ZV_ASSERT_MSG(speed >= 0.0f, u"state.m_speed >= 0.f");
    // The other setters leave this speed alone, so after a later order it still holds the old
    // value and still counts in the checksum.
    m_DestinationState.speed = speed;
}

// Orders a turn on the spot: the linear part is done at once and the angular part stays open until
// the ship's forward matches the direction within the tolerance. Unlike the position goals it
// keeps the speed restriction and the old position.
void IShipPhysics::State::SetDesiredUp(const Vector3& direction, float angleTolerance) {
    m_DoneLinear = true;
    m_DoneAngular = false;
    m_DestinationState.goal = Goal::FaceDirection;
    m_DestinationState.forward = direction;
    // A direction of zero length asks the ship to level out: it keeps its heading but drops the
    // part along the up axis of its gravity well. With an up of (0, 1, 0), a forward of (0.6, 0.8,
    // 0) ends up pointing along +x. Without a well the present forward is taken, and without a
    // spatial part the zero direction stays.
    if (direction.GetLength() == 0.0f && owner != nullptr && owner->GetISpatialPtr() != nullptr) {
        Vector3 forward = owner->GetISpatialPtr()->basis.Rot.GetForward();
        const IChild* child = owner->GetIChildPtr();
        const Entity* well = child != nullptr ? child->GetOrbitBody() : nullptr;
        if (well != nullptr && well->GetISpatialPtr() != nullptr) {
            const Vector3 up = well->GetISpatialPtr()->basis.Rot.GetUp();
            // An up of zero length defines no plane to level to, so the forward is then kept as it
            // is.
            if (up.GetLengthSquared() > 0.0f) forward = Vector3::GetRejectionFrom(forward, up);
        }
        m_DestinationState.forward = forward;
    }
    m_DestinationState.angleTolerance = angleTolerance;
}

// Ends the order but not the motion: the rigid body keeps its velocity and momentum until forces
// change them. The old position and forward also stay in the destination state.
void IShipPhysics::State::Stop() {
    m_DestinationState.goal = Goal::None;
    m_DoneLinear = true;
    m_DoneAngular = true;
    m_RestrictMaxSpeedLinear = false;
}

namespace {
IShipPhysics::SpeedScalars ScalarsFor(const Entity* owner) {
    return g_SpeedScalarSource != nullptr ? g_SpeedScalarSource(owner) : IShipPhysics::SpeedScalars();
}

// The scalar of the owner player's research value; 1 for an owner without a player.
float ResearchScalar(const Entity* owner, int modifierType) {
    if (owner == nullptr) return 1.0f;
    const int player = owner->GetPlayerOwnerIndex();
    const IPlayerResearchLookup* players = owner->GetPlayers();
    float value = 0.0f;
    // A research value the lookup does not know counts as no change. A known one is an adjustment
    // and goes through ScaleOf, so 0.25 becomes a factor of 1.25.
    if (player < 0 || players == nullptr || !players->GetResearchFloatModifier(player, modifierType, value)) return 1.0f;
    return IShipPhysics::ScaleOf(value);
}

// The buff container's answer is used as a factor directly, without ScaleOf; 1 leaves the product
// unchanged for an owner without buffs.
float BuffScalar(const Entity* owner, int modifierType) {
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(modifierType) : 1.0f;
}

// The player's race speed of a jump with its research: between stars or within one, through
// phase gates or not, to a friendly body or not. 0 for an owner without a player.
float RaceHyperspaceSpeed(const Entity* owner, int player, const IPlayerResearchLookup* players, bool phaseGate,
                          bool betweenStars, bool friendlyDestination) {
    const PlayerHyperspaceData* race = players != nullptr && player >= 0 ? players->GetHyperspaceData(player) : nullptr;
    if (race == nullptr) return 0.0f;
    // The order of the steps matters because one of them adds. With a base of 100, a between-stars
    // multiplier of 2 and research of 0.5 the speed is 300; a phase gate adjustment of 50 makes it
    // 350, and a friendly multiplier of 1.2 then scales the gate's share too, giving 420.
    float speed = race->baseHyperspaceSpeed;
    if (betweenStars) speed *= race->hyperspaceSpeedBetweenStarsMultiplier;
    speed *= ResearchScalar(owner, betweenStars ? ResearchFloatModifierType::HyperspaceBetweenSystemSpeedAdjustment
                                                : ResearchFloatModifierType::HyperspaceInSystemSpeedAdjustment);
    if (phaseGate) {
        float gateAdjustment = 0.0f;
        if (players->GetResearchFloatModifier(player, ResearchFloatModifierType::HyperspaceSpeedPhaseGateAdjustment,
                                              gateAdjustment)) {
            speed += gateAdjustment;
        }
    }
    if (friendlyDestination) speed *= race->hyperspaceSpeedToFriendlyOrbitBodiesMultiplier;
    return speed;
}

// The gravity well the entity is in (itself when it is an orbit body).
const Entity* WellOf(const Entity* owner) {
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    // Null for an owner without a child part, which IsSafeIn then answers with not safe.
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// A ship of the player (one of the ten player slots) in the well of the galaxy is safe there:
// the well is unowned or friendly, and the player last saw no armed enemy in it.
bool IsSafeIn(const Galaxy* galaxy, const Entity* well, int player) {
    // Whatever cannot be settled counts as not safe: no well, no player, no knowledge or no record
    // gives false, and the while-safe scalars are left out.
    if (well == nullptr || player < 0) return false;
    if (player > 9) return false;
    const OrbitBodyKnowledge* knowledge = galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
    if (knowledge == nullptr) return false;
    const int wellOwner = GetPlayerOwnerIndex(well);
    if (wellOwner != -1 && !knowledge->IsFriendlyToPlayer(player, wellOwner)) return false;
    // Without a record the player has not seen the well, and having seen no enemies there would
    // say nothing about it.
    if (!knowledge->HasRecord(well, player)) return false;
    return !knowledge->HasArmedEnemiesLastDetected(well, player);
}
}  // namespace

// The overloads form a chain: this one finds the safety, the next fetches the scalars and
// MaxSpeedLinear multiplies. A caller that already has one of the answers can enter further down;
// acceleration and deceleration follow the same pattern.
float IShipPhysics::State::GetMaxSpeedLinear() const { return GetMaxSpeedLinear(IsSafe()); }

float IShipPhysics::State::GetMaxSpeedLinear(bool safe) const { return MaxSpeedLinear(safe, ScalarsFor(owner)); }

float IShipPhysics::State::MaxSpeedLinear(bool safe, const SpeedScalars& scalars) const {
    float value = definition != nullptr ? definition->maxSpeedLinear : 0.0f;
    value *= BuffScalar(owner, BuffEntityModifierType::LinearMaxSpeed);
    // Fighters skip the game-speed scalar but still get the while-safe one; a null owner counts as
    // no fighter. With a definition speed of 200, a buff of 1.1, a game-speed scalar of 0.5 and a
    // safe scalar of 1, a fighter in safety reaches 200 x 1.1 x 2 = 440 and another ship 660.
    if (owner == nullptr || owner->GetIFighterPtr() == nullptr) value *= ScaleOf(scalars.maxSpeedGameSpeedScalar);
    if (safe) value *= ScaleOf(scalars.maxSpeedWhileSafeScalar);
    return value;
}

// Gives the same speed as the plain overload but keeps the parts that ships in a row share in the
// caller's memo. Nothing here notices a change of ownership, knowledge or scalars, so a memo must
// not outlive the stretch in which these stay the same.
float IShipPhysics::State::GetMaxSpeedLinear(SafetyMemo& memo) const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    const Entity* well = nullptr;
    // Children of one parent share its well, so the parent is enough as a key. An orbit body is
    // its own well whatever its parent is, so it bypasses the memo and leaves the remembered
    // parent alone.
    if (child != nullptr && owner->GetIOrbitBodyPtr() == nullptr) {
        const Entity* parent = child->GetParent();
        if (!memo.parentSearched || memo.wellParent != parent) {
            memo.wellParent = parent;
            memo.parentWell = child->GetParentOfKind(ParentKind::OrbitBody, true);
            memo.parentSearched = true;
        }
        well = memo.parentWell;
    } else {
        well = WellOf(owner);
    }
    const int player = GetPlayerOwnerIndex(owner);
    // The well has to be found first, as it is part of this key. Any change of galaxy, well or
    // player asks again, since friendliness and sightings depend on all three.
    if (!memo.known || memo.galaxy != galaxy || memo.well != well || memo.player != player) {
        memo.galaxy = galaxy;
        memo.well = well;
        memo.player = player;
        memo.known = true;
        memo.safe = IsSafeIn(galaxy, well, player);
    }
    // The scalars are fetched with the first ship's owner and reused for the others, which holds
    // as long as the source answers by galaxy and not by ship.
    if (!memo.scalarsKnown || memo.scalarsGalaxy != galaxy) {
        memo.scalarsGalaxy = galaxy;
        memo.scalarsKnown = true;
        memo.scalars = ScalarsFor(owner);
    }
    return MaxSpeedLinear(memo.safe, memo.scalars);
}

float IShipPhysics::State::GetMaxAccelerationLinear() const { return GetMaxAccelerationLinear(IsSafe()); }

IShipPhysics::SpeedScalars IShipPhysics::State::GetSpeedScalars() const { return ScalarsFor(owner); }

float IShipPhysics::State::GetMaxAccelerationLinear(bool safe) const { return GetMaxAccelerationLinear(safe, ScalarsFor(owner)); }

float IShipPhysics::State::GetMaxAccelerationLinear(bool safe, const SpeedScalars& scalars) const {
    float value = definition != nullptr ? definition->maxAccelerationLinear : 0.0f;
    // Thrust has its own buff, apart from the one for top speed, so a ship can reach the same
    // speed sooner without going faster.
    value *= BuffScalar(owner, BuffEntityModifierType::LinearThrust);
    if (owner == nullptr || owner->GetIFighterPtr() == nullptr) value *= ScaleOf(scalars.accelerationGameSpeedScalar);
    if (safe) value *= ScaleOf(scalars.accelerationWhileSafeScalar);
    return value;
}

float IShipPhysics::State::GetMaxDecelerationLinear() const { return GetMaxDecelerationLinear(IsSafe()); }

float IShipPhysics::State::GetMaxDecelerationLinear(bool safe) const { return GetMaxDecelerationLinear(safe, ScalarsFor(owner)); }

// Braking takes no buff scalar, so a thrust buff leaves the deceleration unchanged.
float IShipPhysics::State::GetMaxDecelerationLinear(bool safe, const SpeedScalars& scalars) const {
    float value = definition != nullptr ? definition->maxDecelerationLinear : 0.0f;
    if (owner == nullptr || owner->GetIFighterPtr() == nullptr) value *= ScaleOf(scalars.decelerationGameSpeedScalar);
    if (safe) value *= ScaleOf(scalars.decelerationWhileSafeScalar);
    return value;
}

// Safety and game speed play no part in turning. The class's own research and the one shared by
// capital ships and titans multiply: adjustments of 0.2 and 0.5 give 1.2 x 1.5 = 1.8, before the
// buff scalar.
float IShipPhysics::State::GetMaxAccelerationAngular() const {
    float k = 1.0f;
    if (owner != nullptr && owner->GetITitanPtr() != nullptr) {
        k = ResearchScalar(owner, ResearchFloatModifierType::TitanAngularThrustAdjustment) *
            ResearchScalar(owner, ResearchFloatModifierType::CapitalShipAndTitanAngularThrustAdjustment);
    }
    if (owner != nullptr && owner->GetICapitalShipPtr() != nullptr) {
        k = ResearchScalar(owner, ResearchFloatModifierType::CapitalShipAngularThrustAdjustment) *
            ResearchScalar(owner, ResearchFloatModifierType::CapitalShipAndTitanAngularThrustAdjustment);
    }
    k *= BuffScalar(owner, BuffEntityModifierType::AngularThrust);
    return (definition != nullptr ? definition->maxAccelerationAngular : 0.0f) * k;
}

namespace {

// The galaxy of the open pass (null while none is open), and its stamp: each pass has one of
// its own, so what a worker remembers of an earlier pass is never taken for this one's.
std::atomic<const Galaxy*> s_HyperspaceSpeedPassGalaxy{nullptr};
// Raised before a pass is published, so the first pass has stamp 1 and a fresh memo, whose stamp
// is 0, does not match it.
std::atomic<unsigned> s_HyperspaceSpeedPassStamp{0};

// A worker's last safety answer of the open pass, for a well and player: the ships a worker
// steers one after another mostly share both. Nothing the pass does changes what the players
// know or who owns the wells.
struct PassSafetyMemo {
    unsigned pass = 0;
    const Entity* well = nullptr;
    int player = -1;
    bool safe = false;
};
// One memo per thread, so workers need no lock to read or fill it.
thread_local PassSafetyMemo t_PassSafety;

}  // namespace

bool IShipPhysics::State::IsSafe() const { return IsSafeInWell(WellOf(owner)); }

bool IShipPhysics::State::IsSafeInWell(const Entity* well) const {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const int player = GetPlayerOwnerIndex(owner);
    // Outside a pass, or for a ship of another galaxy than the pass's, the world may change
    // between two calls, so the answer is worked out afresh and the memo is left alone.
    if (galaxy == nullptr || s_HyperspaceSpeedPassGalaxy.load(std::memory_order_acquire) != galaxy) {
        return IsSafeIn(galaxy, well, player);
    }
    const unsigned pass = s_HyperspaceSpeedPassStamp.load(std::memory_order_relaxed);
    PassSafetyMemo& memo = t_PassSafety;
    // The galaxy needs no place in the key: the stamp belongs to a pass, and a pass to one galaxy.
    if (memo.pass != pass || memo.well != well || memo.player != player) {
        memo.pass = pass;
        memo.well = well;
        memo.player = player;
        memo.safe = IsSafeIn(galaxy, well, player);
    }
    return memo.safe;
}

namespace {

// A worker's remembered jump speeds of the open pass.
struct JumpSpeedMemo {
    // The four keys and the pass settle the speed: JumpSpeed uses the owner just for its player,
    // research lookup and galaxy. The pointers are compared but not followed, so an entry left
    // from an earlier pass may point to an entity that is gone.
    struct Entry {
        const IPlayerResearchLookup* players;
        const Entity* source;
        const Entity* target;
        int player;
        float speed;
    };
    static constexpr int kEntries = 16;
    // The stamp of the pass the entries were found in.
    unsigned pass = 0;
    int count = 0;
    Entry entries[kEntries];
    // The scale of the pass's galaxy's game-speed scalar, once a ship of the pass asked it.
    bool gameSpeedScaleKnown = false;
    float gameSpeedScale = 1.0f;
};
thread_local JumpSpeedMemo t_JumpSpeeds;

// The race and research speed of the player's jump from source to target (both given, the
// owner in hyperspace), before the owner's own buff and game-speed scalars.
float JumpSpeed(const Entity* owner, int player, const IPlayerResearchLookup* players, const Entity* source,
                const Entity* target) {
    const auto gate = [](const Entity* body) {
        const IBuffContainer* buffs = body->GetIBuffContainerPtr();
        return buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::IsPhaseGateEndPoint);
    };
    // Both ends have to be phase gate end points; a gate at one end alone earns no adjustment.
    const bool phaseGate = gate(source) && gate(target);
    const auto starOf = [](const Entity* body) {
        const IChild* child = body->GetIChildPtr();
        return child != nullptr ? child->GetStar() : nullptr;
    };
    // Two bodies without a star compare equal and count as a jump within one star; if just one of
    // them has a star, the jump counts as between stars.
    const bool betweenStars = starOf(source) != starOf(target);
    const IChild* targetChild = target->GetIChildPtr();
    // A target without a child part counts as the destination body when it is an orbit body
    // itself. Otherwise the body is null and the friendly multiplier is not applied.
    const Entity* targetBody = targetChild != nullptr ? targetChild->GetParentOfKind(ParentKind::OrbitBody, true)
                                                      : (target->GetIOrbitBodyPtr() != nullptr ? target : nullptr);
    const Galaxy* galaxy = owner->GetGalaxy();
    const OrbitBodyKnowledge* knowledge = galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
    const bool friendlyDestination = player >= 0 && knowledge != nullptr && targetBody != nullptr &&
                                     knowledge->IsFriendlyToPlayer(player, GetPlayerOwnerIndex(targetBody));
    return RaceHyperspaceSpeed(owner, player, players, phaseGate, betweenStars, friendlyDestination);
}

}  // namespace

IShipPhysics::HyperspaceSpeedPass::HyperspaceSpeedPass(const Galaxy* galaxy) {
    // A pass opened while another is open stays closed: its ships work without the memo and its
    // destructor changes nothing.
    if (galaxy == nullptr || s_HyperspaceSpeedPassGalaxy.load(std::memory_order_acquire) != nullptr) return;
    // The stamp is raised before the galaxy is published. The release in the exchange below pairs
    // with the acquire load of the galaxy in the workers, so a worker that sees the galaxy also
    // sees the new stamp, although it loads the stamp relaxed.
    s_HyperspaceSpeedPassStamp.fetch_add(1, std::memory_order_relaxed);
    const Galaxy* none = nullptr;
    // If two threads pass the test above together, the exchange lets one of them open. The other
    // has raised the stamp too, which at worst makes workers fill their memos again.
    open = s_HyperspaceSpeedPassGalaxy.compare_exchange_strong(none, galaxy, std::memory_order_acq_rel);
}

// The threads' memos are not cleared here; their entries go unused until the next pass's stamp
// discards them.
IShipPhysics::HyperspaceSpeedPass::~HyperspaceSpeedPass() {
    if (open) s_HyperspaceSpeedPassGalaxy.store(nullptr, std::memory_order_release);
}

// Splits the speed into a part shared by all ships on the same jump, which can be remembered, and
// the ship's own buff, applied afterwards. Outside hyperspace, or without both ends of the jump,
// it gives the speed of a plain jump between stars.
float IShipPhysics::State::GetHyperspaceSpeed() const {
    const int player = GetPlayerOwnerIndex(owner);
    const IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    const IPlayerResearchLookup* players = owner != nullptr ? owner->GetPlayers() : nullptr;
    float speed = 0.0f;
    // The worker's memo while this ship's galaxy has the pass open.
    JumpSpeedMemo* passMemo = nullptr;
    if (IHyperspace::GetState(owner) == HyperspaceState::Hyperspace && segment != nullptr &&
        segment->hyperspaceSource != nullptr && segment->hyperspaceTarget != nullptr) {
        const Entity* source = segment->hyperspaceSource;
        const Entity* target = segment->hyperspaceTarget;
        const Galaxy* galaxy = owner->GetGalaxy();
        const bool inPass = galaxy != nullptr && s_HyperspaceSpeedPassGalaxy.load(std::memory_order_acquire) == galaxy;
        const unsigned pass = inPass ? s_HyperspaceSpeedPassStamp.load(std::memory_order_relaxed) : 0;
        JumpSpeedMemo& memo = t_JumpSpeeds;
        const JumpSpeedMemo::Entry* known = nullptr;
        if (inPass) {
            passMemo = &memo;
            // The first question of a thread in a new pass empties its memo. Setting the count to
            // zero is enough, as the search below stops at the count.
            if (memo.pass != pass) {
                memo.pass = pass;
                memo.count = 0;
                memo.gameSpeedScaleKnown = false;
            }
            for (int i = 0; i < memo.count && known == nullptr; ++i) {
                const JumpSpeedMemo::Entry& entry = memo.entries[i];
                if (entry.source == source && entry.target == target && entry.player == player &&
                    entry.players == players) {
                    known = &entry;
                }
            }
        }
        if (known != nullptr) {
            speed = known->speed;
        } else {
            speed = JumpSpeed(owner, player, players, source, target);
            // When the sixteen entries are taken, further jumps are worked out at each call;
            // nothing is evicted during a pass.
            if (inPass && memo.count < JumpSpeedMemo::kEntries) {
                memo.entries[memo.count++] = JumpSpeedMemo::Entry{players, source, target, player, speed};
            }
        }
    } else {
        // No gates, between stars and not to a friendly body: without a jump under way there are
        // no ends to ask.
        speed = RaceHyperspaceSpeed(owner, player, players, false, true, false);
    }
    // The buff belongs to this ship and not to the jump, so it must stay out of the remembered
    // speed, or other ships on the jump would inherit it.
    speed *= BuffScalar(owner, BuffEntityModifierType::HyperspaceSpeed);
    // The scalars depend on the galaxy alone: the pass's ships share its scale.
    if (passMemo == nullptr) return speed * ScaleOf(ScalarsFor(owner).maxSpeedGameSpeedScalar);
    if (!passMemo->gameSpeedScaleKnown) {
        passMemo->gameSpeedScale = ScaleOf(ScalarsFor(owner).maxSpeedGameSpeedScalar);
        passMemo->gameSpeedScaleKnown = true;
    }
    return speed * passMemo->gameSpeedScale;
}

float IShipPhysics::GetMaxTorque() const {
    const Entity* owner = state.GetOwner();
    const IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    // The mass stands for the moment of inertia, as the IRigidBody constructor fills the diagonal
    // of the inverse inertia with 1 / mass. Without a body the torque is 0.
    return (body != nullptr ? body->GetEffectiveMass() : 0.0f) * state.GetMaxAccelerationAngular();
}

void IShipPhysics::PrintCheckSum(File* file) const {
    state.PrintStateCheckSum(file);
    const Entity* owner = state.GetOwner();
    const IShipPhysicsDefinition* definition = state.GetDefinition();
    const IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    const float mass = body != nullptr ? body->GetEffectiveMass() : 0.0f;
    float strafe = definition != nullptr ? definition->maxAccelerationStrafe : 0.0f;
    strafe *= BuffScalar(owner, BuffEntityModifierType::LinearThrust);
    if (owner != nullptr && owner->GetICapitalShipPtr() != nullptr) {
        strafe *= ResearchScalar(owner, ResearchFloatModifierType::CapitalShipAccelerationAdjustment);
    }
    // These two are the definition's bare values, without the game-speed and safety scalars that
    // GetMaxDecelerationLinear applies.
    const float decelerationAngular = definition != nullptr ? definition->maxDecelerationAngular : 0.0f;
    const float decelerationLinear = definition != nullptr ? definition->maxDecelerationLinear : 0.0f;
    // A fighter's squad adds its last known basis; anything else a default basis.
    GalaxyBasis squadBasis;
    const IFighter* fighter = owner != nullptr ? owner->GetIFighterPtr() : nullptr;
    if (const ISquad* squad = fighter != nullptr && fighter->squad != nullptr ? fighter->squad->GetISquadPtr() : nullptr) {
        squadBasis = squad->lastKnownBasis;
    }
    const auto d = [](float value) { return static_cast<double>(value); };
    // Some labels repeat. DL is the scaled deceleration twice and then the braking force from the
    // bare value; AA and DA are first angular accelerations and then the torques that belong to
    // them.
    File::WriteText(file, u"DL:%f SL:%f AL:%f DL:%f AS:%f TF:%f DL:%f AA:%f DA:%f AA:%f DA:%f SO:%d\n",
                    d(state.GetMaxDecelerationLinear()), d(state.GetMaxSpeedLinear()),
                    d(state.GetMaxAccelerationLinear()), d(state.GetMaxDecelerationLinear()), d(strafe),
                    d(mass * state.GetMaxAccelerationLinear()), d(mass * decelerationLinear),
                    d(state.GetMaxAccelerationAngular()), d(decelerationAngular), d(GetMaxTorque()),
                    d(mass * decelerationAngular), static_cast<int>(CheckSum::FromGalaxyBasis(squadBasis)));
}

float IShipPhysics::State::GetStoppingDistance() const {
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    if (body == nullptr) return 0.0f;
    // This is the velocity of the body's last Update; an impulse applied since then is in the
    // momentum but not yet here.
    const Vector3& velocity = body->linearVelocity;
    const float speed = Math::SqrtChecked((velocity.x * velocity.x + velocity.y * velocity.y) + velocity.z * velocity.z);
    // Tested before the deceleration, so a resting ship that cannot brake still gets 0 and not the
    // largest float.
    if (speed == 0.0f) return 0.0f;
    const float deceleration = GetMaxDecelerationLinear();
    // Written as a negation so that NaN is caught along with zero and negative values. The largest
    // float then says the ship cannot stop, and the division below is avoided.
    if (!(deceleration > 0.0f)) return std::numeric_limits<float>::max();
    const float time = speed / GetMaxDecelerationLinear();
    return (GetMaxDecelerationLinear() * 0.5f) * time * time + time * speed;
}

}  // namespace Zorv

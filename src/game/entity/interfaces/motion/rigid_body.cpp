#include "game/entity/interfaces/motion/rigid_body.h"

#include <atomic>
#include <cstring>
#include <limits>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/spatial.h"
#include "game/research/research_enums.h"

namespace Zorv {

IRigidBody::IRigidBody(Entity* owner_, const IRigidBodyDefinition* definition_) : owner(owner_), definition(definition_) {
    // The owner is still being built, so it has no player to ask: the effective mass of
    // this moment is the definition's mass.
    const float mass = definition != nullptr ? definition->m_mass : 0.0f;
    const float inverse = mass != 0.0f ? 1.0f / mass : 0.0f;
    inertiaTensorInverse.m[0] = inertiaTensorInverse.m[4] = inertiaTensorInverse.m[8] = inverse;
}

namespace {

// The open pass's answers, by player index: whether the lookup knew the player, and its
// reduction. Written before the pass's lookup is published, read only while it is.
constexpr int kPassPlayers = 32;
struct PassReductions {
    bool known[kPassPlayers] = {};
    float reduction[kPassPlayers] = {};
};
PassReductions s_PassReductions;
// Taken by the pass that fills the answers; the lookup is published once they are written.
std::atomic<bool> s_PassTaken{false};
std::atomic<const IPlayerResearchLookup*> s_PassPlayers{nullptr};

}  // namespace

IRigidBody::MassReductionPass::MassReductionPass(const IPlayerResearchLookup* players) {
    bool taken = false;
    if (players == nullptr || !s_PassTaken.compare_exchange_strong(taken, true, std::memory_order_acq_rel)) return;
    for (int player = 0; player < kPassPlayers; ++player) {
        float reduction = 0.0f;
        s_PassReductions.known[player] =
            players->GetResearchFloatModifier(player, ResearchFloatModifierType::MassReduction, reduction);
        s_PassReductions.reduction[player] = reduction;
    }
    s_PassPlayers.store(players, std::memory_order_release);
    open = true;
}

IRigidBody::MassReductionPass::~MassReductionPass() {
    if (!open) return;
    s_PassPlayers.store(nullptr, std::memory_order_release);
    s_PassTaken.store(false, std::memory_order_release);
}

float IRigidBody::GetEffectiveMass() const {
    const float mass = definition != nullptr ? definition->m_mass : 0.0f;
    if (owner == nullptr) return mass;
    const int player = owner->GetPlayerOwnerIndex();
    const IPlayerResearchLookup* players = owner->GetPlayers();
    float reduction = 0.0f;
    if (player < 0 || players == nullptr) return mass;
    if (player < kPassPlayers && s_PassPlayers.load(std::memory_order_acquire) == players) {
        if (!s_PassReductions.known[player]) return mass;
        reduction = s_PassReductions.reduction[player];
    } else if (!players->GetResearchFloatModifier(player, ResearchFloatModifierType::MassReduction, reduction)) {
        return mass;
    }
    float factor = 1.0f - reduction;
    if (factor < 0.01f) factor = 0.01f;
    if (factor > 1.0f) factor = 1.0f;
    return mass * factor;
}

float IRigidBody::GetMassReduction() const {
    const bool heavy = owner != nullptr && (owner->GetICapitalShipPtr() != nullptr || owner->GetITitanPtr() != nullptr);
    return heavy ? 5.0f : 1.0f;
}

void IRigidBody::ApplyImpulse(const Vector3& impulse) {
    const float mass = GetEffectiveMass();
    linearMomentum = (linearVelocity + impulse / mass) * mass;
}

namespace {

// a * b as the matrix product forms it (each element's three products summed in the same
// order, so the same floats), written out for the step of every moving body.
Matrix33 Product(const Matrix33& a, const Matrix33& b) {
    const float* x = a.m;
    const float* y = b.m;
    Matrix33 r;
    r.m[0] = x[0] * y[0] + x[1] * y[3] + x[2] * y[6];
    r.m[1] = x[0] * y[1] + x[1] * y[4] + x[2] * y[7];
    r.m[2] = x[0] * y[2] + x[1] * y[5] + x[2] * y[8];
    r.m[3] = x[3] * y[0] + x[4] * y[3] + x[5] * y[6];
    r.m[4] = x[3] * y[1] + x[4] * y[4] + x[5] * y[7];
    r.m[5] = x[3] * y[2] + x[4] * y[5] + x[5] * y[8];
    r.m[6] = x[6] * y[0] + x[7] * y[3] + x[8] * y[6];
    r.m[7] = x[6] * y[1] + x[7] * y[4] + x[8] * y[7];
    r.m[8] = x[6] * y[2] + x[7] * y[5] + x[8] * y[8];
    return r;
}

bool SameBits(const Matrix33& a, const Matrix33& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// All three components +0.
bool IsPlusZero(const Vector3& v) { return (Bits(v.x) | Bits(v.y) | Bits(v.z)) == 0; }

// A sector coordinate that adding +0 leaves alone and that needs no carry.
bool IsInsideSector(float p) { return p >= 0.0f && p <= GalaxyPosition::kSectorSize && Bits(p) != 0x80000000u; }

// Whether the matrix times (+0, +0, +0), each row's products summed, is (+0, +0, +0): a
// product is -0 where the element is negative or -0 and a sum of zeros is -0 only when all
// its terms are; an element that is not finite gives NaN.
bool KeepsPlusZero(const Matrix33& world) {
    for (int row = 0; row < 3; ++row) {
        bool plus = false;
        for (int column = 0; column < 3; ++column) {
            const float element = world.m[row * 3 + column];
            if (!Math::IsFinite(element)) return false;
            if ((Bits(element) & 0x80000000u) == 0) plus = true;
        }
        if (!plus) return false;
    }
    return true;
}

}  // namespace

void IRigidBody::Update(float dt, float mass) {
    linearMomentum += force * dt;
    linearVelocity = linearMomentum / mass;
    ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return;
    GalaxyBasis& basis = spatial->basis;
    GalaxyPosition position = basis.Pos;
    position += linearVelocity * dt;
    ZV_ASSERT_MSG(position.IsFinite(), u"pos.IsFinite()");
    basis.Pos = position;

    const Matrix33& rotation = basis.Rot;
    if (!worldInertia.made || !SameBits(worldInertia.rotation, rotation) ||
        !SameBits(worldInertia.inertia, inertiaTensorInverse)) {
        Matrix33 transposed;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) transposed.m[i * 3 + j] = rotation.m[j * 3 + i];
        }
        worldInertia.world = Product(Product(rotation, inertiaTensorInverse), transposed);
        worldInertia.rotation = rotation;
        worldInertia.inertia = inertiaTensorInverse;
        worldInertia.made = true;
        worldInertia.keepsRestAtRest = KeepsPlusZero(worldInertia.world);
    }
    const Matrix33& world = worldInertia.world;
    angularMomentum += torque * dt;
    const Vector3& l = angularMomentum;
    angularVelocity = Vector3(world.m[0] * l.x + world.m[1] * l.y + world.m[2] * l.z,
                              world.m[3] * l.x + world.m[4] * l.y + world.m[5] * l.z,
                              world.m[6] * l.x + world.m[7] * l.y + world.m[8] * l.z);
    const Vector3 turn = angularVelocity * dt;
    const float angle = turn.GetLength();
    if (!(angle > 0.0f)) return;
    Vector3 axis = turn / angle;
    axis.Normalize();
    Matrix33 step;
    step.SetRotationAxisAngle(axis, angle);
    basis.Rot = Product(rotation, step);
    basis.Rot.Orthonormalize();
}

bool IRigidBody::StandsStill(float dt) const {
    // The step adds force * dt and torque * dt (+0 for a positive finite dt) to momenta of +0,
    // divides the momentum of +0 by the positive mass, moves the position by +0 * dt and turns
    // the angular momentum of +0 through the world inertia into a spin of +0, which turns by
    // nothing; clearing the forces writes the +0 they hold.
    if (!(dt > 0.0f && dt <= std::numeric_limits<float>::max())) return false;
    if (!IsPlusZero(linearVelocity) || !IsPlusZero(angularVelocity) || !IsPlusZero(force) || !IsPlusZero(torque) ||
        !IsPlusZero(linearMomentum) || !IsPlusZero(angularMomentum)) {
        return false;
    }
    const ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return false;
    const GalaxyBasis& basis = spatial->basis;
    const Vector3& p = basis.Pos.SectorPosition;
    if (!IsInsideSector(p.x) || !IsInsideSector(p.y) || !IsInsideSector(p.z)) return false;
    if (!worldInertia.made || !worldInertia.keepsRestAtRest || !SameBits(worldInertia.rotation, basis.Rot) ||
        !SameBits(worldInertia.inertia, inertiaTensorInverse)) {
        return false;
    }
    return true;
}

void IRigidBody::ReadContents(Archive& archive) {
    archive.ReadVector3(u"linearVelocity", linearVelocity);
    archive.ReadVector3(u"angularVelocity", angularVelocity);
    archive.ReadVector3(u"force", force);
    archive.ReadVector3(u"torque", torque);
    archive.ReadVector3(u"linearMomentum", linearMomentum);
    archive.ReadVector3(u"angularMomentum", angularMomentum);
    archive.ReadMatrix33(u"inertiaTensorInverse", inertiaTensorInverse);
}

void IRigidBody::WriteContents(Archive& archive) const {
    archive.WriteVector3(u"linearVelocity", linearVelocity);
    archive.WriteVector3(u"angularVelocity", angularVelocity);
    archive.WriteVector3(u"force", force);
    archive.WriteVector3(u"torque", torque);
    archive.WriteVector3(u"linearMomentum", linearMomentum);
    archive.WriteVector3(u"angularMomentum", angularMomentum);
    archive.WriteMatrix33(u"inertiaTensorInverse", inertiaTensorInverse);
}

uint32_t IRigidBody::GetCheckSum() const {
    uint32_t sum = 0;
    for (const Vector3* v : {&linearVelocity, &angularVelocity, &force, &torque, &linearMomentum, &angularMomentum}) {
        sum += CheckSum::Fletcher32(v, 3);
    }
    return sum + CheckSum::Fletcher32(inertiaTensorInverse.m, 9);
}

}  // namespace Zorv

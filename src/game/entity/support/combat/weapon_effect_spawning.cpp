/*
 * Turns a weapon hit into visuals and sounds: it picks a point on the target, plans a burst of
 * shots and hands the matching effects to the effect system. A WeaponHitInfo carries the facing
 * side, the impact and the vertex cursors from one hit to the next, and its impact must be chosen
 * or set before SpawnWeaponEffects reads it. That function rolls for a critical hit, has the burst
 * planned as plain data, then walks the shots and ties their impact effects to the missile or
 * projectile in flight. Random choices go through the cosmetic stream helpers.
 */
#include "game/entity/support/combat/weapon_effect_spawning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/beam_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/path_effects.h"
#include "game/render/effect/shield_effect.h"
#include "game/render/particle/particle_simulation_definition.h"

namespace Zorv {
namespace {

// The cosmetic stream: effects never draw from the simulation stream.
RandomStream* CosmeticStream() { return g_Core != nullptr ? &g_Core->GetRandomStream(1) : nullptr; }
// Without a core the draw is 0, which lies below even the lowest critical chance of 0.05, so the
// roll in SpawnWeaponEffects then succeeds.
float DrawCosmetic() {
    RandomStream* stream = CosmeticStream();
    return stream != nullptr ? stream->GetRandomFloat() : 0.0f;
}
// Callers pass the last valid index as maxV, so both ends count as possible results. Without a
// core the answer is minV, which keeps an index valid.
int CosmeticInt(int minV, int maxV) {
    RandomStream* stream = CosmeticStream();
    return stream != nullptr ? stream->RandomInt(minV, maxV) : minV;
}

constexpr float kShieldSpacing = 2.0f;
// Seconds per muzzle sound slot; DoesWeaponPointSoundMuzzle lets a point sound when its firing
// time enters a new slot.
constexpr float kMuzzleSlot = 0.17f;

}  // namespace

// The impact stays pending until SetImpact supplies it, and SpawnWeaponEffects asserts that it is
// no longer pending.
WeaponHitInfo::WeaponHitInfo() : impactOffset(0, Vector3()), impactOrientation(1, Matrix33::Identity()) {}

WeaponHitInfo::WeaponHitInfo(Entity* targetter_, Entity* target_, int hitCount_, bool synchronized_)
    : targetter(targetter_), target(target_), hitCount(hitCount_), synchronized(synchronized_) {
    // Only an unsynchronized bank divides the vertex list by hitCount, so only there must the
    // count be positive.
    if (!synchronized) ZV_ASSERT_MSG(hitCount > 0, u"hitCount > 0");
    const ISpatial* from = target != nullptr ? target->GetISpatialPtr() : nullptr;
    const ISpatial* to = targetter != nullptr ? targetter->GetISpatialPtr() : nullptr;
    // With either spatial part absent the direction stays Invalid and mirrored stays false.
    if (from == nullptr || to == nullptr) return;
    // The vector runs from the target to the targetter, and is matched against the target's
    // rotation, so bestDirection names the side of the target that faces the shooter.
    Vector3 v = from->basis.Pos.GetVectorTo(to->basis.Pos);
    v.Normalize();
    const float side = std::clamp(Vector3::Dot(from->basis.Rot.GetRow(0), to->basis.Rot.GetRow(0)), -1.0f, 1.0f);
    // When the first axes of the two point in opposite ways, the vertex list is walked from its
    // far end, so that the walk over the target is reversed along with the shooter's facing.
    mirrored = side < 0.0f;
    bestDirection = Direction::GetClosestDirection(v, from->basis.Rot);
    ZV_ASSERT_MSG(bestDirection != Direction::Invalid, u"bestDirection != Invalid");
}

// Each call of an unsynchronized bank moves on to the next stretch of the facing side's vertex
// list and draws one vertex within it.
void WeaponHitInfo::ChooseImpactPoint(bool onShields) {
    ZV_ASSERT_MSG(targetter != nullptr, u"targetter != NULL");
    // A synchronized bank picks once and keeps that point for its later calls, even if onShields
    // has changed in between.
    if (synchronized && !impactPending) return;
    impactPending = false;
    Vector3 position(100.0f, 0.0f, 0.0f);
    Vector3 normal(1.0f, 0.0f, 0.0f);
    const Mesh* mesh = nullptr;
    if (target != nullptr) {
        if (onShields) {
            const IShield* shield = target->GetIShieldPtr();
            ZV_ASSERT_MSG(shield != nullptr, u"target->GetIShieldPtr() != NULL");
            mesh = shield != nullptr ? shield->GetShieldMesh() : nullptr;
        } else if (const IMesh* part = target->GetIMeshPtr()) {
            mesh = part->GetMesh();
        }
    }
    if (mesh != nullptr) {
        const Mesh::Data& data = mesh->GetData();
        const int vertexCount = data.GetVertices().Size();
        // Only a mock mesh system may deliver a mesh without vertices; the fallback point then
        // stands.
        if (vertexCount == 0) {
            ZV_ASSERT_MSG(g_MeshSystem != nullptr && g_MeshSystem->IsMock(), u"g_MeshSystem.IsMock()");
        } else {
            int vertex = 0;
            const bool validDirection = bestDirection >= 0 && bestDirection < Direction::Count;
            const int n = validDirection ? data.GetCachedVertexIndices(static_cast<Direction::Enum>(bestDirection)).Size() : 0;
            if (n == 0) {
                // With no usable direction, or no vertices cached for it, any vertex of the mesh
                // may be struck, and the cursors stay where they are.
                vertex = CosmeticInt(0, vertexCount - 1);
            } else {
                const auto& list = data.GetCachedVertexIndices(static_cast<Direction::Enum>(bestDirection));
                // Hull and shields have different meshes and so different vertex lists; each keeps
                // its own progress.
                int& cursor = onShields ? shieldCursor : hullCursor;
                // With 40 vertices and a hitCount of 4 the step is 10: the first call draws from 0
                // to 9, the second from 10 to 19, the fourth from 30 to 39. A synchronized bank
                // takes the whole list as one stretch. The lower bound of 1 keeps the walk moving
                // when there are more hits than vertices.
                const int step = std::max(1, n / (synchronized ? 1 : std::max(1, hitCount)));
                const int h = cursor + step;
                int r = CosmeticInt(std::min(cursor, n - 1), std::max(std::min(cursor, n - 1), std::min(h, n) - 1));
                // Of 40 vertices, index 3 becomes 36. The cursor itself still counts upwards, so
                // mirroring affects only the vertex picked.
                if (mirrored) r = n - r - 1;
                vertex = list[std::clamp(r, 0, n - 1)];
                // The cursor stops at the last vertex instead of wrapping, so calls beyond the
                // planned count keep striking there: after four steps of 10 over 40 vertices it
                // rests at 39.
                cursor = std::min(h, n - 1);
            }
            if (vertex >= 0 && vertex < vertexCount) {
                position = data.GetVertices()[vertex].position;
                normal = data.GetVertices()[vertex].normal;
            }
        }
    }
    ZV_ASSERT_MSG(position.GetLength() > 0.01f, u"vertexPosition.GetLength() > 0.01f");
    // Space 0 means the target's own axes, so the impact follows the target as it moves and turns,
    // and ImpactInTargetAxes passes it through unchanged.
    impactOffset = GalaxyPositionOffset(0, position);
    impactOrientation = GalaxyOrientation(0, normal);
}

// Meant for an info without a targetter, the reverse of what ChooseImpactPoint asserts, so that an
// impact has one source only.
void WeaponHitInfo::SetImpact(const GalaxyPositionOffset& offset, const GalaxyOrientation& orientation) {
    ZV_ASSERT_MSG(targetter == nullptr, u"targetter == NULL");
    impactPending = false;
    impactOffset = offset;
    impactOrientation = orientation;
}

// Simulates the burst's clock shot by shot: a and b hold the time since the last hit effect and
// shield flash, m the time left until a muzzle sound may play again. No random draw is made here,
// so equal arguments give equal plans.
std::vector<WeaponEffectShot> PlanWeaponEffectBurst(int burstCount, float burstDelay, float delay, float hitLife,
                                                    bool struckShields, bool muzzleSoundAllowed,
                                                    float muzzleSoundMinRespawnTime, int criticalShot) {
    std::vector<WeaponEffectShot> shots;
    // Both clocks start at their thresholds, so the first shot qualifies at once.
    float a = hitLife;
    float b = kShieldSpacing;
    float m = 0.0f;
    for (int k = 0; k < burstCount; ++k) {
        WeaponEffectShot shot;
        shot.delay = static_cast<float>(k) * burstDelay + delay;
        // With a burstDelay of 0.5 and a hitLife of 1.2 the clock reads 1.2, 0.5, 1.0 and 1.5, so
        // shots 0 and 3 play a hit. A hitLife of 0 lets every shot play one.
        shot.playHit = a >= hitLife;
        a = (shot.playHit ? 0.0f : a) + burstDelay;
        shot.playShield = struckShields && b >= kShieldSpacing;
        b = (shot.playShield ? 0.0f : b) + burstDelay;
        shot.critical = k == criticalShot;
        if (muzzleSoundAllowed) {
            m -= burstDelay;
            if (m <= 0.0f) {
                shot.playMuzzleSound = true;
                // With a burstDelay of 0.5 and a minimum of 1.0, shots 0, 2 and 4 sound. The floor
                // of 0.1 keeps a burst with no delay between its shots to a single sound, since m
                // then never counts down.
                m = std::max(0.1f, muzzleSoundMinRespawnTime);
            }
        }
        shots.push_back(shot);
    }
    return shots;
}

// A full hull gives the floor of 0.05, half a hull 0.125 and an empty one 0.25; the floor gives
// way once less than 80 percent is left. A maximum of 0 counts as an empty hull and avoids the
// division.
float GetCriticalHitChance(const IDamage& damage) {
    const float maximum = damage.GetMaxHullPoints();
    const float fraction = maximum > 0.0f ? damage.hullPoints / maximum : 0.0f;
    return std::max(0.05f, (1.0f - fraction) * 0.25f);
}

bool DoesWeaponPointSoundMuzzle(int point, float staggerDelay) {
    if (point == 0) return true;
    // Points without stagger fire together, so the first one sounds for all of them.
    if (staggerDelay == 0.0f) return false;
    if (staggerDelay > kMuzzleSlot) return true;
    // At a stagger of 0.1, points 1 to 4 fall into slots 0, 1, 1 and 2, so points 2 and 4 sound
    // while 1 and 3 share a slot with the point before them.
    const float now = std::floor(static_cast<float>(point) * staggerDelay / kMuzzleSlot);
    const float before = std::floor(static_cast<float>(point - 1) * staggerDelay / kMuzzleSlot);
    return now > before;
}

namespace {

// Whether the first camera drew the entity in the current frame.
bool WasDrawnByFirstCamera(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr && render->IsCameraStampCurrent(0);
}

// Only beams and projectiles can be dropped, and only when neither end was drawn; one visible end
// keeps the shot. The effects pointer must not be null, which SpawnWeaponEffects checks first.
bool IsDroppedAsUnseen(const WeaponEffectParams& params) {
    if (g_EffectSystem == nullptr || !g_EffectSystem->m_OnlyCreateVisibleEffects) return false;
    const WeaponType::Enum type = params.effects->weaponType;
    if (type != WeaponType::Beam && type != WeaponType::Projectile) return false;
    return !WasDrawnByFirstCamera(params.owner) && !WasDrawnByFirstCamera(params.target);
}

// The point at the offset on the entity's galaxy basis.
GalaxyPosition PointOnSpatial(const Entity& entity, const GalaxyPositionOffset& offset) {
    const ISpatial* spatial = entity.GetISpatialPtr();
    if (spatial == nullptr) return GalaxyPosition();
    return offset.GetPosition(spatial->basis.Pos, spatial->basis.Rot);
}

}  // namespace

// The lead is a single step: the flight time comes from the distance to where the impact point is
// now, not to the led point. At distance 1000, speed 500 and a delay of 0.5 it is 2.5 seconds, so
// a target moving at 20 is led by 50.
GalaxyPosition GetProjectileAimPosition(const Entity& owner, const GalaxyPositionOffset& originOffset,
                                        const Entity& target, const GalaxyPositionOffset& impactOffset,
                                        float travelSpeed, float shotDelay, float projectileLength) {
    const GalaxyPosition origin = PointOnSpatial(owner, originOffset);
    GalaxyPosition aim = PointOnSpatial(target, impactOffset);
    const Vector3 d = origin.GetVectorTo(aim);
    const float distance = d.GetLength();
    // A projectile that does not move never gets there: it leads its target by the delay only.
    const float flightTime = (travelSpeed > 0.0f ? distance / travelSpeed : 0.0f) + shotDelay;
    if (const ILinearVelocity* velocity = target.GetILinearVelocityPtr()) aim += velocity->GetVelocity() * flightTime;
    // The pull back follows the line to the unled point. At distance 0 there is no direction to
    // follow, and the test also prevents a division by zero.
    if (distance > 0.0f) aim += d * (-projectileLength / distance);
    return aim;
}

namespace {

// The travelling part of one shot: the beam, or the missile or projectile that the shot's
// hit, shield and critical effects wait for (returned as their parent).
EffectParent* SpawnTravellingEffect(const WeaponEffectParams& params, WeaponEffectsDef& def, float shotDelay) {
    Entity* owner = params.owner;
    Entity* target = params.target;
    if (owner == nullptr || target == nullptr) return nullptr;
    const WeaponHitInfo& hit = *params.hitInfo;
    const float delay = def.fireDelay + shotDelay;
    switch (def.weaponType) {
        case WeaponType::Beam: {
            BeamEffect::Params beam;
            beam.glowTextureName = def.beamGlowTextureName.CStr();
            beam.coreTextureName = def.beamCoreTextureName.CStr();
            beam.glowColor = def.beamGlowColor;
            beam.coreColor = def.beamCoreColor;
            beam.width = def.beamWidth;
            beam.sourceEntity = owner;
            beam.sourceOffset = params.originOffset;
            beam.targetEntity = target;
            beam.targetOffset = hit.impactOffset;
            beam.duration = params.duration;
            beam.soundName = def.beamEffectSounds.GetNext().GetName();
            BeamEffect* made = g_EffectSystem->m_Beams.CreateEffect(nullptr, beam, delay);
            // Each shot of a burst overwrites this, so the caller ends up with the last beam made.
            if (params.createdBeam != nullptr && made != nullptr) *params.createdBeam = made;
            // A beam is no parent to wait for: the impact effects run on the shot's own delay.
            return nullptr;
        }
        case WeaponType::Missile: {
            MissileEffect::Params missile;
            missile.definition = &def.missileTravelEffectName;
            missile.sourceEntity = owner;
            missile.targetEntity = target;
            missile.launchOffset = params.originOffset;
            missile.launchOrientation = params.originOrientation;
            missile.targetOffset = hit.impactOffset;
            missile.startTurningDistance = def.missileStartTurningDistance;
            missile.slowTurnRate = def.missileSlowTurnRate;
            missile.maxSlowTurnTime = def.missileMaxSlowTurnTime;
            missile.travelSpeed = params.travelSpeed;
            return g_EffectSystem->m_Missiles.CreateEffect(nullptr, missile, delay);
        }
        case WeaponType::Projectile: {
            const ParticleSimulationDefinition* travel = def.projectileTravelEffectName.GetDefinition();
            // Without a definition there is no length to aim with and nothing flies; the null
            // parent lets the impact effects play on the shot's delay.
            if (travel == nullptr) return nullptr;
            LinearPathEffect::Params path;
            path.definition = &def.projectileTravelEffectName;
            path.sourceEntity = owner;
            path.targetEntity = target;
            path.startOffset = params.originOffset;
            path.endPosition = GetProjectileAimPosition(*owner, params.originOffset, *target, hit.impactOffset,
                                                        params.travelSpeed, shotDelay, travel->GetLength());
            path.orientation = params.originOrientation;
            path.speed = params.travelSpeed;
            path.startAtSource = params.originType == WeaponEffectOriginType::Targetter;
            return g_EffectSystem->m_LinearPaths.CreateEffect(nullptr, path, delay);
        }
        default:
            return nullptr;
    }
}

// The impact point in the target's own axes, as the shield flash takes it.
Vector3 ImpactInTargetAxes(const Entity& target, const GalaxyPositionOffset& impact) {
    // Only an offset in space 1 needs turning into the target's axes; a rotation's transpose is
    // its inverse, which makes this cheap.
    if (impact.Space != 1) return impact.Offset;
    const ISpatial* spatial = target.GetISpatialPtr();
    if (spatial == nullptr) return impact.Offset;
    Matrix33 inverse;
    inverse.SetTranspose(spatial->basis.Rot);
    return impact.Offset * inverse;
}

}  // namespace

void SpawnWeaponEffects(const WeaponEffectParams& params) {
    // Cleared ahead of every early return, so the caller never reads a stale beam.
    if (params.createdBeam != nullptr) *params.createdBeam = nullptr;
    if (params.effects == nullptr || params.hitInfo == nullptr) return;
    // Shots nobody sees on the first camera show nothing: dropped before any draw or look-up.
    if (IsDroppedAsUnseen(params)) return;
    const WeaponEffectsDef& def = *params.effects;
    bool critical = false;
    IDamage* targetDamage = params.target != nullptr ? params.target->GetIDamagePtr() : nullptr;
    // The draw happens only for a hull hit on a target with a damage part, so a critical shot
    // implies that targetDamage is not null.
    if (params.hitsHull && targetDamage != nullptr) critical = GetCriticalHitChance(*targetDamage) > DrawCosmetic();
    ZV_ASSERT_MSG(!params.hitInfo->impactPending, u"!hitInfo.impactPending");
    const ParticleSimulationDefinition* hitDefinition = def.hitEffectName.GetDefinition();
    const float hitLife = hitDefinition != nullptr ? hitDefinition->GetTotalLifeTime() : 0.0f;
    int criticalShot = -1;
    if (critical && def.burstCount > 0) {
        // The min holds the index inside the burst should the draw reach 1: with 4 shots, 4
        // becomes 3.
        criticalShot = std::min(def.burstCount - 1, Math::FloatToInt(DrawCosmetic() * static_cast<float>(def.burstCount)));
    }
    const std::vector<WeaponEffectShot> shots =
        PlanWeaponEffectBurst(def.burstCount, def.burstDelay, params.delay, hitLife, params.hitsShields,
                              params.allowMuzzleSound, def.muzzleSoundMinRespawnTime, criticalShot);
    // Tested only after the roll and the plan, so those cosmetic draws are made even without an
    // effect system.
    if (g_EffectSystem == nullptr) return;
    WeaponEffectsDef& sounds = const_cast<WeaponEffectsDef&>(def);
    const DamageData& data = GetDamageData();
    for (const WeaponEffectShot& shot : shots) {
        if (!def.muzzleEffectName.IsEmpty() && params.owner != nullptr) {
            const AttachedEffectParams muzzle(&def.muzzleEffectName, params.owner, params.originOffset,
                                              params.originOrientation,
                                              shot.playMuzzleSound ? sounds.muzzleSounds.GetNext().GetName() : u"", 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsFire, nullptr, muzzle, shot.delay);
        }
        // What strikes the target waits for a missile or projectile to arrive.
        EffectParent* parent = SpawnTravellingEffect(params, sounds, shot.delay);
        // The travelling effect already carries the shot's delay, so adding it again would make
        // the hit and the shield flash late after arrival.
        const float impactDelay = parent != nullptr ? 0.0f : shot.delay;
        if (shot.playHit && !def.hitEffectName.IsEmpty() && params.target != nullptr) {
            const AttachedEffectParams hit(&def.hitEffectName, params.target, params.hitInfo->impactOffset,
                                           params.hitInfo->impactOrientation, sounds.hitHullEffectSounds.GetNext().GetName(), 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, parent, hit, impactDelay);
        }
        if (shot.playShield && params.target != nullptr) {
            ShieldEffect::Params shield;
            shield.entity = params.target;
            shield.impactOffset = ImpactInTargetAxes(*params.target, params.hitInfo->impactOffset);
            shield.soundName = sounds.hitShieldsEffectSounds.GetNext().GetName();
            g_EffectSystem->m_Shields.CreateEffect(parent, shield, impactDelay);
        }
        // The plan marks at most one shot of the burst as critical. Effect and sound are drawn
        // independently, and an empty sound list leaves the effect silent.
        if (shot.critical && params.target != nullptr && !data.criticalHitEffectNames.empty()) {
            const int effect = CosmeticInt(0, static_cast<int>(data.criticalHitEffectNames.size()) - 1);
            const int sound = data.criticalHitEffectSoundIDs.empty()
                                  ? -1
                                  : CosmeticInt(0, static_cast<int>(data.criticalHitEffectSoundIDs.size()) - 1);
            const AttachedEffectParams hit(&data.criticalHitEffectNames[static_cast<size_t>(effect)], params.target,
                                           params.hitInfo->impactOffset, params.hitInfo->impactOrientation,
                                           sound >= 0 ? data.criticalHitEffectSoundIDs[static_cast<size_t>(sound)].GetName() : u"",
                                           0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsCritical, parent, hit, shot.delay);
            if (targetDamage != nullptr) {
                // The lasting mark takes the same parent, place and delay as the critical effect,
                // so the two appear together.
                targetDamage->AddPersistentDamageEffect(parent, params.hitInfo->impactOffset,
                                                        params.hitInfo->impactOrientation, shot.delay);
            }
        }
    }
}

}  // namespace Zorv

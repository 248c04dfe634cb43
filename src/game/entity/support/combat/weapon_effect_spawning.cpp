#include "game/entity/support/combat/weapon_effect_spawning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/damage_data.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_simulation_definition.h"

namespace Zorv {
namespace {

// The cosmetic stream: effects never draw from the simulation stream.
RandomStream* CosmeticStream() { return g_Core != nullptr ? &g_Core->GetRandomStream(1) : nullptr; }
float DrawCosmetic() {
    RandomStream* stream = CosmeticStream();
    return stream != nullptr ? stream->GetRandomFloat() : 0.0f;
}
int CosmeticInt(int minV, int maxV) {
    RandomStream* stream = CosmeticStream();
    return stream != nullptr ? stream->RandomInt(minV, maxV) : minV;
}

constexpr float kShieldSpacing = 2.0f;
constexpr float kMuzzleSlot = 0.17f;

}  // namespace

WeaponHitInfo::WeaponHitInfo() : impactOffset(0, Vector3()), impactOrientation(1, Matrix33::Identity()) {}

WeaponHitInfo::WeaponHitInfo(Entity* targetter_, Entity* target_, int hitCount_, bool synchronized_)
    : targetter(targetter_), target(target_), hitCount(hitCount_), synchronized(synchronized_) {
    if (!synchronized) ZV_ASSERT_MSG(hitCount > 0, u"hitCount > 0");
    const ISpatial* from = target != nullptr ? target->GetISpatialPtr() : nullptr;
    const ISpatial* to = targetter != nullptr ? targetter->GetISpatialPtr() : nullptr;
    if (from == nullptr || to == nullptr) return;
    Vector3 v = from->basis.Pos.GetVectorTo(to->basis.Pos);
    v.Normalize();
    const float side = std::clamp(Vector3::Dot(from->basis.Rot.GetRow(0), to->basis.Rot.GetRow(0)), -1.0f, 1.0f);
    mirrored = side < 0.0f;
    bestDirection = Direction::GetClosestDirection(v, from->basis.Rot);
    ZV_ASSERT_MSG(bestDirection != Direction::Invalid, u"bestDirection != Invalid");
}

void WeaponHitInfo::ChooseImpactPoint(bool onShields) {
    ZV_ASSERT_MSG(targetter != nullptr, u"targetter != NULL");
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
        if (vertexCount == 0) {
            ZV_ASSERT_MSG(g_MeshSystem != nullptr && g_MeshSystem->IsMock(), u"g_MeshSystem.IsMock()");
        } else {
            int vertex = 0;
            const bool validDirection = bestDirection >= 0 && bestDirection < Direction::Count;
            const int n = validDirection ? data.GetCachedVertexIndices(static_cast<Direction::Enum>(bestDirection)).Size() : 0;
            if (n == 0) {
                vertex = CosmeticInt(0, vertexCount - 1);
            } else {
                const auto& list = data.GetCachedVertexIndices(static_cast<Direction::Enum>(bestDirection));
                int& cursor = onShields ? shieldCursor : hullCursor;
                const int step = std::max(1, n / (synchronized ? 1 : std::max(1, hitCount)));
                const int h = cursor + step;
                int r = CosmeticInt(std::min(cursor, n - 1), std::max(std::min(cursor, n - 1), std::min(h, n) - 1));
                if (mirrored) r = n - r - 1;
                vertex = list[std::clamp(r, 0, n - 1)];
                cursor = std::min(h, n - 1);
            }
            if (vertex >= 0 && vertex < vertexCount) {
                position = data.GetVertices()[vertex].position;
                normal = data.GetVertices()[vertex].normal;
            }
        }
    }
    ZV_ASSERT_MSG(position.GetLength() > 0.01f, u"vertexPosition.GetLength() > 0.01f");
    impactOffset = GalaxyPositionOffset(0, position);
    impactOrientation = GalaxyOrientation(0, normal);
}

void WeaponHitInfo::SetImpact(const GalaxyPositionOffset& offset, const GalaxyOrientation& orientation) {
    ZV_ASSERT_MSG(targetter == nullptr, u"targetter == NULL");
    impactPending = false;
    impactOffset = offset;
    impactOrientation = orientation;
}

std::vector<WeaponEffectShot> PlanWeaponEffectBurst(int burstCount, float burstDelay, float delay, float hitLife,
                                                    bool struckShields, bool muzzleSoundAllowed,
                                                    float muzzleSoundMinRespawnTime, int criticalShot) {
    std::vector<WeaponEffectShot> shots;
    float a = hitLife;
    float b = kShieldSpacing;
    float m = 0.0f;
    for (int k = 0; k < burstCount; ++k) {
        WeaponEffectShot shot;
        shot.delay = static_cast<float>(k) * burstDelay + delay;
        shot.playHit = a >= hitLife;
        a = (shot.playHit ? 0.0f : a) + burstDelay;
        shot.playShield = struckShields && b >= kShieldSpacing;
        b = (shot.playShield ? 0.0f : b) + burstDelay;
        shot.critical = k == criticalShot;
        if (muzzleSoundAllowed) {
            m -= burstDelay;
            if (m <= 0.0f) {
                shot.playMuzzleSound = true;
                m = std::max(0.1f, muzzleSoundMinRespawnTime);
            }
        }
        shots.push_back(shot);
    }
    return shots;
}

float GetCriticalHitChance(const IDamage& damage) {
    const float maximum = damage.GetMaxHullPoints();
    const float fraction = maximum > 0.0f ? damage.hullPoints / maximum : 0.0f;
    return std::max(0.05f, (1.0f - fraction) * 0.25f);
}

bool DoesWeaponPointSoundMuzzle(int point, float staggerDelay) {
    if (point == 0) return true;
    if (staggerDelay == 0.0f) return false;
    if (staggerDelay > kMuzzleSlot) return true;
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

bool IsDroppedAsUnseen(const WeaponEffectParams& params) {
    if (g_EffectSystem == nullptr || !g_EffectSystem->m_OnlyCreateVisibleEffects) return false;
    const WeaponType::Enum type = params.effects->weaponType;
    if (type != WeaponType::Beam && type != WeaponType::Projectile) return false;
    return !WasDrawnByFirstCamera(params.owner) && !WasDrawnByFirstCamera(params.target);
}

}  // namespace

void SpawnWeaponEffects(const WeaponEffectParams& params) {
    if (params.effects == nullptr || params.hitInfo == nullptr) return;
    // Shots nobody sees on the first camera show nothing: dropped before any draw or look-up.
    if (IsDroppedAsUnseen(params)) return;
    const WeaponEffectsDef& def = *params.effects;
    bool critical = false;
    IDamage* targetDamage = params.target != nullptr ? params.target->GetIDamagePtr() : nullptr;
    if (params.hitsHull && targetDamage != nullptr) critical = GetCriticalHitChance(*targetDamage) > DrawCosmetic();
    ZV_ASSERT_MSG(!params.hitInfo->impactPending, u"!hitInfo.impactPending");
    const ParticleSimulationDefinition* hitDefinition = def.hitEffectName.GetDefinition();
    const float hitLife = hitDefinition != nullptr ? hitDefinition->GetTotalLifeTime() : 0.0f;
    int criticalShot = -1;
    if (critical && def.burstCount > 0) {
        criticalShot = std::min(def.burstCount - 1, Math::FloatToInt(DrawCosmetic() * static_cast<float>(def.burstCount)));
    }
    const std::vector<WeaponEffectShot> shots =
        PlanWeaponEffectBurst(def.burstCount, def.burstDelay, params.delay, hitLife, params.hitsShields,
                              params.allowMuzzleSound, def.muzzleSoundMinRespawnTime, criticalShot);
    if (g_EffectSystem == nullptr) return;
    WeaponEffectsDef& sounds = const_cast<WeaponEffectsDef&>(def);
    const DamageData& data = GetDamageData();
    for (const WeaponEffectShot& shot : shots) {
        // The beam, missile, projectile and shield flash join with their effect requests.
        if (!def.muzzleEffectName.IsEmpty() && params.owner != nullptr) {
            const AttachedEffectParams muzzle(&def.muzzleEffectName, params.owner, params.originOffset,
                                              params.originOrientation,
                                              shot.playMuzzleSound ? sounds.muzzleSounds.GetNext().GetName() : u"", 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsFire, nullptr, muzzle, shot.delay);
        }
        if (shot.playHit && !def.hitEffectName.IsEmpty() && params.target != nullptr) {
            const AttachedEffectParams hit(&def.hitEffectName, params.target, params.hitInfo->impactOffset,
                                           params.hitInfo->impactOrientation, sounds.hitHullEffectSounds.GetNext().GetName(), 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, nullptr, hit, shot.delay);
        }
        if (shot.critical && params.target != nullptr && !data.criticalHitEffectNames.empty()) {
            const int effect = CosmeticInt(0, static_cast<int>(data.criticalHitEffectNames.size()) - 1);
            const int sound = data.criticalHitEffectSoundIDs.empty()
                                  ? -1
                                  : CosmeticInt(0, static_cast<int>(data.criticalHitEffectSoundIDs.size()) - 1);
            const AttachedEffectParams hit(&data.criticalHitEffectNames[static_cast<size_t>(effect)], params.target,
                                           params.hitInfo->impactOffset, params.hitInfo->impactOrientation,
                                           sound >= 0 ? data.criticalHitEffectSoundIDs[static_cast<size_t>(sound)].GetName() : u"",
                                           0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsCritical, nullptr, hit, shot.delay);
            if (targetDamage != nullptr) {
                targetDamage->AddPersistentDamageEffect(nullptr, params.hitInfo->impactOffset,
                                                        params.hitInfo->impactOrientation, shot.delay);
            }
        }
    }
}

}  // namespace Zorv

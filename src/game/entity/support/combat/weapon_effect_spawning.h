// The looks of a shot: where on the target the shots of a bank strike, how one shot becomes a
// burst of visual shots with spaced hits, shield flashes and muzzle sounds, and now and then a
// critical hit that leaves a lasting damage mark. Every choice draws from the second random
// stream, so the simulation is the same with or without effects.
#pragma once

#include <vector>

#include "engine/math/direction.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class BeamEffect;
class Entity;
class IDamage;
class WeaponEffectsDef;

// Where the shots of one weapon bank at one target strike.
class WeaponHitInfo {
public:
    // A fixed impact (SetImpact) without targetter.
    WeaponHitInfo();
    // The side of the target that faces the targetter; hitCount stretches of its vertices.
    WeaponHitInfo(Entity* targetter, Entity* target, int hitCount, bool synchronized);

    // The next impact point: on the target's mesh (its shield mesh on the shields), walking
    // through the vertices of the facing side; (100, 0, 0) facing +x without a mesh.
    void ChooseImpactPoint(bool onShields);
    void SetImpact(const GalaxyPositionOffset& offset, const GalaxyOrientation& orientation);

    Entity* targetter = nullptr;
    Entity* target = nullptr;
    int hitCount = -1;
    bool synchronized = false;
    GalaxyPositionOffset impactOffset;
    GalaxyOrientation impactOrientation;
    int hullCursor = 0;
    int shieldCursor = 0;
    bool impactPending = true;
    bool mirrored = false;
    int bestDirection = Direction::Invalid;
};

// One visual shot of a burst.
struct WeaponEffectShot {
    float delay = 0.0f;
    bool playHit = false;
    bool playShield = false;
    bool critical = false;
    bool playMuzzleSound = false;
};

// The shots of a burst: hits at least the hit effect's lifetime apart, shield flashes at least
// 2 seconds apart, muzzle sounds at least max(0.1, minimum respawn time) apart; the critical
// shot is criticalShot (-1 for none).
std::vector<WeaponEffectShot> PlanWeaponEffectBurst(int burstCount, float burstDelay, float delay, float hitLife,
                                                    bool struckShields, bool muzzleSoundAllowed,
                                                    float muzzleSoundMinRespawnTime, int criticalShot);
// max(0.05, (1 - hull / maximum hull) * 0.25).
float GetCriticalHitChance(const IDamage& damage);
// Whether point i of a bank whose points are staggered by the delay sounds its muzzle: the
// first point always, and then at most one point per 0.17 seconds.
bool DoesWeaponPointSoundMuzzle(int point, float staggerDelay);

struct WeaponEffectParams {
    const WeaponEffectsDef* effects = nullptr;
    Entity* owner = nullptr;
    Entity* target = nullptr;
    bool hitsHull = false;
    bool hitsShields = false;
    WeaponHitInfo* hitInfo = nullptr;
    GalaxyPositionOffset originOffset;
    GalaxyOrientation originOrientation;
    // A WeaponEffectOriginType: Targetter starts a projectile at the owner, Target at the target.
    int originType = 0;
    float delay = 0.0f;
    float travelSpeed = 0.0f;
    float duration = 0.0f;
    // Where to hand back the beam the request made (null when none was made); may be null.
    BeamEffect** createdBeam = nullptr;
    bool allowMuzzleSound = true;
};

// The effects of one weapon point: the critical roll and the burst on the second stream, then
// for each shot the muzzle flash, the beam, missile or projectile on its way, the hit, the
// shield flash and the critical effects through the effect system, and the lasting damage
// mark of a critical hit. The hit, shield and critical effects of a missile or projectile
// wait for it to arrive.
void SpawnWeaponEffects(const WeaponEffectParams& params);
// Where a projectile fired from the origin at the impact on the target is aimed: the impact
// point, led by the target's velocity over the flight (the distance at the travel speed plus
// the shot's delay), less the projectile's length back along its way.
GalaxyPosition GetProjectileAimPosition(const Entity& owner, const GalaxyPositionOffset& originOffset,
                                        const Entity& target, const GalaxyPositionOffset& impactOffset,
                                        float travelSpeed, float shotDelay, float projectileLength);

}  // namespace Zorv

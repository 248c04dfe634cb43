// The short-lived visual effects of the simulation beyond a bare particle simulation, in
// twelve pooled lists: projectile paths, beams, seven kinds of attached effect, shield
// impacts, missiles and exhaust trails. Once per frame the lists count start delays down by
// the game time that passed, then start, remove and draw; the galaxy's release of an entity
// takes its effects with it.
#pragma once

#include "engine/render/debug_text_render.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/beam_effect.h"
#include "game/render/effect/effect_list.h"
#include "game/render/effect/exhaust_trail_effect.h"
#include "game/render/effect/path_effects.h"
#include "game/render/effect/shield_effect.h"

namespace Zorv {

struct AttachedEffectType {
    enum Enum : int {
        Invalid = -1,
        WeaponsFire = 0,
        WeaponsHit,
        WeaponsCritical,
        PersistentDamage,
        Buff,
        Exhaust,
        Explosion,
        Count
    };
};

class EffectSystem {
public:
    // The capacity tags: each list takes its nodes from a pool of its own.
    struct MaxNumLinearPathEffects {};
    struct MaxNumBeamEffects {};
    struct MaxNumAttachedWeaponFireEffects {};
    struct MaxNumAttachedWeaponHitEffects {};
    struct MaxNumAttachedWeaponCriticalEffects {};
    struct MaxNumAttachedPersistentDamageEffects {};
    struct MaxNumAttachedBuffEffects {};
    struct MaxNumAttachedExhaustEffects {};
    struct MaxNumAttachedExplosionEffects {};
    struct MaxNumShieldEffects {};
    struct MaxNumMissileEffects {};
    struct MaxNumTrailEffects {};

    // Sees the effects that draw themselves as they are drawn for the scene camera: each beam
    // with the two points its ribbon joins, each shield flash with the point of its entity,
    // and each exhaust trail with the quads (camera-relative) its segments are drawn as.
    class IDrawRecorder {
    public:
        virtual void OnDrawBeam(const BeamEffect& beam, const GalaxyPosition& start, const GalaxyPosition& end) = 0;
        virtual void OnDrawShield(const ShieldEffect& shield, const GalaxyPosition& at) = 0;
        virtual void OnDrawExhaustTrail(const ExhaustTrailEffect::TrailEffect&, const ExhaustTrailQuads&) {}

    protected:
        ~IDrawRecorder() = default;
    };

    EffectSystem();
    // Every list must be empty by then (ReleaseAllEffects; reported otherwise).
    ~EffectSystem() = default;
    EffectSystem(const EffectSystem&) = delete;
    EffectSystem& operator=(const EffectSystem&) = delete;

    void Update(float elapsedGameSeconds);
    void Render();
    // The new attached effect of that kind, or null: a target outside a galaxy or queued for
    // release, no camera that sees it, or a type that names no list (reported).
    AttachedEffect* CreateAttachedEffect(int type, EffectParent* parent, const AttachedEffectParams& params,
                                         float startDelay);
    // Only reason 1 (the galaxy's processing of released entities) releases anything.
    void ReleaseEntityEffects(const Entity* entity, int reason);
    void ReleaseAllEffects();
    // One line per list into lines, then drawn at (300, 10) split at ':'.
    void RenderStats(DebugTextRender::StringInfoVector& lines) const;
    void RenderStats() const;
    // Installs a recorder (null for none); returns the one installed before.
    IDrawRecorder* SetDrawRecorder(IDrawRecorder* recorder) {
        IDrawRecorder* previous = m_pDrawRecorder;
        m_pDrawRecorder = recorder;
        return previous;
    }
    IDrawRecorder* GetDrawRecorder() const { return m_pDrawRecorder; }

    bool m_OnlyCreateVisibleEffects = true;
    EffectList<LinearPathEffect, 1000, MaxNumLinearPathEffects> m_LinearPaths{&m_OnlyCreateVisibleEffects};
    EffectList<BeamEffect, 1000, MaxNumBeamEffects> m_Beams{&m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 2000, MaxNumAttachedWeaponFireEffects> m_AttachedWeaponsFire{&m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 2000, MaxNumAttachedWeaponHitEffects> m_AttachedWeaponsHit{&m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 200, MaxNumAttachedWeaponCriticalEffects> m_AttachedWeaponsCritical{
        &m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 200, MaxNumAttachedPersistentDamageEffects> m_AttachedPersistentDamage{
        &m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 1000, MaxNumAttachedBuffEffects> m_AttachedBuff{&m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 1000, MaxNumAttachedExhaustEffects> m_AttachedExhaust{&m_OnlyCreateVisibleEffects};
    EffectList<AttachedEffect, 200, MaxNumAttachedExplosionEffects> m_AttachedExplosion{&m_OnlyCreateVisibleEffects};
    EffectList<ShieldEffect, 1000, MaxNumShieldEffects> m_Shields{&m_OnlyCreateVisibleEffects};
    EffectList<MissileEffect, 1000, MaxNumMissileEffects> m_Missiles{&m_OnlyCreateVisibleEffects};
    EffectList<ExhaustTrailEffect::TrailEffect, 250, MaxNumTrailEffects> m_Trails{&m_OnlyCreateVisibleEffects};

private:
    IDrawRecorder* m_pDrawRecorder = nullptr;

    template <class Each>
    void ForEachList(Each&& each);
    template <class Each>
    void ForEachList(Each&& each) const;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern EffectSystem* g_EffectSystem;

}  // namespace Zorv

// A record of the effects a frame draws, by kind: installed as the effect system's and the
// particle renderer's recorder for its lifetime, it keeps every beam drawn (the two points its
// ribbon joins, its source and target), every shield flash drawn, every exhaust trail drawn
// (its craft, its segments and the quads they make), and every particle drawn,
// each given the kind of effect whose simulation it belongs to: a linear path (a projectile),
// a missile, an attached effect of its type (weapon fire, weapon hit, critical hit, persistent
// damage, buff, exhaust, explosion), or a particle simulation of no effect of the effect
// system (a planet's or a hyperspace jump's).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/galaxy_position.h"
#include "game/entity/entity.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_renderer.h"

namespace Zorv::Testing {

class EffectDrawRecord : public EffectSystem::IDrawRecorder, public ParticleRenderer::IRecorder {
public:
    enum class Kind { LinearPath, Missile, Attached, ParticleSimulation };

    struct Beam {
        const BeamEffect* effect = nullptr;
        const Entity* source = nullptr;
        const Entity* target = nullptr;
        GalaxyPosition start, end;
    };
    struct Shield {
        const ShieldEffect* effect = nullptr;
        const Entity* entity = nullptr;
        GalaxyPosition at;
    };
    struct Trail {
        const ExhaustTrailEffect::TrailEffect* trail = nullptr;
        const Entity* owner = nullptr;
        // Where its segments stand, oldest first, and the quads drawn between them, oldest
        // pair first (camera-relative corners, colours faded towards the old end).
        std::vector<GalaxyPosition> segments;
        std::vector<ExhaustTrailQuad> quads;
    };
    // The particles drawn of one simulation, in the order drawn.
    struct Particles {
        Kind kind = Kind::ParticleSimulation;
        // The AttachedEffectType of an attached effect; Invalid for the other kinds.
        int attachedType = AttachedEffectType::Invalid;
        const ParticleSimulation* simulation = nullptr;
        // A path's or a missile's source and target; an attached effect's entity as the target.
        const Entity* source = nullptr;
        const Entity* target = nullptr;
        // Where the simulation is placed this frame, and where each of its particles was drawn.
        GalaxyPosition placedAt;
        std::vector<GalaxyPosition> positions;
    };

    EffectDrawRecord()
        : m_PreviousEffects(g_EffectSystem != nullptr ? g_EffectSystem->SetDrawRecorder(this) : nullptr),
          m_PreviousParticles(g_ParticleRenderer != nullptr ? g_ParticleRenderer->SetRecorder(this) : nullptr) {}
    ~EffectDrawRecord() {
        if (g_EffectSystem != nullptr) g_EffectSystem->SetDrawRecorder(m_PreviousEffects);
        if (g_ParticleRenderer != nullptr) g_ParticleRenderer->SetRecorder(m_PreviousParticles);
    }
    EffectDrawRecord(const EffectDrawRecord&) = delete;
    EffectDrawRecord& operator=(const EffectDrawRecord&) = delete;

    void OnDrawBeam(const BeamEffect& beam, const GalaxyPosition& start, const GalaxyPosition& end) override {
        beams.push_back(Beam{&beam, beam.GetParams().sourceEntity, beam.GetParams().targetEntity, start, end});
    }
    void OnDrawShield(const ShieldEffect& shield, const GalaxyPosition& at) override {
        shields.push_back(Shield{&shield, shield.GetParams().entity, at});
    }
    void OnDrawExhaustTrail(const ExhaustTrailEffect::TrailEffect& trail, const ExhaustTrailQuads& quads) override {
        Trail t{&trail, trail.GetOwner(), {}, std::vector<ExhaustTrailQuad>(quads.begin(), quads.end())};
        for (int i = 0; i < trail.segments.GetSize(); ++i) t.segments.push_back(trail.segments.Get(i).position);
        trails.push_back(t);
    }
    void OnDrawParticle(const EmitterParticles& record, const GalaxyPosition& position) override {
        const ParticleSimulation* simulation = record.m_pSimulation;
        auto it = std::find_if(particles.begin(), particles.end(),
                               [&](const Particles& p) { return p.simulation == simulation; });
        if (it == particles.end()) {
            particles.push_back(Describe(simulation));
            it = particles.end() - 1;
        }
        it->positions.push_back(position);
    }

    // The simulations drawn of the kind (and, for attached effects, of that type).
    std::vector<const Particles*> Of(Kind kind, int attachedType = AttachedEffectType::Invalid) const {
        std::vector<const Particles*> out;
        for (const Particles& p : particles) {
            if (p.kind == kind && p.attachedType == attachedType) out.push_back(&p);
        }
        return out;
    }
    int ParticleCount() const {
        int count = 0;
        for (const Particles& p : particles) count += static_cast<int>(p.positions.size());
        return count;
    }

    std::vector<Beam> beams;
    std::vector<Shield> shields;
    std::vector<Trail> trails;
    std::vector<Particles> particles;

private:
    static Particles Describe(const ParticleSimulation* simulation) {
        Particles p;
        p.simulation = simulation;
        if (simulation == nullptr) return p;
        p.placedAt = simulation->m_RenderBasis.Pos;
        ParticleSimulationController* controller = simulation->m_pController;
        if (const auto* path = dynamic_cast<const LinearPathEffect::Controller*>(controller)) {
            p.kind = Kind::LinearPath;
            p.source = path->m_pOwner->GetParams().sourceEntity;
            p.target = path->m_pOwner->GetParams().targetEntity;
        } else if (const auto* missile = dynamic_cast<const MissileEffect::Controller*>(controller)) {
            p.kind = Kind::Missile;
            p.source = missile->m_pOwner->GetParams().sourceEntity;
            p.target = missile->m_pOwner->GetParams().targetEntity;
        } else if (const auto* attached = dynamic_cast<const EffectParticleSimulation::Controller*>(controller)) {
            FindAttached(attached->m_pOwner, p);
        }
        return p;
    }
    // The attached effect whose particle simulation is the owner, in the list of its type.
    static void FindAttached(const EffectParticleSimulation* owner, Particles& p) {
        if (g_EffectSystem == nullptr) return;
        EffectSystem& fx = *g_EffectSystem;
        const auto search = [&](auto& list, int type) {
            for (AttachedEffect* effect : list.GetEffects()) {
                if (&effect->GetParticleSimulation() != owner) continue;
                p.kind = Kind::Attached;
                p.attachedType = type;
                p.target = effect->GetParams().targetEntity;
                return true;
            }
            return false;
        };
        search(fx.m_AttachedWeaponsFire, AttachedEffectType::WeaponsFire) ||
            search(fx.m_AttachedWeaponsHit, AttachedEffectType::WeaponsHit) ||
            search(fx.m_AttachedWeaponsCritical, AttachedEffectType::WeaponsCritical) ||
            search(fx.m_AttachedPersistentDamage, AttachedEffectType::PersistentDamage) ||
            search(fx.m_AttachedBuff, AttachedEffectType::Buff) ||
            search(fx.m_AttachedExhaust, AttachedEffectType::Exhaust) ||
            search(fx.m_AttachedExplosion, AttachedEffectType::Explosion);
    }

    EffectSystem::IDrawRecorder* m_PreviousEffects;
    ParticleRenderer::IRecorder* m_PreviousParticles;
};

}  // namespace Zorv::Testing
